/*
 * Lays out and paints one page from top to bottom: heading, scene, then the caption and cells of
 * the table. layout computes the rectangles in dots from the page area and resolution, and paint
 * calls it afresh and draws into them. Both must choose the same font sizes and weights, or the
 * text would no longer fit the measured places.
 */
#include "PrintedPage.h"

#include "QtBridge.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int kHeadingPoints = 16;
constexpr int kTablePoints = 10;
constexpr double kHeadingGapMm = 4;      // below the heading
constexpr double kTableGapMm = 5;        // between the scene and the table
constexpr double kCaptionGapMm = 2;      // below the table's caption
constexpr double kCellPaddingXMm = 3;    // left and right in a cell
constexpr double kCellPaddingYMm = 1;    // above and below in a cell

// For example, 5 mm at 300 dpi are 5 * 300 / 25.4 = 59.06, rounded to 59 dots.
int dots(double millimetres, int dpi)
{
    return qRound(millimetres * dpi / kMillimetresPerInch);
}

// A font of the given size in points, in the page's dots.
QFont pageFont(int points, bool bold, int dpi)
{
    QFont font(lumidrom::fontFamily());
    font.setPixelSize(qRound(points * dpi / 72.0));
    font.setBold(bold);
    return font;
}

int lineHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

}  // namespace

PrintedPage::PrintedPage(QString heading, QImage scene, QString caption, QStringList wavelengths)
    : m_heading(std::move(heading)), m_scene(std::move(scene)), m_caption(std::move(caption)),
      m_wavelengths(std::move(wavelengths))
{
}

PrintedPage::Layout PrintedPage::layout(const QRect &page, int dpi) const
{
    Layout result;
    result.heading
        = QRect(page.left(), page.top(), page.width(), lineHeight(pageFont(kHeadingPoints, true, dpi)));
    // The scene keeps its proportions: 800 by 600 on a page 2000 dots wide becomes 1500 high.
    // Multiplying first keeps the integer division from losing the ratio, and the null test avoids
    // dividing by a width of 0.
    const int sceneHeight = m_scene.isNull() ? 0 : page.width() * m_scene.height() / m_scene.width();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before each gap.
    result.scene = QRect(page.left(), result.heading.bottom() + 1 + dots(kHeadingGapMm, dpi), page.width(),
                         sceneHeight);
    // Caption and cells stay empty here, and paint skips the table when there are no cells.
    if (m_wavelengths.isEmpty())
        return result;
    const QFont plain = pageFont(kTablePoints, false, dpi);
    result.caption = QRect(page.left(), result.scene.bottom() + 1 + dots(kTableGapMm, dpi), page.width(),
                           lineHeight(pageFont(kTablePoints, true, dpi)));
    const QFontMetrics metrics(plain);
    const int padding = dots(kCellPaddingXMm, dpi);
    // The columns share one width, that of the widest text plus padding on both sides.
    int cellWidth = 0;
    for (const QString &text : m_wavelengths)
        cellWidth = qMax(cellWidth, metrics.horizontalAdvance(text) + 2 * padding);
    const int cellHeight = metrics.height() + 2 * dots(kCellPaddingYMm, dpi);
    const int top = result.caption.bottom() + 1 + dots(kCaptionGapMm, dpi);
    // Cells fill row by row: with eight columns, index 10 lands in column 2 of row 1, both counted
    // from 0.
    for (qsizetype i = 0; i < m_wavelengths.size(); ++i)
        result.cells.append(QRect(page.left() + static_cast<int>(i % kColumns) * cellWidth,
                                  top + static_cast<int>(i / kColumns) * cellHeight, cellWidth, cellHeight));
    return result;
}

void PrintedPage::paint(QPainter &painter, const QRect &page, int dpi) const
{
    const Layout parts = layout(page, dpi);
    painter.save();
    QPen line(Qt::black);
    // The line grows with the resolution: 3 dots at 300 dpi. At 72 dpi the division gives 0, so it
    // is raised to 1.
    line.setWidth(qMax(1, dpi / 96));
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(pageFont(kHeadingPoints, true, dpi));
    painter.drawText(parts.heading, Qt::AlignLeft | Qt::AlignVCenter, m_heading);
    // The image is scaled to fill its rectangle, and the frame is drawn afterwards so that it lies
    // on top.
    painter.drawImage(parts.scene, m_scene);
    painter.drawRect(parts.scene);
    if (!parts.cells.isEmpty()) {
        painter.setFont(pageFont(kTablePoints, true, dpi));
        painter.drawText(parts.caption, Qt::AlignLeft | Qt::AlignVCenter, m_caption);
        painter.setFont(pageFont(kTablePoints, false, dpi));
        const int padding = dots(kCellPaddingXMm, dpi);
        // layout made one cell for each wavelength in the same order, so one index serves both
        // lists.
        for (qsizetype i = 0; i < parts.cells.size(); ++i) {
            const QRect &cell = parts.cells.at(i);
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(padding, 0, -padding, 0), Qt::AlignRight | Qt::AlignVCenter,
                             m_wavelengths.at(i));
        }
    }
    painter.restore();
}
