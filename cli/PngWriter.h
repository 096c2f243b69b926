#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes 32-bit pixels (0xFFRRGGBB, rows top to bottom) as PNG. A picture
// with at most 256 colours, as every scene is, becomes a palette PNG, which
// is lossless and much smaller and quicker than true colour; others are
// written as 24-bit RGB. The palette holds the picture's colours in the
// order they first appear, row by row, so a picture's bytes depend on the
// picture alone: the same whichever pictures the writer encoded before, in
// a single file or in a series. One writer keeps its buffers from one
// picture to the next, so a series of pictures costs no fresh memory. A row
// that repeats the one above it is copied, not looked up again.
class PngWriter
{
public:
    PngWriter();
    ~PngWriter();
    PngWriter(const PngWriter &) = delete;
    PngWriter &operator=(const PngWriter &) = delete;

    // The PNG file's bytes, valid until the next call.
    const std::string &encode(const std::uint32_t *pixels, int width, int height, int stride);

    // Whether the last picture was written with a palette.
    bool lastWasPalette() const { return m_palette; }

private:
    bool mapToPalette(const std::uint32_t *pixels, int width, int height, int stride);
    void clearPalette();
    void compress();
    void chunk(const char type[4], const std::uint8_t *data, std::size_t size);

    struct Stream;
    Stream *m_stream;
    std::vector<std::uint32_t> m_colours;   // palette, 0x00RRGGBB
    std::vector<std::uint32_t> m_slots;     // hash table: colour + 1, or 0 when free
    std::vector<std::uint8_t> m_slotIndex;  // palette index of each slot
    std::vector<std::uint8_t> m_raw;        // filter byte + samples, row by row
    std::vector<std::uint8_t> m_deflated;   // the last picture's deflated rows, then room to spare
    std::size_t m_deflatedSize = 0;
    std::string m_file;
    bool m_palette = false;
};
