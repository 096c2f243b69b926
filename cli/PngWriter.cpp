#include "PngWriter.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t kSlots = 1024;  // a power of two, well above 256 colours

std::size_t slotOf(std::uint32_t colour)
{
    return (colour * 2654435761u) >> 22;  // the top 10 bits: 0 .. 1023
}

void putBigEndian(std::string &out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}

}  // namespace

struct PngWriter::Stream
{
    z_stream z{};
};

PngWriter::PngWriter() : m_stream(new Stream), m_slots(kSlots), m_slotIndex(kSlots)
{
    m_colours.reserve(256);
    // Level 2 with the default strategy, chosen by measuring all 123 scenes:
    // the scenes' repeated rows are found by the fast levels already. Level
    // 2 takes a third of the time of level 6 for files 37 % larger (about
    // 14 KiB a scene); level 1 is no faster and larger still; run-length
    // coding alone misses the repeated rows (six times the size), and the
    // "Up" filter makes every level's files larger.
    if (deflateInit2(&m_stream->z, 2, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        delete m_stream;
        throw std::runtime_error("Der PNG-Kodierer kann nicht starten.");
    }
}

PngWriter::~PngWriter()
{
    deflateEnd(&m_stream->z);
    delete m_stream;
}

void PngWriter::clearPalette()
{
    m_colours.clear();
    std::fill(m_slots.begin(), m_slots.end(), 0u);
}

// Builds the picture's palette afresh and gives the palette index row by
// row; false when more than 256 colours would be needed.
bool PngWriter::mapToPalette(const std::uint32_t *pixels, int width, int height, int stride)
{
    clearPalette();
    const std::size_t rowBytes = static_cast<std::size_t>(width) + 1;
    m_raw.resize(static_cast<std::size_t>(height) * rowBytes);
    std::uint8_t *out = m_raw.data();
    std::uint32_t last = 0xFFFFFFFFu;
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t *row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        if (y > 0 && std::memcmp(row, row - stride, static_cast<std::size_t>(width) * sizeof *row) == 0) {
            std::memcpy(out, out - rowBytes, rowBytes);
            out += rowBytes;
            continue;
        }
        *out++ = 0;  // filter type None, the usual choice for palette pictures
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = row[x] & 0xFFFFFFu;
            if (colour != last) {
                std::size_t slot = slotOf(colour);
                while (m_slots[slot] != 0 && m_slots[slot] != colour + 1)
                    slot = (slot + 1) & (kSlots - 1);
                if (m_slots[slot] == 0) {
                    if (m_colours.size() == 256)
                        return false;
                    m_slots[slot] = colour + 1;
                    m_slotIndex[slot] = static_cast<std::uint8_t>(m_colours.size());
                    m_colours.push_back(colour);
                }
                last = colour;
                lastIndex = m_slotIndex[slot];
            }
            *out++ = lastIndex;
        }
    }
    return true;
}

void PngWriter::compress()
{
    z_stream &z = m_stream->z;
    deflateReset(&z);
    // The buffer only grows: shrinking it to the output and growing it again
    // for the next picture would clear all of it each time.
    const std::size_t bound = deflateBound(&z, static_cast<uLong>(m_raw.size()));
    if (m_deflated.size() < bound)
        m_deflated.resize(bound);
    z.next_in = m_raw.data();
    z.avail_in = static_cast<uInt>(m_raw.size());
    z.next_out = m_deflated.data();
    z.avail_out = static_cast<uInt>(bound);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("Das Bild kann nicht als PNG kodiert werden.");
    m_deflatedSize = bound - z.avail_out;
}

void PngWriter::chunk(const char type[4], const std::uint8_t *data, std::size_t size)
{
    putBigEndian(m_file, static_cast<std::uint32_t>(size));
    m_file.append(type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
    if (size > 0) {
        m_file.append(reinterpret_cast<const char *>(data), size);
        crc = crc32(crc, data, static_cast<uInt>(size));
    }
    putBigEndian(m_file, static_cast<std::uint32_t>(crc));
}

const std::string &PngWriter::encode(const std::uint32_t *pixels, int width, int height, int stride)
{
    m_palette = mapToPalette(pixels, width, height, stride);
    if (!m_palette) {
        m_raw.resize(static_cast<std::size_t>(height) * (3 * static_cast<std::size_t>(width) + 1));
        std::uint8_t *out = m_raw.data();
        for (int y = 0; y < height; ++y) {
            const std::uint32_t *row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            *out++ = 0;
            for (int x = 0; x < width; ++x) {
                *out++ = static_cast<std::uint8_t>(row[x] >> 16);
                *out++ = static_cast<std::uint8_t>(row[x] >> 8);
                *out++ = static_cast<std::uint8_t>(row[x]);
            }
        }
    }
    compress();

    m_file.clear();
    m_file.append("\x89PNG\r\n\x1a\n", 8);
    std::uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;                  // bit depth
    header[9] = m_palette ? 3 : 2;  // colour type: palette or RGB
    chunk("IHDR", header, sizeof header);
    if (m_palette) {
        std::vector<std::uint8_t> plte;
        plte.reserve(3 * m_colours.size());
        for (std::uint32_t c : m_colours) {
            plte.push_back(static_cast<std::uint8_t>(c >> 16));
            plte.push_back(static_cast<std::uint8_t>(c >> 8));
            plte.push_back(static_cast<std::uint8_t>(c));
        }
        chunk("PLTE", plte.data(), plte.size());
    }
    chunk("IDAT", m_deflated.data(), m_deflatedSize);
    chunk("IEND", nullptr, 0);
    return m_file;
}
