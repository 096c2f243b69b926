#pragma once

#include "Geometry.h"
#include "Picture.h"
#include "SpectralScale.h"

#include <span>
#include <string_view>

namespace lumidrom {

class TextRuns;

// A drawing surface over a picture with the drawing state the scene relies
// on: pen, brush, font and copy mode stay in force from one operation to the
// next until they are changed.
//
//  - A line colours its start and the pixels towards its end, but not the end
//    itself, and leaves the pen position at the end.
//  - A rectangle (x1, y1)-(x2, y2) covers columns x1..x2-1 and rows y1..y2-1
//    (Rect):
//    a one-pixel border in the pen, the inside in the brush. A clear pen draws
//    no border, so the brush fills the whole extent.
//  - Fill rule: pixel (x, y) belongs to a polygon when the point (x, y) lies inside it by the even-odd rule, left and top edges included, right and bottom not.
//    The polygon is filled with the brush, then outlined with the pen, the
//    outline closing back to the first vertex.
//  - A text is anchored at the top left of its first character cell and
//    drawn in black from the font's run; with a solid brush the cells are
//    filled in the brush colour first.
//  - A picture is placed with its top left at the given point, either copied
//    or combined with what lies beneath by a bitwise AND.
//  - Everything is clipped to the picture; later drawing covers earlier drawing.
//  - A canvas over a part of a picture draws as on a picture of that part's
//    size laid there: positions count from the part's top left, and
//    everything is clipped to the part as well.
class Canvas
{
public:
    enum class Style { Solid, Clear };
    enum class CopyMode { Copy, And };

    // Draws on the picture in place; it must outlive the canvas.
    explicit Canvas(Picture &picture);
    // Draws on the part `area` of the picture, which may reach beyond it.
    Canvas(Picture &picture, Rect area);
    // Draws on the part `area` of rows held elsewhere, as on a picture of
    // their size; they must outlive the canvas.
    Canvas(PixelRows rows, Rect area);
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    void setPenColour(ColourWord colour) { m_penColour = toRgb(colour); }
    void setPenStyle(Style style) { m_penStyle = style; }
    void setBrushColour(ColourWord colour) { m_brushColour = toRgb(colour); }
    void setBrushStyle(Style style) { m_brushStyle = style; }
    void setCopyMode(CopyMode mode) { m_copyMode = mode; }
    // The font: where the texts' runs come from. It must outlive the canvas.
    void setFont(const TextRuns &font) { m_font = &font; }

    void moveTo(Point to) { m_pen = to; }
    void lineTo(Point to);
    void rectangle(Rect rect);
    void polygon(std::span<const Point> vertices);
    // Throws std::logic_error when no font is set.
    void textOut(Point at, std::string_view text);
    void draw(Point at, const Picture &picture);

private:
    // The first pixel of row y, which the caller has clipped to the rows.
    Pixel *rowStart(int y) const { return m_rows.first + y * m_rows.stride; }
    void fillRect(Rect rect, Pixel colour);

    // A position given to the canvas as a position on the picture.
    Point onPicture(Point at) const { return {at.x + m_origin.x, at.y + m_origin.y}; }
    // Whether a pixel of the picture may be drawn on.
    bool clips(int x, int y) const
    {
        return x >= m_clip.from.x && x < m_clip.to.x && y >= m_clip.from.y && y < m_clip.to.y;
    }

    PixelRows m_rows;
    Point m_origin;
    // The pixels drawn on: the area cut to the picture, normalized (from
    // is its top left).
    Rect m_clip;
    Pixel m_penColour;
    Style m_penStyle = Style::Solid;
    Pixel m_brushColour;
    Style m_brushStyle = Style::Solid;
    CopyMode m_copyMode = CopyMode::Copy;
    const TextRuns *m_font = nullptr;
    Point m_pen;
};

}  // namespace lumidrom
