#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lumidrom {

// A pixel as 0xFFRRGGBB: in memory (little-endian) blue, green, red, 255,
// the layout a 32-bit desktop image copies without conversion.
using Pixel = std::uint32_t;

// A picture of width x height pixels, rows top to bottom without padding.
// Rows and pixels are reached through checked accessors: a row or pixel
// outside the picture throws std::out_of_range instead of reaching into
// memory that is not the picture's.
class Picture
{
public:
    Picture() = default;
    // Throws std::runtime_error when the size is negative or too large.
    Picture(int width, int height, Pixel fill);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] bool isEmpty() const { return m_pixels.empty(); }

    // Row y, left to right, width() pixels.
    [[nodiscard]] std::span<Pixel> row(int y);
    [[nodiscard]] std::span<const Pixel> row(int y) const;
    [[nodiscard]] Pixel pixel(int x, int y) const;
    void setPixel(int x, int y, Pixel pixel);

    // Every pixel, row after row: what is handed on whole (an encoder, a
    // checksum, a line drawn across the rows).
    [[nodiscard]] std::span<Pixel> pixels() { return m_pixels; }
    [[nodiscard]] std::span<const Pixel> pixels() const { return m_pixels; }

    bool operator==(const Picture &) const = default;

private:
    [[nodiscard]] std::size_t rowStart(int y) const;
    [[nodiscard]] std::size_t pixelIndex(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
};

}  // namespace lumidrom
