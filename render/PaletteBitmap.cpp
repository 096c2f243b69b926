/*
 * Decodes an uncompressed palette bitmap held in memory into a picture of opaque pixels. Header
 * fields are read at fixed offsets and checked before the picture is allocated, which leaves only
 * the colour indices to be tested during the copy. A refusal at any stage throws, so the caller
 * never receives a partly filled picture.
 */
#include "PaletteBitmap.h"

#include "text/MessageError.h"

#include <stdexcept>
#include <string>

namespace lumidrom {

namespace {

// Builds the number from the last byte down, since the lowest byte is stored first: 36 04 00 00
// (hex) gives 0x436 = 1078. The caller makes sure that at + size stays within the bytes.
std::uint32_t little(std::span<const std::uint8_t> bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

Picture readPaletteBitmap(std::span<const std::uint8_t> bytes, std::string_view name)
{
    const auto fail = [&](MessageId why) {
        return MessageError(msg("core.bitmap.broken"), {std::string(name), why});
    };
    // File header (14 bytes) and the Windows information header (40 bytes or more).
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        throw fail(msg("core.bitmap.not-bmp"));
    const std::uint32_t dataOffset = little(bytes, 10, 4);
    const std::uint32_t headerSize = little(bytes, 14, 4);
    const auto width = static_cast<std::int32_t>(little(bytes, 18, 4));
    const auto storedHeight = static_cast<std::int32_t>(little(bytes, 22, 4));
    const std::uint32_t planes = little(bytes, 26, 2);
    const std::uint32_t bits = little(bytes, 28, 2);
    const std::uint32_t compression = little(bytes, 30, 4);
    std::uint32_t colours = little(bytes, 46, 4);

    if (headerSize < 40 || planes != 1)
        throw fail(msg("core.bitmap.unknown-header"));
    if (bits != 8 && bits != 4)
        throw fail(msg("core.bitmap.bit-depth"));
    if (compression != 0)
        throw fail(msg("core.bitmap.compressed"));
    const bool bottomUp = storedHeight > 0;
    // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::int64_t height = bottomUp ? storedHeight : -static_cast<std::int64_t>(storedHeight);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        throw fail(msg("core.bitmap.size"));
    // A zero count stands for the full palette: 256 colours at 8 bits, 16 at 4.
    if (colours == 0)
        colours = 1u << bits;
    if (colours > (1u << bits))
        throw fail(msg("core.bitmap.colour-count"));

    const std::size_t paletteAt = 14 + headerSize;
    if (paletteAt + 4 * std::size_t{colours} > bytes.size())
        throw fail(msg("core.bitmap.palette-missing"));
    // Rounds up to whole 32-bit words: 9 pixels of 4 bits are 36 bits, so 67 / 32 * 4 = 8 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const auto rows = static_cast<std::size_t>(height);
    // The offset is tested against the size first, so the subtraction cannot wrap.
    if (dataOffset < paletteAt + 4 * std::size_t{colours} || dataOffset > bytes.size()
        || (bytes.size() - dataOffset) / rowBytes < rows)
        throw fail(msg("core.bitmap.data-missing"));

    Picture picture(width, static_cast<int>(height), 0xFF000000u);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t stored = bottomUp ? rows - 1 - y : y;
        const std::uint8_t *source = bytes.data() + dataOffset + stored * rowBytes;
        const std::span<Pixel> target = picture.row(static_cast<int>(y));
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const std::uint32_t byte = source[bits == 8 ? x : x / 2];
            // At 4 bits the high half is the left pixel: 0x3A gives 3, then 10.
            const std::uint32_t index = bits == 8 ? byte : (x % 2 ? byte : byte >> 4) & 0x0Fu;
            if (index >= colours)
                throw fail(msg("core.bitmap.colour-outside"));
            const std::uint8_t *entry = bytes.data() + paletteAt + 4 * index;  // blue, green, red, 0
            target[x] = pixelOf(entry[2], entry[1], entry[0]);
        }
    }
    return picture;
}

}  // namespace lumidrom
