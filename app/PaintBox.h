#pragma once

#include "render/Picture.h"

#include <QRegion>
#include <QWidget>

#include <optional>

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
//
// Where the painter would put a picture's pixels into its device unchanged,
// the area hands out the device's own pixels under it instead (ownPixels),
// so that a picture can be drawn straight there.
class PaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit PaintBox(QWidget *parent = nullptr);

    bool isPainting() const { return m_painter != nullptr; }
    void drawPicture(int x, int y, const QImage &picture);
    // While painting, the pixels under the whole area in what the painter
    // draws on (the window's image), where a picture put there is copied
    // word for word: a raster painter on a 32-bit image, moved by whole
    // pixels and not scaled, the whole area to be painted and none of it cut
    // away. Whoever takes them draws every pixel of the area, opaque. Else
    // (the enlarged view's scaled copy, a part exposed, another device)
    // none, and drawPicture is the way.
    [[nodiscard]] std::optional<lumidrom::PixelRows> ownPixels();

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
