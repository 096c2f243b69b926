#pragma once

#include <string>

// The hidden files a scene is written into before it takes its name, and
// the signals that end the tool. The ending signals (SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU: those whose default is to end
// a program and that reach it from outside) are taken by one thread of the
// tool's own; when one comes, the registered temporary files are removed and
// the tool ends with that signal's status. A file written in place holds the
// signals back: one that comes during the write takes effect once the file
// is whole again.
class TemporaryFiles
{
public:
    // Blocks the ending signals in the calling thread, and so in every thread
    // it starts later, and starts the thread that waits for them. Called at
    // the start of main, before any other thread exists. False when that
    // thread could not start (the signals are then unblocked again, with
    // their usual effect).
    [[nodiscard]] static bool removeOnSignals();

    // Creates a new hidden file in the folder open as folderFd, named from
    // `name` with its last six characters ("XXXXXX") replaced by random
    // letters, and registers it. Gives the open descriptor, or -1 with errno
    // set. The folder's descriptor stays open while the file is registered.
    [[nodiscard]] static int create(int folderFd, std::string &name);
    // The file has been renamed or removed: no longer registered.
    static void release(int folderFd, const std::string &name);

    // While one lives, an ending signal waits until it is gone; made while
    // the tool is already ending, it waits for the end.
    class SignalsHeld
    {
    public:
        SignalsHeld();
        ~SignalsHeld();
        SignalsHeld(const SignalsHeld &) = delete;
        SignalsHeld &operator=(const SignalsHeld &) = delete;
    };
};
