#pragma once

#include <QImage>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

// The teacher's enlarged view for a projector: lies over the whole window,
// which fills the screen, and shows the window's normal content centred,
// enlarged until its limiting side fills the screen to the last whole pixel,
// or reduced where the screen is smaller than the window.
//
// Enlarged, the controls are drawn by the platform at the factor, as on a
// high-density screen, and the scene is enlarged sharply (`resampled`: at a
// whole factor pixel for pixel); reduced, the whole content is area
// averaged. Mouse and wheel input on the picture goes to the control under
// the corresponding point of the normal content, which takes the focus as
// after a click there; the keyboard stays with the window's focus as before.
//
// The picture is made anew only when the content has painted something
// that differs from what is shown.
//
// With LUMIDROM_TRACE set, every repaint of the picture after a key press or
// a click tells on standard error how many milliseconds after it it ended.
class Enlargement : public QWidget
{
    Q_OBJECT

public:
    // content: the widget holding the window's normal content, a sibling
    // stacked under the enlargement; scene: the drawing area within it.
    Enlargement(QWidget *content, QWidget *scene, QWidget *window);

    // The factor by which content of the given size fills the available
    // area's limiting side: above 1 enlarged, below 1 reduced.
    [[nodiscard]] static double factorFor(const QSize &content, const QSize &available);
    // The content's size at that factor in whole pixels: the limiting side
    // exactly, the other side rounded to the nearest pixel.
    [[nodiscard]] static QSize drawnSize(const QSize &content, const QSize &available);

    [[nodiscard]] double factor() const;
    // Where the content is drawn, centred.
    [[nodiscard]] QRect drawnRect() const;
    [[nodiscard]] QPoint origin() const { return drawnRect().topLeft(); }
    // Where a rectangle of the content (in its own coordinates) is drawn.
    [[nodiscard]] QRect drawnRect(const QRect &contentRect) const;

    // Where a rectangle of a widget (in the widget's coordinates) is seen on
    // the screen: where a shown enlargement draws it when the widget is part
    // of its content, else where the widget itself lies. Screen readers and
    // magnifiers are told these places.
    [[nodiscard]] static QRect onScreen(const QWidget *widget, const QRect &rect);
    // The point of a widget (in its coordinates) seen at a point of the
    // screen: the inverse of onScreen.
    [[nodiscard]] static QPoint widgetPointAt(const QWidget *widget, const QPoint &screenPoint);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The shown enlargement whose content holds the widget, if any.
    [[nodiscard]] static const Enlargement *showing(const QWidget *widget);

    void refresh();
    [[nodiscard]] QImage contentPicture();
    [[nodiscard]] QPoint contentPoint(const QPointF &position) const;
    [[nodiscard]] QWidget *controlAt(const QPoint &contentPoint) const;
    void forward(QMouseEvent *event, QWidget *control);
    void watchPainting(QWidget *widget);

    QWidget *m_content;
    QWidget *m_scene;
    QPointer<QWidget> m_pressed;  // the control holding the mouse while a button is down
    QImage m_normal;              // the content as last shown, at its own size
    QImage m_drawn;               // the content as shown, at the drawn size
    QTimer m_refresh;             // gathers the content's paints into one refresh
    bool m_grabbing = false;
    QElapsedTimer m_input;  // since the last key press or click, when traced
    bool m_trace = false;
};
