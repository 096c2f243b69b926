#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumidrom {

// A pixel as 0xFFRRGGBB: in memory (little-endian) blue, green, red, 255,
// the layout a 32-bit desktop image copies without conversion.
using Pixel = std::uint32_t;

// A picture of width x height pixels, rows top to bottom without padding.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Picture() = default;
    // Throws std::runtime_error when the size is negative or too large.
    Picture(int width, int height, Pixel fill);

    Pixel *row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    const Pixel *row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    Pixel pixel(int x, int y) const { return row(y)[x]; }

    bool operator==(const Picture &) const = default;
};

// The pixels as R, G, B, 255 bytes, the order a browser canvas takes;
// `rgba` holds 4 * width * height bytes.
void copyAsRgba(const Picture &picture, std::uint8_t *rgba);

} // namespace lumidrom
