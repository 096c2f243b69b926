#include "SystemIo.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace lumidrom::io {

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int UniqueFd::reset()
{
    if (m_fd < 0)
        return 0;
    const int error = ::close(std::exchange(m_fd, -1)) == 0 ? 0 : errno;
    return error == EINTR ? 0 : error;  // Linux has closed the descriptor all the same
}

std::string errorText(int error)
{
    switch (error) {
    case ENOENT:
        return "Verzeichnis existiert nicht";
    case ENOTDIR:
        return "ein Teil des Pfads ist kein Ordner";
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case EROFS:
        return "der Datenträger ist schreibgeschützt";
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
        return "das Speicherkontingent ist erschöpft";
    case EISDIR:
        return "das ist ein Ordner";
    case EEXIST:
        return "es gibt schon eine Datei dieses Namens";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele symbolische Verweise hintereinander";
    case EIO:
        return "Ein-/Ausgabefehler des Datenträgers";
    case EFBIG:
        return "die Datei wäre größer, als das System diesem Programm erlaubt (ulimit -f)";
    case EXDEV:
        return "Verweis über Datenträgergrenzen";
    case EPIPE:
        return "der Empfänger hat die Verbindung geschlossen";
    case EBADF:
        return "die Ausgabe ist nicht geöffnet";
    case EMFILE:
        return "das Programm darf keine weitere Datei öffnen (zu viele offene Dateien, ulimit -n)";
    case ENFILE:
        return "zu viele offene Dateien im System";
    case EAGAIN:
        return "das System gibt gerade keine Mittel dafür her";
    case ENOMEM:
        return "nicht genug Arbeitsspeicher";
    case EBUSY:
        return "das Gerät ist belegt";
    case ENXIO:
        return "das Gerät ist nicht vorhanden";
    case ETXTBSY:
        return "die Datei wird gerade ausgeführt";
    default:
        return "Systemfehler Nr. " + std::to_string(error);
    }
}

namespace {

// The length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8Length(std::string_view s)
{
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > s.size())
        return 0;
    char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[k]);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        c = c << 6 | (next & 0x3Fu);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

std::string octal(unsigned char byte)
{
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
        return byte < 0x20 || byte >= 0x7F ? octal(byte) : std::string(1, static_cast<char>(byte));
    }
}

}  // namespace

std::string quotedName(std::string_view name)
{
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = std::max<std::size_t>(1, utf8Length(name.substr(i)));
        characters.push_back(shown(name.substr(i, length)));
        i += length;
    }
    std::string quoted = "„";
    const std::size_t head = characters.size() > kQuotedLength ? kQuotedLength * 2 / 3 : characters.size();
    for (std::size_t i = 0; i < head; ++i)
        quoted += characters[i];
    if (head < characters.size()) {
        quoted += "…";
        for (std::size_t i = characters.size() - (kQuotedLength - head); i < characters.size(); ++i)
            quoted += characters[i];
    }
    return quoted + "“";
}

}  // namespace lumidrom::io
