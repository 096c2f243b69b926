#pragma once

#include "render/Picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct z_stream_s;

// Encodes a picture as PNG. A picture with at most 256 colours, as every
// scene is, becomes a palette PNG, which is lossless and much smaller and
// quicker than true colour; others are written as 24-bit RGB. The palette
// holds the picture's colours in the order they first appear, row by row, so
// a picture's bytes depend on the picture alone: the same whichever pictures
// the writer encoded before, in a single file or in a series. One writer
// keeps its buffers from one picture to the next, so a series of pictures
// costs no fresh memory. A row that repeats the one above it is copied, not
// looked up again. The channels are read through Picture.h's accessors, so
// the writer does not depend on the pixels' byte order.
class PngWriter
{
public:
    // Throws lumidrom::MessageError when zlib cannot start.
    PngWriter();
    PngWriter(const PngWriter &) = delete;
    PngWriter &operator=(const PngWriter &) = delete;

    // The PNG file's bytes, valid until the next call.
    [[nodiscard]] const std::string &encode(const lumidrom::Picture &picture);

    // Whether the last picture was written with a palette.
    [[nodiscard]] bool lastWasPalette() const { return m_palette; }

private:
    struct EndDeflate
    {
        void operator()(z_stream_s *stream) const;
    };

    bool mapToPalette(const lumidrom::Picture &picture);
    void mapToRgb(const lumidrom::Picture &picture);
    void clearPalette();
    void compress();
    void chunk(const char type[4], const std::uint8_t *data, std::size_t size);

    std::unique_ptr<z_stream_s, EndDeflate> m_stream;
    std::vector<lumidrom::Pixel> m_colours;  // the palette, in the order of first appearance
    std::vector<std::uint32_t> m_slots;      // hash table: colour key + 1, or 0 when free
    std::vector<std::uint8_t> m_slotIndex;   // palette index of each slot
    std::vector<std::uint8_t> m_raw;         // filter byte + samples, row by row
    // The last picture's deflated rows, then room to spare: room for the
    // worst case, of which only what deflate writes is ever touched.
    std::unique_ptr<std::uint8_t[]> m_deflated;
    std::size_t m_deflatedRoom = 0;
    std::size_t m_deflatedSize = 0;
    std::string m_file;
    bool m_palette = false;
};
