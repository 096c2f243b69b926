#pragma once

#include "Picture.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace lumidrom {

// Reads a palette BMP file (8 or 4 bits a pixel, uncompressed, rows stored
// bottom-up or top-down, each row padded to four bytes) into a picture.
// Throws std::runtime_error naming `name` when the bytes are not such a file
// or end too early.
Picture readPaletteBitmap(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace lumidrom
