#include "Picture.h"

#include <stdexcept>
#include <string>

namespace lumidrom {

Picture::Picture(int w, int h, Pixel fill) : width(w), height(h)
{
    // The largest picture anyone draws here is the drawing area; a bound well
    // above it keeps a wrong size from asking for gigabytes.
    constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    if (w < 0 || h < 0 || static_cast<long long>(w) * h > kMaxPixels)
        throw std::runtime_error("Ein Bild von " + std::to_string(w) + " × " + std::to_string(h)
                                 + " Pixeln kann nicht angelegt werden.");
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
}

void copyAsRgba(const Picture &picture, std::uint8_t *rgba)
{
    for (const Pixel p : picture.pixels) {
        *rgba++ = static_cast<std::uint8_t>(p >> 16);
        *rgba++ = static_cast<std::uint8_t>(p >> 8);
        *rgba++ = static_cast<std::uint8_t>(p);
        *rgba++ = 255;
    }
}

} // namespace lumidrom
