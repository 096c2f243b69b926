#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace lumidrom {

// A pixel as 0xFFRRGGBB: in memory (little-endian) blue, green, red, 255,
// the layout a 32-bit desktop image copies without conversion. The browser
// page's build (LUMIDROM_CANVAS_PIXELS) packs it as 0xFFBBGGRR instead, red,
// green, blue, 255 in memory, the layout of the browser's canvas, so that its
// pictures go onto the canvas unconverted. Inside the core, pixelOf() and
// the channel accessors below are the only code that knows the order. The
// desktop's code that takes a picture whole (Qt's view of it in qt/QtBridge,
// the PNG writer of lumidrom-render) reads 0xFFRRGGBB words directly; it is
// built only for the desktop, where that is the order.
using Pixel = std::uint32_t;

#if defined(LUMIDROM_CANVAS_PIXELS)
inline constexpr bool kCanvasPixelOrder = true;
#else
inline constexpr bool kCanvasPixelOrder = false;
#endif

// An opaque pixel of the given channels, 0 to 255 each.
constexpr Pixel pixelOf(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return kCanvasPixelOrder ? 0xFF000000u | (blue & 0xFFu) << 16 | (green & 0xFFu) << 8 | (red & 0xFFu)
                             : 0xFF000000u | (red & 0xFFu) << 16 | (green & 0xFFu) << 8 | (blue & 0xFFu);
}

constexpr std::uint32_t redOfPixel(Pixel p)
{
    return kCanvasPixelOrder ? p & 0xFFu : p >> 16 & 0xFFu;
}
constexpr std::uint32_t greenOfPixel(Pixel p)
{
    return p >> 8 & 0xFFu;
}
constexpr std::uint32_t blueOfPixel(Pixel p)
{
    return kCanvasPixelOrder ? p >> 16 & 0xFFu : p & 0xFFu;
}

// The allocator of a picture's pixels: like std::allocator, except that a
// resize leaves new pixels unset, so that the constructor writes each pixel
// once (with the fill) instead of twice (zero, then the fill). Kept for the
// page, where every key press draws a fresh drawing area: with it one redraw
// through the page's drawing path took 370 to 510 us, with std::allocator
// 440 to 595 us (web/tests/bench.mjs, one run each), and the page's handler
// of a key is over its aim (three times a one-picture handler) either way.
template <typename T>
struct UnsetOnResize : std::allocator<T>
{
    template <typename U>
    struct rebind
    {
        using other = UnsetOnResize<U>;
    };
    UnsetOnResize() = default;
    template <typename U>
    UnsetOnResize(const UnsetOnResize<U> &) noexcept
    {
    }
    template <typename U>
    void construct(U *at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void *>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U *at, Args &&...args)
    {
        ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }
};

// Rows of pixels that someone else holds (a window's own image, say):
// `width` pixels a row, `height` rows, each row starting `stride` pixels
// after the one above. A canvas draws on them as on a picture; their owner
// keeps them while it does.
struct PixelRows
{
    Pixel *first = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// Sets every pixel of the rows to `fill`, as fast as a new picture is filled.
void fillRows(PixelRows rows, Pixel fill);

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
    // The pixels as rows, for a canvas.
    [[nodiscard]] PixelRows rows() { return {m_pixels.data(), m_width, m_height, m_width}; }

    bool operator==(const Picture &) const = default;

private:
    [[nodiscard]] std::size_t rowStart(int y) const;
    [[nodiscard]] std::size_t pixelIndex(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel, UnsetOnResize<Pixel>> m_pixels;
};

}  // namespace lumidrom
