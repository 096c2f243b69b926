#pragma once

#include "text/Messages.h"

#include <array>

// What the window says where no font is installed, one line a row: on
// standard error, and in the window drawn from runs made at build time for
// every language.
inline constexpr std::array kFontNoticeLines{
    lumidrom::msg("window.font-notice-1"),
    lumidrom::msg("window.font-notice-2"),
    lumidrom::msg("window.font-notice-3"),
};
