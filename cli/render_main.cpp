#include "OutputChannel.h"
#include "RenderCommand.h"
#include "RenderOptions.h"
#include "TemporaryFiles.h"

#include "text/Messages.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <string>
#include <unistd.h>
#include <vector>

// The tool starts no Qt application for its pictures: they need no font
// engine (the scene's texts come from the runs it carries) and no display,
// so no font configuration, platform plugin or file limit can make it draw
// otherwise or end it before it says what went wrong. Only the worksheet
// (--worksheet), whose PDF carries its texts in an installed font, starts
// one, on the offscreen platform (RenderCommand).

namespace {

// Standard input, output and error that the caller closed are opened on
// /dev/null before anything else opens a file, so that no file of the tool
// takes their numbers and receives the picture. Gives which of them were
// closed.
std::array<bool, 3> openStandardDescriptors()
{
    std::array<bool, 3> closed{};
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closed[static_cast<std::size_t>(fd)] = true;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd)
            ::close(opened);  // cannot happen: the lowest free number is fd
    }
    return closed;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::array<bool, 3> closed = openStandardDescriptors();
    // A reader that goes away (lumidrom-render --list | head -1) is a failed
    // write, reported like any other, not a silent end by SIGPIPE; a file
    // over the size limit (ulimit -f) is a failed write too, reported like a
    // full disk, not an end by SIGXFSZ that leaves the temporary file.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // The tool's threads draw and write scenes and need little stack: 1 MiB
    // each instead of the usual 8, so that where the address space is tight
    // (ulimit -v) it is left for the pictures.
    pthread_attr_t threads;
    if (pthread_attr_init(&threads) == 0) {
        pthread_attr_setstacksize(&threads, 1024 * 1024);
        pthread_setattr_default_np(&threads);
        pthread_attr_destroy(&threads);
    }
    // Every scene is drawn into a fresh picture of the same size, and each
    // worker keeps its writer's buffers: memory the allocator gets back is
    // kept for the next scene instead of going back to the system, which
    // would hand out new pages to fault in and clear for every picture (a
    // third of the series' time went there).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    OutputChannel out = closed[1] ? OutputChannel::closed() : OutputChannel(1);
    OutputChannel err = closed[2] ? OutputChannel::closed() : OutputChannel(2);
    // The arguments as the system gave them, bytes and all.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!TemporaryFiles::removeOnSignals()) {
        const lumidrom::Language language = RenderOptions::languageOf(arguments);
        static_cast<void>(err.write("lumidrom-render: "
                                    + std::string(lumidrom::text(lumidrom::msg("tool.no-thread"), language))
                                    + "\n"));
        return RenderCommand::Failure;
    }

    RenderCommand command(out, err);
    return command.run(arguments);
}
