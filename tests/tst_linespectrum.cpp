/*
 * Checks which rays and bar markers a wavelength gives, first as numbers and then as pixels of the
 * painted scene. oracleSteps and oracleMarker work the answer out in exact fractions from the
 * decimal text of a catalogue row, while isMatchedStep and markerColumn get the converted double,
 * so a rounding slip at a limit shows up as a difference. A table of chosen values pins those
 * limits. The remaining tests read whole sections through lineSetOf and look at counts, columns or
 * the images from sceneImage. The tests share no state apart from the text runs that sceneImage
 * keeps.
 */
#include "TestSupport.h"

#include "QtTextRuns.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/LineSpectrum.h"
#include "render/Scene.h"
#include "render/SpectralScale.h"

#include <limits>
#include <numeric>
#include <set>

using namespace lumidrom;

namespace {

__extension__ using Int = __int128;

// Exact fractions for the oracle, built from the row texts.
struct Fraction
{
    // make() stores lowest terms with the sign in num. operator< relies on den > 0, since
    // cross-multiplying by a negative number would turn the comparison round.
    Int num;
    Int den;  // > 0

    // Euclid's algorithm on the absolute value of a: gcd(585, 420) goes through 165, 90, 75 and 15
    // to a remainder of 0 and returns 15.
    static Int gcd(Int a, Int b)
    {
        if (a < 0)
            a = -a;
        while (b != 0) {
            const Int t = a % b;
            a = b;
            b = t;
        }
        return a;
    }
    static Fraction make(Int n, Int d)
    {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        // gcd is 0 only for 0/0, which becomes 0/1 instead of a division by zero.
        const Int g = gcd(n, d);
        return g ? Fraction{n / g, d / g} : Fraction{0, 1};
    }
    static Fraction fromDecimalText(const QString &text)
    {
        // The digits run on into n, and d grows tenfold for each digit after the point: "46.68"
        // gives 4668/100, reduced to 1167/25. The text must hold only digits and a point, because
        // any other character would be counted as a digit.
        Int n = 0;
        Int d = 1;
        bool fraction = false;
        for (QChar c : text) {
            if (c == QLatin1Char('.')) {
                fraction = true;
                continue;
            }
            n = n * 10 + (c.unicode() - u'0');
            if (fraction)
                d *= 10;
        }
        return make(n, d);
    }
    Fraction operator-(const Fraction &o) const { return make(num * o.den - o.num * den, den * o.den); }
    Fraction operator*(const Fraction &o) const { return make(num * o.num, den * o.den); }
    bool operator<(const Fraction &o) const { return num * o.den < o.num * den; }
    Fraction abs() const { return {num < 0 ? -num : num, den}; }
};

Fraction integer(long long n)
{
    return {n, 1};
}

std::set<int> oracleSteps(const QString &text)
{
    // The rows count in tens of nanometres, so 46.68 becomes 466.8 nm.
    const Fraction wavelength = integer(10) * Fraction::fromDecimalText(text);
    std::set<int> steps;
    for (int c = 0; c < kSpectralSteps; ++c) {
        // Step 10 lies at 720 nm and each further step 420/195, about 2.154 nm, lower. Step 127 is
        // therefore at 720 - 117 * 420 / 195 = 468 nm.
        const Fraction fan = integer(720) - Fraction::make(Int(c - 10) * 420, 195);
        // The limit of 1.2 nm is itself excluded: 466.8 misses step 127 by exactly that much and
        // matches only step 128 at about 465.85. The window is 2.4 nm wide, more than the step
        // distance, so a value inside the fan matches one step or two.
        if ((wavelength - fan).abs() < Fraction::make(6, 5))
            steps.insert(c);
    }
    return steps;
}

std::optional<int> oracleMarker(const QString &text)
{
    const Fraction v = Fraction::fromDecimalText(text);
    // Both bounds are open. 72.1 is written as 721/10 because no double holds it exactly.
    if (!(integer(30) < v && v < Fraction::make(721, 10)))
        return std::nullopt;
    // The 420 nm from 720 down to 300 are spread over 585 columns.
    const Fraction x = (integer(720) - integer(10) * v) * Fraction::make(585, 420);
    // Nearest integer, an exact half to the even one.
    Int floor = x.num / x.den;
    // Integer division cuts towards zero, so a negative x needs one less to become a true floor.
    // 72.05 gives -39/56, whose quotient 0 is lowered to -1, and the marker lands in column 17.
    if (x.num % x.den != 0 && x.num < 0)
        --floor;
    const Fraction rest = x - integer(static_cast<long long>(floor));
    const Fraction half = Fraction::make(1, 2);
    Int rounded = floor;
    // A rest above one half rounds up; a rest of exactly one half does so only from an odd floor.
    // Thus 19.5 becomes 20 and 58.5 stays at 58.
    if (half < rest || (!(rest < half) && floor % 2 != 0))
        ++rounded;
    return static_cast<int>(rounded) + 18;
}

std::set<int> matchedSteps(double value)
{
    std::set<int> steps;
    for (int c = 0; c < kSpectralSteps; ++c)
        if (isMatchedStep(c, value))
            steps.insert(c);
    return steps;
}

LineSet lineSetOf(const QString &entry)
{
    return readLineSet(builtInCatalogue(), toUtf8(entry));
}

QImage sceneImage(SpectrumKind kind, const LineSet &lines)
{
    // Built on the first call and then shared by all later scenes.
    static const QtTextRuns texts(sceneFont());
    // copy() gives the returned image its own pixels, so it does not depend on the temporary
    // picture, which is gone after this statement.
    return imageView(lumidrom_test::scenePicture(kind, lines, texts)).copy();
}

QRgb spectral(int step)
{
    return toRgb(spectralColour(step));
}

}  // namespace

using StepSet = std::set<int>;
// Lets the test data tables carry these types as columns.
Q_DECLARE_METATYPE(StepSet)
Q_DECLARE_METATYPE(std::optional<int>)

class TestLineSpectrum : public QObject
{
    Q_OBJECT

private slots:
    void everyCatalogueValueAgreesWithExactArithmetic();
    void values_data();
    void values();
    void shown_data();
    void shown();
    void natrium_data();
    void natrium();
    void markersShareAColumn();
};

// Every value of the catalogue, read as the program reads it, gives the
// matched steps and the marker column of exact arithmetic on its text.
void TestLineSpectrum::everyCatalogueValueAgreesWithExactArithmetic()
{
    int values = 0;
    for (const QString &row : builtInCatalogueRows()) {
        // Section headings carry no value and are left out of the count.
        if (row.startsWith(QLatin1Char('[')))
            continue;
        ++values;
        const std::optional<double> value = convertRow(toUtf8(row));
        QVERIFY(value);
        QVERIFY2(matchedSteps(*value) == oracleSteps(row), qPrintable(row));
        QVERIFY2(markerColumn(*value) == oracleMarker(row), qPrintable(row));
    }
    // The fixed count keeps the loop from passing on an empty or shortened catalogue.
    QCOMPARE(values, 366);
}

void TestLineSpectrum::values_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<StepSet>("steps");
    QTest::addColumn<std::optional<int>>("marker");

    const std::optional<int> none;
    QTest::newRow("46.68 exactly 1.2 nm from step 127") << 46.68 << StepSet{128} << std::optional(371);
    // Step 70 is at about 590.77 nm and step 71 at 588.62 nm, so 589.5932 lies within 1.2 nm of
    // both. The next row, 588.9965, is 1.77 nm away from step 70 and keeps only step 71.
    QTest::newRow("58.95932 two steps") << 58.95932 << StepSet{70, 71} << std::optional(200);
    QTest::newRow("58.89965 one step") << 58.89965 << StepSet{71} << std::optional(200);
    QTest::newRow("65.6279 hydrogen alpha") << 65.6279 << StepSet{40} << std::optional(107);
    // Rays and markers have different limits: steps match from about 74.27 down to 32.03, markers
    // exist between 72.1 and 30. Hence a value can have either one without the other.
    QTest::newRow("72.813 ray without marker") << 72.813 << StepSet{6} << none;
    QTest::newRow("31.4909 marker without ray") << 31.4909 << StepSet{} << std::optional(582);
    QTest::newRow("30.21 just above the lower bound") << 30.21 << StepSet{} << std::optional(600);
    QTest::newRow("28.5283 neither") << 28.5283 << StepSet{} << none;
    QTest::newRow("81.9482 neither") << 81.9482 << StepSet{} << none;
    QTest::newRow("74.2 the red end's step") << 74.2 << StepSet{0} << none;
    QTest::newRow("74.3 beyond the red end") << 74.3 << StepSet{} << none;
    QTest::newRow("32.1 the violet end's step") << 32.1 << StepSet{195} << std::optional(574);
    QTest::newRow("32.0 beyond the violet end") << 32.0 << StepSet{} << std::optional(575);
    // (720 - 10 v) * 585 / 420 lands on an exact half: the even column, up or down.
    QTest::newRow("70.6 a half, up to the even side") << 70.6 << StepSet{16, 17} << std::optional(38);
    QTest::newRow("67.8 a half, down to the even side") << 67.8 << StepSet{29, 30} << std::optional(76);
    QTest::newRow("72.0 first bar column") << 72.0 << StepSet{10} << std::optional(18);
    QTest::newRow("72.05 left of the bar") << 72.05 << StepSet{10} << std::optional(17);
    QTest::newRow("72.1 upper bound excluded") << 72.1 << StepSet{9, 10} << none;
    QTest::newRow("30 lower bound excluded") << 30.0 << StepSet{} << none;
    QTest::newRow("zero") << 0.0 << StepSet{} << none;
    QTest::newRow("negative") << -46.68 << StepSet{} << none;
    // These must give no step and no marker. Converting a double that does not fit to int is
    // undefined in C++, so the range has to be tested before the column is computed.
    QTest::newRow("huge") << 1e300 << StepSet{} << none;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << StepSet{} << none;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << StepSet{} << none;
}

void TestLineSpectrum::values()
{
    QFETCH(double, value);
    QFETCH(StepSet, steps);
    QFETCH(std::optional<int>, marker);
    QCOMPARE(matchedSteps(value), steps);
    QCOMPARE(markerColumn(value), marker);
    // The steps of a whole set, worked out line by line, are the same.
    LineSet lines;
    lines.values[0] = value;
    lines.count = 1;
    const std::bitset<kSpectralSteps> matched = lumidrom::matchedSteps(lines);
    for (int c = 0; c < kSpectralSteps; ++c)
        QVERIFY2(matched[static_cast<std::size_t>(c)] == (steps.count(c) == 1), qPrintable(QString::number(c)));
}

void TestLineSpectrum::shown_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Kontinuum with lines") << SpectrumKind::Kontinuum << "Natrium" << false;
    QTest::newRow("Absorption with lines") << SpectrumKind::Absorption << "Natrium" << true;
    QTest::newRow("Emission with lines") << SpectrumKind::Emission << "Natrium" << true;
    QTest::newRow("Absorption, glowing solid") << SpectrumKind::Absorption << " Festkörper" << false;
    QTest::newRow("Emission, glowing solid") << SpectrumKind::Emission << " Festkörper" << false;
    QTest::newRow("Emission, missing section") << SpectrumKind::Emission << "Xenon" << false;
}

// Where the line spectrum is not shown the scene is the continuous one.
void TestLineSpectrum::shown()
{
    QFETCH(SpectrumKind, kind);
    QFETCH(QString, entry);
    QFETCH(bool, shown);
    const LineSet lines = lineSetOf(entry);
    QCOMPARE(lineSpectrumShown(kind, lines), shown);
    // Both pictures have the same kind, so a difference can only come from the lines. Where they
    // are shown the pictures must differ, which proves that something was painted.
    const QImage withLines = sceneImage(kind, lines);
    const QImage without = sceneImage(kind, LineSet{});
    QCOMPARE(withLines == without, !shown);
}

void TestLineSpectrum::natrium_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::newRow("Emission") << SpectrumKind::Emission;
    QTest::newRow("Absorption") << SpectrumKind::Absorption;
}

// Natrium: ten matched rays with their stubs, nine marker columns.
void TestLineSpectrum::natrium()
{
    QFETCH(SpectrumKind, kind);
    const QImage image = sceneImage(kind, lineSetOf(QStringLiteral("Natrium")));
    const std::set<int> matched{57, 59, 70, 71, 80, 81, 105, 113, 185, 191};
    for (int c = 0; c < kSpectralSteps; ++c) {
        QCOMPARE(matchedSteps(lineSetOf(QStringLiteral("Natrium")))[static_cast<std::size_t>(c)],
                 matched.count(c) == 1);
        // Row 130 + c belongs to step c. Emission blackens the steps without a match, Absorption
        // those with one.
        QRgb expected = spectral(c);
        if (kind == SpectrumKind::Emission && !matched.count(c))
            expected = qRgb(0, 0, 0);
        if (kind == SpectrumKind::Absorption && matched.count(c))
            expected = qRgb(0, 0, 0);
        for (int x = 540; x < 600; ++x)
            if (image.pixel(x, 130 + c) != expected)
                QFAIL(qPrintable(QStringLiteral("stub of step %1 at x %2").arg(c).arg(x)));
        QCOMPARE(image.pixel(600, 130 + c), qRgb(0, 0, 0));
    }
    // In Emission nothing but the matched rays lies between prism and screen.
    if (kind == SpectrumKind::Emission) {
        for (int y = 114; y <= 118; ++y)  // where the unmatched ray of step 0 would run
            QCOMPARE(image.pixel(400, y), qRgb(255, 255, 255));
        // A point on the ray of step 191, one of the matched steps, shows that matched rays are
        // still drawn.
        QCOMPARE(image.pixel(182, 100), spectral(191));
    }

    const std::set<int> markers{160, 164, 200, 229, 303, 327, 544, 561, 582};
    for (int x = 18; x <= 605; ++x) {
        const bool marked = markers.count(x) == 1;
        for (int y = 375; y < 450; ++y) {
            // Each step fills three columns, so 18 to 20 show step 0 and 603 to 605 step 195.
            // Markers cover only the rows from 400 down; the rows above keep their colour.
            const QRgb expected = marked && y >= 400 ? qRgb(0, 0, 0) : spectral((x - 18) / 3);
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("bar pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void TestLineSpectrum::markersShareAColumn()
{
    // Twelve of Natrium's values give markers, in nine columns.
    const LineSet lines = lineSetOf(QStringLiteral("Natrium"));
    QCOMPARE(lines.count, 14);
    std::multiset<int> columns;
    for (double v : lines)
        if (const auto x = markerColumn(v))
            columns.insert(*x);
    // The multiset keeps equal columns apart and the set merges them. 58.95932 and 58.89965, for
    // example, both round to column 200.
    QCOMPARE(static_cast<int>(columns.size()), 12);
    QCOMPARE(static_cast<int>(std::set<int>(columns.begin(), columns.end()).size()), 9);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here after it.
LUMIDROM_GUI_TEST_MAIN(TestLineSpectrum)
#include "tst_linespectrum.moc"
