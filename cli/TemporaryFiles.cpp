#include "TemporaryFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/random.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::array kEndingSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU};

// What the signal thread and the writers share, behind one mutex.
struct Registry
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<int, std::string>> files;  // folder descriptor, name
    int held = 0;         // in-place writes going on
    bool ending = false;  // a signal came: no write starts any more
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kEndingSignals)
        sigaddset(&set, signal);
    return set;
}

// Waits for an ending signal, then for the writes in place to finish,
// removes the registered files and ends the process with that signal. The
// registry stays locked from then on, so no worker can create another
// temporary file or begin another write in place.
[[noreturn]] void waitForSignal()
{
    const sigset_t set = endingSignals();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {}
    Registry &r = registry();
    std::unique_lock lock(r.mutex);
    r.ending = true;
    r.changed.wait(lock, [&] { return r.held == 0; });
    for (const auto &[folder, name] : r.files)
        ::unlinkat(folder, name.c_str(), 0);
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

void *signalThread(void *)
{
    waitForSignal();
}

// The letters of a temporary name, from the system's random source (no file
// to open, so it works with no descriptor to spare).
void fillRandomLetters(std::string &name)
{
    static constexpr std::string_view letters
        = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::array<unsigned char, 6> random{};
    if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
        for (std::size_t i = 0; i < random.size(); ++i)
            random[i] = static_cast<unsigned char>(std::rand());
    for (std::size_t i = 0; i < random.size(); ++i)
        name[name.size() - random.size() + i] = letters[random[i] % letters.size()];
}

}  // namespace

bool TemporaryFiles::removeOnSignals()
{
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // The thread only waits: a small stack, so that it starts even where
    // the address space is tight (ulimit -v).
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread{};
    const bool started = pthread_create(&thread, &attributes, signalThread, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    return started;
}

int TemporaryFiles::create(int folderFd, std::string &name)
{
    Registry &r = registry();
    int fd = -1;
    int error = EEXIST;
    {
        // The file is made outside the lock, so that the workers make theirs
        // at the same time; an ending signal waits until it is registered.
        const SignalsHeld held;
        for (int attempt = 0; attempt < 100 && fd < 0 && error == EEXIST; ++attempt) {
            {
                const std::lock_guard lock(r.mutex);  // std::rand, where the system gives no random bytes
                fillRandomLetters(name);
            }
            fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            error = fd >= 0 ? 0 : errno;
            if (fd >= 0) {
                const std::lock_guard lock(r.mutex);
                r.files.emplace_back(folderFd, name);
            }
        }
    }
    errno = error;
    return fd;
}

void TemporaryFiles::release(int folderFd, const std::string &name)
{
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    const auto found = std::find(r.files.begin(), r.files.end(), std::pair{folderFd, name});
    if (found != r.files.end())
        r.files.erase(found);
}

TemporaryFiles::SignalsHeld::SignalsHeld()
{
    Registry &r = registry();
    std::unique_lock lock(r.mutex);
    // Once ending, the signal thread keeps the mutex: this waits for the end.
    r.changed.wait(lock, [&] { return !r.ending; });
    ++r.held;
}

TemporaryFiles::SignalsHeld::~SignalsHeld()
{
    Registry &r = registry();
    {
        const std::lock_guard lock(r.mutex);
        --r.held;
    }
    r.changed.notify_all();
}
