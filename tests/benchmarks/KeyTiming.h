#pragma once

// Keys sent through the X server to a window of this program, each timed to
// the end of the paint that answers it, for the benchmarks of the window and
// the spectrometer. The keys come on an X connection of their own (XTest),
// so they reach the program the way a user's key does: through the X
// server, Qt's event reader and its dispatch.
//
// Under callgrind (valgrind --tool=callgrind --collect-atstart=no) each
// press is counted from sending the key to the end of that paint, in a dump
// of the given name.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace keytiming {

inline QElapsedTimer clock;
inline qint64 paintEnd = 0;
inline bool collecting = false;
inline QEventLoop *waiting = nullptr;  // idle, as a program between two keys

// The end of the paint that answers a press: the time, and the end of what
// callgrind counts for it. The benchmark calls it where its paint ends.
inline void paintEnded()
{
    paintEnd = clock.nsecsElapsed();
    if (collecting) {
        CALLGRIND_TOGGLE_COLLECT;
        collecting = false;
    }
    if (waiting)
        waiting->quit();
}

[[nodiscard]] inline double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// Two keys pressed by turns: `run` presses of the one, then of the other.
struct Keys
{
    KeySym forward;
    KeySym back;
    int run;
};

// Microseconds from each key sent through the X server to the end of the
// paint that answered it; a press no paint answered within five seconds
// gives no time.
[[nodiscard]] inline std::vector<double> press(Display *x, const Keys &keys, int presses, const char *dump)
{
    const KeyCode forward = XKeysymToKeycode(x, keys.forward);
    const KeyCode back = XKeysymToKeycode(x, keys.back);
    std::vector<double> times;
    if (forward == 0 || back == 0) {
        std::fprintf(stderr, "the display's keyboard has no key for %s\n", dump);
        return times;
    }
    QTest::qWait(300);
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < presses; ++i) {
        const KeyCode key = (i / keys.run) % 2 == 0 ? forward : back;
        paintEnd = 0;
        CALLGRIND_TOGGLE_COLLECT;
        collecting = true;
        const qint64 start = clock.nsecsElapsed();
        XTestFakeKeyEvent(x, key, True, CurrentTime);
        XFlush(x);
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        waiting = &loop;
        loop.exec();
        waiting = nullptr;
        if (collecting) {  // no paint answered
            CALLGRIND_TOGGLE_COLLECT;
            collecting = false;
        }
        if (paintEnd > start)
            times.push_back(static_cast<double>(paintEnd - start) / 1000.0);
        XTestFakeKeyEvent(x, key, False, CurrentTime);
        XFlush(x);
        // The release, and whatever else the window does, before the next press.
        QTest::qWait(15);
    }
    CALLGRIND_DUMP_STATS_AT(dump);
    return times;
}

// Whether the widget's window became the active one.
[[nodiscard]] inline bool activated(QWidget &widget, const char *what)
{
    if (QTest::qWaitForWindowActive(&widget))
        return true;
    std::fprintf(stderr, "the %s was not activated\n", what);
    return false;
}

}  // namespace keytiming
