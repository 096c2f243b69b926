#include "Application.h"
#include "FontNoticeLines.h"
#include "MessageTranslator.h"
#include "QtBridge.h"
#include "Tphy3.h"

#include "text/Messages.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <string>

int main(int, char **argv)
{
    // The window speaks the desktop's language where it is English, else German.
    const lumidrom::Language language = Application::userLanguage();
    Application::keepPixelSizes();
    Application::exitWhenNoDisplay(language);
    // The program takes no arguments, and Qt gets none either: nothing on the
    // command line changes the window (QT_QPA_PLATFORM still names the platform).
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    Application app(qtArgc, qtArgv, language);
    // The window still opens (its controls work), but says why every text
    // is a row of boxes: on standard error and in the window.
    const bool fontsMissing = !lumidrom::sceneFontAvailable();
    if (fontsMissing) {
        std::string notice = "lumidrom:";
        for (lumidrom::MessageId line : kFontNoticeLines)
            notice += " " + lumidrom::toUtf8(Application::tr(line.key()));
        std::fputs((notice + "\n").c_str(), stderr);
    }
    try {
        Tphy3 phy3(language);
        if (fontsMissing)
            phy3.fontsMissing();
        phy3.show();
        return app.exec();
    } catch (const std::exception &failure) {
        // The window could not be built (a built-in picture unreadable, say).
        QMessageBox::critical(
            nullptr, Application::tr(lumidrom::msg("app.name").key()),
            lumidrom::filledPlaces(Application::tr(lumidrom::msg("window.cannot-start").key()),
                                   {MessageTranslator::failureText(failure)}));
        return 1;
    }
}
