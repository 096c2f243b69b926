#include "Picture.h"

#include "text/MessageError.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace lumidrom {

namespace {

// One pass of memset where the fill's four bytes are alike (white, black,
// nothing), else the first pixel copied onward in doubling blocks: both run at
// the speed of the memory, also in the browser's WebAssembly, where a loop of
// single stores is many times slower. A loop the compiler expands (std::fill_n,
// an inlined memset as "rep stos") took twice the instructions of the
// library's memset.
void fillPixels(Pixel *pixels, std::size_t count, Pixel fill)
{
    if (count == 0)
        return;
    const std::uint32_t byte = fill & 0xFFu;
    if (fill == byte * 0x01010101u) {
        std::memset(pixels, static_cast<int>(byte), count * sizeof(Pixel));
        return;
    }
    pixels[0] = fill;
    for (std::size_t done = 1; done < count;) {
        const std::size_t block = std::min(done, count - done);
        std::memcpy(pixels + done, pixels, block * sizeof(Pixel));
        done += block;
    }
}

} // namespace

Picture::Picture(int w, int h, Pixel fill) : m_width(w), m_height(h)
{
    // The largest picture anyone draws here is the drawing area; a bound well
    // above it keeps a wrong size from asking for gigabytes.
    constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    if (w < 0 || h < 0 || static_cast<long long>(w) * h > kMaxPixels)
        throw MessageError(msg("core.picture.too-large"), {std::to_string(w), std::to_string(h)});
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    m_pixels.resize(count);
    fillPixels(m_pixels.data(), count, fill);
}

// A window's drawing area is filled so on each redraw, row by row.
void fillRows(PixelRows rows, Pixel fill)
{
    if (rows.width <= 0)
        return;
    for (int y = 0; y < rows.height; ++y)
        fillPixels(rows.first + y * rows.stride, static_cast<std::size_t>(rows.width), fill);
}

std::size_t Picture::rowStart(int y) const
{
    if (y < 0 || y >= m_height)
        throw std::out_of_range(format(msg("core.picture.row-outside"), Language::German,
                                       {std::to_string(y), std::to_string(m_height)}));
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
}

std::size_t Picture::pixelIndex(int x, int y) const
{
    if (x < 0 || x >= m_width)
        throw std::out_of_range(format(msg("core.picture.column-outside"), Language::German,
                                       {std::to_string(x), std::to_string(m_width)}));
    return rowStart(y) + static_cast<std::size_t>(x);
}

std::span<Pixel> Picture::row(int y)
{
    return std::span<Pixel>(m_pixels).subspan(rowStart(y), static_cast<std::size_t>(m_width));
}

std::span<const Pixel> Picture::row(int y) const
{
    return std::span<const Pixel>(m_pixels).subspan(rowStart(y), static_cast<std::size_t>(m_width));
}

Pixel Picture::pixel(int x, int y) const
{
    return m_pixels[pixelIndex(x, y)];
}

void Picture::setPixel(int x, int y, Pixel pixel)
{
    m_pixels[pixelIndex(x, y)] = pixel;
}

}  // namespace lumidrom
