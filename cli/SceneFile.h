#pragma once

#include "SystemIo.h"

#include "text/Language.h"
#include "text/Messages.h"

#include <optional>

#include <string>
#include <string_view>
#include <vector>

class SceneFileWriter;

// Writes a file so that nothing is lost and no right is widened: a regular
// file is replaced only by a complete new one (written beside it, synced,
// renamed over it, the folder synced), and on any failure the old file stays
// and the temporary one is removed. The new file keeps the old one's
// permissions, owner, ACL and other extended attributes, as GNU cp -p onto
// an existing file keeps them; where one of them cannot be kept, the old
// file is written in place instead. A file the user may not write is
// refused, as the shell's ">" refuses it.
//
// Written in place (Links::Follow only, where the shell's ">" would write
// too): a file with more than one name, so that every name shows the new
// picture, and a file the user may write in a folder the user may not. Such
// a write takes a lock on the file (two runs take turns), reserves the space
// first (a full disk leaves the old contents), and holds the ending signals
// back until the file is whole. Only SIGKILL or a power cut during it can
// leave such a file torn.
//
// A target that is not a regular file (a device, a named pipe) is written to
// directly, never replaced. Names are byte strings, as the system keeps
// them; a temporary name never makes a path too long that fits itself.
class SceneFile
{
public:
    enum class Links {
        // The user named the path: an existing file is written through a
        // symbolic link where the system lets the same open follow it; no
        // file is created through a dangling link.
        Follow,
        // The tool chose the name: a symbolic link there is refused, and
        // nothing is written in place: a file with several names is
        // replaced under this one, the other names keep the old contents.
        Refuse,
    };

    enum class FolderSync {
        Now,    // the folder is synced after the rename: the new name is on disk
        Later,  // the caller writes more files into the folder and syncs it once
    };

    struct [[nodiscard]] Result
    {
        bool ok = false;
        // The failure would meet every other file in the folder too (a full
        // disk, a read-only or closed folder, a size limit): a series stops.
        bool stopsAll = false;
        // The system's error number of the failure, or the one that names
        // a refusal best (ELOOP a link refused, EISDIR a folder, ...).
        int error = 0;
        std::string message;  // German, what went wrong, without the file name
        // With ok: why the new name could not be synced to the disk, though
        // the file is whole (German); empty when it was.
        std::string note;
        // Where the failure is a refusal of the tool's own, not an error of
        // the system: its message.
        std::optional<lumidrom::MessageId> refusal;
        // With a note: the error number of the failed sync.
        int noteError = 0;

        // What went wrong, and the note, in the language.
        [[nodiscard]] std::string messageIn(lumidrom::Language language) const;
        [[nodiscard]] std::string noteIn(lumidrom::Language language) const;
    };

    static Result write(const std::string &path, std::string_view bytes, Links links,
                        FolderSync folderSync = FolderSync::Now);

    // A folder opened once for a series of files, each written into it by a
    // name the tool chose (Links::Refuse), the names synced together at the
    // end. Threads may write into one folder at the same time.
    class Folder
    {
    public:
        explicit Folder(std::string path);
        // 0 when the folder is open, else the error number.
        [[nodiscard]] int error() const { return m_error; }
        [[nodiscard]] const std::string &path() const { return m_path; }

        [[nodiscard]] Result write(const std::string &name, std::string_view bytes) const;
        // Syncs the folder, so that the names renamed into it are on disk;
        // `written` names one of them, used where the folder itself cannot
        // be read.
        [[nodiscard]] Result sync(const std::string &written) const;
        // Removes the hidden temporary files that a run killed without
        // warning left for these names, once they are over a minute old.
        void removeLeftovers(const std::vector<std::string> &names) const;

    private:
        friend class ::SceneFileWriter;
        std::string m_path;
        lumidrom::io::UniqueFd m_fd;
        bool m_readable = false;  // opened for reading, so it can be synced itself
        int m_error = 0;
    };

    // removeLeftovers for the one file at the path, in its folder.
    static void removeLeftovers(const std::string &path);

    // The hidden name a file is written under before it takes its own
    // ("XXXXXX" to be filled in), no longer than the folder allows a name.
    static std::string temporaryName(std::string_view name, long nameMax);
};
