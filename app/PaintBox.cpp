#include "PaintBox.h"

#include "AccessibleControl.h"

#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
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

std::optional<lumidrom::PixelRows> PaintBox::ownPixels()
{
    if (!m_painter || m_toPaint != QRegion(rect()) || m_painter->hasClipping())
        return std::nullopt;
    QPaintEngine *engine = m_painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image || !m_painter->device()
        || m_painter->device()->devicePixelRatioF() != 1.0)
        return std::nullopt;
    auto *image = static_cast<QImage *>(engine->paintDevice());
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
         && format != QImage::Format_ARGB32_Premultiplied)
        || image->devicePixelRatio() != 1.0)
        return std::nullopt;
    const QTransform transform = m_painter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate || std::floor(transform.dx()) != transform.dx()
        || std::floor(transform.dy()) != transform.dy())
        return std::nullopt;
    const QRect target
        = rect().translated(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    // The system clip, in the device's pixels, holds what Qt lets the area
    // paint: siblings above it and the window's edges are cut away there.
    const QRegion allowed = engine->systemClip();
    if (!image->rect().contains(target) || (!allowed.isEmpty() && !(QRegion(target) - allowed).isEmpty()))
        return std::nullopt;
    m_covered = m_toPaint;
    // constScanLine, not scanLine: the painter draws into these very bytes,
    // and scanLine would copy them first were the image shared.
    auto *first
        = reinterpret_cast<lumidrom::Pixel *>(const_cast<uchar *>(image->constScanLine(target.top())));
    return lumidrom::PixelRows{first + target.left(), target.width(), target.height(),
                               static_cast<std::ptrdiff_t>(image->bytesPerLine())
                                   / static_cast<std::ptrdiff_t>(sizeof(lumidrom::Pixel))};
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
