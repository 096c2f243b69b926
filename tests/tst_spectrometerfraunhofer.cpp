#include "TestSupport.h"

#include "spectrometer/FraunhoferLetters.h"
#include "spectrometer/Strips.h"

#include <set>

using namespace lumidrom;

class TestSpectrometerFraunhofer : public QObject
{
    Q_OBJECT

private slots:
    void tableNamesTheCatalogueLines();
    void placement_data();
    void placement();
};

// Each letter of the table belongs to exactly one line of the catalogue's
// Fraunhofer section, and no two lines share a letter.
void TestSpectrometerFraunhofer::tableNamesTheCatalogueLines()
{
    QStringList letters;
    double before = 1e9;
    for (const FraunhoferLetter &letter : fraunhoferLetters()) {
        letters << QString::fromUtf8(letter.letter.data(), static_cast<qsizetype>(letter.letter.size()));
        QVERIFY(letter.wavelength < before);
        before = letter.wavelength;
        QVERIFY(letter.rank >= 1 && letter.rank <= 5);
    }
    QCOMPARE(letters.join(u' '), QStringLiteral("Z A B C a D1 D2 D3 E2 b1 b2 b3 b4 c F d e G′ G h H K L N P T t"));

    std::set<std::string_view> given;
    QStringList without;
    for (double line : substanceLines(fraunhoferSubstance())) {
        const std::optional<FraunhoferLetter> letter = letterOfLine(line);
        if (!letter) {
            without << QString::number(line, 'g', 10);
            continue;
        }
        QVERIFY2(given.insert(letter->letter).second, letter->letter.data());
        QVERIFY(qAbs(letter->wavelength - line) <= 1.0);
    }
    QCOMPARE(given.size(), fraunhoferLetters().size());
    // The catalogue's red cadmium line, a reference beside Fraunhofer's.
    QCOMPARE(without, QStringList{QStringLiteral("643.847")});
}

void TestSpectrometerFraunhofer::placement_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("placed");  // left to right

    // 7 pixels a character, letters 3 pixels apart at least.
    // H and K, both of the first rank, collide: K, later in the table,
    // gives way; so do b2 to b1 and D2 to D1.
    QTest::newRow("visible light, 801 columns") << 380.0 << 780.0 << 801 << "L H h G e d F c b1 E2 D1 a C B A";
    // E2 pushes b1 out, both of the second rank.
    QTest::newRow("visible light, narrow") << 380.0 << 780.0 << 201 << "H G d F E2 D1 a C B A";
    QTest::newRow("the D lines") << 586.0 << 592.0 << 801 << "D3 D2 D1";
    QTest::newRow("the b group") << 516.0 << 519.0 << 801 << "b4 b3 b2 b1";
    QTest::newRow("beyond the visible light") << 200.0 << 830.0 << 631 << "T P N L H h G d F c E2 D1 a C B A Z";
}

void TestSpectrometerFraunhofer::placement()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, width);
    QFETCH(QString, placed);

    const auto textWidth = [](std::string_view text) {
        return 7 * static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size());
    };
    const SpectrumAxis axis({from, to});
    const std::vector<PlacedLetter> letters = placeLetters(axis, width, 3, textWidth);
    QStringList written;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        written << QString::fromUtf8(letters[i].letter.data(), static_cast<qsizetype>(letters[i].letter.size()));
        if (i > 0)
            QVERIFY(letters[i].left >= letters[i - 1].left + textWidth(letters[i - 1].letter) + 3);
    }

    // Every letter that gave way collides with one that stayed and is no
    // more important than it.
    for (const FraunhoferLetter &letter : fraunhoferLetters()) {
        const bool shown = std::any_of(letters.begin(), letters.end(),
                                       [&](const PlacedLetter &p) { return p.letter == letter.letter; });
        if (shown)
            continue;
        std::optional<double> line;
        for (double l : substanceLines(fraunhoferSubstance()))
            if (letterOfLine(l) && letterOfLine(l)->letter == letter.letter)
                line = l;
        if (!line || !axis.range().contains(*line))
            continue;
        const int left = axis.column(*line, width) - textWidth(letter.letter) / 2;
        const int right = left + textWidth(letter.letter);
        bool blocked = false;
        for (const PlacedLetter &p : letters) {
            const int otherRight = p.left + textWidth(p.letter);
            const auto rankOf = [](std::string_view l) {
                for (const FraunhoferLetter &f : fraunhoferLetters())
                    if (f.letter == l)
                        return f.rank;
                return 0;
            };
            if (left < otherRight + 3 && p.left < right + 3 && rankOf(p.letter) <= letter.rank)
                blocked = true;
        }
        QVERIFY2(blocked, letter.letter.data());
    }
    QCOMPARE(written.join(u' '), placed);
}

LUMIDROM_GUI_TEST_MAIN(TestSpectrometerFraunhofer)
#include "tst_spectrometerfraunhofer.moc"
