#include "RenderCommand.h"

#include "QtBridge.h"

#include <QGuiApplication>

#include <cstdio>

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
    qInstallMessageHandler(quietMessages);
    // A command-line tool: it needs no display unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("lumidrom-render"));
    lumidrom::installFontSubstitutes();

    QTextStream out(stdout);
    QTextStream err(stderr);
    RenderCommand command(out, err);
    return command.run(QGuiApplication::arguments().mid(1));
}
