// A key press in the spectrometer's view to the end of the view's paint, in
// lumidrom-spektrometer's window with four strips (Fraunhofer lines in
// Absorption, Natrium, Wasserstoff and Quecksilber in Emission), beside its
// floor: an opaque widget of the view's size (WA_OpaquePaintEvent, so that Qt
// fills no background under it, as it fills none under the view, which draws
// all of itself) that paints one prepared picture of that size on each key
// press, asking for the paint the way the view does (update()).
//
// The keys come from the display server: sent with XTest on a connection of
// its own, they reach both windows the way a user's key does, through the X
// server, Qt's event reader and its dispatch. The time runs from sending the
// key to the end of the paint that answers it (the paint event's return from
// the application's notify(), the same for both). Two sets of presses:
//   cursor  Right and Left, 40 and 40, and so on (a nanometre each);
//   zoom    + and − of the keypad, 4 and 4, and so on (twice and half the
//           range about the cursor: 400 nm down to 25 nm and back).
// Medians.
//
//   bench_spectrometer [presses]
// Under callgrind (valgrind --tool=callgrind --collect-atstart=no) each press
// is counted from sending the key to the end of that paint: the dumps
// "spectrometer-cursor", "floor-cursor", "spectrometer-zoom", "floor-zoom".
#include "QtBridge.h"
#include "SpectrometerWidget.h"
#include "SpectrometerWindow.h"

#include "catalogue/SubstanceEntries.h"
#include "spectrometer/SpectrometerPicture.h"

#include "KeyTiming.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QObject *watched = nullptr;  // the widget whose paint ends a press

using keytiming::paintEnded;

// Marks the end of the watched widget's paint, whatever widget it is.
class Application : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool painted = event->type() == QEvent::Paint && receiver == watched;
        const bool result = QApplication::notify(receiver, event);
        if (painted)
            paintEnded();
        return result;
    }
};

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
    void keyPressEvent(QKeyEvent *) override { update(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

constexpr keytiming::Keys kCursorKeys{XK_Right, XK_Left, 40};
constexpr keytiming::Keys kZoomKeys{XK_KP_Add, XK_KP_Subtract, 4};

}  // namespace

int main(int argc, char **argv)
{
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

    // The program's window at the program's size (main.cpp), four strips.
    SpectrometerWindow window(lumidrom::Language::German);
    window.resize(1000, 520);
    SpectrometerWidget *view = window.spectrometer();
    for (const char *id : {"wasserstoff", "quecksilber"}) {
        const std::optional<std::size_t> substance = lumidrom::substanceFromId(id);
        if (!substance || !view->addStrip({lumidrom::SpectrumKind::Emission, *substance})) {
            std::fprintf(stderr, "the strip %s was not added\n", id);
            return 1;
        }
    }
    window.show();
    if (!keytiming::activated(window, "spectrometer's window"))
        return 1;
    view->setFocus();
    watched = view;
    const std::vector<double> cursor = keytiming::press(x, kCursorKeys, presses, "spectrometer-cursor");
    const std::vector<double> zoom = keytiming::press(x, kZoomKeys, presses, "spectrometer-zoom");
    const QSize size = view->size();
    const lumidrom::Picture picture = lumidrom::spectrometerPicture(view->view(), size.width(), size.height());
    window.hide();

    FloorWidget floor(lumidrom::imageView(picture).copy());
    floor.show();
    if (!keytiming::activated(floor, "floor widget"))
        return 1;
    floor.setFocus();
    watched = &floor;
    const std::vector<double> floorCursor = keytiming::press(x, kCursorKeys, presses, "floor-cursor");
    const std::vector<double> floorZoom = keytiming::press(x, kZoomKeys, presses, "floor-zoom");
    XCloseDisplay(x);

    if (cursor.empty() || zoom.empty() || floorCursor.empty() || floorZoom.empty()) {
        std::fprintf(stderr, "no paint answered the key presses\n");
        return 1;
    }
    std::printf("view %d x %d, %zu strips\n", size.width(), size.height(), view->view().strips.size());
    const auto report = [](const char *what, const std::vector<double> &times, const std::vector<double> &floors) {
        const double s = keytiming::median(times);
        const double f = keytiming::median(floors);
        std::printf("%s key to paint: spectrometer %.1f us (%zu presses), floor widget %.1f us (%zu presses), "
                    "ratio %.2f\n",
                    what, s, times.size(), f, floors.size(), s / f);
    };
    report("cursor", cursor, floorCursor);
    report("zoom", zoom, floorZoom);
    return 0;
}
