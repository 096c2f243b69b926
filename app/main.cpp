#include "Application.h"
#include "FontNoticeLines.h"
#include "QtBridge.h"
#include "Tphy3.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

int main(int, char **argv)
{
    Application::keepPixelSizes();
    Application::exitWhenNoDisplay();
    // The program takes no arguments, and Qt gets none either: nothing on the
    // command line changes the window (QT_QPA_PLATFORM still names the platform).
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    Application app(qtArgc, qtArgv);
    // The window still opens (its controls work), but says why every text
    // is a row of boxes: on standard error and in the window.
    const bool fontsMissing = !lumidrom::sceneFontAvailable();
    if (fontsMissing) {
        std::string notice = "lumidrom:";
        for (std::string_view line : kFontNoticeLines)
            notice += " " + std::string(line);
        std::fputs((notice + "\n").c_str(), stderr);
    }
    try {
        Tphy3 phy3;
        if (fontsMissing)
            phy3.fontsMissing();
        phy3.show();
        return app.exec();
    } catch (const std::exception &failure) {
        // The window could not be built (a built-in picture unreadable, say).
        QMessageBox::critical(
            nullptr, QStringLiteral("Lumidrom"),
            QStringLiteral("Lumidrom kann nicht starten:\n%1").arg(QString::fromUtf8(failure.what())));
        return 1;
    }
}
