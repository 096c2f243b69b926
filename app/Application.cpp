#include "Application.h"

#include "MessageTranslator.h"
#include "QtBridge.h"

#include "render/ScenePictures.h"
#include "text/Messages.h"

#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

QtMessageHandler previousHandler = nullptr;
lumidrom::Language noDisplayLanguage = lumidrom::Language::German;

// Qt reports a platform it cannot load, a display among them, as a fatal
// message and aborts afterwards; the program ends before that.
void noDisplayHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    // No translator exists before the application object does: the texts
    // come from the message table itself.
    const QByteArray display = qgetenv("DISPLAY");
    const std::string where
        = display.isEmpty()
              ? std::string(lumidrom::text(lumidrom::msg("window.display-unset"), noDisplayLanguage))
              : "DISPLAY=" + lumidrom::toUtf8(QString::fromLocal8Bit(display));
    const QString text = lumidrom::toQString(
        lumidrom::format(lumidrom::msg("window.no-display"), noDisplayLanguage, {where}) + "\n");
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

lumidrom::Language Application::userLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    std::vector<std::string> tags;
    tags.reserve(static_cast<std::size_t>(languages.size()));
    for (const QString &language : languages)
        tags.push_back(lumidrom::toUtf8(language));
    const std::vector<std::string_view> views(tags.begin(), tags.end());
    return lumidrom::preferredLanguage(views);
}

void Application::exitWhenNoDisplay(lumidrom::Language language)
{
    noDisplayLanguage = language;
    previousHandler = qInstallMessageHandler(noDisplayHandler);
}

Application::Application(int &argc, char **argv, lumidrom::Language language)
    : QApplication(argc, argv), m_reporter([](const QString &message) {
          QMessageBox::critical(QApplication::activeWindow(), tr(lumidrom::msg("app.name").key()), message);
      })
{
    if (previousHandler) {  // the display is open
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
    }
    setApplicationName(QStringLiteral("Lumidrom"));
    setDesktopFileName(QStringLiteral("de.lumidrom.lumidrom"));
    MessageTranslator::use(language);
    lumidrom::installFontSubstitutes();
    try {
        setWindowIcon(
            QIcon(QPixmap::fromImage(lumidrom::imageView(lumidrom::applicationIconPicture()).copy())));
    } catch (const std::exception &failure) {
        reportFailure(MessageTranslator::failureText(failure));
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
        reportFailure(MessageTranslator::failureText(failure));
    } catch (...) {
        reportFailure(tr(lumidrom::msg("window.unknown-failure").key()));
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
