#include "Enlargement.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

Enlargement::Enlargement(QWidget *content, QWidget *window) : QWidget(window), m_content(content)
{
    setObjectName(QStringLiteral("enlargement"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    watchPainting(m_content);
}

int Enlargement::factorFor(const QSize &content, const QSize &available)
{
    if (content.isEmpty())
        return 1;
    return std::max(1, std::min(available.width() / content.width(), available.height() / content.height()));
}

void Enlargement::setFactor(int factor)
{
    m_factor = std::max(1, factor);
    update();
}

QPoint Enlargement::origin() const
{
    const QSize enlarged = m_content->size() * m_factor;
    return {(width() - enlarged.width()) / 2, (height() - enlarged.height()) / 2};
}

// The content is drawn as in the normal window and enlarged by repeating
// every pixel (no smoothing).
void Enlargement::paintEvent(QPaintEvent *)
{
    m_grabbing = true;
    const QImage normal = m_content->grab().toImage();
    m_grabbing = false;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(origin(),
                      normal.scaled(normal.size() * m_factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QPoint Enlargement::contentPoint(const QPointF &position) const
{
    const QPointF offset = position - QPointF(origin());
    return {static_cast<int>(std::floor(offset.x() / m_factor)),
            static_cast<int>(std::floor(offset.y() / m_factor))};
}

QWidget *Enlargement::controlAt(const QPoint &contentPoint) const
{
    if (!m_content->rect().contains(contentPoint))
        return nullptr;
    QWidget *control = m_content->childAt(contentPoint);
    return control ? control : m_content;
}

// Sends the event to the control as if the mouse were over its normal
// place; Qt gives the focus and passes an unused event to the parents.
void Enlargement::forward(QMouseEvent *event, QWidget *control)
{
    if (!control)
        return;
    const QPoint at = control->mapFrom(m_content, contentPoint(event->position()));
    QMouseEvent moved(event->type(), QPointF(at), QPointF(control->mapToGlobal(at)), event->button(),
                      event->buttons(), event->modifiers(), event->pointingDevice());
    QApplication::sendEvent(control, &moved);
}

void Enlargement::mousePressEvent(QMouseEvent *event)
{
    if (!m_pressed)
        m_pressed = controlAt(contentPoint(event->position()));
    forward(event, m_pressed);
}

void Enlargement::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget *control = m_pressed;
    if (event->buttons() == Qt::NoButton)
        m_pressed = nullptr;
    forward(event, control);
}

void Enlargement::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_pressed)
        m_pressed = controlAt(contentPoint(event->position()));
    forward(event, m_pressed);
}

void Enlargement::mouseMoveEvent(QMouseEvent *event)
{
    forward(event, m_pressed ? m_pressed.data() : controlAt(contentPoint(event->position())));
}

void Enlargement::wheelEvent(QWheelEvent *event)
{
    QWidget *control = controlAt(contentPoint(event->position()));
    if (!control)
        return;
    const QPoint at = control->mapFrom(m_content, contentPoint(event->position()));
    QWheelEvent moved(QPointF(at), QPointF(control->mapToGlobal(at)), event->pixelDelta(),
                      event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                      event->inverted(), event->source(), event->pointingDevice());
    QApplication::sendEvent(control, &moved);
}

// Whatever of the content repaints is shown enlarged again.
void Enlargement::watchPainting(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool Enlargement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_grabbing)
        update();
    else if (event->type() == QEvent::ChildAdded)
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    return QWidget::eventFilter(watched, event);
}
