/*
 * Lays out a quiz round as an A4 exercise sheet and gives it as the bytes of a PDF. The
 * constructor fixes the unknown strips and the references to compare them with; the page counts,
 * the painting and the solutions all derive from these two lists. pdf() paints page by page into a
 * memory buffer, where paintPage sends each index to the unknowns, the references or the
 * solutions, in that order. Positions are kept in millimetres and turned into device pixels only
 * when drawn. Last, the dates and ids in the finished bytes are overwritten, so that they don't
 * depend on when the sheet was made.
 */
#include "Worksheet.h"

#include "Comparison.h"
#include "QtBridge.h"

#include "catalogue/SubstanceEntries.h"
#include "spectrometer/SpectrometerPicture.h"
#include "text/MessageError.h"
#include "text/Messages.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cctype>

namespace {

using lumidrom::Language;
using lumidrom::msg;
using lumidrom::Strip;
using lumidrom::toQString;

// The page's places, in millimetres from its top left corner.
constexpr double kPageWidth = 210;
constexpr double kPageHeight = 297;
constexpr double kMargin = 18;
constexpr double kHeaderBaseline = 17;
constexpr double kHeaderRule = 20;
constexpr double kFooterBaseline = 286;
// The strips of a page share the height from their first top down to here.
constexpr double kContentBottom = 278;
constexpr double kStripLeft = kMargin + 8;  // room for the spectrum's number
// 210 - 18 = 192, so a strip that starts at kStripLeft (26) is 166 mm wide.
constexpr double kStripRight = kPageWidth - kMargin;
constexpr double kBodyHeight = 9;
constexpr double kReferenceBodyHeight = 7;
constexpr double kShortTick = 1;
constexpr double kLongTick = 2;
constexpr double kLabelGap = 0.8;  // between a long tick and its label
constexpr double kAnswerLength = 80;
constexpr double kLineWidth = 0.2;

// Font sizes, in points.
constexpr double kTitleSize = 15;
constexpr double kHeadingSize = 12;
constexpr double kTextSize = 10.5;
constexpr double kLabelSize = 7;
constexpr double kFooterSize = 8.5;

// The painter's device's pixels for the millimetres.
double dots(const QPainter &painter, double millimetres)
{
    // 25.4 mm make an inch: at 1200 dots per inch the margin of 18 mm is about 850 pixels.
    return millimetres * painter.device()->logicalDpiX() / 25.4;
}

// Both coordinates use the horizontal resolution, which counts on a device with equal resolutions
// both ways.
QPointF at(const QPainter &painter, double x, double y)
{
    return {dots(painter, x), dots(painter, y)};
}

// Takes the right and bottom edges, not a width and height.
QRectF area(const QPainter &painter, double left, double top, double right, double bottom)
{
    return {at(painter, left, top), at(painter, right, bottom)};
}

// The one face of the sheet, in sizes: a second face (bold) would be
// embedded before or after the first as the hash of Qt's process orders
// them, and the file would differ from run to run.
QFont font(double points)
{
    QFont font(lumidrom::fontFamily());
    font.setPointSizeF(points);
    return font;
}

QPen pen(const QPainter &painter)
{
    QPen pen(Qt::black);
    pen.setWidthF(dots(painter, kLineWidth));
    // A flat cap ends a line exactly at its coordinates; the default square cap would lengthen it
    // by half the pen's width at each end.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QString message(lumidrom::MessageId id, Language language)
{
    return toQString(lumidrom::text(id, language));
}

// The strip's body as the spectrometer draws it, kStripColumns wide: its
// rows of the core's picture of the strip alone.
QImage stripBody(const Strip &strip, bool hidden, Language language)
{
    lumidrom::SpectrometerView view;
    view.strips = {strip};
    // The view holds just this strip, so the hidden one has index 0.
    view.hiddenStrip = hidden ? std::optional<std::size_t>(0) : std::nullopt;
    view.language = language;
    view.decimalSeparator = std::string(Comparison::decimalSeparator(language));
    // A first layout at a makeshift size tells the left border; adding it on both sides leaves
    // kStripColumns for the body. This counts on the border being the same at the final width.
    const int width = Worksheet::kStripColumns + 2 * lumidrom::spectrometerLayout(view, 100, 100).stripLeft;
    constexpr int kHeight = 100;
    const lumidrom::Picture picture = lumidrom::spectrometerPicture(view, width, kHeight);
    // Must be asked with the same view, width and height as the picture, or the rectangle would
    // cut out the wrong rows and columns.
    const lumidrom::Rect body = lumidrom::spectrometerLayout(view, width, kHeight).bodies.front();
    // copy() gives the image pixels of its own, so it may outlive the local picture.
    return lumidrom::imageView(picture)
        .copy(body.from.x, body.from.y, body.to.x - body.from.x, body.to.y - body.from.y)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

Worksheet::Worksheet(std::uint64_t round, lumidrom::QuizKinds kinds, Language language)
    : m_round(round), m_language(language), m_unknowns(lumidrom::quizSpectra(round, kinds))
{
    // Only a round of pure absorption gets absorption references; other kinds get emission ones.
    const lumidrom::SpectrumKind kind =
        kinds == lumidrom::QuizKinds::Absorption ? lumidrom::SpectrumKind::Absorption : lumidrom::SpectrumKind::Emission;
    // Walks the language's order of substances, not the unknowns, so the order of the references
    // doesn't give away the answers. A substance asked twice adds no second entry, as any_of just
    // tells whether it occurs.
    for (std::size_t substance : lumidrom::substanceOrder(language)) {
        const bool asked = std::any_of(m_unknowns.begin(), m_unknowns.end(),
                                       [&](const Strip &unknown) { return unknown.substance == substance; });
        if (asked)
            m_references.push_back({kind, substance});
    }
}

std::vector<std::string> Worksheet::solutions() const
{
    std::vector<std::string> texts;
    // The numbers follow the order of m_unknowns from 1, as paintUnknowns prints them beside the
    // strips.
    for (std::size_t i = 0; i < m_unknowns.size(); ++i)
        texts.push_back(lumidrom::format(msg("tool.worksheet.solution"), m_language,
                                         {std::to_string(i + 1),
                                          std::string(lumidrom::substanceName(m_unknowns[i].substance, m_language)),
                                          std::string(lumidrom::kindName(m_unknowns[i].kind, m_language))}));
    return texts;
}

int Worksheet::unknownPages() const
{
    // Rounds up: if a page held 5, then 5 unknowns would give 9 / 5 = 1 page and 6 would give 10 /
    // 5 = 2. An empty list counts as one entry and still gets a page.
    return static_cast<int>((std::max<std::size_t>(m_unknowns.size(), 1) + kUnknownsPerPage - 1) / kUnknownsPerPage);
}

int Worksheet::referencePages() const
{
    return static_cast<int>((std::max<std::size_t>(m_references.size(), 1) + kReferencesPerPage - 1)
                            / kReferencesPerPage);
}

int Worksheet::referencePage() const
{
    // The number as printed in the footer, from 1: with two pages of unknowns the references start
    // at index 2, printed as page 3.
    return unknownPages() + 1;
}

int Worksheet::pageCount() const
{
    // The one added is the page of solutions.
    return unknownPages() + referencePages() + 1;
}

// Takes `left` and `top` in millimetres and gives the lower edge of the tick labels in millimetres
// too, so the caller can place what comes below. Leaves the label font and the axis pen set on the
// painter.
double Worksheet::paintStrip(QPainter &painter, const Strip &strip, bool hidden, double left, double top) const
{
    const double height = hidden ? kBodyHeight : kReferenceBodyHeight;
    const double width = kStripRight - left;
    // Without smoothing: each column of the core's picture stays a sharp
    // column on paper.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area(painter, left, top, kStripRight, top + height), stripBody(strip, hidden, m_language));

    const double axisTop = top + height;
    painter.setPen(pen(painter));
    painter.drawLine(at(painter, left, axisTop), at(painter, kStripRight, axisTop));
    painter.setFont(font(kLabelSize));
    // Measured for the painter's device, so the widths are in its pixels and not in those of a
    // screen.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double labelTop = axisTop + kLongTick + kLabelGap;
    const lumidrom::SpectrumAxis axis;
    // The ticks are asked for at the picture's own column count, so that each one meets the column
    // of its wavelength once the body is stretched to `width`.
    for (const lumidrom::AxisTick &tick : axis.ticks(kStripColumns, Comparison::decimalSeparator(m_language))) {
        // The middle of the tick's column of the body.
        const double x = left + (tick.column + 0.5) * width / kStripColumns;
        painter.drawLine(at(painter, x, axisTop), at(painter, x, axisTop + (tick.label.empty() ? kShortTick : kLongTick)));
        if (tick.label.empty())
            continue;
        const QString label = toQString(tick.label);
        // drawText takes the baseline's left end: half the label's width is subtracted to centre
        // it under the tick, and the ascent added to go from its top to the baseline.
        painter.drawText(QPointF(dots(painter, x) - metrics.horizontalAdvance(label) / 2,
                                 dots(painter, labelTop) + metrics.ascent()),
                         label);
    }
    painter.drawText(QPointF(dots(painter, kStripRight + 1.5), dots(painter, labelTop) + metrics.ascent()),
                     message(msg("tool.worksheet.unit"), m_language));
    // Turns the font's height from pixels back into millimetres.
    return labelTop + metrics.height() * 25.4 / painter.device()->logicalDpiY();
}

void Worksheet::paintFrame(QPainter &painter, int page) const
{
    painter.setPen(pen(painter));
    painter.setFont(font(kTitleSize));
    painter.drawText(at(painter, kMargin, kHeaderBaseline), message(msg("spectrometer.exercise.title"), m_language));
    painter.setFont(font(kHeadingSize));
    const QString round = toQString(
        lumidrom::format(msg("spectrometer.exercise.round"), m_language, {std::to_string(m_round)}));
    // Set flush right by subtracting the text's width, as drawing at a point starts from the left.
    painter.drawText(QPointF(dots(painter, kStripRight) - QFontMetricsF(painter.font(), painter.device())
                                                              .horizontalAdvance(round),
                             dots(painter, kHeaderBaseline)),
                     round);
    painter.drawLine(at(painter, kMargin, kHeaderRule), at(painter, kStripRight, kHeaderRule));
    painter.setFont(font(kFooterSize));
    // `page` counts from 0, the printed number from 1.
    painter.drawText(area(painter, kMargin, kFooterBaseline - 4, kStripRight, kFooterBaseline + 2),
                     Qt::AlignHCenter | Qt::AlignBaseline,
                     toQString(lumidrom::format(msg("tool.worksheet.page"), m_language,
                                                {std::to_string(page + 1), std::to_string(pageCount())})));
}

void Worksheet::paintUnknowns(QPainter &painter, int page) const
{
    double top = kHeaderRule + 6;
    // The name line and the task take 24 mm of the first page, so its strips start at 50 mm
    // instead of 26.
    if (page == 0) {
        painter.setFont(font(kTextSize));
        const QFontMetricsF metrics(painter.font(), painter.device());
        const QString name = message(msg("tool.worksheet.name"), m_language);
        painter.drawText(at(painter, kMargin, top + 2), name);
        // The measured width is in pixels and has to become millimetres before at() converts it
        // again.
        const double lineStart = kMargin + metrics.horizontalAdvance(name) * 25.4 / painter.device()->logicalDpiX() + 2;
        painter.drawLine(at(painter, lineStart, top + 2.5), at(painter, lineStart + kAnswerLength, top + 2.5));
        const QRectF task = area(painter, kMargin, top + 7, kStripRight, top + 22);
        painter.drawText(task, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                         toQString(lumidrom::format(msg("tool.worksheet.task"), m_language,
                                                    {std::to_string(referencePage())})));
        top += 24;
    }
    const std::size_t first = static_cast<std::size_t>(page) * kUnknownsPerPage;
    // Stops at the last unknown on a page that isn't full; with no unknowns both bounds are 0 and
    // no strip is drawn.
    const std::size_t last = std::min(first + kUnknownsPerPage, m_unknowns.size());
    // Divides by the full number per page, not by the strips present, so a partly filled page
    // keeps the usual spacing. The first page shares out 278 - 50 = 228 mm, later ones 252 mm.
    const double pitch = (kContentBottom - top) / kUnknownsPerPage;
    for (std::size_t i = first; i < last; ++i, top += pitch) {
        const QString number = QString::number(i + 1) + QLatin1Char('.');
        // Set anew for each strip, since the one before left another font on the painter.
        painter.setFont(font(kHeadingSize));
        painter.setPen(pen(painter));
        // 9 / 2 + 1.5 puts the baseline 6 mm below the strip's top, a little under the middle of
        // the body, so the digits look centred beside it.
        painter.drawText(at(painter, kMargin, top + kBodyHeight / 2 + 1.5), number);
        const double below = paintStrip(painter, m_unknowns[i], true, kStripLeft, top);
        // The line for the answer.
        painter.setFont(font(kTextSize));
        // Measured from the end of the labels, so the answer line keeps clear of them whatever
        // height the font has.
        const double baseline = below + 8;
        painter.drawText(at(painter, kStripLeft, baseline), number);
        painter.drawLine(at(painter, kStripLeft + 6, baseline + 0.5),
                         at(painter, kStripLeft + 6 + kAnswerLength, baseline + 0.5));
    }
}

// Here `page` counts from the first page of references; paintPage subtracts the pages before it.
void Worksheet::paintReferences(QPainter &painter, int page) const
{
    double top = kHeaderRule + 4;
    painter.setFont(font(kHeadingSize));
    painter.drawText(at(painter, kMargin, top + 5), message(msg("tool.worksheet.references"), m_language));
    top += 9;
    const std::size_t first = static_cast<std::size_t>(page) * kReferencesPerPage;
    const std::size_t last = std::min(first + kReferencesPerPage, m_references.size());
    // The heading ends the free space at 20 + 4 + 9 = 33 mm, which leaves 245 mm to share out.
    const double pitch = (kContentBottom - top) / kReferencesPerPage;
    for (std::size_t i = first; i < last; ++i, top += pitch) {
        const Strip &strip = m_references[i];
        painter.setFont(font(kTextSize));
        painter.setPen(pen(painter));
        painter.drawText(at(painter, kStripLeft, top + 3.5),
                         toQString(lumidrom::substanceName(strip.substance, m_language)) + QStringLiteral(", ")
                             + toQString(lumidrom::kindName(strip.kind, m_language)));
        // The lower edge is not needed: no answer line follows, and the next strip is placed by
        // the pitch.
        static_cast<void>(paintStrip(painter, strip, false, kStripLeft, top + 5));
    }
}

void Worksheet::paintSolutions(QPainter &painter) const
{
    double top = kHeaderRule + 4;
    painter.setFont(font(kHeadingSize));
    painter.drawText(at(painter, kMargin, top + 5), message(msg("tool.worksheet.solutions"), m_language));
    painter.setFont(font(kTextSize));
    // The first solution's baseline lies at 24 + 13 = 37 mm, the next ones 7 mm apart.
    top += 13;
    for (const std::string &solution : solutions()) {
        painter.drawText(at(painter, kMargin, top), toQString(solution));
        top += 7;
    }
}

void Worksheet::paintPage(QPainter &painter, int page) const
{
    // Fonts, pens and the smoothing hint changed on a page are undone by restore(), so each page
    // starts from the state that pdf() set up.
    painter.save();
    paintFrame(painter, page);
    // With two pages of unknowns and one of references, indices 0 and 1 show unknowns, 2 shows
    // references as their page 0, and 3 the solutions.
    if (page < unknownPages())
        paintUnknowns(painter, page);
    else if (page < unknownPages() + referencePages())
        paintReferences(painter, page - unknownPages());
    else
        paintSolutions(painter);
    painter.restore();
}

std::string Worksheet::pdf() const
{
    // Text can't be painted without a QGuiApplication; a plain QCoreApplication, or none, makes
    // the cast null and is refused before anything is drawn.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !lumidrom::sceneFontAvailable())
        throw lumidrom::MessageError(msg("tool.worksheet.no-font"), {});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before the buffer is read. The painter is declared after
        // the writer and so destroyed first, also when an exception leaves the block.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Without margins the painter's origin is the corner of the paper, from which the
        // positions above are counted. Size, margins and resolution are set before begin(), as the
        // painting relies on them.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("lumidrom-render"));
        writer.setTitle(toQString(lumidrom::format(msg("spectrometer.exercise.round"), m_language,
                                                   {std::to_string(m_round)}))
                        + QStringLiteral(": ") + message(msg("spectrometer.exercise.title"), m_language));
        QPainter painter;
        if (!painter.begin(&writer))
            throw lumidrom::MessageError(msg("tool.worksheet.pdf-failed"), {});
        // The spectra as they are, not as JPEG.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        for (int page = 0; page < pageCount(); ++page) {
            // begin() has already opened the first page; calling newPage() for it too would leave
            // a blank one in front.
            if (page > 0 && !writer.newPage())
                throw lumidrom::MessageError(msg("tool.worksheet.pdf-failed"), {});
            paintPage(painter, page);
        }
        // The document is completed here, so a failure means the buffer can't be used.
        if (!painter.end())
            throw lumidrom::MessageError(msg("tool.worksheet.pdf-failed"), {});
    }
    const QByteArray &bytes = buffer.data();
    // A last check on the result, which also refuses an empty buffer.
    if (!bytes.startsWith("%PDF-"))
        throw lumidrom::MessageError(msg("tool.worksheet.pdf-failed"), {});
    return withoutMoment(bytes.toStdString());
}

namespace {

// Which characters zeroedAfter overwrites; the others stay, except the minus of a date's zone.
enum class Kept { Digits, HexDigits };

// The moment a PDF date names instead: 1 January 2000, 0:00 UTC.
constexpr std::string_view kFixedDate = "20000101000000";

// Zeroes the digits (or hexadecimal digits) of what follows each `key` up
// to `end`; a PDF date ("D:" and 14 digits, then its zone) becomes
// kFixedDate and its zone "Z" or "+00'00'".
void zeroedAfter(std::string &text, std::string_view key, char end, Kept kept = Kept::Digits)
{
    const bool date = key.ends_with("(D:");
    // Characters are replaced one for one and the length never changes, so the byte offsets in the
    // PDF's cross-reference table stay right. A key that doesn't occur changes nothing.
    for (std::size_t found = text.find(key); found != std::string::npos; found = text.find(key, found + 1)) {
        // Without the end character this is npos, and the loop stops at the end of the text
        // instead.
        const std::size_t to = text.find(end, found + key.size());
        std::size_t digit = 0;
        for (std::size_t i = found + key.size(); i < to && i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            // In a date the first 14 digits are taken from kFixedDate and later ones become 0:
            // 20261218021703-05'00' turns into 20000101000000+00'00'. The minus is replaced too,
            // or the sign would still tell on which side of UTC the sheet was made.
            if (kept == Kept::HexDigits ? std::isxdigit(c) : std::isdigit(c))
                text[i] = date && digit < kFixedDate.size() ? kFixedDate[digit] : '0';
            else if (date && c == '-')
                text[i] = '+';
            digit += std::isxdigit(c) ? 1 : 0;
        }
    }
}

}  // namespace

std::string Worksheet::withoutMoment(std::string pdf)
{
    // The date of the document's information ("D:20261218021703Z" or with
    // its zone, "+01'00'"), a document id where Qt writes one ("/ID [<hex>
    // <hex>]"), and the dates and ids of XMP metadata.
    zeroedAfter(pdf, "/CreationDate (D:", ')');
    zeroedAfter(pdf, "/ModDate (D:", ')');
    zeroedAfter(pdf, "/ID [", ']', Kept::HexDigits);
    // These dates are in ISO form and their keys don't end in "(D:", so they get plain zeros and
    // keep their hyphens: 2026-12-18 becomes 0000-00-00.
    for (std::string_view key : {"<xmp:CreateDate>", "<xmp:ModifyDate>", "<xmp:MetadataDate>",
                                 "<xmpMM:DocumentID>", "<xmpMM:InstanceID>"})
        zeroedAfter(pdf, key, '<', Kept::HexDigits);
    return pdf;
}
