#pragma once

#include <string>

// The hidden files a scene is written into before it takes its name. They
// are registered while they exist, so that SIGTERM, SIGINT and SIGHUP remove
// them before the tool ends with the signal's status.
class TemporaryFiles
{
public:
    // Blocks the three signals in the calling thread, and so in every thread
    // it starts later, and starts the thread that waits for them. Called at
    // the start of main, before any other thread exists.
    static void removeOnSignals();

    // Creates the file from a name ending in "XXXXXX" (replaced by mkostemp)
    // and registers it. Gives the open descriptor, or -1 with errno set.
    [[nodiscard]] static int create(std::string &path);
    // The file has been renamed or removed: no longer registered.
    static void release(const std::string &path);
};
