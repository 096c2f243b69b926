/*
 * Tests the finished picture of the spectrometer by reading its pixels. Most tests ask
 * spectrometerPicture() for the picture and spectrometerLayout() for the places in it, with the
 * same view and size, then look up pixels relative to the strip's left edge. Expected line colours
 * come from trueColour() and expected columns from the axis or its formula. The font that composes
 * texts is tested on its own.
 */
#include "TestSupport.h"

#include "catalogue/SubstanceEntries.h"
#include "spectrometer/SpectrometerPicture.h"
#include "spectrometer/TrueColour.h"

#include <cmath>
#include <random>
#include <set>

using namespace lumidrom;

class TestSpectrometerPicture : public QObject
{
    Q_OBJECT

private slots:
    void linesLieAtTheAxisColumns();
    void absorptionShowsTheContinuum();
    void axisCoincidencesAndCursor();
    void invisibleParts();
    void composedTexts();
    void anySize();
};

namespace {

// The axis's documented formula, written out here.
int documentedColumn(double line, double from, double to, int width)
{
    // floor, not a bare cast, which cuts towards zero: -0.2 must give column -1, not 0.
    return static_cast<int>(std::floor((line - from) * (width - 1) / (to - from) + 0.5));
}

}  // namespace

// For random ranges, sizes and substances, the columns an emission strip
// lights are exactly those of its lines by the axis's formula, each in the
// colour of one of the lines there.
void TestSpectrometerPicture::linesLieAtTheAxisColumns()
{
    std::mt19937 random(4711);
    for (int i = 0; i < 300; ++i) {
        const double from = std::uniform_real_distribution<double>(200, 820)(random);
        const double to = std::uniform_real_distribution<double>(from + 2, 830)(random);
        const int width = std::uniform_int_distribution<int>(40, 1600)(random);
        // Starts at 1, so the substance at index 0 is never drawn here; size() - 1 is the last
        // valid index.
        const std::size_t substance = std::uniform_int_distribution<std::size_t>(1, substances().size() - 1)(random);
        SpectrometerView view;
        view.strips = {{SpectrumKind::Emission, substance}};
        view.axis = SpectrumAxis({from, to});
        const Picture picture = spectrometerPicture(view, width, 300);
        const SpectrometerLayout layout = spectrometerLayout(view, width, 300);
        const int y = (layout.bodies[0].from.y + layout.bodies[0].to.y) / 2;

        // Several lines can round to one column, above all with a wide range on a narrow strip, so
        // a column keeps a set of possible colours.
        std::map<int, std::set<ColourWord>> expected;
        for (double line : substanceLines(substance)) {
            const int column = documentedColumn(line, from, to, layout.stripWidth);
            if (line >= from && line <= to && column >= 0 && column < layout.stripWidth)
                expected[column].insert(trueColour(line));
        }
        for (int x = 0; x < layout.stripWidth; ++x) {
            const Pixel pixel = picture.pixel(layout.stripLeft + x, y);
            const auto found = expected.find(x);
            if (found == expected.end()) {
                // Checking the empty columns too catches lines drawn in the wrong place or too
                // wide.
                QVERIFY2(pixel == toRgb(kBlack), qPrintable(QStringLiteral("column %1 of %2").arg(x).arg(width)));
            } else {
                // The colour of any one line there will do, but a mixture that matches none of
                // them fails.
                bool one = false;
                for (ColourWord colour : found->second)
                    one = one || pixel == toRgb(colour);
                QVERIFY2(one, qPrintable(QStringLiteral("line at column %1 of %2").arg(x).arg(width)));
            }
        }
    }
}

void TestSpectrometerPicture::absorptionShowsTheContinuum()
{
    SpectrometerView view;
    view.strips = {{SpectrumKind::Absorption, *substanceFromId("natrium")}};
    view.axis = SpectrumAxis({586, 592});
    const int width = 820;
    const Picture picture = spectrometerPicture(view, width, 200);
    const SpectrometerLayout layout = spectrometerLayout(view, width, 200);
    const int y = layout.bodies[0].from.y;
    const int d1 = view.axis.column(589.5932, layout.stripWidth);
    const int d2 = view.axis.column(588.9965, layout.stripWidth);
    // The lines lie 0.5967 nm apart on a 6 nm range, about a tenth of the strip, so the strip must
    // be over some 500 columns wide.
    QVERIFY(d1 - d2 > 50);  // the doublet, far apart
    for (int x = 0; x < layout.stripWidth; ++x) {
        // wavelengthAt() turns the column back into its wavelength, whose colour the continuum
        // shows; just the two lines' columns are black, one column each.
        const Pixel expected =
            x == d1 || x == d2 ? toRgb(kBlack) : toRgb(trueColour(view.axis.wavelengthAt(x, layout.stripWidth)));
        QCOMPARE(picture.pixel(layout.stripLeft + x, y), expected);
    }
}

// The Sun above sodium: ticks under the axis line, a mark joining each D
// line with its sodium line, and the cursor snapped to D2.
void TestSpectrometerPicture::axisCoincidencesAndCursor()
{
    SpectrometerView view;
    const int width = 820;
    Picture picture = spectrometerPicture(view, width, 300);
    const SpectrometerLayout layout = spectrometerLayout(view, width, 300);
    const int left = layout.stripLeft;
    for (const AxisTick &tick : view.axis.ticks(layout.stripWidth, ","))
        QCOMPARE(picture.pixel(left + tick.column, layout.axisTop + 2), toRgb(kBlack));
    // 405 nm falls between two ticks, which shows that the row is not simply black throughout.
    QCOMPARE(picture.pixel(left + view.axis.column(405, layout.stripWidth), layout.axisTop + 2), toRgb(kWhite));

    const int gapTop = layout.bodies[0].to.y;
    for (double d : {589.5, 589.0}) {
        const int x = left + view.axis.column(d, layout.stripWidth);
        QCOMPARE(picture.pixel(x, gapTop), toRgb(kBlack));
    }
    // Fraunhofer's F line has no sodium line beside it, so the gap stays white there.
    QCOMPARE(picture.pixel(left + view.axis.column(486.1, layout.stripWidth), gapTop), toRgb(kWhite));

    view.cursor = 588.8;
    picture = spectrometerPicture(view, width, 300);
    const int cursor = left + view.axis.column(588.9965, layout.stripWidth);
    const Pixel magenta = toRgb(colourWord(255, 0, 255));
    QCOMPARE(picture.pixel(cursor, layout.axisTop - 1), magenta);
    QCOMPARE(picture.pixel(cursor, layout.nameTops[1] - 1), magenta);
    // One magenta pixel in the row: the cursor is a single column wide and is not drawn at the
    // unsnapped 588.8 as well.
    int magentaColumns = 0;
    for (int x = 0; x < width; ++x)
        magentaColumns += picture.pixel(x, layout.axisTop - 1) == magenta ? 1 : 0;
    QCOMPARE(magentaColumns, 1);
}

// Beyond the visible light: shaded, named, its lines grey.
void TestSpectrometerPicture::invisibleParts()
{
    SpectrometerView view;
    view.strips = {{SpectrumKind::Emission, *substanceFromId("natrium")}};
    view.axis = SpectrumAxis({200, 830});
    const int width = 651;  // 631 strip columns, one a nanometre
    const Picture picture = spectrometerPicture(view, width, 200);
    const SpectrometerLayout layout = spectrometerLayout(view, width, 200);
    const Pixel shade = toRgb(colourWord(224, 224, 224));
    QCOMPARE(picture.pixel(layout.stripLeft + 10, 0), shade);
    // Column 179 is 379 nm, the last ultraviolet one; 180 is 380 nm, already visible and white.
    QCOMPARE(picture.pixel(layout.stripLeft + 179, 0), shade);
    QCOMPARE(picture.pixel(layout.stripLeft + 180, 0), toRgb(kWhite));
    QCOMPARE(picture.pixel(layout.stripLeft + 600, 0), shade);
    const int y = layout.bodies[0].from.y;
    QCOMPARE(picture.pixel(layout.stripLeft + view.axis.column(330.234, 631), y), toRgb(kInvisibleGrey));
    QCOMPARE(picture.pixel(layout.stripLeft + view.axis.column(819.482, 631), y), toRgb(kInvisibleGrey));
    // Ink of "Ultraviolett" and "Infrarot" in their parts' row.
    const auto inked = [&](int fromX, int toX) {
        // min() keeps the search inside the picture when fewer than 15 rows are left below
        // regionTop.
        for (int py = layout.regionTop; py < std::min(picture.height(), layout.regionTop + 15); ++py)
            for (int px = fromX; px < toX; ++px)
                if (picture.pixel(px, py) == toRgb(kBlack))
                    return true;
        return false;
    };
    QVERIFY(inked(layout.stripLeft, layout.stripLeft + 180));
    QVERIFY(inked(layout.stripLeft + 581, layout.stripLeft + 631));
    // The visible part is searched with 20 columns left out at either end; a name that strays well
    // out of its own part is found here.
    QVERIFY(!inked(layout.stripLeft + 200, layout.stripLeft + 560));
}

// A text is its characters' runs side by side: its width the sum of their
// advances, the same ink where each character stands alone.
void TestSpectrometerPicture::composedTexts()
{
    const GlyphTextRuns &font = spectrometerFont();
    // A common cell height lets runs stand side by side without shifting up or down.
    for (const std::string &character : spectrometerCharacters())
        QVERIFY(font.run(character).cellHeight == font.height());
    const TextRun na = font.run("Na 589,0");
    int advance = 0;
    for (std::string_view c : {"N", "a", " ", "5", "8", "9", ",", "0"})
        advance += font.width(c);
    QCOMPARE(na.cellWidth, advance);
    const TextRun n = font.run("N");
    // Ink coordinates start at each run's own ink box. Adding N's offset leads to cell
    // coordinates, which agree as N opens the text; subtracting the text's offset leads to its ink
    // box.
    for (int y = 0; y < n.inkHeight; ++y)
        for (int x = 0; x < n.inkWidth; ++x)
            QCOMPARE(na.inked(n.inkLeft + x - na.inkLeft, n.inkTop + y - na.inkTop), n.inked(x, y));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, font.run("€"));
    // Past the runs it keeps, the font lets them go and composes them anew
    // alike (DejaVu Sans has digits of one width).
    for (int i = 0; i < 3000; ++i)
        QCOMPARE(font.width(std::to_string(i)), font.width(std::string(std::to_string(i).size(), '0')));
}

void TestSpectrometerPicture::anySize()
{
    SpectrometerView view;
    view.cursor = 500;
    view.strips.push_back({SpectrumKind::Emission, *substanceFromId("wasserstoff")});
    view.strips.push_back({SpectrumKind::Absorption, *substanceFromId("eisen")});
    // One pixel is less than the margins beside the strip take, so drawing must cope with no room
    // for a strip; the picture still has the size asked for.
    for (const QSize size : {QSize(1, 1), QSize(24, 12), QSize(300, 40), QSize(3840, 2160)}) {
        const Picture picture = spectrometerPicture(view, size.width(), size.height());
        QCOMPARE(picture.width(), size.width());
        QCOMPARE(picture.height(), size.height());
    }
    // Equal input gives equal pictures, whatever the font has kept from the first drawing.
    QCOMPARE(spectrometerPicture(view, 500, 300), spectrometerPicture(view, 500, 300));
}

LUMIDROM_GUI_TEST_MAIN(TestSpectrometerPicture)
#include "tst_spectrometerpicture.moc"
