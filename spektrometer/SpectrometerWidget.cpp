#include "SpectrometerWidget.h"

#include "QtBridge.h"
#include "spectrometer/MeasuringCursor.h"
#include "text/Messages.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using namespace lumidrom;

namespace {

constexpr double kZoomStep = 2.0;
constexpr double kCursorStep = 1.0;      // nanometres, a key press
constexpr double kFineCursorStep = 0.1;  // with Shift

}  // namespace

SpectrometerWidget::SpectrometerWidget(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(320, 240);
    m_view.strips = m_stack.strips();
    m_view.decimalSeparator = toUtf8(regionalDecimalSeparator());
    m_view.cursor = 589.0;
    setAccessibleName(toQString(text(msg("spectrometer.title"), m_view.language)));
    setAccessibleDescription(readout());
}

QString SpectrometerWidget::readout() const
{
    if (!m_view.cursor)
        return {};
    const CursorReading reading = readCursor(*m_view.cursor, m_view.strips, m_view.axis, stripWidth());
    return toQString(readoutText(reading, m_view.strips, m_view.language, m_view.decimalSeparator, m_view.hiddenStrip));
}

int SpectrometerWidget::stripWidth() const
{
    return spectrometerLayout(m_view, width(), height()).stripWidth;
}

double SpectrometerWidget::wavelengthAt(double x) const
{
    const SpectrometerLayout layout = spectrometerLayout(m_view, width(), height());
    return m_view.axis.wavelengthAt(x - layout.stripLeft, layout.stripWidth);
}

void SpectrometerWidget::paintEvent(QPaintEvent *)
{
    const Picture picture = spectrometerPicture(m_view, width(), height());
    QPainter painter(this);
    painter.drawImage(0, 0, imageView(picture));
}

void SpectrometerWidget::moveCursor(double wavelength)
{
    const WavelengthRange range = m_view.axis.range();
    if (wavelength < range.from)
        m_view.axis.pan(wavelength - range.from);
    else if (wavelength > range.to)
        m_view.axis.pan(wavelength - range.to);
    m_view.cursor = std::clamp(wavelength, m_view.axis.range().from, m_view.axis.range().to);
}

void SpectrometerWidget::keyPressEvent(QKeyEvent *event)
{
    const double step = event->modifiers() & Qt::ShiftModifier ? kFineCursorStep : kCursorStep;
    const double cursor = m_view.cursor.value_or((m_view.axis.range().from + m_view.axis.range().to) / 2);
    switch (event->key()) {
    case Qt::Key_Plus:
        m_view.axis.zoom(kZoomStep, cursor);
        break;
    case Qt::Key_Minus:
        m_view.axis.zoom(1 / kZoomStep, cursor);
        break;
    case Qt::Key_Left:
        moveCursor(cursor - step);
        break;
    case Qt::Key_Right:
        moveCursor(cursor + step);
        break;
    case Qt::Key_Home:
        showWholeRange();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    changed();
}

void SpectrometerWidget::setLanguage(Language language)
{
    m_view.language = language;
    setAccessibleName(toQString(text(msg("spectrometer.title"), language)));
    changed();
}

bool SpectrometerWidget::addStrip(Strip strip)
{
    if (!m_stack.add(strip))
        return false;
    m_view.strips = m_stack.strips();
    changed();
    emit stripsChanged();
    return true;
}

bool SpectrometerWidget::removeStrip(std::size_t index)
{
    if (!m_stack.remove(index))
        return false;
    m_view.strips = m_stack.strips();
    changed();
    emit stripsChanged();
    return true;
}

void SpectrometerWidget::showWholeRange()
{
    const double cursor = m_view.cursor.value_or((m_view.axis.range().from + m_view.axis.range().to) / 2);
    m_view.axis.showVisible();
    moveCursor(cursor);
    changed();
}

void SpectrometerWidget::mouseMoveEvent(QMouseEvent *event)
{
    const double at = wavelengthAt(event->position().x());
    if (m_dragFrom) {
        m_view.axis.pan(*m_dragFrom - at);
    } else {
        m_view.cursor = std::clamp(at, m_view.axis.range().from, m_view.axis.range().to);
    }
    changed();
}

void SpectrometerWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom = wavelengthAt(event->position().x());
}

void SpectrometerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom.reset();
}

void SpectrometerWidget::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    double factor = 1;
    for (int i = 0; i < std::abs(steps); ++i)
        factor *= steps > 0 ? kZoomStep : 1 / kZoomStep;
    m_view.axis.zoom(factor, wavelengthAt(event->position().x()));
    changed();
}

void SpectrometerWidget::changed()
{
    update();
    const QString text = readout();
    if (text != accessibleDescription()) {
        setAccessibleDescription(text);
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        emit readoutChanged(text);
    }
}
