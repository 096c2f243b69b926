#pragma once

class QColor;
class QPainter;
class QRect;

// The window's mark of the keyboard focus, drawn by every control that shows
// the focus itself: a dotted rectangle of one-pixel dots in the given colour
// along the inside of rect.
void drawFocusMark(QPainter &painter, const QRect &rect, const QColor &colour);
