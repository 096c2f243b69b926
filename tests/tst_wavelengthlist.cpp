/*
 * Follows wavelengths from a catalogue row to the text in the list. A row is converted to a
 * number, kept if it lies in the listed range, multiplied by ten and written with up to 15
 * significant digits and the wanted decimal separator. The first two tests check these steps
 * singly, lists() checks whole entries of the built-in catalogue with point and comma, and the
 * last one checks the separator of the regional settings.
 */
#include "TestSupport.h"

#include <limits>
#include <locale>
#include <stdexcept>

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/WavelengthList.h"
#include "render/Scene.h"

using namespace lumidrom;

class TestWavelengthList : public QObject
{
    Q_OBJECT

private slots:
    void workedRows_data();
    void workedRows();
    void generalFormat_data();
    void generalFormat();
    void lists_data();
    void lists();
    void regionalSeparator();
};

void TestWavelengthList::workedRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");  // empty: not listed

    // The row holds a tenth of the number shown: 10 x 65.6279 = 656.279.
    QTest::newRow("65.6279") << "65.6279"
                             << "656.279";
    QTest::newRow("trailing zero dropped") << "51.07520"
                                           << "510.752";
    QTest::newRow("70.27120") << "70.27120"
                              << "702.712";
    QTest::newRow("76.575") << "76.575"
                            << "765.75";
    // 10 x 61.5 = 615, written without a separator since no digit follows it.
    QTest::newRow("no fraction left") << "61.5"
                                      << "615";
    QTest::newRow("58.90 as 589") << "58.90"
                                  << "589";
    QTest::newRow("eight digits") << "60.561253"
                                  << "605.61253";
    QTest::newRow("51.673216") << "51.673216"
                               << "516.73216";
    // The range runs from 32 to 79 with both ends left out, which means shown numbers between 320
    // and 790. This row lies just inside; the rows below lie outside or exactly on an end.
    QTest::newRow("32.326 just listed") << "32.326"
                                        << "323.26";
    QTest::newRow("31.956 not above 32") << "31.956"
                                         << "";
    QTest::newRow("81.265 not below 79") << "81.265"
                                         << "";
    QTest::newRow("exactly 32") << "32"
                                << "";
    QTest::newRow("exactly 79") << "79"
                                << "";
}

void TestWavelengthList::workedRows()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    const double value = *convertRow(toUtf8(row));
    // An empty text stands for a row that must not be listed, so there is no number to format for
    // it.
    QCOMPARE(isListedValue(value), !text.isEmpty());
    if (!text.isEmpty()) {
        // Multiplying by ten can leave a tiny binary error in the double; rounding to 15 digits
        // keeps it out of the text.
        QCOMPARE(toQString(generalNumberText(10.0 * value, ".")), text);
        QCOMPARE(toQString(generalNumberText(10.0 * value, ",")),
                 QString(text).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
}

void TestWavelengthList::generalFormat_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("integer") << 615.0 << "615";
    QTest::newRow("15 significant digits") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("rounding carries") << 99.9999999999999999 << "100";
    // A double holds this .5 exactly, so it is a true tie. Rounding to the even digit would give
    // 100000000000000 here; the expected text ends in 1, and the negative row mirrors it.
    QTest::newRow("exact half away from zero") << 100000000000000.5 << "100000000000001";
    QTest::newRow("negative half away from zero") << -100000000000000.5 << "-100000000000001";
    // One integer digit more than the 15 that are kept switches to the scientific form. The
    // exponent has neither a plus sign nor leading zeros.
    QTest::newRow("16 integer digits, scientific") << 1e15 << "1E15";
    QTest::newRow("negative") << -42.5 << "-42.5";
    // Small numbers stay fixed at 0.0001 and are scientific at 0.000001.
    QTest::newRow("small, fixed") << 0.0001 << "0.0001";
    QTest::newRow("smaller, scientific") << 0.000001 << "1E-6";
    QTest::newRow("large, scientific") << 1.5e20 << "1.5E20";
    QTest::newRow("15 integer digits, fixed") << 123456789012345.0 << "123456789012345";
    // 2 to the power of 70 is 1180591620717411303424, too large for a 64-bit integer, so the
    // digits can't be taken from one.
    QTest::newRow("power of two beyond 64 bits") << 0x1p70 << "1.18059162071741E21";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1.79769313486232E308";
    // All 15 digits of the stored value are expected, not the shortest text that would read back
    // as the same double, 5E-324.
    QTest::newRow("smallest subnormal")
        << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
    // The stored double is slightly above one tenth, but the difference lies far beyond digit 15,
    // and the zeros left over are dropped.
    QTest::newRow("one tenth, not its binary neighbour") << 0.1 << "0.1";
    QTest::newRow("just above a half at digit 16") << 0.1234567890123451 << "0.123456789012345";
}

void TestWavelengthList::generalFormat()
{
    QFETCH(double, number);
    QFETCH(QString, text);
    QCOMPARE(toQString(generalNumberText(number, ".")), text);
}

void TestWavelengthList::lists_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("texts");

    // The entry name starts with a space. This entry and one without a section in the catalogue
    // both give an empty list, not a failure.
    QTest::newRow("glowing solid") << " Festkörper" << QStringList{};
    QTest::newRow("missing section") << "Xenon" << QStringList{};
    QTest::newRow("Zink") << "Zink" << QStringList{"636.23"};
    QTest::newRow("Natrium") << "Natrium"
                             << QStringList{"589.5932", "588.9965", "342.71",  "330.234", "618.33", "515.365",
                                            "615",      "498.287",  "568.267", "497.861", "568.822"};
    QTest::newRow("Fraunhofer-Linien")
        << "Fraunhofer-Linien"
        << QStringList{"759.3", "686.7", "656.3", "643.847", "627.7", "589.5", "589",   "587.6", "527",
                       "518.3", "517.3", "516.9", "516.7",   "495.8", "486.1", "466.8", "438.3", "435",
                       "430.8", "410.1", "396.8", "393.3",   "382",   "358.1", "336.1"};
    // The numbers fall to 371.197 and then rise again to 388.865, so sorting the list would break
    // this row.
    QTest::newRow("Wasserstoff, stored order")
        << "Wasserstoff"
        << QStringList{"656.279", "486.133", "434.046", "410.174", "397.007", "388.905", "383.539",
                       "379.79",  "371.197", "372.194", "373.437", "375.015", "377.063", "388.865"};
    // 587.565 and 587.562 differ by 0.003 and both stay; nothing is merged.
    QTest::newRow("Helium I, close twins kept")
        << "Helium I"
        << QStringList{"728.13",  "706.52",  "667.82",  "587.565", "587.562", "501.568", "492.19",
                       "471.314", "468.575", "447.148", "412.081", "402.619", "396.473", "388.864"};
}

void TestWavelengthList::lists()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, texts);
    const CatalogueRows &rows = builtInCatalogue();
    QCOMPARE(listedWavelengths(rows, entry, QStringLiteral(".")), texts);
    // Works on a copy, so the same expected numbers serve for the point and the comma.
    QStringList german = texts;
    german.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
    QCOMPARE(listedWavelengths(rows, entry, QStringLiteral(",")), german);
}

// The separator follows the regional settings the test runs under: the one
// the system's locale for those settings names.
void TestWavelengthList::regionalSeparator()
{
    QString expected;
    try {
        // The temporary locale lives to the end of this statement, so the separator has to be
        // taken from its facet right here.
        expected = QString(
            QChar::fromLatin1(std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point()));
    } catch (const std::runtime_error &) {
        // std::locale("") throws when the environment names a locale the system doesn't have.
        // There is then nothing to compare with, so the test is skipped.
        QSKIP("the regional settings name a locale that is not installed");
    }
    QCOMPARE(regionalDecimalSeparator(), expected);
    const QStringList texts
        = listedWavelengths(builtInCatalogue(), QStringLiteral("Wasserstoff"), regionalDecimalSeparator());
    // Ties the separator to the list itself, whatever the settings are: 656.279 or 656,279, for
    // example.
    QCOMPARE(texts.front(), QStringLiteral("656") + expected + QStringLiteral("279"));
    // Neon: all 34 listed.
    QCOMPARE(listedWavelengths(builtInCatalogue(), QStringLiteral("Neon"), QStringLiteral(".")).size(), 34);
}

LUMIDROM_GUI_TEST_MAIN(TestWavelengthList)
#include "tst_wavelengthlist.moc"
