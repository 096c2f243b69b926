#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

// The teacher's enlarged view for a projector: lies over the whole window,
// which fills the screen, and shows the window's normal content enlarged by
// a whole factor, every pixel a square of factor x factor pixels, centred.
// Mouse input on the enlarged picture goes to the control under the
// corresponding point of the normal content; the keyboard stays with the
// window's focus as before.
class Enlargement : public QWidget
{
    Q_OBJECT

public:
    // content: the widget holding the window's normal content, a sibling
    // stacked under the enlargement.
    Enlargement(QWidget *content, QWidget *window);

    // The largest whole factor by which content of the given size fits the
    // available area; at least 1.
    [[nodiscard]] static int factorFor(const QSize &content, const QSize &available);

    void setFactor(int factor);
    [[nodiscard]] int factor() const { return m_factor; }
    // Where the enlarged picture's top left corner lies.
    [[nodiscard]] QPoint origin() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] QPoint contentPoint(const QPointF &position) const;
    [[nodiscard]] QWidget *controlAt(const QPoint &contentPoint) const;
    void forward(QMouseEvent *event, QWidget *control);
    void watchPainting(QWidget *widget);

    QWidget *m_content;
    QPointer<QWidget> m_pressed;  // the control holding the mouse while a button is down
    int m_factor = 1;
    bool m_grabbing = false;
};
