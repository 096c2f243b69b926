#include "PaintBox.h"

#include <QImage>
#include <QPainter>

PaintBox::PaintBox(QWidget *parent) : QWidget(parent) {}

void PaintBox::drawPicture(int x, int y, const QImage &picture)
{
    if (m_painter)
        m_painter->drawImage(x, y, picture);
}

void PaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_painter = &painter;
    struct Reset
    {
        QPainter *&painter;
        ~Reset() { painter = nullptr; }
    } reset{m_painter};
    emit paintRequested(this);
}
