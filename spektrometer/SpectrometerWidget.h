#pragma once

#include "spectrometer/SpectrometerPicture.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

class QTouchEvent;

// The spectrometer's view on the screen: the core's picture of the view at
// the widget's size, drawn afresh on every change. Keys: + and − zoom about
// the cursor, Left and Right move the cursor by a nanometre (with Shift by a
// tenth), Ctrl+Left and Ctrl+Right pan by a tenth of the range, Home shows
// the whole visible light; the mouse moves the cursor, its wheel zooms about
// the mouse, and dragging pans. On a touch screen two fingers zoom about
// their middle, one finger dragged pans, and a tap puts the cursor.
//
// Below the reference strips the exercise's unknown spectrum may be shown,
// its name hidden; it is the view's last strip and cannot be removed.
class SpectrometerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SpectrometerWidget(QWidget *parent = nullptr);

    [[nodiscard]] const lumidrom::SpectrometerView &view() const { return m_view; }
    // The cursor's read-out as it is drawn.
    [[nodiscard]] QString readout() const;
    // The read-out for the ear, the unit written out.
    [[nodiscard]] QString spokenReadout() const;

    // The language of the picture and of the read-out.
    void setLanguage(lumidrom::Language language);
    // The strips the user chose, top to bottom (without the unknown one).
    [[nodiscard]] const std::vector<lumidrom::Strip> &references() const { return m_stack.strips(); }
    // Adds a reference strip below the others; false when four strips are
    // shown already (the unknown one among them).
    bool addStrip(lumidrom::Strip strip);
    // Removes the reference strip; false when it is the only one or not there.
    bool removeStrip(std::size_t index);
    // Shows the unknown spectrum below the references, or none. Where four
    // references are shown, the last of them makes room for it.
    void setUnknown(std::optional<lumidrom::Strip> strip);
    // What screen readers hear of each strip, top to bottom; the unknown
    // strip's never names its substance.
    [[nodiscard]] QStringList stripDescriptions() const;
    // The whole visible light, the cursor kept within it.
    void showWholeRange();

signals:
    void readoutChanged(const QString &readout);
    void stripsChanged();
    // The range, the cursor or the strips changed.
    void viewChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The wavelength under a position of the widget.
    [[nodiscard]] double wavelengthAt(double x) const;
    [[nodiscard]] int stripWidth() const;
    void moveCursor(double wavelength);
    void changed();
    void showStrips();
    bool touched(QTouchEvent *event);

    lumidrom::StripStack m_stack;
    lumidrom::SpectrometerView m_view;
    std::optional<lumidrom::Strip> m_unknown;
    std::optional<double> m_dragFrom;
    // A touch: where one finger first lay (a tap when it ends near there),
    // whether it moved since, and the last place of each finger.
    QPointF m_touchStart;
    bool m_touchMoved = false;
    QList<QPointF> m_touchPoints;
};
