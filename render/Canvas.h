#pragma once

#include "SpectralScale.h"

#include <QFont>
#include <QImage>
#include <QPoint>

#include <memory>
#include <span>

class QPainter;

namespace lumidrom {

// A drawing surface over a 32-bit image with the drawing state the scene
// relies on: pen, brush, font and copy mode stay in force from one operation
// to the next until they are changed.
//
//  - A line colours its start and the pixels towards its end, but not the end
//    itself, and leaves the pen position at the end.
//  - A rectangle (x1, y1)-(x2, y2) covers columns x1..x2-1 and rows y1..y2-1:
//    a one-pixel border in the pen, the inside in the brush. A clear pen draws
//    no border, so the brush fills the whole extent.
//  - A polygon is filled with the brush and outlined with the pen, the outline
//    closing back to the first vertex.
//  - A text is anchored at the top left of its first character cell; with a
//    solid brush the cells are filled in the brush colour first.
//  - A picture is placed with its top left at the given point, either copied
//    or combined with what lies beneath by a bitwise AND.
//  - Everything is clipped to the image; later drawing covers earlier drawing.
class Canvas
{
public:
    enum class Style { Solid, Clear };
    enum class CopyMode { Copy, And };

    // The image must be Format_RGB32 and is drawn on in place; it must outlive
    // the canvas.
    explicit Canvas(QImage &image);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    void setPenColour(ColourWord colour) { m_penColour = toRgb(colour); }
    void setPenStyle(Style style) { m_penStyle = style; }
    void setBrushColour(ColourWord colour) { m_brushColour = toRgb(colour); }
    void setBrushStyle(Style style) { m_brushStyle = style; }
    void setCopyMode(CopyMode mode) { m_copyMode = mode; }
    void setFont(const QFont &font);

    ColourWord penColour() const { return fromRgb(m_penColour); }
    Style penStyle() const { return m_penStyle; }
    ColourWord brushColour() const { return fromRgb(m_brushColour); }
    Style brushStyle() const { return m_brushStyle; }
    CopyMode copyMode() const { return m_copyMode; }
    QPoint penPosition() const { return m_pen; }

    void moveTo(int x, int y) { m_pen = QPoint(x, y); }
    void lineTo(int x, int y);
    void rectangle(int x1, int y1, int x2, int y2);
    void polygon(std::span<const QPoint> vertices);
    void textOut(int x, int y, const QString &text);
    void draw(int x, int y, const QImage &picture);

    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    QRgb *row(int y) const { return reinterpret_cast<QRgb *>(m_bits + y * m_stride); }
    void fillRect(int x1, int y1, int x2, int y2, QRgb colour);
    QPainter &painter();

    QImage &m_image;
    uchar *m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;

    QRgb m_penColour;
    Style m_penStyle = Style::Solid;
    QRgb m_brushColour;
    Style m_brushStyle = Style::Solid;
    CopyMode m_copyMode = CopyMode::Copy;
    QFont m_font;
    QPoint m_pen;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace lumidrom
