/*
 * Outlines a rectangle with a cosmetic dotted pen.
 */
#include "FocusMark.h"

#include <QPainter>
#include <QPen>
#include <QRect>

void drawFocusMark(QPainter &painter, const QRect &rect, const QColor &colour)
{
    QPen pen(colour);
    pen.setStyle(Qt::DotLine);
    // Width 0 stays one pixel wide under any painter scaling.
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
