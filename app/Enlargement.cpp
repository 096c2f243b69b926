#include "Enlargement.h"

#include "QtBridge.h"

#include "render/PictureScaling.h"

#include <QApplication>
#include <QChildEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// a * b / c rounded to the nearest whole number, for the sizes of a screen.
int scaledRound(int a, int b, int c)
{
    return static_cast<int>((2LL * a * b + c) / (2LL * c));
}

// What Qt does for a press or a turn of the wheel that comes from the
// system: the first control from the one under the mouse up to the window
// that takes the focus that way (by itself and through its focus proxy)
// gets it, unless one on the way already has it.
void giveFocus(QWidget *control, QPoint at, Qt::FocusPolicy policy)
{
    const auto takes = [policy](const QWidget *widget) { return (widget->focusPolicy() & policy) == policy; };
    for (QWidget *widget = control; widget; widget = widget->parentWidget()) {
        QWidget *proxy = widget;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (widget->isEnabled() && widget->rect().contains(at) && takes(widget) && takes(proxy)) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (widget->isWindow() || proxy->hasFocus())
            return;
        at += widget->pos();
    }
}

}  // namespace

Enlargement::Enlargement(QWidget *content, QWidget *scene, QWidget *window)
    : QWidget(window), m_content(content), m_scene(scene)
{
    setObjectName(QStringLiteral("enlargement"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &Enlargement::refresh);
    m_trace = qEnvironmentVariableIsSet("LUMIDROM_TRACE");
    watchPainting(m_content);
}

double Enlargement::factorFor(const QSize &content, const QSize &available)
{
    if (content.isEmpty() || available.isEmpty())
        return 1;
    return std::min(static_cast<double>(available.width()) / content.width(),
                    static_cast<double>(available.height()) / content.height());
}

QSize Enlargement::drawnSize(const QSize &content, const QSize &available)
{
    if (content.isEmpty() || available.isEmpty())
        return content;
    // The height decides where available.height / content.height is the
    // smaller ratio.
    if (static_cast<long long>(available.height()) * content.width()
        <= static_cast<long long>(available.width()) * content.height())
        return {
            std::min(available.width(), scaledRound(content.width(), available.height(), content.height())),
            available.height()};
    return {available.width(),
            std::min(available.height(), scaledRound(content.height(), available.width(), content.width()))};
}

double Enlargement::factor() const
{
    return factorFor(m_content->size(), size());
}

QRect Enlargement::drawnRect() const
{
    const QSize drawn = drawnSize(m_content->size(), size());
    return {QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn};
}

QRect Enlargement::drawnRect(const QRect &contentRect) const
{
    const QRect whole = drawnRect();
    const QSize content = m_content->size();
    if (content.isEmpty())
        return whole;
    const auto x = [&](int at) { return whole.x() + scaledRound(at, whole.width(), content.width()); };
    const auto y = [&](int at) { return whole.y() + scaledRound(at, whole.height(), content.height()); };
    const int left = x(contentRect.left());
    const int top = y(contentRect.top());
    return {left, top, x(contentRect.left() + contentRect.width()) - left,
            y(contentRect.top() + contentRect.height()) - top};
}

const Enlargement *Enlargement::showing(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    for (const Enlargement *enlargement :
         widget->window()->findChildren<const Enlargement *>(QString(), Qt::FindDirectChildrenOnly))
        if (enlargement->isVisible()
            && (widget == enlargement->m_content || enlargement->m_content->isAncestorOf(widget)))
            return enlargement;
    return nullptr;
}

QRect Enlargement::onScreen(const QWidget *widget, const QRect &rect)
{
    const Enlargement *enlargement = showing(widget);
    if (!enlargement)
        return {widget->mapToGlobal(rect.topLeft()), rect.size()};
    const QRect drawn
        = enlargement->drawnRect(QRect(widget->mapTo(enlargement->m_content, rect.topLeft()), rect.size()));
    return {enlargement->mapToGlobal(drawn.topLeft()), drawn.size()};
}

QPoint Enlargement::widgetPointAt(const QWidget *widget, const QPoint &screenPoint)
{
    const Enlargement *enlargement = showing(widget);
    if (!enlargement)
        return widget->mapFromGlobal(screenPoint);
    return widget->mapFrom(enlargement->m_content,
                           enlargement->contentPoint(QPointF(enlargement->mapFromGlobal(screenPoint))));
}

void Enlargement::paintEvent(QPaintEvent *)
{
    if (m_drawn.isNull())
        refresh();
    QPainter painter(this);
    const QRect drawn = drawnRect();
    const QRegion border = QRegion(rect()) - QRegion(drawn);
    for (const QRect &part : border)
        painter.fillRect(part, Qt::black);
    painter.drawImage(drawn.topLeft(), m_drawn);
    painter.end();
    if (m_trace && m_input.isValid())
        std::fprintf(stderr, "lumidrom: F11 picture shown %.1f ms after the input\n",
                     static_cast<double>(m_input.nsecsElapsed()) / 1e6);
}

// Hidden, the window is normal again: nothing is watched or kept, and the
// next showing draws its picture anew.
void Enlargement::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_refresh.stop();
    m_drawn = QImage();
    m_normal = QImage();
}

void Enlargement::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_drawn = QImage();
    m_normal = QImage();
    update();
}

// The content at its own size, as the normal window shows it.
QImage Enlargement::contentPicture()
{
    m_grabbing = true;
    QImage picture = m_content->grab().toImage().convertToFormat(QImage::Format_RGB32);
    m_grabbing = false;
    return picture;
}

// Makes the picture anew when the content looks different. Enlarged, the
// content is drawn once more at the factor, as a screen of that density
// would have it, and the scene is put over it, enlarged sharply from its
// pixels; reduced, the content's picture is area averaged.
void Enlargement::refresh()
{
    m_refresh.stop();
    const QImage normal = contentPicture();
    const QRect drawn = drawnRect();
    if (!m_drawn.isNull() && normal == m_normal && m_drawn.size() == drawn.size())
        return;
    m_normal = normal;
    if (drawn.width() < normal.width() || drawn.height() < normal.height()) {
        m_drawn = lumidrom::imageView(
                      lumidrom::resampled(lumidrom::pictureFromImage(normal), drawn.width(), drawn.height()))
                      .copy();
    } else {
        QImage enlarged(drawn.size(), QImage::Format_RGB32);
        enlarged.fill(Qt::black);
        enlarged.setDevicePixelRatio(factor());
        m_grabbing = true;
        m_content->render(&enlarged);
        m_grabbing = false;
        enlarged.setDevicePixelRatio(1);
        const QRect sceneArea(m_scene->mapTo(m_content, QPoint(0, 0)), m_scene->size());
        const QRect sceneDrawn = drawnRect(sceneArea).translated(-drawn.topLeft());
        const lumidrom::Picture scene = lumidrom::resampled(
            lumidrom::pictureFromImage(normal.copy(sceneArea)), sceneDrawn.width(), sceneDrawn.height());
        QPainter painter(&enlarged);
        painter.drawImage(sceneDrawn.topLeft(), lumidrom::imageView(scene));
        painter.end();
        m_drawn = enlarged;
    }
    update();
}

QPoint Enlargement::contentPoint(const QPointF &position) const
{
    const QRect drawn = drawnRect();
    const QSize content = m_content->size();
    const QPointF offset = position - QPointF(drawn.topLeft());
    return {static_cast<int>(std::floor(offset.x() * content.width() / drawn.width())),
            static_cast<int>(std::floor(offset.y() * content.height() / drawn.height()))};
}

QWidget *Enlargement::controlAt(const QPoint &contentPoint) const
{
    if (!m_content->rect().contains(contentPoint))
        return nullptr;
    QWidget *control = m_content->childAt(contentPoint);
    return control ? control : m_content;
}

// Sends the event to the control as if the mouse were over its normal
// place; a press gives the focus as a press there would, and Qt passes an
// unused event on to the parents.
void Enlargement::forward(QMouseEvent *event, QWidget *control)
{
    if (!control)
        return;
    const QPoint at = control->mapFrom(m_content, contentPoint(event->position()));
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        giveFocus(control, at, Qt::ClickFocus);
    QMouseEvent moved(event->type(), QPointF(at), QPointF(control->mapToGlobal(at)), event->button(),
                      event->buttons(), event->modifiers(), event->pointingDevice());
    QApplication::sendEvent(control, &moved);
}

void Enlargement::mousePressEvent(QMouseEvent *event)
{
    if (m_trace)
        m_input.start();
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
    giveFocus(control, at, Qt::WheelFocus);
    QWheelEvent moved(QPointF(at), QPointF(control->mapToGlobal(at)), event->pixelDelta(),
                      event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                      event->inverted(), event->source(), event->pointingDevice());
    QApplication::sendEvent(control, &moved);
}

// Whatever of the content paints may look different: the picture is
// checked once the events at hand are done. The enlargement's own repaint
// paints the content under it too; that paint changes nothing, so the check
// ends there instead of asking for another repaint.
void Enlargement::watchPainting(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool Enlargement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_grabbing && isVisible()) {
        if (!m_refresh.isActive())
            m_refresh.start();
    } else if (m_trace && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
        m_input.start();
    } else if (event->type() == QEvent::ChildAdded) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    }
    return QWidget::eventFilter(watched, event);
}
