#pragma once

#include <QMargins>

#include <optional>

class QWindow;

// The frame a window manager will put around a window that is not yet on
// the screen, asked of the window manager itself (on X11, by
// _NET_REQUEST_FRAME_EXTENTS), so that the window can be placed where it
// belongs before the user first sees it. Nothing where the platform or the
// window manager cannot tell, or does not answer in time.
[[nodiscard]] std::optional<QMargins> announcedFrame(QWindow *window);
