/*
 * Turns a text into the cell size and ink mask that Canvas::textOut stamps, by painting it with Qt
 * and reading the pixels back. A lookup by text comes first; only a miss draws. The font is fixed
 * at construction, so the text alone serves as key.
 */
#include "QtTextRuns.h"

#include "QtBridge.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

QtTextRuns::QtTextRuns(const QFont &font) : m_font(font) {}

const lumidrom::TextRun &QtTextRuns::run(std::string_view text) const
{
    auto found = m_runs.find(text);
    if (found == m_runs.end())
        found = m_runs.emplace(std::string(text), drawRun(m_font, lumidrom::toQString(text))).first;
    // Map nodes stay put, so this reference survives later insertions.
    return found->second;
}

// The text is drawn in black on white with its cell's top left at (margin,
// margin); the margin leaves room for glyphs that reach beyond the cell.
lumidrom::TextRun QtTextRuns::drawRun(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    lumidrom::TextRun run;
    run.cellWidth = metrics.horizontalAdvance(text);
    run.cellHeight = metrics.height();
    const int margin = std::max(run.cellHeight, 8);
    QImage image(run.cellWidth + 2 * margin, run.cellHeight + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        // drawText takes the baseline, hence the ascent added to the cell's top.
        painter.drawText(margin, margin + metrics.ascent(), text);
    }
    // Inverted bounds: the first inked pixel sets all four, and right stays -1 without ink.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return run;  // nothing inked: a blank text
    // Relative to the cell, so possibly negative: left 14 with margin 16 gives -2.
    run.inkLeft = left - margin;
    run.inkTop = top - margin;
    run.inkWidth = right - left + 1;
    run.inkHeight = bottom - top + 1;
    run.ink.reserve(static_cast<std::size_t>(run.inkWidth) * static_cast<std::size_t>(run.inkHeight));
    // Rows are packed without padding; textOut steps by inkWidth.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            run.ink.push_back(image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0);
    return run;
}
