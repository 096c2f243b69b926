#include "OutputChannel.h"
#include "RenderCommand.h"

#include "QtBridge.h"

#include <QGuiApplication>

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

} // namespace

int main(int argc, char **argv)
{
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

    OutputChannel out(1);
    OutputChannel err(2);
    RenderCommand command(out, err);
    return command.run(arguments);
}
