/*
 * Shows a notice near the bottom of its parent from stored text runs, without drawing text through
 * a font. The constructor sizes the widget from the runs, and paintEvent() walks the same lines,
 * stacking them by the same cell heights. Both take the runs from noticeRuns(), which may hold
 * none.
 */
#include "FontNotice.h"

#include "FontNoticeLines.h"
#include "QtBridge.h"

#include "render/TextRuns.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr std::string_view kStoredRuns =
#include "notice-runs.inc"
    ;

constexpr int kPadding = 6;
constexpr QRgb kGround = 0xFFFFF4C0;  // pale yellow
constexpr QRgb kInk = 0xFF000000;

const std::optional<lumidrom::StoredTextRuns> &noticeRuns()
{
    // Built at the first call and kept, so references to its runs stay valid.
    static const std::optional<lumidrom::StoredTextRuns> runs = [] {
        return kStoredRuns.empty() ? std::nullopt : std::optional(lumidrom::StoredTextRuns(kStoredRuns));
    }();
    return runs;
}

// A line of the notice in the application's language.
std::string lineText(lumidrom::MessageId line)
{
    return lumidrom::toUtf8(FontNotice::tr(line.key()));
}

QImage inkOf(const lumidrom::TextRun &run)
{
    // At least 1 by 1, because a QImage without width or height is null and could not be filled.
    QImage picture(std::max(1, run.inkWidth), std::max(1, run.inkHeight), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < run.inkHeight; ++y)
        for (int x = 0; x < run.inkWidth; ++x)
            if (run.inked(x, y))
                picture.setPixel(x, y, kInk);
    return picture;
}

}  // namespace

FontNotice::FontNotice(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fontNotice"));
    // Qt does not clear the background for this widget, so paintEvent() has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    int width = 0;
    int height = 0;
    if (const auto &runs = noticeRuns()) {
        for (lumidrom::MessageId line : kFontNoticeLines) {
            const lumidrom::TextRun &run = runs->run(lineText(line));
            width = std::max(width, run.cellWidth);
            height += run.cellHeight;
        }
    }
    // Two lines with cells 200 and 260 wide and 16 high give 272 by 44.
    resize(width + 2 * kPadding, height + 2 * kPadding);
    // The place follows from the parent's size at this moment; parent must not be null.
    move((parent->width() - this->width()) / 2, parent->height() - this->height() - kPadding);
}

bool FontNotice::drawable()
{
    return noticeRuns().has_value();
}

void FontNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(kGround));
    painter.setPen(QColor::fromRgb(kInk));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const auto &runs = noticeRuns();
    if (!runs)
        return;
    int top = kPadding;
    for (lumidrom::MessageId line : kFontNoticeLines) {
        const lumidrom::TextRun &run = runs->run(lineText(line));
        // The ink sits at its own offset within the cell.
        painter.drawImage(kPadding + run.inkLeft, top + run.inkTop, inkOf(run));
        top += run.cellHeight;
    }
}
