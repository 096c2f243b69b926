#include "SceneFile.h"

#include "SystemIo.h"
#include "TemporaryFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kTemporarySuffix = ".XXXXXX";

bool affectsEveryFile(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EROFS || error == EIO;
}

SceneFile::Result failure(int error, bool stopsAll = false)
{
    return {false, stopsAll || affectsEveryFile(error), lumidrom::io::errorText(error)};
}

SceneFile::Result failure(std::string message)
{
    return {false, false, std::move(message)};
}

SceneFile::Result success()
{
    return {true, false, {}};
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

long nameMaxOf(const std::string &folder)
{
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return nameMax > 0 ? nameMax : NAME_MAX;
}

mode_t usualMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

int syncFolderOf(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// The path the system opened for the descriptor: where a symbolic link led,
// as the kernel followed it. Empty when /proc does not say.
std::string openedPath(int fd)
{
    char buffer[PATH_MAX + 1];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), buffer, PATH_MAX);
    if (length <= 0 || buffer[0] != '/')
        return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Writes the new contents over the old ones in the same file, for a file with
// more than one name or whose owner could not be kept. Space is reserved
// first, so that a full disk leaves the old contents as they were.
SceneFile::Result writeInPlace(int fd, std::string_view bytes)
{
    const auto size = static_cast<off_t>(bytes.size());
    if (::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        return failure(errno);
    if (const int error = lumidrom::io::writeAll(fd, bytes))
        return failure(error);
    if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0)
        return failure(errno);
    return success();
}

// A device or named pipe: written as it is. A pipe nobody reads from would
// block for ever, so it is opened without waiting.
SceneFile::Result writeSpecial(const std::string &path, const struct stat &info, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO && S_ISFIFO(info.st_mode))
            return failure(std::string("niemand liest aus dieser benannten Pipe"));
        return failure(errno);
    }
    if (::isatty(fd) == 1) {
        ::close(fd);
        return failure(std::string("das ist ein Terminal; ein Bild wird dorthin nicht geschrieben"));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    int error = lumidrom::io::writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? success() : failure(error);
}

// Writes a new file beside the target and renames it over the target. With
// an old file (open as oldFd) its mode and owner are kept; where the owner
// cannot be kept, the old file is written in place instead.
SceneFile::Result replace(const std::string &target, std::string_view bytes, const struct stat *old,
                          int oldFd, SceneFile::FolderSync folderSync)
{
    const std::string folder = folderOf(target);
    std::string temporary = folder + "/" + SceneFile::temporaryName(nameOf(target), nameMaxOf(folder));
    const int fd = TemporaryFiles::create(temporary);
    if (fd < 0)
        return failure(errno, true);  // the folder refuses new files: every file meets it
    const auto discard = [&](SceneFile::Result result) {
        ::close(fd);
        ::unlink(temporary.c_str());
        TemporaryFiles::release(temporary);
        return result;
    };
    if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())
        && ::fchown(fd, old->st_uid, old->st_gid) != 0)
        return discard(writeInPlace(oldFd, bytes));
    if (::fchmod(fd, old ? old->st_mode & 07777 : usualMode()) != 0)
        return discard(failure(errno));
    if (const int error = lumidrom::io::writeAll(fd, bytes))
        return discard(failure(error));
    if (::fsync(fd) != 0)
        return discard(failure(errno));
    if (::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        TemporaryFiles::release(temporary);
        return failure(error);
    }
    TemporaryFiles::release(temporary);
    // The contents were on disk before the rename, so after a power cut the
    // name shows either the old file or the new one; syncing the folder puts
    // the new name on disk too.
    if (folderSync == SceneFile::FolderSync::Later)
        return success();
    const int error = syncFolderOf(folder);
    return error == 0 ? success() : failure(error);
}

// Whether the system's protection of symbolic links in shared folders is
// what refused to follow this one: the folder is writable by everyone and
// sticky (as /tmp), and the link belongs neither to the user nor to the
// folder's owner. It only names a refusal the system gave; the system
// decides whether a link may be followed.
bool isProtectedLink(const std::string &path, const struct stat &link)
{
    struct stat folder
    {};
    if (::stat(folderOf(path).c_str(), &folder) != 0)
        return false;
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0 && link.st_uid != ::geteuid()
           && link.st_uid != folder.st_uid;
}

SceneFile::Result linkRefused(const std::string &path, const struct stat &link, int error)
{
    if ((error == EACCES || error == EPERM) && isProtectedLink(path, link))
        return failure(
            std::string("der symbolische Verweis gehört einem anderen Benutzer in einem für alle "
                        "beschreibbaren Ordner; das System folgt ihm nicht, und die Datei, auf die "
                        "er zeigt, bleibt, wie sie ist"));
    return failure(error);
}

bool isTemporaryLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string SceneFile::temporaryName(std::string_view name, long nameMax)
{
    const std::size_t room = nameMax > 1 + static_cast<long>(kTemporarySuffix.size())
                                 ? static_cast<std::size_t>(nameMax) - 1 - kTemporarySuffix.size()
                                 : 1;
    return "." + std::string(name.substr(0, room)) + std::string(kTemporarySuffix);
}

SceneFile::Result SceneFile::write(const std::string &path, std::string_view bytes, Links links,
                                   FolderSync folderSync)
{
    struct stat info
    {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return failure(errno);
        return replace(path, bytes, nullptr, -1, folderSync);
    }
    const bool isLink = S_ISLNK(info.st_mode);
    const struct stat link = info;
    if (isLink) {
        if (links == Links::Refuse)
            return failure(
                std::string("an seiner Stelle steht ein symbolischer Verweis; er wird nicht überschrieben"));
        if (::stat(path.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return failure(std::string(
                    "der symbolische Verweis zeigt ins Leere; durch ihn wird keine Datei angelegt"));
            return linkRefused(path, link, errno);
        }
    }
    if (S_ISDIR(info.st_mode))
        return failure(std::string("das ist ein Ordner"));
    if (S_ISSOCK(info.st_mode))
        return failure(std::string("das ist ein Socket (eine Verbindung zwischen Programmen); ein Bild wird "
                                   "dorthin nicht geschrieben"));
    if (!S_ISREG(info.st_mode)) {
        if (links == Links::Refuse)
            return failure(std::string("das ist keine gewöhnliche Datei; sie wird nicht ersetzt"));
        return writeSpecial(path, info, bytes);
    }

    // The old file is opened for writing as the shell's ">" would open it,
    // through the link the user named, so that its permissions and the
    // system's protection of symbolic links in shared folders apply as they
    // would there.
    const int oldFd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (oldFd < 0) {
        if (isLink && (errno == EACCES || errno == EPERM) && isProtectedLink(path, link))
            return linkRefused(path, link, errno);
        if (errno == EACCES || errno == EPERM)
            return failure(std::string("keine Berechtigung, diese Datei zu ändern; sie bleibt, wie sie ist"));
        return failure(errno);
    }
    struct stat old
    {};
    Result result;
    if (::fstat(oldFd, &old) != 0) {
        result = failure(errno);
    } else if (old.st_nlink > 1) {
        result = writeInPlace(oldFd, bytes);
    } else {
        const std::string target = isLink ? openedPath(oldFd) : path;
        result
            = target.empty() ? writeInPlace(oldFd, bytes) : replace(target, bytes, &old, oldFd, folderSync);
    }
    if (::close(oldFd) != 0 && result.ok)
        result = failure(errno);
    return result;
}

SceneFile::Result SceneFile::syncFolder(const std::string &folder)
{
    const int error = syncFolderOf(folder);
    return error == 0 ? success() : failure(error);
}

void SceneFile::removeLeftovers(const std::string &folder, const std::vector<std::string> &names)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const long nameMax = nameMaxOf(folder);
    std::vector<std::string> prefixes;
    for (const std::string &name : names) {
        const std::string temporary = temporaryName(name, nameMax);
        prefixes.push_back(temporary.substr(0, temporary.size() - kTemporarySuffix.size() + 1));
    }
    const std::time_t minuteAgo = std::time(nullptr) - 60;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() < kTemporarySuffix.size() + 2 || name.front() != '.')
            continue;
        const std::string_view letters = name.substr(name.size() - kTemporarySuffix.size() + 1);
        const std::string_view prefix = name.substr(0, name.size() - letters.size());
        if (!std::all_of(letters.begin(), letters.end(), isTemporaryLetter)
            || std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end())
            continue;
        struct stat info
        {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid() && info.st_mtime < minuteAgo)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

void SceneFile::removeLeftovers(const std::string &path)
{
    removeLeftovers(folderOf(path), {nameOf(path)});
}
