#include "PngWriter.h"

#include "text/MessageError.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t kSlots = 1024;  // a power of two, well above 256 colours

std::size_t slotOf(std::uint32_t key)
{
    return (key * 2654435761u) >> 22;  // the top 10 bits: 0 .. 1023
}

// A pixel's colour without its alpha, which is the top byte in either byte
// order: two pixels have the same key exactly when they have the same
// channels.
std::uint32_t colourKey(lumidrom::Pixel pixel)
{
    return pixel & 0xFFFFFFu;
}

void putChannels(std::uint8_t *&out, lumidrom::Pixel pixel)
{
    *out++ = static_cast<std::uint8_t>(lumidrom::redOfPixel(pixel));
    *out++ = static_cast<std::uint8_t>(lumidrom::greenOfPixel(pixel));
    *out++ = static_cast<std::uint8_t>(lumidrom::blueOfPixel(pixel));
}

void putBigEndian(std::string &out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}

}  // namespace

void PngWriter::EndDeflate::operator()(z_stream_s *stream) const
{
    deflateEnd(stream);
    delete stream;
}

PngWriter::PngWriter() : m_slots(kSlots), m_slotIndex(kSlots)
{
    m_colours.reserve(256);
    // Level 2 with the default strategy, chosen by measuring all 123 scenes:
    // the scenes' repeated rows are found by the fast levels already. Level
    // 2 takes a third of the time of level 6 for files 37 % larger (about
    // 14 KiB a scene); level 1 is no faster and larger still; run-length
    // coding alone misses the repeated rows (six times the size), and the
    // "Up" filter makes every level's files larger.
    auto stream = std::make_unique<z_stream>();
    if (deflateInit2(stream.get(), 2, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw lumidrom::MessageError(lumidrom::msg("tool.encoder.start"), {});
    m_stream.reset(stream.release());
}

void PngWriter::clearPalette()
{
    m_colours.clear();
    std::fill(m_slots.begin(), m_slots.end(), 0u);
}

// Builds the picture's palette afresh and gives the palette index row by
// row; false when more than 256 colours would be needed.
bool PngWriter::mapToPalette(const lumidrom::Picture &picture)
{
    clearPalette();
    const int width = picture.width();
    const int height = picture.height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) + 1;
    m_raw.resize(static_cast<std::size_t>(height) * rowBytes);
    std::uint8_t *out = m_raw.data();
    std::uint32_t last = 0xFFFFFFFFu;  // no colour key
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        const std::span<const lumidrom::Pixel> row = picture.row(y);
        if (y > 0 && std::memcmp(row.data(), picture.row(y - 1).data(), row.size_bytes()) == 0) {
            std::memcpy(out, out - rowBytes, rowBytes);
            out += rowBytes;
            continue;
        }
        *out++ = 0;  // filter type None, the usual choice for palette pictures
        for (const lumidrom::Pixel pixel : row) {
            const std::uint32_t key = colourKey(pixel);
            if (key != last) {
                std::size_t slot = slotOf(key);
                while (m_slots[slot] != 0 && m_slots[slot] != key + 1)
                    slot = (slot + 1) & (kSlots - 1);
                if (m_slots[slot] == 0) {
                    if (m_colours.size() == 256)
                        return false;
                    m_slots[slot] = key + 1;
                    m_slotIndex[slot] = static_cast<std::uint8_t>(m_colours.size());
                    m_colours.push_back(pixel);
                }
                last = key;
                lastIndex = m_slotIndex[slot];
            }
            *out++ = lastIndex;
        }
    }
    return true;
}

void PngWriter::mapToRgb(const lumidrom::Picture &picture)
{
    m_raw.resize(static_cast<std::size_t>(picture.height())
                 * (3 * static_cast<std::size_t>(picture.width()) + 1));
    std::uint8_t *out = m_raw.data();
    for (int y = 0; y < picture.height(); ++y) {
        *out++ = 0;
        for (const lumidrom::Pixel pixel : picture.row(y))
            putChannels(out, pixel);
    }
}

void PngWriter::compress()
{
    z_stream &z = *m_stream;
    deflateReset(&z);
    // The buffer only grows, and is not cleared: the scenes deflate to a
    // thirtieth of the bound, and the rest of it is never written.
    const std::size_t bound = deflateBound(&z, static_cast<uLong>(m_raw.size()));
    if (m_deflatedRoom < bound) {
        m_deflated.reset();
        m_deflated.reset(new std::uint8_t[bound]);
        m_deflatedRoom = bound;
    }
    z.next_in = m_raw.data();
    z.avail_in = static_cast<uInt>(m_raw.size());
    z.next_out = m_deflated.get();
    z.avail_out = static_cast<uInt>(bound);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        throw lumidrom::MessageError(lumidrom::msg("tool.encoder.fails"), {});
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

const std::string &PngWriter::encode(const lumidrom::Picture &picture)
{
    const int width = picture.width();
    const int height = picture.height();
    m_palette = mapToPalette(picture);
    if (!m_palette)
        mapToRgb(picture);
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
        std::uint8_t plte[3 * 256];
        std::uint8_t *out = plte;
        for (const lumidrom::Pixel colour : m_colours)
            putChannels(out, colour);
        chunk("PLTE", plte, static_cast<std::size_t>(out - plte));
    }
    chunk("IDAT", m_deflated.get(), m_deflatedSize);
    chunk("IEND", nullptr, 0);
    return m_file;
}
