#include "PaintBox.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>

#include <exception>

namespace {

// Screen readers see the drawing area as a picture with a description.
QAccessibleInterface *accessiblePaintBox(const QString &key, QObject *object)
{
    if (key == QLatin1String("PaintBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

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

// A failure while painting is not let through Qt's painting machinery: the
// paint ends cleanly, and the failure is raised again from the event loop,
// where the application shows it.
void PaintBox::paintEvent(QPaintEvent *)
{
    std::exception_ptr failure;
    {
        QPainter painter(this);
        m_painter = &painter;
        try {
            emit paintRequested(this);
        } catch (...) {
            failure = std::current_exception();
        }
        m_painter = nullptr;
    }
    if (failure)
        QMetaObject::invokeMethod(
            this, [failure] { std::rethrow_exception(failure); }, Qt::QueuedConnection);
}
