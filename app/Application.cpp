#include "Application.h"

#include "QtBridge.h"

#include "render/ScenePictures.h"

#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt reports a platform it cannot load, a display among them, as a fatal
// message and aborts afterwards; the program ends before that.
void noDisplayHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QString where = display.isEmpty()
                              ? QStringLiteral("DISPLAY ist nicht gesetzt")
                              : QStringLiteral("DISPLAY=%1").arg(QString::fromLocal8Bit(display));
    const QString text = QStringLiteral("Lumidrom kann nicht starten: Es konnte keine Anzeige "
                                        "geöffnet werden (%1).\n")
                             .arg(where);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void Application::keepPixelSizes()
{
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_USE_PHYSICAL_DPI");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The style's own sizes (indicators, scroll bars, frames) follow the
    // font's resolution, which Xft.dpi, QT_FONT_DPI or a dense screen raise.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

void Application::exitWhenNoDisplay()
{
    previousHandler = qInstallMessageHandler(noDisplayHandler);
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_reporter([](const QString &message) {
          QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Lumidrom"), message);
      })
{
    if (previousHandler) {  // the display is open
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
    }
    setApplicationName(QStringLiteral("Lumidrom"));
    setDesktopFileName(QStringLiteral("de.lumidrom.lumidrom"));
    lumidrom::installFontSubstitutes();
    try {
        setWindowIcon(
            QIcon(QPixmap::fromImage(lumidrom::imageView(lumidrom::applicationIconPicture()).copy())));
    } catch (const std::exception &failure) {
        reportFailure(QString::fromUtf8(failure.what()));
    }
}

void Application::setFailureReporter(FailureReporter reporter)
{
    m_reporter = std::move(reporter);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        reportFailure(QString::fromUtf8(failure.what()));
    } catch (...) {
        reportFailure(QStringLiteral("Unbekannter Fehler."));
    }
    return true;
}

// The message is shown once the failed event has been left behind, so that a
// failure during painting does not open a window in the middle of a paint.
void Application::reportFailure(const QString &message)
{
    QMetaObject::invokeMethod(
        this, [this, message] { m_reporter(message); }, Qt::QueuedConnection);
}
