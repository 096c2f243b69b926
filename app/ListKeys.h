#pragma once

#include "catalogue/ListNavigation.h"

#include <optional>

// The keys of the keyboard that the window's lists and the kind selector
// answer to, as the core names them: the one table from Qt's keys to
// lumidrom::ListKey.
[[nodiscard]] std::optional<lumidrom::ListKey> listKeyOf(int qtKey);
