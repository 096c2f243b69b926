#include "Canvas.h"

#include "TextRuns.h"
#include "text/Messages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace lumidrom {

Canvas::Canvas(Picture &picture) : Canvas(picture, Rect{{0, 0}, {picture.width(), picture.height()}}) {}

Canvas::Canvas(Picture &picture, Rect area)
    : m_picture(picture),
      m_origin{std::min(area.from.x, area.to.x), std::min(area.from.y, area.to.y)},
      m_clipLeft(std::max(m_origin.x, 0)),
      m_clipTop(std::max(m_origin.y, 0)),
      m_clipRight(std::min(std::max(area.from.x, area.to.x), picture.width())),
      m_clipBottom(std::min(std::max(area.from.y, area.to.y), picture.height())),
      m_penColour(toRgb(kBlack)),
      m_brushColour(toRgb(kWhite))
{
}

namespace {

// The pixels a line from `from` to `to` colours, in the order it colours
// them, whether or not they lie on the picture: integer Bresenham, one pixel
// a step along the major axis; the start is coloured, the end is not.
// visit(x, y) is called for each.
template <typename Visit>
void walkLine(Point from, Point to, Visit &&visit)
{
    const int adx = std::abs(to.x - from.x);
    const int ady = std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    const bool xMajor = adx >= ady;
    const int major = xMajor ? adx : ady;
    const int minor = xMajor ? ady : adx;
    const int majorDx = xMajor ? sx : 0, majorDy = xMajor ? 0 : sy;
    const int minorDx = xMajor ? 0 : sx, minorDy = xMajor ? sy : 0;
    int error = 2 * minor - major;
    int x = from.x;
    int y = from.y;
    for (int i = 0; i < major; ++i) {
        visit(x, y);
        x += majorDx;
        y += majorDy;
        if (error > 0) {
            x += minorDx;
            y += minorDy;
            error -= 2 * major;
        }
        error += 2 * minor;
    }
}

}  // namespace

void Canvas::lineTo(Point to)
{
    const Point from = onPicture(m_pen);
    m_pen = to;
    to = onPicture(to);
    const int x = from.x;
    const int y = from.y;
    const int x2 = to.x;
    const int y2 = to.y;
    if (m_penStyle == Style::Clear || (x == x2 && y == y2))
        return;

    const int w = width();
    const bool inside = clips(x, y) && clips(x2, y2);
    if (y == y2 && inside) {  // horizontal: one run in one row
        const int lo = x < x2 ? x : x2 + 1;
        const int hi = x < x2 ? x2 : x + 1;
        const std::span<Pixel> pixels = row(y);
        std::fill(pixels.begin() + lo, pixels.begin() + hi, m_penColour);
        return;
    }
    Pixel *bits = m_picture.pixels().data();
    // A line whose ends lie on the clipped part lies on it whole.
    if (inside) {
        walkLine(from, to, [&](int px, int py) { bits[static_cast<std::ptrdiff_t>(py) * w + px] = m_penColour; });
        return;
    }
    walkLine({x, y}, to, [&](int px, int py) {
        if (clips(px, py))
            bits[static_cast<std::ptrdiff_t>(py) * w + px] = m_penColour;
    });
}

// Fills columns x1..x2-1 of rows y1..y2-1 of the picture, clipped.
void Canvas::fillRect(int x1, int y1, int x2, int y2, Pixel colour)
{
    x1 = std::max(x1, m_clipLeft);
    y1 = std::max(y1, m_clipTop);
    x2 = std::min(x2, m_clipRight);
    y2 = std::min(y2, m_clipBottom);
    if (x1 >= x2 || y1 >= y2)
        return;
    for (int y = y1; y < y2; ++y) {
        const std::span<Pixel> pixels = row(y);
        std::fill(pixels.begin() + x1, pixels.begin() + x2, colour);
    }
}

void Canvas::rectangle(Rect rect)
{
    rect = {onPicture(rect.from), onPicture(rect.to)};
    int x1 = rect.from.x;
    int y1 = rect.from.y;
    int x2 = rect.to.x;
    int y2 = rect.to.y;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2)
        return;

    if (m_penStyle == Style::Clear) {
        if (m_brushStyle == Style::Solid)
            fillRect(x1, y1, x2, y2, m_brushColour);
        return;
    }
    if (m_brushStyle == Style::Solid)
        fillRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, m_brushColour);
    fillRect(x1, y1, x2, y1 + 1, m_penColour);
    fillRect(x1, y2 - 1, x2, y2, m_penColour);
    fillRect(x1, y1, x1 + 1, y2, m_penColour);
    fillRect(x2 - 1, y1, x2, y2, m_penColour);
}

namespace {

// The smallest integer not below n / d, for d > 0.
long long ceilDiv(long long n, long long d)
{
    const long long q = n / d;
    return q + ((n % d) > 0 ? 1 : 0);
}

}  // namespace

// Scanline fill in integers: in row y each edge that spans it (upper end
// included, lower end not) crosses at x = ax + (y - ay)(bx - ax) / (by - ay);
// the pixels from one crossing (rounded up) to the next (rounded up, not
// included) are inside. The outline follows with the pen, closing at the
// first vertex; the pen position is left as it was.
void Canvas::polygon(std::span<const Point> vertices)
{
    const auto n = vertices.size();
    if (n < 2)
        return;

    if (m_brushStyle == Style::Solid && n >= 3) {
        // The fill in the picture's own positions; the outline goes through lineTo.
        std::vector<Point> placed(vertices.begin(), vertices.end());
        for (Point &p : placed)
            p = onPicture(p);
        int top = placed[0].y;
        int bottom = top;
        for (const Point &p : placed) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        top = std::max(top, m_clipTop);
        bottom = std::min(bottom, m_clipBottom);
        std::vector<long long> crossings;
        crossings.reserve(n);
        for (int y = top; y < bottom; ++y) {
            crossings.clear();
            for (std::size_t i = 0; i < n; ++i) {
                Point a = placed[i];
                Point b = placed[(i + 1) % n];
                if (a.y == b.y)
                    continue;
                if (a.y > b.y)
                    std::swap(a, b);
                if (y < a.y || y >= b.y)
                    continue;
                crossings.push_back(a.x + ceilDiv(static_cast<long long>(y - a.y) * (b.x - a.x), b.y - a.y));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const auto clamp = [this](long long x) {
                    return static_cast<int>(std::clamp<long long>(x, m_clipLeft - 1, m_clipRight + 1));
                };
                fillRect(clamp(crossings[i]), y, clamp(crossings[i + 1]), y + 1, m_brushColour);
            }
        }
    }

    const Point saved = m_pen;
    moveTo(vertices[0]);
    for (std::size_t i = 1; i < n; ++i)
        lineTo(vertices[i]);
    lineTo(vertices[0]);
    m_pen = saved;
}

void Canvas::textOut(Point at, std::string_view text)
{
    at = onPicture(at);
    const int x = at.x;
    const int y = at.y;
    if (!m_font)
        throw std::logic_error(std::string(lumidrom::text(msg("core.canvas.no-font"), Language::German)));
    const TextRun &run = m_font->run(text);
    if (m_brushStyle == Style::Solid)
        fillRect(x, y, x + run.cellWidth, y + run.cellHeight, m_brushColour);
    const Pixel ink = toRgb(kBlack);
    const int left = x + run.inkLeft;
    const int top = y + run.inkTop;
    const int fromY = std::max(0, m_clipTop - top);
    const int toY = std::min(run.inkHeight, m_clipBottom - top);
    const int fromX = std::max(0, m_clipLeft - left);
    const int toX = std::min(run.inkWidth, m_clipRight - left);
    for (int ry = fromY; ry < toY; ++ry) {
        const std::span<Pixel> target = row(top + ry);
        for (int rx = fromX; rx < toX; ++rx)
            if (run.inked(rx, ry))
                target[static_cast<std::size_t>(left + rx)] = ink;
    }
}

void Canvas::draw(Point at, const Picture &picture)
{
    at = onPicture(at);
    const int x = at.x;
    const int y = at.y;
    const int left = std::max(x, m_clipLeft);
    const int top = std::max(y, m_clipTop);
    const int right = std::min(x + picture.width(), m_clipRight);
    const int bottom = std::min(y + picture.height(), m_clipBottom);
    if (left >= right || top >= bottom)
        return;

    const auto count = static_cast<std::size_t>(right - left);
    for (int row_y = top; row_y < bottom; ++row_y) {
        const Pixel *from = picture.row(row_y - y).subspan(static_cast<std::size_t>(left - x), count).data();
        Pixel *to = row(row_y).subspan(static_cast<std::size_t>(left), count).data();
        if (m_copyMode == CopyMode::Copy) {
            std::memcpy(to, from, count * sizeof(Pixel));
        } else {
            for (std::size_t i = 0; i < count; ++i)
                to[i] = 0xFF000000u | (to[i] & from[i]);
        }
    }
}

}  // namespace lumidrom
