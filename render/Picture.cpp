#include "Picture.h"

#include <stdexcept>
#include <string>

namespace lumidrom {

Picture::Picture(int w, int h, Pixel fill) : m_width(w), m_height(h)
{
    // The largest picture anyone draws here is the drawing area; a bound well
    // above it keeps a wrong size from asking for gigabytes.
    constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    if (w < 0 || h < 0 || static_cast<long long>(w) * h > kMaxPixels)
        throw std::runtime_error("Ein Bild von " + std::to_string(w) + " × " + std::to_string(h)
                                 + " Pixeln kann nicht angelegt werden.");
    m_pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
}

std::size_t Picture::rowStart(int y) const
{
    if (y < 0 || y >= m_height)
        throw std::out_of_range("Zeile " + std::to_string(y) + " liegt außerhalb des Bildes mit "
                                + std::to_string(m_height) + " Zeilen.");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
}

std::size_t Picture::pixelIndex(int x, int y) const
{
    if (x < 0 || x >= m_width)
        throw std::out_of_range("Spalte " + std::to_string(x) + " liegt außerhalb des Bildes mit "
                                + std::to_string(m_width) + " Spalten.");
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
