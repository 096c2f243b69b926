/*
 * Shows the spectrometer and lets keys, mouse, wheel and touch change its range and cursor. All of
 * them alter m_view, from which the picture, the readout and the strip descriptions are computed
 * afresh; changed() must follow so that the repaint, the accessible texts and the signals keep up.
 * The user's strips belong to m_stack, and showStrips copies them into m_view with the unknown
 * strip, if set, appended last. Changes to strips therefore go through m_stack or m_unknown first.
 */
#include "SpectrometerWidget.h"

#include "QtBridge.h"
#include "spectrometer/MeasuringCursor.h"
#include "spectrometer/StripDescription.h"
#include "text/Messages.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace lumidrom;

namespace {

constexpr double kZoomStep = 2.0;
constexpr double kCursorStep = 1.0;      // nanometres, a key press
constexpr double kFineCursorStep = 0.1;  // with Shift
constexpr double kPanShare = 0.1;        // of the range, with Ctrl
constexpr int kFocusFrame = 2;           // pixels

}  // namespace

SpectrometerWidget::SpectrometerWidget(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMinimumSize(320, 240);
    setObjectName(QStringLiteral("spectrometerView"));
    // The readout and the strip descriptions are computed from m_view, so its strips, separator
    // and cursor are set before the accessible texts below.
    m_view.strips = m_stack.strips();
    m_view.decimalSeparator = toUtf8(regionalDecimalSeparator());
    m_view.cursor = 589.0;
    setAccessibleName(toQString(text(msg("spectrometer.title"), m_view.language)));
    setAccessibleDescription(readout());
    setWhatsThis(stripDescriptions().join(u'\n'));
}

QString SpectrometerWidget::readout() const
{
    if (!m_view.cursor)
        return {};
    const CursorReading reading = readCursor(*m_view.cursor, m_view.strips, m_view.axis, stripWidth());
    return toQString(readoutText(reading, m_view.strips, m_view.language, m_view.decimalSeparator, m_view.hiddenStrip));
}

QString SpectrometerWidget::spokenReadout() const
{
    if (!m_view.cursor)
        return {};
    const CursorReading reading = readCursor(*m_view.cursor, m_view.strips, m_view.axis, stripWidth());
    return toQString(
        spokenReadoutText(reading, m_view.strips, m_view.language, m_view.decimalSeparator, m_view.hiddenStrip));
}

// The layout depends on m_view as well as on the widget's size, so it is worked out at each call
// and not stored.
int SpectrometerWidget::stripWidth() const
{
    return spectrometerLayout(m_view, width(), height()).stripWidth;
}

double SpectrometerWidget::wavelengthAt(double x) const
{
    const SpectrometerLayout layout = spectrometerLayout(m_view, width(), height());
    // Nothing here limits x to the strip, so callers that place the cursor clamp the result to the
    // range.
    return m_view.axis.wavelengthAt(x - layout.stripLeft, layout.stripWidth);
}

void SpectrometerWidget::paintEvent(QPaintEvent *)
{
    const Picture picture = spectrometerPicture(m_view, width(), height());
    QPainter painter(this);
    painter.drawImage(0, 0, imageView(picture));
    // Where the keyboard is: a frame in the highlight colour.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrame));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on the outline it draws. Moving the rectangle in by half the pen's
        // width, 1 pixel here, keeps the whole frame inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(kFocusFrame / 2.0, kFocusFrame / 2.0, -kFocusFrame / 2.0,
                                                 -kFocusFrame / 2.0));
    }
}

// Places the cursor and pans just far enough to keep it in view: with 380 to 780 shown, moving to
// 781 shifts the range to 381 to 781. It does not call changed(); the callers do.
void SpectrometerWidget::moveCursor(double wavelength)
{
    const WavelengthRange range = m_view.axis.range();
    if (wavelength < range.from)
        m_view.axis.pan(wavelength - range.from);
    else if (wavelength > range.to)
        m_view.axis.pan(wavelength - range.to);
    // The range is read again because pan may have moved it or stopped at an end. At 830 nm a step
    // to 831 cannot pan any further, and the cursor stays at 830.
    m_view.cursor = std::clamp(wavelength, m_view.axis.range().from, m_view.axis.range().to);
}

void SpectrometerWidget::keyPressEvent(QKeyEvent *event)
{
    const double step = event->modifiers() & Qt::ShiftModifier ? kFineCursorStep : kCursorStep;
    // Without a cursor the keys start from the middle of the range, 580 for 380 to 780.
    const double cursor = m_view.cursor.value_or((m_view.axis.range().from + m_view.axis.range().to) / 2);
    switch (event->key()) {
    case Qt::Key_Plus:
        m_view.axis.zoom(kZoomStep, cursor);
        break;
    case Qt::Key_Minus:
        m_view.axis.zoom(1 / kZoomStep, cursor);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const double direction = event->key() == Qt::Key_Left ? -1 : 1;
        // With Ctrl the cursor keeps its wavelength and may drop out of view; the next plain arrow
        // key starts from it, and moveCursor pans back to it.
        if (event->modifiers() & Qt::ControlModifier)
            m_view.axis.pan(direction * kPanShare * m_view.axis.range().width());
        else
            moveCursor(cursor + direction * step);
        break;
    }
    case Qt::Key_Home:
        showWholeRange();
        // showWholeRange has already called changed(), so breaking out of the switch would
        // announce the change twice.
        return;
    default:
        // Keys not used here go to the base class, which lets them pass on to the parent widget.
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
    // The unknown strip takes one of the kMostStrips places without being in m_stack, so the stack
    // may hold only three while it is shown.
    if (m_unknown && m_stack.strips().size() + 1 >= kMostStrips)
        return false;
    if (!m_stack.add(strip))
        return false;
    showStrips();
    return true;
}

bool SpectrometerWidget::removeStrip(std::size_t index)
{
    // The unknown strip's index equals the size of the stack, so the stack refuses to remove it.
    if (!m_stack.remove(index))
        return false;
    showStrips();
    return true;
}

void SpectrometerWidget::setUnknown(std::optional<Strip> strip)
{
    m_unknown = strip;
    // Makes room by dropping the bottom strip of a full stack. That strip does not come back when
    // the unknown one is cleared.
    if (m_unknown && m_stack.strips().size() >= kMostStrips)
        m_stack.remove(m_stack.strips().size() - 1);
    showStrips();
}

void SpectrometerWidget::showStrips()
{
    m_view.strips = m_stack.strips();
    m_view.hiddenStrip.reset();
    if (m_unknown) {
        // Taken before the push, so it is the index the unknown strip is about to get: 2 after two
        // ordinary strips.
        m_view.hiddenStrip = m_view.strips.size();
        m_view.strips.push_back(*m_unknown);
    }
    changed();
    emit stripsChanged();
}

QStringList SpectrometerWidget::stripDescriptions() const
{
    QStringList result;
    for (std::size_t i = 0; i < m_view.strips.size(); ++i)
        result << toQString(stripDescription(m_view.strips, i, m_view.axis, stripWidth(), m_view.language,
                                             m_view.decimalSeparator, m_view.hiddenStrip));
    return result;
}

void SpectrometerWidget::showWholeRange()
{
    const double cursor = m_view.cursor.value_or((m_view.axis.range().from + m_view.axis.range().to) / 2);
    m_view.axis.showVisible();
    // Keeps the cursor's wavelength even outside the visible light: with the cursor at 800 nm the
    // range ends up as 400 to 800, not 380 to 780.
    moveCursor(cursor);
    changed();
}

void SpectrometerWidget::mouseMoveEvent(QMouseEvent *event)
{
    const double at = wavelengthAt(event->position().x());
    if (m_dragFrom) {
        // m_dragFrom is the wavelength that was grasped. If that was 600 and the pointer is now
        // over 590, panning by +10 brings 600 back under it, so m_dragFrom needs no update between
        // moves.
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
    // Qt reports 120 for one notch of an ordinary wheel, so 240 makes two steps.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    double factor = 1;
    // Each notch multiplies the factor: three forward give 8, two back give 0.25.
    for (int i = 0; i < std::abs(steps); ++i)
        factor *= steps > 0 ? kZoomStep : 1 / kZoomStep;
    m_view.axis.zoom(factor, wavelengthAt(event->position().x()));
    changed();
}

// QWidget has no separate handler for touch, so these events are picked out here; they arrive
// because the constructor sets WA_AcceptTouchEvents.
bool SpectrometerWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touched(static_cast<QTouchEvent *>(event));
    default:
        return QWidget::event(event);
    }
}

bool SpectrometerWidget::touched(QTouchEvent *event)
{
    // Qt sends the updates and the end of a touch only to a widget that accepted its beginning.
    event->accept();
    QList<QPointF> points;
    // Lifted fingers are left out, so at the end of a touch the list is empty and no branch for
    // panning or zooming runs.
    for (const QEventPoint &point : event->points())
        if (point.state() != QEventPoint::Released)
            points << point.position();
    if (event->type() == QEvent::TouchBegin) {
        setFocus(Qt::OtherFocusReason);
        m_touchStart = event->points().first().position();
        m_touchMoved = false;
        m_touchPoints = points;
        return true;
    }
    if (event->type() == QEvent::TouchCancel) {
        m_touchPoints.clear();
        return true;
    }
    // Two fingers are needed both in the last event and in this one. When a finger joins or
    // leaves, the event only records positions, so the view does not jump.
    if (points.size() >= 2 && m_touchPoints.size() >= 2) {
        // The wavelength under the fingers' middle stays under it while the
        // fingers part or close.
        const QPointF before = (m_touchPoints[0] + m_touchPoints[1]) / 2;
        const QPointF after = (points[0] + points[1]) / 2;
        const double from = QLineF(m_touchPoints[0], m_touchPoints[1]).length();
        const double to = QLineF(points[0], points[1]).length();
        // Read before the zoom, while the old scale still applies.
        const double anchor = wavelengthAt(before.x());
        // Fingers moving from 100 to 200 pixels apart give a factor of 2, which halves the range.
        // Zero distances are skipped, as they give no usable ratio.
        if (from > 0 && to > 0)
            m_view.axis.zoom(to / from, anchor);
        // wavelengthAt has to run after the zoom here, so that the shift is measured on the new
        // scale.
        m_view.axis.pan(anchor - wavelengthAt(after.x()));
        m_touchMoved = true;
    } else if (points.size() == 1 && m_touchPoints.size() == 1) {
        // Small tremors below the system's drag distance neither pan nor spoil a tap. Once passed,
        // the flag stays set, so a finger returning to its start is still dragging.
        if (QLineF(m_touchStart, points[0]).length() >= QGuiApplication::styleHints()->startDragDistance())
            m_touchMoved = true;
        if (m_touchMoved)
            m_view.axis.pan(wavelengthAt(m_touchPoints[0].x()) - wavelengthAt(points[0].x()));
    } else if (points.size() > 1) {
        m_touchMoved = true;  // a second finger: no tap
    }
    if (event->type() == QEvent::TouchEnd && !m_touchMoved) {
        // The event still lists the lifted finger, while `points` no longer does.
        const double at = wavelengthAt(event->points().first().position().x());
        m_view.cursor = std::clamp(at, m_view.axis.range().from, m_view.axis.range().to);
    }
    m_touchPoints = points;
    changed();
    return true;
}

void SpectrometerWidget::changed()
{
    update();
    setWhatsThis(stripDescriptions().join(u'\n'));
    emit viewChanged();
    const QString text = readout();
    // The accessible description holds the last readout, so listeners and screen readers hear only
    // of a text that differs, not of each mouse move.
    if (text != accessibleDescription()) {
        setAccessibleDescription(text);
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        emit readoutChanged(text);
    }
}
