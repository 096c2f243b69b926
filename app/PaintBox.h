#pragma once

#include <QRegion>
#include <QWidget>

class QImage;
class QPainter;

// A drawing area without a background of its own: what its pictures leave
// uncovered shows the background of the control it lies on. Qt paints a
// widget only from its paint event, so the area asks for its picture there:
// it emits paintRequested while a painter is open, and drawPicture copies a
// finished picture onto it in one operation.
//
// The area paints every pixel itself (the parent's background where no
// opaque picture lies), so Qt does not first fill the parent's background
// under it on each redraw.
class PaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit PaintBox(QWidget *parent = nullptr);

    bool isPainting() const { return m_painter != nullptr; }
    void drawPicture(int x, int y, const QImage &picture);

signals:
    void paintRequested(QObject *sender);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Fills what is to be painted and no opaque picture covers yet with the
    // parent's background.
    void fillUncovered();

    QPainter *m_painter = nullptr;
    QRegion m_toPaint;
    QRegion m_covered;
};
