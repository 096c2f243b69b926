#pragma once

#include <QWidget>

class QImage;
class QPainter;

// A drawing area without a background of its own. Qt paints a widget only
// from its paint event, so the area asks for its picture there: it emits
// paintRequested while a painter is open, and drawPicture copies a finished
// picture onto it in one operation.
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
    QPainter *m_painter = nullptr;
};
