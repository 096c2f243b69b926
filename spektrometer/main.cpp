// lumidrom-spektrometer: spectra stacked on one true wavelength axis, with a
// measuring cursor, the coincidences of their lines and the Fraunhofer
// letters, drawn by the core as the page draws them.
#include "QtBridge.h"
#include "SpectrometerWidget.h"
#include "text/Messages.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SpectrometerWidget window;
    window.setWindowTitle(lumidrom::toQString(lumidrom::text(lumidrom::msg("spectrometer.title"), lumidrom::Language::German)));
    window.resize(1000, 480);
    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), &window);
    QObject::connect(fullScreen, &QShortcut::activated, &window, [&window] {
        window.setWindowState(window.windowState() ^ Qt::WindowFullScreen);
    });
    window.show();
    return app.exec();
}
