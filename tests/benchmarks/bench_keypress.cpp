// A key press in the substance list to the end of the drawing area's paint,
// in the real window, beside its floor: a widget of the drawing area's size
// that repaints one prepared picture on each key press.
//
// The keys go in through Qt's window-system entry (QTest on the window), the
// way a key from the display server comes, and are delivered at once; the
// time ends where the drawing area's paint ends. Presses alternate 40 down,
// 40 up through the list in kind Emission. Medians.
//
//   bench_keypress [presses]
// Under callgrind (valgrind --tool=callgrind --collect-atstart=no) each press
// is counted up to the end of that paint: the dumps "lumidrom" and "floor".
#include "Application.h"
#include "PaintBox.h"
#include "SubstanceList.h"
#include "Tphy3.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

QElapsedTimer clock_;
qint64 paintEnd = 0;
bool collecting = false;

// The end of the paint that answers a press: the time, and the end of what
// callgrind counts for it.
void paintEnded()
{
    paintEnd = clock_.nsecsElapsed();
    if (collecting) {
        CALLGRIND_TOGGLE_COLLECT;
        collecting = false;
    }
}

// The floor: one prepared picture, painted anew on each key press.
class FloorWidget : public QWidget
{
public:
    FloorWidget() : m_picture(703, 563, QImage::Format_RGB32)
    {
        m_picture.fill(Qt::white);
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

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// Microseconds from each press to the end of the paint that answered it.
std::vector<double> press(QWidget *window, int presses, const char *dump)
{
    std::vector<double> times;
    QTest::qWait(200);
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < presses; ++i) {
        const Qt::Key key = (i / 40) % 2 == 0 ? Qt::Key_Down : Qt::Key_Up;
        paintEnd = 0;
        CALLGRIND_TOGGLE_COLLECT;
        collecting = true;
        const qint64 start = clock_.nsecsElapsed();
        QTest::keyPress(window->windowHandle(), key);
        if (collecting) {  // no paint answered
            CALLGRIND_TOGGLE_COLLECT;
            collecting = false;
        }
        if (paintEnd > start)
            times.push_back(static_cast<double>(paintEnd - start) / 1000.0);
        QTest::keyRelease(window->windowHandle(), key);
    }
    CALLGRIND_DUMP_STATS_AT(dump);
    return times;
}

}  // namespace

int main(int argc, char **argv)
{
    Application::keepPixelSizes();
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    Application app(qtArgc, qtArgv);
    const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    clock_.start();

    Tphy3 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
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
    window.activateWindow();
    const std::vector<double> lumidrom = press(&window, presses, "lumidrom");
    window.hide();

    FloorWidget floor;
    floor.show();
    if (!QTest::qWaitForWindowExposed(&floor)) {
        std::fprintf(stderr, "the floor widget was not shown\n");
        return 1;
    }
    floor.setFocus();
    floor.activateWindow();
    const std::vector<double> floorTimes = press(&floor, presses, "floor");

    if (lumidrom.empty() || floorTimes.empty()) {
        std::fprintf(stderr, "no paint answered the key presses\n");
        return 1;
    }
    const double l = median(lumidrom);
    const double f = median(floorTimes);
    std::printf("key press to paint: lumidrom %.1f us (%zu presses), floor widget %.1f us, ratio %.2f\n", l,
                lumidrom.size(), f, l / f);
    return 0;
}
