#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lumidrom {

Canvas::Canvas(QImage &image)
    : m_image(image),
      m_bits(image.bits()),
      m_stride(image.bytesPerLine()),
      m_width(image.width()),
      m_height(image.height()),
      m_penColour(toRgb(kBlack)),
      m_brushColour(toRgb(kWhite))
{
    Q_ASSERT(image.format() == QImage::Format_RGB32);
}

Canvas::~Canvas()
{
    if (m_painter)
        m_painter->end();
}

void Canvas::setFont(const QFont &font)
{
    m_font = font;
    if (m_painter)
        m_painter->setFont(m_font);
}

QPainter &Canvas::painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setFont(m_font);
        m_painter->setPen(Qt::black);
        m_painter->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return *m_painter;
}

// Integer Bresenham from the pen position to (x2, y2), one pixel a step along
// the major axis; endpoint rule: the start is coloured, the end is not.
template <bool Clip>
static void bresenham(QRgb *bits, qsizetype stride, int width, int height, int x, int y, int x2,
                      int y2, QRgb colour)
{
    const int adx = std::abs(x2 - x);
    const int ady = std::abs(y2 - y);
    const int sx = x < x2 ? 1 : -1;
    const int sy = y < y2 ? 1 : -1;
    const bool xMajor = adx >= ady;
    const int major = xMajor ? adx : ady;
    const int minor = xMajor ? ady : adx;
    int error = 2 * minor - major;
    QRgb *pixel = bits + y * stride + x;
    const qsizetype majorStep = xMajor ? sx : sy * stride;
    const qsizetype minorStep = xMajor ? sy * stride : sx;
    const int majorDx = xMajor ? sx : 0, majorDy = xMajor ? 0 : sy;
    const int minorDx = xMajor ? 0 : sx, minorDy = xMajor ? sy : 0;
    for (int i = 0; i < major; ++i) {
        if (!Clip || (x >= 0 && x < width && y >= 0 && y < height))
            *pixel = colour;
        pixel += majorStep;
        if constexpr (Clip) {
            x += majorDx;
            y += majorDy;
        }
        if (error > 0) {
            pixel += minorStep;
            if constexpr (Clip) {
                x += minorDx;
                y += minorDy;
            }
            error -= 2 * major;
        }
        error += 2 * minor;
    }
}

void Canvas::lineTo(int x2, int y2)
{
    const int x = m_pen.x();
    const int y = m_pen.y();
    m_pen = QPoint(x2, y2);
    if (m_penStyle == Style::Clear || (x == x2 && y == y2))
        return;

    const bool inside = x >= 0 && x < m_width && y >= 0 && y < m_height && x2 >= 0
                        && x2 < m_width && y2 >= 0 && y2 < m_height;
    if (y == y2 && inside) {  // horizontal: one run in one row
        const int lo = x < x2 ? x : x2 + 1;
        const int hi = x < x2 ? x2 : x + 1;
        std::fill(row(y) + lo, row(y) + hi, m_penColour);
        return;
    }
    auto *bits = reinterpret_cast<QRgb *>(m_bits);
    const qsizetype stride = m_stride / static_cast<qsizetype>(sizeof(QRgb));
    if (inside)
        bresenham<false>(bits, stride, m_width, m_height, x, y, x2, y2, m_penColour);
    else
        bresenham<true>(bits, stride, m_width, m_height, x, y, x2, y2, m_penColour);
}

// Fills columns x1..x2-1 of rows y1..y2-1, clipped to the image.
void Canvas::fillRect(int x1, int y1, int x2, int y2, QRgb colour)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, m_width);
    y2 = std::min(y2, m_height);
    if (x1 >= x2 || y1 >= y2)
        return;
    for (int y = y1; y < y2; ++y)
        std::fill(row(y) + x1, row(y) + x2, colour);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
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

// Scanline fill: pixel (x, y) belongs to the polygon when the point (x, y)
// lies inside, left and top edges included, right and bottom edges not
// (even-odd rule), as a rectangle covers x1..x2-1. The outline follows with the pen, closing at the first
// vertex; the pen position is left as it was.
void Canvas::polygon(std::span<const QPoint> vertices)
{
    const auto n = vertices.size();
    if (n < 2)
        return;

    if (m_brushStyle == Style::Solid && n >= 3) {
        int top = vertices[0].y();
        int bottom = top;
        for (const QPoint &p : vertices) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        top = std::max(top, 0);
        bottom = std::min(bottom, m_height);
        std::vector<double> crossings;
        crossings.reserve(n);
        for (int y = top; y < bottom; ++y) {
            const double yc = y;
            crossings.clear();
            for (std::size_t i = 0; i < n; ++i) {
                const QPoint a = vertices[i];
                const QPoint b = vertices[(i + 1) % n];
                if (a.y() == b.y())
                    continue;
                const double lo = std::min(a.y(), b.y());
                const double hi = std::max(a.y(), b.y());
                if (yc < lo || yc >= hi)
                    continue;
                crossings.push_back(a.x() + (yc - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const int from = static_cast<int>(std::ceil(crossings[i]));
                const int to = static_cast<int>(std::ceil(crossings[i + 1]));
                fillRect(from, y, to, y + 1, m_brushColour);
            }
        }
    }

    const QPoint saved = m_pen;
    moveTo(vertices[0].x(), vertices[0].y());
    for (std::size_t i = 1; i < n; ++i)
        lineTo(vertices[i].x(), vertices[i].y());
    lineTo(vertices[0].x(), vertices[0].y());
    m_pen = saved;
}

void Canvas::textOut(int x, int y, const QString &text)
{
    QPainter &p = painter();
    const QFontMetrics metrics(m_font);
    if (m_brushStyle == Style::Solid)
        fillRect(x, y, x + metrics.horizontalAdvance(text), y + metrics.height(), m_brushColour);
    p.drawText(x, y + metrics.ascent(), text);
}

void Canvas::draw(int x, int y, const QImage &source)
{
    const QImage picture = source.format() == QImage::Format_RGB32
                               ? source
                               : source.convertToFormat(QImage::Format_RGB32);
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + picture.width(), m_width);
    const int bottom = std::min(y + picture.height(), m_height);
    if (left >= right || top >= bottom)
        return;

    const auto count = static_cast<std::size_t>(right - left);
    for (int row_y = top; row_y < bottom; ++row_y) {
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(row_y - y)) + (left - x);
        QRgb *to = row(row_y) + left;
        if (m_copyMode == CopyMode::Copy) {
            std::memcpy(to, from, count * sizeof(QRgb));
        } else {
            for (std::size_t i = 0; i < count; ++i)
                to[i] = 0xFF000000u | (to[i] & from[i]);
        }
    }
}

} // namespace lumidrom
