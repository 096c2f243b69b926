#include "TemporaryFiles.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::mutex &registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string> &registry()
{
    static std::vector<std::string> paths;
    return paths;
}

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

// Waits for an ending signal, removes the registered files and ends the
// process with that signal. The registry stays locked from then on, so no
// worker can create another temporary file in between.
[[noreturn]] void waitForSignal()
{
    const sigset_t set = endingSignals();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {}
    registryMutex().lock();
    for (const std::string &path : registry())
        ::unlink(path.c_str());
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace

void TemporaryFiles::removeOnSignals()
{
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(waitForSignal).detach();
}

int TemporaryFiles::create(std::string &path)
{
    const std::lock_guard lock(registryMutex());
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0)
        registry().push_back(path);
    return fd;
}

void TemporaryFiles::release(const std::string &path)
{
    const std::lock_guard lock(registryMutex());
    auto &paths = registry();
    const auto found = std::find(paths.begin(), paths.end(), path);
    if (found != paths.end())
        paths.erase(found);
}
