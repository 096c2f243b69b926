#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes a file so that nothing is lost: a regular file is replaced only by a
// complete new one (written beside it, synced, renamed over it, the folder
// synced), and on any failure the old file stays and the temporary one is
// removed. The old file's permissions and owner are kept; a file the user may
// not write is refused, as the shell's ">" refuses it, and a file with more
// than one name is written in place once the new contents are complete, so
// that every name shows them. A target that is not a regular file (a device,
// a named pipe) is written to directly, never replaced. Names are byte
// strings, as the system keeps them.
class SceneFile
{
public:
    enum class Links {
        // The user named the path: an existing file is written through a
        // symbolic link where the system lets the same open follow it; no
        // file is created through a dangling link.
        Follow,
        // The tool chose the name: a symbolic link there is refused.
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
        // disk, a read-only or closed folder): a series should stop.
        bool stopsAll = false;
        std::string message;  // German, what went wrong, without the file name
    };

    static Result write(const std::string &path, std::string_view bytes, Links links,
                        FolderSync folderSync = FolderSync::Now);

    // Syncs the folder itself, so that the names renamed into it are on disk.
    static Result syncFolder(const std::string &folder);

    // Removes the hidden temporary files that a run killed without warning
    // left in the folder for these names, once they are over a minute old.
    static void removeLeftovers(const std::string &folder, const std::vector<std::string> &names);
    // The same for the one file at the path, in its folder.
    static void removeLeftovers(const std::string &path);

    // The hidden name a file is written under before it takes its own
    // ("XXXXXX" to be filled in), no longer than the folder allows a name.
    static std::string temporaryName(std::string_view name, long nameMax);
};
