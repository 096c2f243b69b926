/*
 * Gives the tests a fixed setting and readable pictures: screens described for Qt's offscreen
 * platform, one time limit, and small images written as text. useOffscreenPlatform must run before
 * the application object is created, since Qt reads QT_QPA_PLATFORM while building it.
 */
#include "TestSupport.h"

#include "render/Canvas.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace lumidrom_test {

lumidrom::Picture scenePicture(lumidrom::SpectrumKind kind, const lumidrom::LineSet &lines,
                               const lumidrom::TextRuns &texts)
{
    lumidrom::Picture scene(lumidrom::kDrawingAreaWidth, lumidrom::kDrawingAreaHeight,
                            lumidrom::toRgb(lumidrom::kWhite));
    lumidrom::Canvas canvas(scene);
    lumidrom::drawScene(canvas, kind, lines, lumidrom::builtInScenePictures(), texts);
    return scene;
}

void useOffscreenPlatform(Screens screens)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    // The process number keeps tests running side by side from overwriting each other's file.
    const QString path
        = QDir::tempPath()
          + QStringLiteral("/lumidrom-offscreen-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(R"({"screens": [{"name": "Lumidrom", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
        if (screens == Screens::WithDenseScreen)
            file.write(R"(, {"name": "Lumidrom-dense", "x": 1280, "y": 0, "width": 1280, "height": 1024,)"
                       R"( "logicalDpi": 192, "logicalBaseDpi": 96, "dpr": 1},)"
                       R"( {"name": "Lumidrom-projector", "x": 2560, "y": 0, "width": 1920, "height": 1200,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
        // Closes the list and the object for one screen as for three; the extra screens bring
        // their own leading comma.
        file.write("]}");
        file.close();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path.toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

int longestWaitMs()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("LUMIDROM_E2E_WAIT", &ok);
    // A value of 90 gives 90000; unset, zero, negative or not a number gives 60000.
    return (ok && seconds > 0 ? seconds : 60) * 1000;
}

QImage imageFromArt(const QStringList &rows, const std::map<QChar, QRgb> &legend)
{
    const int height = static_cast<int>(rows.size());
    // The first row sets the width, so all rows must be equally long. A character missing from the
    // legend makes at() throw.
    const int width = height ? static_cast<int>(rows.front().size()) : 0;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, legend.at(rows[y][x]));
    return image;
}

QStringList artFromImage(const QImage &image, const std::map<QChar, QRgb> &legend)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            QChar c = QLatin1Char('?');
            // Legend colours may lack alpha, while pixel() returns opaque ones, hence the mask.
            // When two keys share a colour the later key wins; a colour without a key stays "?".
            for (const auto &[key, colour] : legend)
                if ((colour | 0xFF000000u) == image.pixel(x, y))
                    c = key;
            row += c;
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace lumidrom_test
