#include "SystemIo.h"

#include <cerrno>
#include <unistd.h>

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
        return "die Datei wird zu groß";
    case EXDEV:
        return "Verweis über Datenträgergrenzen";
    case EPIPE:
        return "der Empfänger hat die Verbindung geschlossen";
    case EBADF:
        return "die Ausgabe ist nicht geöffnet";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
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

std::string quotedName(std::string_view name)
{
    return "„" + std::string(name) + "“";
}

}  // namespace lumidrom::io
