#include "KindItem.h"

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
    const QRect frame = style()
                            ->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this)
                            .intersected(rect().adjusted(0, 0, -1, -1));
    QPen pen(palette().color(QPalette::WindowText));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}
