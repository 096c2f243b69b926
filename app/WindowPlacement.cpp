#include "WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Centred on the screen and kept within its free area.
int centreAlong(int length, int screenStart, int screenLength, int freeStart, int freeLength)
{
    const int centred = screenStart + (screenLength - length) / 2;
    return std::clamp(centred, freeStart, freeStart + freeLength - length);
}

} // namespace

WindowPlacement::WindowPlacement(QWidget *window) : QObject(window), m_window(window) {}

QPoint WindowPlacement::framePosition(const QSize &frame, const QRect &screen, const QRect &available)
{
    if (frame.width() > available.width() || frame.height() > available.height())
        return available.topLeft();
    return {centreAlong(frame.width(), screen.x(), screen.width(), available.x(), available.width()),
            centreAlong(frame.height(), screen.y(), screen.height(), available.y(), available.height())};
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
