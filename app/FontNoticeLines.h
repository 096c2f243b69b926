#pragma once

#include <array>
#include <string_view>

// What the window says where no font is installed, one line a row: on
// standard error, and in the window drawn from runs made at build time.
inline constexpr std::array<std::string_view, 3> kFontNoticeLines{
    "Es ist keine Schrift installiert: alle Beschriftungen erscheinen als Kästchen.",
    "Bitte das Paket fonts-dejavu-core installieren",
    "(oder die Schriftkonfiguration prüfen) und Lumidrom neu starten.",
};
