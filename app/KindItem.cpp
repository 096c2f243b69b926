/*
 * Draws the radio button with the focus state taken out of its style option, then lays its own
 * mark over it.
 */
#include "KindItem.h"

#include "FocusMark.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void KindItem::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_RadioButton, option);
    if (!hasFocus())
        return;
    // Keeps the mark one pixel inside the widget's right and bottom edges.
    const QRect frame = style()
                            ->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this)
                            .intersected(rect().adjusted(0, 0, -1, -1));
    drawFocusMark(painter, frame, palette().color(QPalette::WindowText));
}
