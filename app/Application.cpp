#include "Application.h"

#include "QtBridge.h"

#include "render/ScenePictures.h"

#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

#include <exception>
#include <utility>

void Application::keepPixelSizes()
{
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_USE_PHYSICAL_DPI");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv),
      m_reporter([](const QString &message) {
          QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Lumidrom"), message);
      })
{
    setApplicationName(QStringLiteral("Lumidrom"));
    setDesktopFileName(QStringLiteral("de.lumidrom.Lumidrom"));
    lumidrom::installFontSubstitutes();
    try {
        setWindowIcon(QIcon(QPixmap::fromImage(lumidrom::imageView(lumidrom::applicationIconPicture()).copy())));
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
