#include "SceneFile.h"

#include "TemporaryFiles.h"

#include "text/Messages.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using lumidrom::io::UniqueFd;

constexpr std::string_view kTemporarySuffix = ".XXXXXX";
constexpr const char *kAccessAcl = "system.posix_acl_access";

bool affectsEveryFile(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EROFS || error == EIO || error == EFBIG
           || error == EMFILE || error == ENFILE || error == ENOMEM;
}

SceneFile::Result failure(int error, bool stopsAll = false)
{
    return {false, stopsAll || affectsEveryFile(error), error, lumidrom::io::errorText(error), {}, {}, 0};
}

SceneFile::Result refusal(int error, lumidrom::MessageId why, bool stopsAll = false)
{
    return {false, stopsAll, error, std::string(lumidrom::text(why, lumidrom::Language::German)), {}, why, 0};
}

SceneFile::Result success()
{
    return {true, false, 0, {}, {}, {}, 0};
}

// Written, but the new name could not be synced: the error number says why.
SceneFile::Result syncFailed(int error)
{
    return {true, false, 0, {}, lumidrom::io::errorText(error), {}, error};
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

long nameMaxOf(int folderFd)
{
    const long nameMax = ::fpathconf(folderFd, _PC_NAME_MAX);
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

// The old file, open for writing as the shell's ">" opens it.
struct OldFile
{
    UniqueFd fd;
    struct stat info
    {};
};

// Writes the new contents over the old ones in the same file. Two runs take
// turns through the lock; space is reserved first, so that a full disk or a
// size limit leaves the old contents as they were; and an ending signal
// waits until the file is whole.
SceneFile::Result writeInPlace(int fd, std::string_view bytes)
{
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            break;  // a file system without locks: written all the same
    const auto size = static_cast<off_t>(bytes.size());
    int error = 0;
    {
        const TemporaryFiles::SignalsHeld held;
        if (::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
            error = errno;
        if (error == 0)
            error = lumidrom::io::writeAll(fd, bytes);
        if (error == 0 && (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0))
            error = errno;
    }
    ::flock(fd, LOCK_UN);
    return error == 0 ? success() : failure(error);
}

// The names of the file's extended attributes; empty where the file system
// has none. False when they cannot be read.
bool attributeNames(int fd, std::vector<std::string> &names)
{
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP || errno == ENOSYS;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got < 0)
        return false;
    list.resize(static_cast<std::size_t>(got));
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        names.push_back(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return true;
}

// One extended attribute's value; false when the file has none of the name.
bool attributeValue(int fd, const std::string &name, std::string &value)
{
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0)
        return false;
    value.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0)
        return false;
    value.resize(static_cast<std::size_t>(got));
    return true;
}

// Gives the new file every extended attribute of the old one, the POSIX ACL
// (system.posix_acl_access) among them, and takes away an ACL the new file
// inherited from its folder that the old file did not have. False when one
// of them could not be kept.
bool copyExtendedAttributes(int from, int to)
{
    std::vector<std::string> names;
    if (!attributeNames(from, names))
        return false;
    for (const std::string &name : names) {
        std::string value, present;
        if (!attributeValue(from, name, value))
            return false;
        if (attributeValue(to, name, present) && present == value)
            continue;  // the system gave it already (an SELinux label, say)
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    const bool oldHasAcl = std::find(names.begin(), names.end(), kAccessAcl) != names.end();
    return oldHasAcl || ::fremovexattr(to, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
}

// The old file's owner, extended attributes and mode on the new one; the
// mode last, so that it and the ACL's mask agree as they did. False when
// one of them cannot be kept.
bool keepAttributes(const OldFile &old, int fd)
{
    if ((old.info.st_uid != ::geteuid() || old.info.st_gid != ::getegid())
        && ::fchown(fd, old.info.st_uid, old.info.st_gid) != 0)
        return false;
    return copyExtendedAttributes(old.fd.get(), fd) && ::fchmod(fd, old.info.st_mode & 07777) == 0;
}

// A device or named pipe: written as it is. A pipe nobody reads from would
// block for ever, so it is opened without waiting.
SceneFile::Result writeSpecial(int folderFd, const std::string &name, const struct stat &info,
                               std::string_view bytes)
{
    UniqueFd fd(::openat(folderFd, name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) {
        if (errno == ENXIO && S_ISFIFO(info.st_mode))
            return refusal(ENXIO, lumidrom::msg("tool.refused.fifo"));
        return failure(errno);
    }
    if (::isatty(fd.get()) == 1)
        return refusal(ENOTTY, lumidrom::msg("tool.refused.terminal"));
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    int error = lumidrom::io::writeAll(fd.get(), bytes);
    if (const int closed = fd.reset(); error == 0)
        error = closed;
    return error == 0 ? success() : failure(error);
}

// The new name is on disk: the folder synced, or, where the folder cannot
// be read (mode 0311, say), the file system holding the file. The file is
// whole either way; a failure here is only a note.
SceneFile::Result syncNames(int folderFd, bool readable, int fileFd)
{
    const bool synced = readable ? ::fsync(folderFd) == 0 : ::syncfs(fileFd) == 0;
    return synced ? success() : syncFailed(errno);
}

bool isTemporaryLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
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
        return refusal(error, lumidrom::msg("tool.refused.foreign-link"));
    return failure(error);
}

SceneFile::Result notWritable(int error)
{
    if (error == EACCES || error == EPERM)
        return refusal(error, lumidrom::msg("tool.refused.not-permitted"));
    return failure(error);
}

}  // namespace

std::string SceneFile::Result::messageIn(lumidrom::Language language) const
{
    if (language == lumidrom::Language::German || ok)
        return message;
    if (refusal)
        return std::string(lumidrom::text(*refusal, language));
    // A failure without an error number carries a text of its own.
    return error != 0 ? lumidrom::io::errorText(error, language) : message;
}

std::string SceneFile::Result::noteIn(lumidrom::Language language) const
{
    if (language == lumidrom::Language::German || note.empty() || noteError == 0)
        return note;
    return lumidrom::io::errorText(noteError, language);
}

// How a file reaches its name; one instance for one file.
class SceneFileWriter
{
public:
    SceneFileWriter(const SceneFile::Folder &folder, std::string name, std::string_view bytes,
                    SceneFile::Links links, SceneFile::FolderSync folderSync)
        : m_folder(folder), m_name(std::move(name)), m_bytes(bytes), m_links(links), m_folderSync(folderSync)
    {
    }

    // Whatever stands at the name in the folder, a symbolic link refused.
    SceneFile::Result write()
    {
        struct stat info
        {};
        if (::fstatat(folderFd(), m_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? replace(nullptr) : failure(errno);
        if (S_ISLNK(info.st_mode))
            return refusal(ELOOP, lumidrom::msg("tool.refused.link"));
        if (const std::optional<SceneFile::Result> refused = refuseUnusual(info))
            return *refused;
        OldFile old;
        old.fd = UniqueFd(::openat(folderFd(), m_name.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
        if (!old.fd.isOpen())
            return notWritable(errno);
        return writeOver(std::move(old));
    }

    // A folder, a socket, or (for a name the tool chose) a device: refused;
    // a device or named pipe the user named: written to.
    std::optional<SceneFile::Result> refuseUnusual(const struct stat &info)
    {
        if (S_ISDIR(info.st_mode))
            return refusal(EISDIR, lumidrom::msg("tool.refused.folder"));
        if (S_ISSOCK(info.st_mode))
            return refusal(ENXIO, lumidrom::msg("tool.refused.socket"));
        if (S_ISREG(info.st_mode))
            return std::nullopt;
        if (m_links == SceneFile::Links::Refuse)
            return refusal(EINVAL, lumidrom::msg("tool.refused.special"));
        return writeSpecial(folderFd(), m_name, info, m_bytes);
    }

    // The old regular file, open: in place where every name must show the
    // new contents, else replaced.
    SceneFile::Result writeOver(OldFile old)
    {
        if (::fstat(old.fd.get(), &old.info) != 0)
            return failure(errno);
        if (m_links == SceneFile::Links::Follow && old.info.st_nlink > 1)
            return inPlace(old);
        return replace(&old);
    }

private:
    int folderFd() const { return m_folder.m_fd.get(); }

    SceneFile::Result inPlace(OldFile &old)
    {
        SceneFile::Result result = writeInPlace(old.fd.get(), m_bytes);
        if (const int closed = old.fd.reset(); closed != 0 && result.ok)
            result = failure(closed);
        return result;
    }

    // Writes a new file beside the old one (or where there is none) and
    // renames it over the name. Where the folder refuses new files but the
    // user named an old file the user may write, or where the old file's
    // owner or attributes cannot be kept, the old file is written in place.
    SceneFile::Result replace(OldFile *old)
    {
        std::string temporary = SceneFile::temporaryName(m_name, nameMaxOf(folderFd()));
        UniqueFd fd(TemporaryFiles::create(folderFd(), temporary));
        if (!fd.isOpen()) {
            const int error = errno;
            const bool refused = error == EACCES || error == EPERM;
            if (old && m_links == SceneFile::Links::Follow && refused)
                return inPlace(*old);
            if (refused)  // as every other file in the folder would be
                return refusal(error, lumidrom::msg("tool.refused.no-create"), true);
            return failure(error, error != ENAMETOOLONG);  // the folder refuses new files
        }
        const auto discard = [&](SceneFile::Result result) {
            fd.reset();
            ::unlinkat(folderFd(), temporary.c_str(), 0);
            TemporaryFiles::release(folderFd(), temporary);
            return result;
        };
        if (old && !keepAttributes(*old, fd.get()))
            return discard(inPlace(*old));
        if (!old && ::fchmod(fd.get(), usualMode()) != 0)
            return discard(failure(errno));
        if (const int error = lumidrom::io::writeAll(fd.get(), m_bytes))
            return discard(failure(error));
        if (::fsync(fd.get()) != 0 || ::renameat(folderFd(), temporary.c_str(), folderFd(), m_name.c_str()) != 0)
            return discard(failure(errno));
        TemporaryFiles::release(folderFd(), temporary);
        // The contents were on disk before the rename, so after a power cut
        // the name shows either the old file or the new one; syncing the
        // folder puts the new name on disk too.
        if (m_folderSync == SceneFile::FolderSync::Later)
            return success();
        return syncNames(folderFd(), m_folder.m_readable, fd.get());
    }

    const SceneFile::Folder &m_folder;
    std::string m_name;
    std::string_view m_bytes;
    SceneFile::Links m_links;
    SceneFile::FolderSync m_folderSync;
};

SceneFile::Folder::Folder(std::string path) : m_path(std::move(path))
{
    m_fd = UniqueFd(::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    m_readable = m_fd.isOpen();
    // A folder the user may enter and write but not read (mode 0311): its
    // files can still be made and renamed.
    if (!m_fd.isOpen() && errno == EACCES)
        m_fd = UniqueFd(::open(m_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    m_error = m_fd.isOpen() ? 0 : errno;
}

SceneFile::Result SceneFile::Folder::write(const std::string &name, std::string_view bytes) const
{
    return SceneFileWriter(*this, name, bytes, Links::Refuse, FolderSync::Later).write();
}

SceneFile::Result SceneFile::Folder::sync(const std::string &written) const
{
    if (m_readable)
        return syncNames(m_fd.get(), true, -1);
    UniqueFd file(::openat(m_fd.get(), written.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.isOpen())
        file = UniqueFd(::openat(m_fd.get(), written.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    return syncNames(m_fd.get(), false, file.get());
}

void SceneFile::Folder::removeLeftovers(const std::vector<std::string> &names) const
{
    const int listFd = ::openat(m_fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return;  // a folder that cannot be read cannot be searched either
    }
    const long nameMax = nameMaxOf(m_fd.get());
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
        if (::fstatat(m_fd.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid() && info.st_mtime < minuteAgo)
            ::unlinkat(m_fd.get(), entry->d_name, 0);
    }
    ::closedir(dir);
}

std::string SceneFile::temporaryName(std::string_view name, long nameMax)
{
    const std::size_t room = nameMax > 1 + static_cast<long>(kTemporarySuffix.size())
                                 ? static_cast<std::size_t>(nameMax) - 1 - kTemporarySuffix.size()
                                 : 1;
    return "." + std::string(name.substr(0, room)) + std::string(kTemporarySuffix);
}

namespace {

// The user named a symbolic link: the file it leads to is written where the
// system lets the same open follow it, in that file's own folder.
SceneFile::Result writeThroughLink(const std::string &path, const struct stat &link, std::string_view bytes,
                                   SceneFile::FolderSync folderSync)
{
    struct stat info
    {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return refusal(ENOENT, lumidrom::msg("tool.refused.dangling-link"));
        return linkRefused(path, link, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        const SceneFile::Folder folder(folderOf(path));
        if (folder.error() != 0)
            return failure(folder.error(), true);
        return SceneFileWriter(folder, nameOf(path), bytes, SceneFile::Links::Follow, folderSync)
            .refuseUnusual(info)
            .value_or(failure(EINVAL));
    }
    // Opened for writing as the shell's ">" would open it, through the link,
    // so that the file's permissions and the system's protection of links
    // in shared folders apply as they would there.
    OldFile old;
    old.fd = UniqueFd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!old.fd.isOpen())
        return (errno == EACCES || errno == EPERM) && isProtectedLink(path, link) ? linkRefused(path, link, errno)
                                                                                 : notWritable(errno);
    const std::string target = openedPath(old.fd.get());
    const SceneFile::Folder folder(target.empty() ? folderOf(path) : folderOf(target));
    if (target.empty() || folder.error() != 0) {
        if (::fstat(old.fd.get(), &old.info) != 0)
            return failure(errno);
        return writeInPlace(old.fd.get(), bytes);
    }
    return SceneFileWriter(folder, nameOf(target), bytes, SceneFile::Links::Follow, folderSync)
        .writeOver(std::move(old));
}

}  // namespace

SceneFile::Result SceneFile::write(const std::string &path, std::string_view bytes, Links links,
                                   FolderSync folderSync)
{
    struct stat link
    {};
    if (links == Links::Follow && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return writeThroughLink(path, link, bytes, folderSync);
    const Folder folder(folderOf(path));
    if (folder.error() != 0)
        return failure(folder.error(), true);
    return SceneFileWriter(folder, nameOf(path), bytes, links, folderSync).write();
}

void SceneFile::removeLeftovers(const std::string &path)
{
    const Folder folder(folderOf(path));
    if (folder.error() == 0)
        folder.removeLeftovers({nameOf(path)});
}
