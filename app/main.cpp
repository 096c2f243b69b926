#include "Application.h"
#include "QtBridge.h"
#include "Tphy3.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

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
    // is a row of boxes.
    if (!lumidrom::sceneFontAvailable())
        std::fputs("lumidrom: es ist keine Schrift installiert, alle Beschriftungen erscheinen als Kästchen; "
                   "bitte das Paket fonts-dejavu-core installieren (oder die Schriftkonfiguration prüfen)\n",
                   stderr);
    try {
        Tphy3 phy3;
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
