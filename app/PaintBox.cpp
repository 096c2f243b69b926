#include "PaintBox.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>

namespace {

// Screen readers see the drawing area as a picture with a description.
QAccessibleInterface *accessiblePaintBox(const QString &key, QObject *object)
{
    if (key == QLatin1String("PaintBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PaintBox::PaintBox(QWidget *parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessiblePaintBox);
        return true;
    }();
    Q_UNUSED(installed);
}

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
