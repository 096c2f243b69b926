/*
 * Tests the measuring cursor's path from a wavelength to text. readCursor() takes the cursor
 * position, the strips, the axis and a column count, and snaps to a nearby line or leaves the
 * position alone; readoutText() and spokenReadoutText() turn that reading into words for the
 * screen and for the ear. Both tables run against the same pair of strips, so their rows can be
 * compared.
 */
#include "TestSupport.h"

#include "catalogue/SubstanceEntries.h"
#include "spectrometer/MeasuringCursor.h"

using namespace lumidrom;

class TestSpectrometerCursor : public QObject
{
    Q_OBJECT

private slots:
    void readOut_data();
    void readOut();
    void spokenReadOut_data();
    void spokenReadOut();
};

namespace {

// The Fraunhofer lines above the sodium emission.
const std::vector<Strip> &fraunhoferAndSodium()
{
    // Index 0 is the upper strip and 1 the lower, which the hidden index in the tests relies on.
    // The list is built at the first call and then shared. Both ids must be in the catalogue, as
    // the optionals are dereferenced directly.
    static const std::vector<Strip> strips{{SpectrumKind::Absorption, *substanceFromId("fraunhofer")},
                                           {SpectrumKind::Emission, *substanceFromId("natrium")}};
    return strips;
}

}  // namespace

void TestSpectrometerCursor::readOut_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("cursor");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("hideLower");
    QTest::addColumn<double>("at");
    QTest::addColumn<QString>("text");

    // Languages pass through the table as ints and are cast back in the test.
    const int de = static_cast<int>(Language::German);
    const int en = static_cast<int>(Language::English);
    // 801 columns: 0.5 nm a column over the visible light, a snap reaches 2 nm.
    QTest::newRow("snaps to the nearest line, D2")
        << 380.0 << 780.0 << 588.7 << de << false << 588.9965
        << "589,0 nm: Fraunhofer D2 589,0 nm; Natrium 588,9965 nm";
    // Sodium's 588.9965 is 0.2965 nm from the cursor and D2's 589.0 is 0.3, so the cursor lands on
    // sodium's line. Both lines round to column 418, and both are named.
    QTest::newRow("English") << 380.0 << 780.0 << 588.7 << en << false << 588.9965
                             << "589.0 nm: Fraunhofer D2 589.0 nm; Sodium 588.9965 nm";
    // The reading keeps 550.04; only the text is rounded to 550,0.
    QTest::newRow("nothing within reach") << 380.0 << 780.0 << 550.04 << de << false << 550.04 << "550,0 nm";
    QTest::newRow("a line without a letter") << 380.0 << 780.0 << 644.5 << de << false << 643.847
                                             << "643,8 nm: Fraunhofer-Linien 643,847 nm";
    // 0.0075 nm a column: the snap reaches 0.03 nm, and the Sun's D1, given
    // to a tenth, lies 0.09 nm from sodium's.
    QTest::newRow("zoomed in, D1 apart from sodium") << 586.0 << 592.0 << 589.48 << de << false << 589.5
                                                     << "589,5 nm: Fraunhofer D1 589,5 nm";
    // The nearest line, sodium's 588.9965, is 0.4965 nm away, far past the reach of 0.03 nm.
    QTest::newRow("zoomed in, too far for a snap") << 586.0 << 592.0 << 588.5 << de << false << 588.5 << "588,5 nm";
    // Hiding replaces the substance's name only: the cursor still snaps to its line, 0.1068 nm
    // away, and the line's wavelength is still shown.
    QTest::newRow("the unknown spectrum") << 380.0 << 780.0 << 589.7 << de << true << 589.5932
                                          << "589,6 nm: Fraunhofer D1 589,5 nm; Unbekannter Stoff 589,5932 nm";
}

void TestSpectrometerCursor::readOut()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, cursor);
    QFETCH(int, language);
    QFETCH(bool, hideLower);
    QFETCH(double, at);
    QFETCH(QString, text);

    const std::vector<Strip> &strips = fraunhoferAndSodium();
    const Language lang = static_cast<Language>(language);
    const std::string separator = lang == Language::German ? "," : ".";
    const CursorReading reading = readCursor(cursor, strips, SpectrumAxis({from, to}), 801);
    // The position is checked apart from the text, whose rounded heading would hide a small error.
    QVERIFY2(qAbs(reading.wavelength - at) < 1e-9, qPrintable(QString::number(reading.wavelength, 'g', 10)));
    // Holds the index of the strip whose substance stays unnamed; empty hides none.
    const std::optional<std::size_t> hidden = hideLower ? std::optional<std::size_t>(1) : std::nullopt;
    QCOMPARE(QString::fromStdString(readoutText(reading, strips, lang, separator, hidden)), text);
}

// The read-out for the ear has the unit written out wherever the shown one
// has "nm", and names the lines alike.
void TestSpectrometerCursor::spokenReadOut_data()
{
    QTest::addColumn<double>("cursor");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("hideLower");
    QTest::addColumn<QString>("text");

    const int de = static_cast<int>(Language::German);
    const int en = static_cast<int>(Language::English);
    QTest::newRow("German, two lines") << 588.7 << de << false
                                       << "589,0 Nanometer: Fraunhofer D2 589,0 Nanometer; Natrium 588,9965 Nanometer";
    QTest::newRow("English, two lines")
        << 588.7 << en << false << "589.0 nanometres: Fraunhofer D2 589.0 nanometres; Sodium 588.9965 nanometres";
    QTest::newRow("German, no line") << 550.04 << de << false << "550,0 Nanometer";
    QTest::newRow("English, no line") << 550.04 << en << false << "550.0 nanometres";
    QTest::newRow("English, the unknown spectrum")
        << 589.7 << en << true << "589.6 nanometres: Fraunhofer D1 589.5 nanometres; Unknown substance 589.5932 nanometres";
}

void TestSpectrometerCursor::spokenReadOut()
{
    QFETCH(double, cursor);
    QFETCH(int, language);
    QFETCH(bool, hideLower);
    QFETCH(QString, text);

    const std::vector<Strip> &strips = fraunhoferAndSodium();
    const Language lang = static_cast<Language>(language);
    const std::string separator = lang == Language::German ? "," : ".";
    // The same axis and width as the wide rows of readOut(), so equal cursors give equal readings
    // and only the wording of the unit differs.
    const CursorReading reading = readCursor(cursor, strips, SpectrumAxis({380.0, 780.0}), 801);
    const std::optional<std::size_t> hidden = hideLower ? std::optional<std::size_t>(1) : std::nullopt;
    QCOMPARE(QString::fromStdString(spokenReadoutText(reading, strips, lang, separator, hidden)), text);
}

LUMIDROM_GUI_TEST_MAIN(TestSpectrometerCursor)
#include "tst_spectrometercursor.moc"
