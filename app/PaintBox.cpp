#include "PaintBox.h"

#include "AccessibleControl.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <exception>

namespace {

// Screen readers see the drawing area as a picture with a description.
QAccessibleInterface *accessiblePaintBox(const QString &key, QObject *object)
{
    if (key == QLatin1String("PaintBox") && object && object->isWidgetType())
        return new AccessibleControl(static_cast<QWidget *>(object), QAccessible::Graphic);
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
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::drawPicture(int x, int y, const QImage &picture)
{
    if (!m_painter)
        return;
    // A picture that lets its ground show through needs the ground first.
    if (picture.hasAlphaChannel())
        fillUncovered();
    m_painter->drawImage(x, y, picture);
    if (!picture.hasAlphaChannel())
        m_covered += QRect(QPoint(x, y), picture.size()) & rect();
}

void PaintBox::fillUncovered()
{
    const QRegion uncovered = m_toPaint - m_covered;
    if (!uncovered.isEmpty()) {
        const QWidget *ground = parentWidget() ? parentWidget() : this;
        const QBrush brush = ground->palette().brush(ground->backgroundRole());
        for (const QRect &part : uncovered)
            m_painter->fillRect(part, brush);
    }
    m_covered = m_toPaint;
}

// A failure while painting is not let through Qt's painting machinery: the
// paint ends cleanly, and the failure is raised again from the event loop,
// where the application shows it.
void PaintBox::paintEvent(QPaintEvent *event)
{
    std::exception_ptr failure;
    {
        QPainter painter(this);
        m_painter = &painter;
        m_toPaint = event->region();
        m_covered = QRegion();
        try {
            emit paintRequested(this);
        } catch (...) {
            failure = std::current_exception();
        }
        fillUncovered();
        m_painter = nullptr;
    }
    if (failure)
        QMetaObject::invokeMethod(
            this, [failure] { std::rethrow_exception(failure); }, Qt::QueuedConnection);
}
