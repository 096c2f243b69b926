#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Places a top-level window on its screen as the user sees it, frame
// included: centred on the screen (within its free area, clear of panels),
// or, where the window is larger than the free area, at that area's top left
// corner, so that the title bar and the left edge stay reachable. Placed
// before it is shown, the window asks the window manager which frame it
// will get, so that it appears in its place at once; where the window
// manager cannot tell, or its frame turns out otherwise, the window is
// placed again as soon as the frame's extents are known.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    explicit WindowPlacement(QWidget *window);

    // The top left corner of a frame of the given size.
    static QPoint framePosition(const QSize &frame, const QRect &screen, const QRect &available);

    // Places the window now (before it is shown, so that it is never seen
    // elsewhere), and again whenever the window manager's frame turns out
    // other than assumed, until the user first works with it.
    void place();
    // Stops placing the window: the user has taken it over.
    void stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeWithFrame(const QMargins &frame);

    QWidget *m_window;
    QMargins m_frame;  // the frame assumed by the last placement
    bool m_watching = false;
};
