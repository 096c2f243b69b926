#pragma once

#include <string>
#include <string_view>

// What the tool's output channels, scene files and messages share: the
// checked write loop, the German texts of the system's error numbers, and
// names quoted as the messages quote them.
namespace lumidrom::io {

// Writes all the bytes to the descriptor, going on after interruptions and
// partial writes. Gives 0, or the error number of the failed write (a write
// that takes nothing counts as a full disk).
[[nodiscard]] int writeAll(int fd, std::string_view bytes);

// The German text for a system error number, as a whole phrase
// ("Verzeichnis existiert nicht").
std::string errorText(int error);

// A name in German quotation marks, as the messages quote file names and
// arguments: „a.png“.
std::string quotedName(std::string_view name);

}  // namespace lumidrom::io
