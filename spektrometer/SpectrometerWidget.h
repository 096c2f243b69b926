#pragma once

#include "spectrometer/SpectrometerPicture.h"

#include <QWidget>

#include <cstddef>
#include <optional>

// The spectrometer's view on the screen: the core's picture of the view at
// the widget's size, drawn afresh on every change. Keys: + and − zoom about
// the cursor, Left and Right move the cursor by a nanometre (with Shift by a
// tenth), Home shows the whole visible light; the mouse moves the cursor,
// its wheel zooms about the mouse, and dragging pans.
class SpectrometerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SpectrometerWidget(QWidget *parent = nullptr);

    [[nodiscard]] const lumidrom::SpectrometerView &view() const { return m_view; }
    // The cursor's read-out as it is drawn.
    [[nodiscard]] QString readout() const;

    // The language of the picture and of the read-out.
    void setLanguage(lumidrom::Language language);
    // Adds a strip below the others; false when four are shown already.
    bool addStrip(lumidrom::Strip strip);
    // Removes the strip; false when it is the only one or not there.
    bool removeStrip(std::size_t index);
    // The whole visible light, the cursor kept within it.
    void showWholeRange();

signals:
    void readoutChanged(const QString &readout);
    void stripsChanged();

protected:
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

    lumidrom::StripStack m_stack;
    lumidrom::SpectrometerView m_view;
    std::optional<double> m_dragFrom;
};
