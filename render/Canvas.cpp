#include "Canvas.h"

#include "TextRuns.h"
#include "text/Messages.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace lumidrom {

Canvas::Canvas(Picture &picture) : Canvas(picture, Rect::sized({0, 0}, picture.width(), picture.height())) {}

Canvas::Canvas(Picture &picture, Rect area) : Canvas(picture.rows(), area) {}

Canvas::Canvas(PixelRows rows, Rect area)
    : m_rows(rows),
      m_origin(area.topLeft()),
      m_clip(area.intersected(Rect::sized({0, 0}, std::max(0, rows.width), std::max(0, rows.height)))),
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

// The pixels walkLine visits from `start` to (dx, dy) further, coloured:
// the same steps, taken on a pointer into rows `stride` pixels apart, so
// that a pixel costs a store and a step. The ray fan is most of the scene's
// pixels, and these lines are its segments. The line must lie on the
// picture whole.
void drawInside(Pixel *start, std::ptrdiff_t stride, int dx, int dy, Pixel colour)
{
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    const std::ptrdiff_t xStep = dx > 0 ? 1 : -1;
    const std::ptrdiff_t yStep = dy > 0 ? stride : -stride;
    const bool xMajor = adx >= ady;
    const int major = xMajor ? adx : ady;
    const int minor = xMajor ? ady : adx;
    const std::ptrdiff_t majorStep = xMajor ? xStep : yStep;
    const std::ptrdiff_t minorStep = xMajor ? yStep : xStep;
    const int twoMajor = 2 * major;
    const int twoMinor = 2 * minor;
    int error = twoMinor - major;
    Pixel *at = start;
    for (int i = 0; i < major; ++i) {
        *at = colour;
        at += majorStep;
        if (error > 0) {
            at += minorStep;
            error -= twoMajor;
        }
        error += twoMinor;
    }
}

// Colours count pixels from `to` on: in blocks of sixteen, then of four,
// which the compiler turns into wide stores at the project's optimisation (a
// plain loop of single stores it leaves as it is), and the last one to four
// pixels as one more block of four that ends at the last pixel, colouring a
// few pixels twice instead of one by one. The scene's rectangles, the prism's
// rows and the texts' cells are such fills, most of them short. Not inlined:
// one copy of the unrolled loops keeps the page's WebAssembly small.
[[gnu::noinline]] void fillPixels(Pixel *to, std::size_t count, Pixel colour)
{
    constexpr std::size_t kBlock = 16;
    constexpr std::size_t kQuad = 4;
    if (count < kQuad) {
        for (std::size_t i = 0; i < count; ++i)
            to[i] = colour;
        return;
    }
    Pixel *const end = to + count;
    for (; static_cast<std::size_t>(end - to) >= kBlock; to += kBlock)
        for (std::size_t i = 0; i < kBlock; ++i)
            to[i] = colour;
    for (; static_cast<std::size_t>(end - to) > kQuad; to += kQuad)
        for (std::size_t i = 0; i < kQuad; ++i)
            to[i] = colour;
    for (std::size_t i = 0; i < kQuad; ++i)
        (end - kQuad)[i] = colour;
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

    const bool inside = clips(x, y) && clips(x2, y2);
    if (y == y2 && inside) {  // horizontal: one run in one row
        const int lo = x < x2 ? x : x2 + 1;
        const int hi = x < x2 ? x2 : x + 1;
        fillPixels(rowStart(y) + lo, static_cast<std::size_t>(hi - lo), m_penColour);
        return;
    }
    // A line whose ends lie on the clipped part lies on it whole.
    if (inside) {
        drawInside(rowStart(y) + x, m_rows.stride, to.x - x, to.y - y, m_penColour);
        return;
    }
    walkLine({x, y}, to, [&](int px, int py) {
        if (clips(px, py))
            rowStart(py)[px] = m_penColour;
    });
}

// Fills the rectangle of the picture, clipped.
void Canvas::fillRect(Rect rect, Pixel colour)
{
    rect = rect.intersected(m_clip);
    if (rect.isEmpty())
        return;
    // Clipped to the picture above: the rows are reached without a check each.
    const auto count = static_cast<std::size_t>(rect.to.x - rect.from.x);
    for (int y = rect.from.y; y < rect.to.y; ++y)
        fillPixels(rowStart(y) + rect.from.x, count, colour);
}

void Canvas::rectangle(Rect rect)
{
    rect = Rect{onPicture(rect.from), onPicture(rect.to)}.normalized();
    if (rect.isEmpty())
        return;

    if (m_penStyle == Style::Clear) {
        if (m_brushStyle == Style::Solid)
            fillRect(rect, m_brushColour);
        return;
    }
    const int x1 = rect.from.x;
    const int y1 = rect.from.y;
    const int x2 = rect.to.x;
    const int y2 = rect.to.y;
    // The inside; a rectangle two pixels wide or high has none.
    if (m_brushStyle == Style::Solid && rect.width() > 2 && rect.height() > 2)
        fillRect(Rect{{x1 + 1, y1 + 1}, {x2 - 1, y2 - 1}}, m_brushColour);
    fillRect(Rect{{x1, y1}, {x2, y1 + 1}}, m_penColour);
    fillRect(Rect{{x1, y2 - 1}, {x2, y2}}, m_penColour);
    fillRect(Rect{{x1, y1}, {x1 + 1, y2}}, m_penColour);
    fillRect(Rect{{x2 - 1, y1}, {x2, y2}}, m_penColour);
}

namespace {

// The smallest integer not below n / d, for d > 0.
long long ceilDiv(long long n, long long d)
{
    const long long q = n / d;
    return q + ((n % d) > 0 ? 1 : 0);
}

// Of eight bytes read as one word, the top bit of each byte that is not zero.
constexpr std::uint64_t inkedBytes(std::uint64_t word)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return (((word & kLow7) + kLow7) | word) & ~kLow7;
}

// The place in memory of the byte that holds the lowest set bit of a word
// read from eight bytes.
int byteOfLowestBit(std::uint64_t word)
{
    const int fromLow = std::countr_zero(word) / 8;
    return std::endian::native == std::endian::little ? fromLow : 7 - fromLow;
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
        top = std::max(top, m_clip.from.y);
        bottom = std::min(bottom, m_clip.to.y);
        // The edges that span rows, upper end first, found once for all rows.
        struct Edge
        {
            Point upper;
            Point lower;
        };
        std::vector<Edge> edges;
        edges.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = placed[i];
            const Point b = placed[(i + 1) % n];
            if (a.y != b.y)
                edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
        }
        std::vector<long long> crossings;
        crossings.reserve(n);
        const auto clamp = [this](long long x) {
            return static_cast<int>(std::clamp<long long>(x, m_clip.from.x - 1, m_clip.to.x + 1));
        };
        for (int y = top; y < bottom; ++y) {
            crossings.clear();
            for (const Edge &edge : edges) {
                const Point a = edge.upper;
                const Point b = edge.lower;
                if (y < a.y || y >= b.y)
                    continue;
                crossings.push_back(a.x + ceilDiv(static_cast<long long>(y - a.y) * (b.x - a.x), b.y - a.y));
            }
            if (crossings.size() == 2) {
                if (crossings[1] < crossings[0])
                    std::swap(crossings[0], crossings[1]);
            } else {
                std::sort(crossings.begin(), crossings.end());
            }
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                fillRect(Rect{{clamp(crossings[i]), y}, {clamp(crossings[i + 1]), y + 1}}, m_brushColour);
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
        fillRect(Rect::sized({x, y}, run.cellWidth, run.cellHeight), m_brushColour);
    const Pixel ink = toRgb(kBlack);
    const int left = x + run.inkLeft;
    const int top = y + run.inkTop;
    const int fromY = std::max(0, m_clip.from.y - top);
    const int toY = std::min(run.inkHeight, m_clip.to.y - top);
    const int fromX = std::max(0, m_clip.from.x - left);
    const int toX = std::min(run.inkWidth, m_clip.to.x - left);
    if (fromY >= toY || fromX >= toX)
        return;
    // Clipped above: the rows are reached without a check each. The ink's
    // bytes are looked at eight at a time: a word without ink is passed over
    // at once, and in one with ink only the inked bytes are visited.
    const auto inkWidth = static_cast<std::ptrdiff_t>(run.inkWidth);
    for (int ry = fromY; ry < toY; ++ry) {
        Pixel *const target = rowStart(top + ry) + left;
        const std::uint8_t *const source = run.ink.data() + ry * inkWidth;
        int rx = fromX;
        for (; rx + 8 <= toX; rx += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, source + rx, sizeof eight);
            for (std::uint64_t inked = inkedBytes(eight); inked != 0; inked &= inked - 1)
                target[rx + byteOfLowestBit(inked)] = ink;
        }
        for (; rx < toX; ++rx)
            if (source[rx] != 0)
                target[rx] = ink;
    }
}

void Canvas::draw(Point at, const Picture &picture)
{
    at = onPicture(at);
    const int x = at.x;
    const int y = at.y;
    const int left = std::max(x, m_clip.from.x);
    const int top = std::max(y, m_clip.from.y);
    const int right = std::min(x + picture.width(), m_clip.to.x);
    const int bottom = std::min(y + picture.height(), m_clip.to.y);
    if (left >= right || top >= bottom)
        return;

    const auto count = static_cast<std::size_t>(right - left);
    for (int row_y = top; row_y < bottom; ++row_y) {
        const Pixel *from = picture.row(row_y - y).subspan(static_cast<std::size_t>(left - x), count).data();
        Pixel *to = rowStart(row_y) + left;
        if (m_copyMode == CopyMode::Copy) {
            std::memcpy(to, from, count * sizeof(Pixel));
        } else {
            for (std::size_t i = 0; i < count; ++i)
                to[i] = 0xFF000000u | (to[i] & from[i]);
        }
    }
}

}  // namespace lumidrom
