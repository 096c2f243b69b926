#include "OutputChannel.h"
#include "RenderCommand.h"
#include "TemporaryFiles.h"

#include "QtBridge.h"

#include <QGuiApplication>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

// Qt's own notes (missing runtime folder and the like) would only clutter the
// output of a command-line tool; real failures are reported by the command.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "lumidrom-render: %s\n", qPrintable(message));
}

// Standard input, output and error that the caller closed are opened on
// /dev/null before anything else opens a file, so that no file of the tool
// (nor Qt's) takes their numbers and receives the picture. Gives which of
// them were closed.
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
    // write, reported like any other, not a silent end by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    TemporaryFiles::removeOnSignals();

    // The arguments as the system gave them, bytes and all.
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    // The pictures of one scene after another come from memory already in
    // use instead of fresh pages from the system each time.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);

    qInstallMessageHandler(quietMessages);
    // A command-line tool needs no display: always the offscreen platform,
    // whatever the environment says, and none of our arguments for Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    QGuiApplication::setApplicationName(QStringLiteral("lumidrom-render"));
    lumidrom::installFontSubstitutes();

    OutputChannel out = closed[1] ? OutputChannel::closed() : OutputChannel(1);
    OutputChannel err = closed[2] ? OutputChannel::closed() : OutputChannel(2);
    RenderCommand command(out, err);
    return command.run(arguments);
}
