// lumidrom-spektrometer: spectra stacked on one true wavelength axis, with a
// measuring cursor, the coincidences of their lines and the Fraunhofer
// letters, drawn by the core as the page draws them.
#include "SpectrometerWindow.h"
#include "text/Language.h"

#include <QApplication>
#include <QLocale>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The language of the user's desktop, German when Lumidrom speaks none of
// the user's languages.
lumidrom::Language desktopLanguage()
{
    std::vector<std::string> names;
    for (const QString &name : QLocale().uiLanguages())
        names.push_back(name.toStdString());
    const std::vector<std::string_view> views(names.begin(), names.end());
    return lumidrom::preferredLanguage(views);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // WM_CLASS and the desktop entry's StartupWMClass.
    QApplication::setApplicationName(QStringLiteral("Lumidrom-Spektrometer"));
    QApplication::setDesktopFileName(QStringLiteral("de.lumidrom.spektrometer"));
    SpectrometerWindow window(desktopLanguage());
    window.resize(1000, 520);
    window.show();
    return app.exec();
}
