// The lower floor for start-up: a bare Qt window of Lumidrom's size, centred,
// that draws nothing of its own.
#include "render/WindowGeometry.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(lumidrom::window::kWindow.width(), lumidrom::window::kWindow.height());
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->geometry().center());
    window.move(frame.topLeft());
    window.show();
    return app.exec();
}
