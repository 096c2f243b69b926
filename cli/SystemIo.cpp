/*
 * Writes bytes to descriptors and closes them with checked results, and turns error numbers and
 * user-given names into text fit for a message. The two text functions take their wording from the
 * message catalogue in the language asked for. quotedName first cuts a name into characters with
 * utf8Length, passes each through shown, and only then shortens the list, so an escape is never
 * cut in half.
 */
#include "SystemIo.h"

#include "text/Messages.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace lumidrom::io {

int writeAll(int fd, std::string_view bytes)
{
    // Empty input makes no system call and gives 0.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // An interrupted write took no bytes, so the same rest is tried again. Other errors
            // end the loop, though earlier rounds may already have written part of the bytes.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Without this case a write that keeps taking nothing would loop forever.
        if (written == 0)
            return ENOSPC;
        // After a partial write only the rest is sent: of 10 bytes with 4 taken, the next round
        // starts at the fifth.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int UniqueFd::reset()
{
    if (m_fd < 0)
        return 0;
    // The member is set to -1 before close() runs, so even a failed close is not repeated by the
    // destructor; by then the number might belong to another file.
    const int error = ::close(std::exchange(m_fd, -1)) == 0 ? 0 : errno;
    return error == EINTR ? 0 : error;  // Linux has closed the descriptor all the same
}

std::string errorText(int error, Language language)
{
    const auto phrase = [&](MessageId message) { return std::string(text(message, language)); };
    switch (error) {
    case ENOENT:
        return phrase(msg("tool.error.enoent"));
    case ENOTDIR:
        return phrase(msg("tool.error.enotdir"));
    case EACCES:
    case EPERM:
        return phrase(msg("tool.error.eacces"));
    case EROFS:
        return phrase(msg("tool.error.erofs"));
    case ENOSPC:
        return phrase(msg("tool.error.enospc"));
    case EDQUOT:
        return phrase(msg("tool.error.edquot"));
    case EISDIR:
        return phrase(msg("tool.error.eisdir"));
    case EEXIST:
        return phrase(msg("tool.error.eexist"));
    case ENAMETOOLONG:
        return phrase(msg("tool.error.enametoolong"));
    case ELOOP:
        return phrase(msg("tool.error.eloop"));
    case EIO:
        return phrase(msg("tool.error.eio"));
    case EFBIG:
        return phrase(msg("tool.error.efbig"));
    case EXDEV:
        return phrase(msg("tool.error.exdev"));
    case EPIPE:
        return phrase(msg("tool.error.epipe"));
    case EBADF:
        return phrase(msg("tool.error.ebadf"));
    case EMFILE:
        return phrase(msg("tool.error.emfile"));
    case ENFILE:
        return phrase(msg("tool.error.enfile"));
    case EAGAIN:
        return phrase(msg("tool.error.eagain"));
    case ENOMEM:
        return phrase(msg("tool.error.enomem"));
    case EBUSY:
        return phrase(msg("tool.error.ebusy"));
    case ENXIO:
        return phrase(msg("tool.error.enxio"));
    case ETXTBSY:
        return phrase(msg("tool.error.etxtbsy"));
    // A number without a phrase of its own is shown as digits, so the user can still look it up.
    default:
        return format(msg("tool.error.other"), language, {std::to_string(error)});
    }
}

namespace {

// The length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8Length(std::string_view s)
{
    // Reads the first byte unchecked, so `s` must not be empty; the loop in quotedName ensures
    // that.
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > s.size())
        return 0;
    // The shift keeps just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For C3 A9 this starts with 3, and the loop makes 3 << 6 | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[k]);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        c = c << 6 | (next & 0x3Fu);
    }
    // Indexed by length: a value below the entry would have fitted a shorter sequence. C0 AF
    // decodes to 0x2F, less than 0x80, and is refused as overlong; surrogates and values past
    // 0x10FFFF are refused too.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

std::string octal(unsigned char byte)
{
    // Always three digits, so a digit that follows in the name can't be read as part of the
    // escape: 0x1B gives \033, 0xFF gives \377.
    return {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
            static_cast<char>('0' + (byte & 7))};
}

// One character as the messages show it: itself, or an escape.
std::string shown(std::string_view character)
{
    const auto byte = static_cast<unsigned char>(character[0]);
    if (character.size() > 1) {
        // C1 control characters (U+0080 to U+009F) are escaped too.
        const bool control = byte == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
        // U+0085, the bytes C2 85, becomes \302\205.
        return control ? octal(byte) + octal(static_cast<unsigned char>(character[1])) : std::string(character);
    }
    switch (byte) {
    case '\\':
        return "\\\\";
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\v':
        return "\\v";
    default:
        // A single byte from 0x80 up gets here only when utf8Length refused it.
        return byte < 0x20 || byte >= 0x7F ? octal(byte) : std::string(1, static_cast<char>(byte));
    }
}

}  // namespace

std::string quotedName(std::string_view name, Language language)
{
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < name.size();) {
        // A byte that starts no valid sequence counts as one character of its own, which also
        // keeps the loop moving forward.
        const std::size_t length = std::max<std::size_t>(1, utf8Length(name.substr(i)));
        characters.push_back(shown(name.substr(i, length)));
        i += length;
    }
    std::string quoted;
    // Counts characters, not bytes, and an escape as one. With the limit of 120, a name of 200
    // keeps its first 80 and, from index 160, its last 40; one of exactly 120 stays whole.
    const std::size_t head = characters.size() > kQuotedLength ? kQuotedLength * 2 / 3 : characters.size();
    for (std::size_t i = 0; i < head; ++i)
        quoted += characters[i];
    if (head < characters.size()) {
        quoted += "…";
        for (std::size_t i = characters.size() - (kQuotedLength - head); i < characters.size(); ++i)
            quoted += characters[i];
    }
    return format(msg("tool.quoted"), language, {quoted});
}

}  // namespace lumidrom::io
