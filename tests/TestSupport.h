#pragma once

#include "QtBridge.h"

#include "catalogue/LineCatalogue.h"
#include "render/Picture.h"
#include "render/SpectrumKind.h"

#include <QImage>
#include <QString>
#include <QtTest/QtTest>

#include <map>

namespace lumidrom {
class TextRuns;
}

namespace lumidrom_test {

// Runs the tests on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise, with a screen large enough for the 888 x 563 window and, for
// the window's tests, a second one beside it ("Lumidrom-dense") that reports
// twice the usual density (192 dpi), and a third, 1920 x 1200, that holds
// the window twice over ("Lumidrom-projector"). Where Qt scales (the
// library's tests), such a screen would change how text is hinted, so they
// get one screen.
enum class Screens { One, WithDenseScreen };
void useOffscreenPlatform(Screens screens = Screens::One);

// Small pixel pictures written as text: one character a pixel, one string a
// row, with a legend from characters to colours.
QImage imageFromArt(const QStringList &rows, const std::map<QChar, QRgb> &legend);
QStringList artFromImage(const QImage &image, const std::map<QChar, QRgb> &legend);

// The scene in its own coordinates, drawn with the built-in pictures on a
// fresh white picture of the drawing area's size: what the scene reference
// records, and what the drawing area shows at (40, 10).
[[nodiscard]] lumidrom::Picture scenePicture(lumidrom::SpectrumKind kind, const lumidrom::LineSet &lines,
                                             const lumidrom::TextRuns &texts);

// The longest a test waits for one thing to happen (a process to end, a
// reader to appear): LUMIDROM_E2E_WAIT seconds, the one time budget of the
// test folder, in milliseconds.
int longestWaitMs();

}  // namespace lumidrom_test

// A test main for the library: a GUI application object (fonts need one).
#define LUMIDROM_GUI_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        lumidrom_test::useOffscreenPlatform();                                                               \
        QGuiApplication app(argc, argv);                                                                     \
        lumidrom::installFontSubstitutes();                                                                  \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
