#include "Application.h"
#include "Tphy3.h"

#include <QMessageBox>

#include <exception>

int main(int argc, char **argv)
{
    Application::keepPixelSizes();
    Application app(argc, argv);
    try {
        Tphy3 phy3;
        phy3.show();
        return app.exec();
    } catch (const std::exception &failure) {
        // The window could not be built (a built-in picture unreadable, say).
        QMessageBox::critical(nullptr, QStringLiteral("Lumidrom"),
                              QStringLiteral("Lumidrom kann nicht starten:\n%1").arg(QString::fromUtf8(failure.what())));
        return 1;
    }
}
