/*
 * Tests the sentence that describes one strip in words: substance, kind, number of lines and their
 * wavelengths grouped by colour name. The text depends on the axis and the strip's width in
 * columns as well as on the substance, since lines sharing a column count once and a finer scale
 * gives more decimals. The rows all use sodium's emission and vary the range, width, language and
 * hiding.
 */
#include "TestSupport.h"

#include "catalogue/SubstanceEntries.h"
#include "spectrometer/StripDescription.h"

using namespace lumidrom;

class TestSpectrometerDescription : public QObject
{
    Q_OBJECT

private slots:
    void describes_data();
    void describes();
};

void TestSpectrometerDescription::describes_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("text");

    const int de = static_cast<int>(Language::German);
    const int en = static_cast<int>(Language::English);
    // At 0.5 nm a column one decimal is written; the lines run from long to short wavelengths, and
    // a colour is named once for its group.
    QTest::newRow("sodium, visible light")
        << 380.0 << 780.0 << 801 << de << false
        << "Natrium, Emission: 9 Linien: Orange 618,3 und 615,0, Gelb 589,6 und 589,0, Grün 568,8, 568,3, 515,4, "
           "498,3 und 497,9 Nanometer";
    QTest::newRow("sodium, English")
        << 380.0 << 780.0 << 801 << en << false
        << "Sodium, Emission: 9 lines: Orange 618.3 and 615.0, Yellow 589.6 and 589.0, Green 568.8, 568.3, 515.4, "
           "498.3 and 497.9 nanometres";
    // 4 nm a column: the doublet and the pair at 568 nm each fall into one
    // column and count once, named by the first of them in the catalogue.
    QTest::newRow("as drawn on a narrow strip")
        << 380.0 << 780.0 << 101 << de << false
        << "Natrium, Emission: 7 Linien: Orange 618,3 und 615,0, Gelb 589,6, Grün 568,3, 515,4, 498,3 und 497,9 "
           "Nanometer";
    // 0.0075 nm a column: the doublet to a hundredth.
    QTest::newRow("the doublet zoomed in") << 586.0 << 592.0 << 801 << de << false
                                           << "Natrium, Emission: 2 Linien: Gelb 589,59 und 589,00 Nanometer";
    // 0.005 nm a column gives two decimals, and a single line takes the singular.
    QTest::newRow("one line") << 616.0 << 620.0 << 801 << de << false << "Natrium, Emission: 1 Linie: Orange 618,33 Nanometer";
    // With no line to list, the text gives the axis's range instead. Its ends have one decimal,
    // though at the same 0.025 nm a column the infrared line below has two.
    QTest::newRow("no line") << 700.0 << 720.0 << 801 << de << false
                             << "Natrium, Emission: keine Linie von 700,0 bis 720,0 Nanometer";
    QTest::newRow("no line, English") << 700.0 << 720.0 << 801 << en << false
                                      << "Sodium, Emission: no line from 700.0 to 720.0 nanometres";
    QTest::newRow("the unknown spectrum names its lines, not its substance")
        << 586.0 << 592.0 << 801 << de << true << "Unbekannter Stoff, Emission: 2 Linien: Gelb 589,59 und 589,00 Nanometer";
    QTest::newRow("beyond the visible light")
        << 810.0 << 830.0 << 801 << en << false << "Sodium, Emission: 1 line: Infrared 819.48 nanometres";
}

void TestSpectrometerDescription::describes()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, width);
    QFETCH(int, language);
    QFETCH(bool, hidden);
    QFETCH(QString, text);

    const Language lang = static_cast<Language>(language);
    const std::vector<Strip> strips{{SpectrumKind::Emission, *substanceFromId("natrium")}};
    const std::string separator = lang == Language::German ? "," : ".";
    // The list has a single strip, so hiding means index 0, the same index that is described.
    const std::optional<std::size_t> hiddenStrip = hidden ? std::optional<std::size_t>(0) : std::nullopt;
    QCOMPARE(QString::fromStdString(
                 stripDescription(strips, 0, SpectrumAxis({from, to}), width, lang, separator, hiddenStrip)),
             text);
}

LUMIDROM_GUI_TEST_MAIN(TestSpectrometerDescription)
#include "tst_spectrometerdescription.moc"
