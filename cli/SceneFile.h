#pragma once

#include <string>
#include <string_view>

// Writes a file so that nothing is lost: a regular file is replaced only by a
// complete new one (written beside it, synced, then renamed over it), and on
// any failure the old file stays and the temporary one is removed. A target
// that is not a regular file (a device, a named pipe) is written to directly,
// never replaced. Names are byte strings, as the system keeps them.
class SceneFile
{
public:
    enum class Links {
        Follow,  // the user named the path: a symbolic link's target is written
        Refuse,  // the tool chose the name: a symbolic link there is refused
    };

    enum class Sync {
        Always,         // synced before it takes the name: on disk once written
        WhenReplacing,  // synced only when it replaces a file; the caller syncs the rest at once
    };

    struct Result
    {
        bool ok = false;
        bool diskFull = false;   // no space or quota left: later files would fail too
        std::string message;     // German, what went wrong, without the file name
    };

    static Result write(const std::string &path, std::string_view bytes, Links links, Sync sync = Sync::Always);

    // Syncs the file system that holds the folder. Gives 0 or the error number.
    static int syncFolder(const std::string &folder);

    // Writes all the bytes to the descriptor, going on after interruptions and
    // partial writes. Gives false with the error number when that fails (a
    // write that takes nothing counts as a full disk).
    static bool writeAll(int fd, std::string_view bytes, int &error);

    // The German text for a system error number, as a whole phrase
    // ("Verzeichnis existiert nicht").
    static std::string errorText(int error);
};
