#include "SceneFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

SceneFile::Result failure(int error)
{
    SceneFile::Result result;
    result.diskFull = error == ENOSPC || error == EDQUOT;
    result.message = SceneFile::errorText(error);
    return result;
}

SceneFile::Result failure(std::string message)
{
    SceneFile::Result result;
    result.message = std::move(message);
    return result;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links at the name (not in the folders above it) to the
// name that is finally written; the last one may not exist yet.
bool resolveLinks(std::string &path, int &error)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), PATH_MAX);
        if (length < 0) {
            error = errno;
            return false;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : folderOf(path) + "/" + next;
    }
    error = ELOOP;
    return false;
}

// A device or named pipe: written as it is. A pipe nobody reads from would
// block for ever, so it is opened without waiting.
SceneFile::Result writeSpecial(const std::string &path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENXIO ? failure(std::string("niemand liest aus dieser benannten Pipe")) : failure(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    int error = 0;
    const bool written = SceneFile::writeAll(fd, bytes, error);
    if (::close(fd) != 0 && written)
        error = errno;
    if (!written || error != 0)
        return failure(error);
    return {true, false, {}};
}

} // namespace

bool SceneFile::writeAll(int fd, std::string_view bytes, int &error)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (written == 0) {
            error = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

SceneFile::Result SceneFile::write(const std::string &path, std::string_view bytes, Links links, Sync sync)
{
    std::string target = path;
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    if (exists && S_ISLNK(info.st_mode)) {
        if (links == Links::Refuse)
            return failure(std::string("an seiner Stelle steht ein symbolischer Verweis; er wird nicht überschrieben"));
        int error = 0;
        if (!resolveLinks(target, error))
            return failure(error);
    }
    const bool targetExists = ::stat(target.c_str(), &info) == 0;
    if (targetExists && S_ISDIR(info.st_mode))
        return failure(std::string("das ist ein Ordner"));
    if (targetExists && !S_ISREG(info.st_mode)) {
        if (links == Links::Refuse)
            return failure(std::string("das ist keine gewöhnliche Datei; sie wird nicht ersetzt"));
        return writeSpecial(target, bytes);
    }

    const std::string folder = folderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    // The new file gets the old one's permissions, or the usual ones.
    mode_t mode = 0666;
    if (targetExists) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    int error = 0;
    bool ok = ::fchmod(fd, mode) == 0 || (error = errno, false);
    ok = ok && writeAll(fd, bytes, error);
    if (sync == Sync::Always || targetExists)
        ok = ok && (::fsync(fd) == 0 || (error = errno, false));
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    ok = ok && (::rename(temporary.c_str(), target.c_str()) == 0 || (error = errno, false));
    if (!ok) {
        ::unlink(temporary.c_str());
        return failure(error);
    }
    return {true, false, {}};
}

std::string SceneFile::errorText(int error)
{
    switch (error) {
    case ENOENT: return "Verzeichnis existiert nicht";
    case ENOTDIR: return "ein Teil des Pfads ist kein Ordner";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EROFS: return "der Datenträger ist schreibgeschützt";
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EDQUOT: return "das Speicherkontingent ist erschöpft";
    case EISDIR: return "das ist ein Ordner";
    case EEXIST: return "es gibt schon eine Datei dieses Namens";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case ELOOP: return "zu viele symbolische Verweise hintereinander";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers";
    case EFBIG: return "die Datei wird zu groß";
    case EXDEV: return "Verweis über Datenträgergrenzen";
    case EPIPE: return "der Empfänger hat die Verbindung geschlossen";
    case EBADF: return "die Ausgabe ist nicht geöffnet";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENOMEM: return "nicht genug Arbeitsspeicher";
    case EBUSY: return "das Gerät ist belegt";
    case ENXIO: return "das Gerät ist nicht vorhanden";
    case ETXTBSY: return "die Datei wird gerade ausgeführt";
    default: return "Systemfehler Nr. " + std::to_string(error);
    }
}

int SceneFile::syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}
