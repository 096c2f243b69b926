#include "SpectrometerPicture.h"

#include "FraunhoferLetters.h"
#include "MeasuringCursor.h"
#include "TrueColour.h"
#include "render/Canvas.h"
#include "text/Messages.h"

#include <algorithm>

namespace lumidrom {

namespace {

// The view's spacing, in pixels.
constexpr int kMargin = 10;       // left and right of the strips
constexpr int kRowGap = 2;        // below a row of text
constexpr int kStripGap = 6;      // between a strip and the next one's name
constexpr int kLongTick = 6;      // a labelled tick
constexpr int kShortTick = 3;
constexpr int kLetterGap = 3;     // between two Fraunhofer letters
constexpr int kLabelGap = 6;      // between two labels of the axis
constexpr int kSmallestBody = 4;

constexpr ColourWord kShade = colourWord(224, 224, 224);
constexpr ColourWord kCursor = colourWord(255, 0, 255);  // magenta, never a colour of the spectrum
constexpr ColourWord kMark = colourWord(0, 0, 0);

bool showsLetters(const Strip &strip)
{
    return strip.substance == fraunhoferSubstance();
}

std::string_view kindText(SpectrumKind kind, Language language)
{
    return text(kind == SpectrumKind::Absorption ? msg("kind.absorption") : msg("kind.emission"), language);
}

// Copies the columns into every row from top to bottom, from column left on,
// as far as they lie inside the picture: one row's copy, not a pixel's store
// at a time (many times faster, in the page's WebAssembly most).
void fillRows(Picture &picture, int left, int top, int bottom, const std::vector<Pixel> &columns)
{
    const int from = std::max(left, 0);
    const int to = static_cast<int>(
        std::min<long long>(static_cast<long long>(left) + static_cast<long long>(columns.size()), picture.width()));
    if (from >= to)
        return;
    const auto first = columns.begin() + (from - left);
    const auto last = first + (to - from);
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height()); ++y)
        std::copy(first, last, picture.row(y).begin() + from);
}

void verticalLine(Canvas &canvas, int x, int top, int bottom)
{
    canvas.moveTo({x, top});
    canvas.lineTo({x, bottom});
}

// The text centred at the column, kept inside [0, width).
int centredLeft(int column, int textWidth, int width)
{
    return std::clamp(column - textWidth / 2, 0, std::max(0, width - textWidth));
}

}  // namespace

SpectrometerLayout spectrometerLayout(const SpectrometerView &view, int width, int height, const GlyphTextRuns &font)
{
    const int row = font.height();
    SpectrometerLayout layout;
    layout.stripLeft = kMargin;
    layout.stripWidth = std::max(2, width - 2 * kMargin);
    layout.readoutTop = kRowGap;
    int fixed = layout.readoutTop + row + kRowGap;
    for (std::size_t i = 0; i < view.strips.size(); ++i)
        fixed += (i ? kStripGap : 0) + row + kRowGap + (showsLetters(view.strips[i]) ? row + kRowGap : 0);
    fixed += kLongTick + 1 + row + kRowGap + row + kRowGap;
    const int count = std::max<int>(1, static_cast<int>(view.strips.size()));
    const int body = std::max(kSmallestBody, (height - fixed) / count);

    int y = layout.readoutTop + row + kRowGap;
    for (std::size_t i = 0; i < view.strips.size(); ++i) {
        if (i)
            y += kStripGap;
        layout.nameTops.push_back(y);
        y += row + kRowGap;
        if (showsLetters(view.strips[i])) {
            layout.letterTops.emplace_back(y);
            y += row + kRowGap;
        } else {
            layout.letterTops.emplace_back();
        }
        layout.bodies.push_back({{layout.stripLeft, y}, {layout.stripLeft + layout.stripWidth, y + body}});
        y += body;
    }
    layout.axisTop = y;
    layout.labelTop = y + kLongTick + 1;
    layout.regionTop = layout.labelTop + row + kRowGap;
    return layout;
}

Picture spectrometerPicture(const SpectrometerView &view, int width, int height, const GlyphTextRuns &font)
{
    Picture picture(width, height, toRgb(kWhite));
    const SpectrometerLayout layout = spectrometerLayout(view, width, height, font);
    const SpectrumAxis &axis = view.axis;
    const int left = layout.stripLeft;
    const int stripWidth = layout.stripWidth;
    const Language language = view.language;
    Canvas canvas(picture);
    canvas.setFont(font);
    canvas.setBrushStyle(Canvas::Style::Clear);

    // The parts beyond the visible light, shaded from top to bottom.
    const std::optional<ColumnSpan> ultraviolet = axis.ultraviolet(stripWidth);
    const std::optional<ColumnSpan> infrared = axis.infrared(stripWidth);
    for (const std::optional<ColumnSpan> &span : {ultraviolet, infrared})
        if (span)
            fillRows(picture, left + span->from, 0, height,
                     std::vector<Pixel>(static_cast<std::size_t>(span->to - span->from), toRgb(kShade)));

    // The strips.
    for (std::size_t i = 0; i < view.strips.size(); ++i) {
        const Strip &strip = view.strips[i];
        std::vector<Pixel> columns(static_cast<std::size_t>(stripWidth), toRgb(kBlack));
        if (strip.kind == SpectrumKind::Absorption)
            for (int x = 0; x < stripWidth; ++x)
                columns[static_cast<std::size_t>(x)] = toRgb(trueColour(axis.wavelengthAt(x, stripWidth)));
        for (double line : substanceLines(strip.substance)) {
            const int x = axis.column(line, stripWidth);
            if (!axis.range().contains(line) || x < 0 || x >= stripWidth)
                continue;
            columns[static_cast<std::size_t>(x)] =
                toRgb(strip.kind == SpectrumKind::Absorption ? kBlack : trueColour(line));
        }
        fillRows(picture, left, layout.bodies[i].from.y, layout.bodies[i].to.y, columns);
    }

    // The marks of coinciding lines, across the gap between two strips.
    canvas.setPenColour(kMark);
    for (const Coincidence &c : coincidences(view.strips, axis.range(), view.tolerance)) {
        const int top = layout.bodies[c.upperStrip].to.y;
        const int bottom = layout.bodies[c.upperStrip + 1].from.y;
        canvas.moveTo({left + axis.column(c.upper, stripWidth), top});
        canvas.lineTo({left + axis.column(c.lower, stripWidth), bottom});
    }

    // The strips' names and the Fraunhofer letters.
    for (std::size_t i = 0; i < view.strips.size(); ++i) {
        const std::string name = std::string(stripName(view.strips, i, language, view.hiddenStrip)) + ", "
                                 + std::string(kindText(view.strips[i].kind, language));
        canvas.textOut({left, layout.nameTops[i]}, name);
        if (!layout.letterTops[i] || view.hiddenStrip == i)
            continue;
        for (const PlacedLetter &letter :
             placeLetters(axis, stripWidth, kLetterGap, [&](std::string_view t) { return font.width(t); }))
            canvas.textOut({left + letter.left, *layout.letterTops[i]}, letter.letter);
    }

    // The axis: its line, ticks and labels, and the invisible parts' names.
    canvas.setPenColour(kBlack);
    canvas.moveTo({left, layout.axisTop});
    canvas.lineTo({left + stripWidth, layout.axisTop});
    int labelsEnd = -kLabelGap;
    for (const AxisTick &tick : axis.ticks(stripWidth, view.decimalSeparator)) {
        const int x = left + tick.column;
        verticalLine(canvas, x, layout.axisTop, layout.axisTop + 1 + (tick.label.empty() ? kShortTick : kLongTick));
        if (tick.label.empty())
            continue;
        const int labelWidth = font.width(tick.label);
        const int labelLeft = x - labelWidth / 2;
        // A label that would be cut at an edge or run into the one before is left out.
        if (labelLeft < std::max(0, labelsEnd + kLabelGap) || labelLeft + labelWidth > width)
            continue;
        canvas.textOut({labelLeft, layout.labelTop}, tick.label);
        labelsEnd = labelLeft + labelWidth;
    }
    const auto nameRegion = [&](const std::optional<ColumnSpan> &span, MessageId name) {
        if (!span || span->to <= span->from)
            return;
        const std::string_view written = text(name, language);
        canvas.textOut({centredLeft(left + (span->from + span->to) / 2, font.width(written), width), layout.regionTop},
                       written);
    };
    nameRegion(ultraviolet, msg("spectrometer.ultraviolet"));
    nameRegion(infrared, msg("spectrometer.infrared"));

    // The cursor and its read-out.
    if (view.cursor) {
        const CursorReading reading = readCursor(*view.cursor, view.strips, axis, stripWidth);
        const int x = left + axis.column(reading.wavelength, stripWidth);
        canvas.setPenColour(kCursor);
        verticalLine(canvas, x, layout.readoutTop + font.height(), layout.axisTop);
        canvas.textOut({left, layout.readoutTop},
                       readoutText(reading, view.strips, language, view.decimalSeparator, view.hiddenStrip));
    }
    return picture;
}

}  // namespace lumidrom
