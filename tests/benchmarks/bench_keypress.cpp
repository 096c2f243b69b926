// A key press in the substance list to the end of the drawing area's paint,
// in the real window, beside its floor: an opaque widget of the drawing
// area's size (WA_OpaquePaintEvent, so that Qt fills no background under it,
// as it fills none under the drawing area) that paints one prepared picture
// on each key press.
//
// The keys come from the display server: sent with XTest on a connection of
// its own, they reach both windows the way a user's key does, through the X
// server, Qt's event reader and its dispatch. The time runs from sending the
// key to the end of the paint that answers it. Presses alternate 40 down,
// 40 up through the list in kind Emission. Medians.
//
//   bench_keypress [presses]
// Under callgrind the dumps are "lumidrom" and "floor" (KeyTiming.h).
#include "Application.h"
#include "PaintBox.h"
#include "QtBridge.h"
#include "SubstanceList.h"
#include "Tphy3.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"
#include "render/TextRuns.h"

#include "KeyTiming.h"

#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using keytiming::paintEnded;

// 40 presses down the list, then 40 up.
constexpr keytiming::Keys kListKeys{XK_Down, XK_Up, 40};

// The floor: one prepared picture, painted anew on each key press by a
// widget that paints all of itself.
class FloorWidget : public QWidget
{
public:
    explicit FloorWidget(QImage picture) : m_picture(std::move(picture))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(m_picture.size());
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *) override { repaint(); }
    void paintEvent(QPaintEvent *) override
    {
        {
            QPainter painter(this);
            painter.drawImage(0, 0, m_picture);
        }
        paintEnded();
    }

private:
    QImage m_picture;
};

}  // namespace

int main(int argc, char **argv)
{
    Application::keepPixelSizes();
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    Application app(qtArgc, qtArgv);
    const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    Display *x = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!x || !XTestQueryExtension(x, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "the display has no XTest\n");
        return 1;
    }
    keytiming::clock.start();

    Tphy3 window;
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the window was not activated\n");
        return 1;
    }
    for (QRadioButton *kind : window.findChildren<QRadioButton *>())
        if (kind->text().contains(QLatin1String("Emission")))
            kind->click();
    auto *list = window.findChild<SubstanceList *>(QStringLiteral("LB6"));
    auto *area = window.findChild<PaintBox *>(QStringLiteral("PB5"));
    if (!list || !area) {
        std::fprintf(stderr, "the window has no LB6 or PB5\n");
        return 1;
    }
    // After the window's own redraw: the end of the drawing area's paint.
    QObject::connect(area, &PaintBox::paintRequested, area, [] { paintEnded(); });
    list->setFocus();
    list->setCurrentRow(0);
    const std::vector<double> lumidrom = keytiming::press(x, kListKeys, presses, "lumidrom");
    window.hide();

    const lumidrom::Picture scene
        = lumidrom::drawingArea(lumidrom::SpectrumKind::Emission,
                                lumidrom::readLineSet(lumidrom::builtInCatalogue(), "Natrium"),
                                lumidrom::builtInScenePictures(), lumidrom::builtInTextRuns());
    FloorWidget floor(lumidrom::imageView(scene).copy());
    floor.show();
    if (!QTest::qWaitForWindowActive(&floor)) {
        std::fprintf(stderr, "the floor widget was not activated\n");
        return 1;
    }
    floor.setFocus();
    const std::vector<double> floorTimes = keytiming::press(x, kListKeys, presses, "floor");
    XCloseDisplay(x);

    if (lumidrom.empty() || floorTimes.empty()) {
        std::fprintf(stderr, "no paint answered the key presses\n");
        return 1;
    }
    const double l = keytiming::median(lumidrom);
    const double f = keytiming::median(floorTimes);
    std::printf("key press to paint: lumidrom %.1f us (%zu presses), floor widget %.1f us (%zu presses), ratio %.2f\n",
                l, lumidrom.size(), f, floorTimes.size(), l / f);
    return 0;
}
