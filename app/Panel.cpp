/*
 * Gets its fill from the palette's Window colour, which setAutoFillBackground paints before the
 * panel's own content.
 */
#include "Panel.h"

Panel::Panel(const QColor &colour, const QRect &geometry, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setGeometry(geometry);
}
