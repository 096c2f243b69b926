#include "WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Centred on [screenStart, screenStart + screenLength) and kept within the
// free area; at the free area's start when it is too short.
int placeAlong(int length, int screenStart, int screenLength, int freeStart, int freeLength)
{
    if (length > freeLength)
        return freeStart;
    const int centred = screenStart + (screenLength - length) / 2;
    return std::clamp(centred, freeStart, freeStart + freeLength - length);
}

} // namespace

WindowPlacement::WindowPlacement(QWidget *window) : QObject(window), m_window(window) {}

QPoint WindowPlacement::framePosition(const QSize &frame, const QRect &screen, const QRect &available)
{
    return {placeAlong(frame.width(), screen.x(), screen.width(), available.x(), available.width()),
            placeAlong(frame.height(), screen.y(), screen.height(), available.y(), available.height())};
}

void WindowPlacement::place()
{
    moveFrame();
    QWindow *handle = m_window->windowHandle();
    if (handle && handle->frameMargins().isNull() && !m_waitingForFrame) {
        m_waitingForFrame = true;
        handle->installEventFilter(this);
    }
}

void WindowPlacement::moveFrame()
{
    const QScreen *display = m_window->screen();
    if (!display)
        return;
    m_window->move(framePosition(m_window->frameGeometry().size(), display->geometry(),
                                 display->availableGeometry()));
}

// The frame's extents arrive with the window manager's first answers to the
// mapped window: its exposure, its move into the frame, its activation.
bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::WindowActivate:
        if (auto *handle = qobject_cast<QWindow *>(watched); handle && !handle->frameMargins().isNull()) {
            handle->removeEventFilter(this);
            m_waitingForFrame = false;
            moveFrame();
        }
        break;
    default:
        break;
    }
    return false;
}
