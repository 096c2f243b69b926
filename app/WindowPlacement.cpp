#include "WindowPlacement.h"

#include "FrameExtents.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// Centred on the screen and kept within its free area.
int centreAlong(int length, int screenStart, int screenLength, int freeStart, int freeLength)
{
    const int centred = screenStart + (screenLength - length) / 2;
    return std::clamp(centred, freeStart, freeStart + freeLength - length);
}

// The frame's extents as the platform reports them; while a window manager
// is still putting its frame around the window they can read as nothing or
// as nonsense (negative), which counts as not known yet.
std::optional<QMargins> knownFrame(const QWindow *handle)
{
    const QMargins frame = handle->frameMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return std::nullopt;
    return frame;
}

}  // namespace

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
    QWindow *handle = m_window->windowHandle();
    const QMargins frame
        = handle ? announcedFrame(handle).value_or(knownFrame(handle).value_or(QMargins())) : QMargins();
    placeWithFrame(frame);
    if (handle && !m_watching) {
        m_watching = true;
        handle->installEventFilter(this);
    }
}

void WindowPlacement::stop()
{
    if (m_watching && m_window->windowHandle())
        m_window->windowHandle()->removeEventFilter(this);
}

void WindowPlacement::placeWithFrame(const QMargins &frame)
{
    m_frame = frame;
    const QScreen *display = m_window->screen();
    if (!display)
        return;
    const QPoint corner
        = framePosition(m_window->size().grownBy(frame), display->geometry(), display->availableGeometry());
    m_window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), m_window->size()));
}

// The frame arrives with the window manager's first answers to the mapped
// window: its exposure, its move into the frame, a change of its state.
bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        if (const auto frame = knownFrame(m_window->windowHandle());
            frame && !frame->isNull() && *frame != m_frame)
            placeWithFrame(*frame);
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        watched->removeEventFilter(this);  // from now on the user decides
        break;
    default:
        break;
    }
    return false;
}
