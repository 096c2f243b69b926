/*
 * Checks the reading of the line catalogue, a flat list of text rows in which "[name]" opens a
 * section and the numbers below it are its values. sectionLookup() finds the header row,
 * readLineSet() converts the rows after it up to the first that is not a number, and convertRow()
 * decides what a number is. The tests on the built-in catalogue pin row positions and counts, so
 * adding or removing a row there shifts the expected numbers of the sections behind it. The edge
 * cases use small catalogues built from StoredRows instead.
 */
#include "TestSupport.h"

#include "catalogue/CatalogueData.h"
#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/Scene.h"

#include <clocale>
#include <cstdlib>

using namespace lumidrom;

// The slots share no state: each builds its own rows or takes the built-in ones, so they can be
// run singly by name.
class TestLineCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void catalogueShape();
    void lookup_data();
    void lookup();
    void everyEntryHasItsSection();
    void conversion_data();
    void conversion();
    void letterCase_data();
    void letterCase();
    void readStopsAtAFailedRow();
    void drawnAndListedRowsAgree_data();
    void drawnAndListedRowsAgree();
    void readOfAnOverlongSectionKeepsForty();
};

void TestLineCatalogue::catalogueShape()
{
    const QStringList rows = builtInCatalogueRows();
    // The rows are numbered 0 to 407, and the end marker "[#]" is the last one; lookup_data()
    // relies on the same numbering.
    QCOMPARE(rows.size(), 408);
    QCOMPARE(rows.front(), QStringLiteral("[ Festkörper]"));
    QCOMPARE(rows.back(), QStringLiteral("[#]"));
    int headers = 0;
    for (const QString &row : rows) {
        QVERIFY(!row.isEmpty());
        if (row.startsWith(QLatin1Char('[')))
            ++headers;
        else
            QVERIFY2(convertRow(toUtf8(row)), qPrintable(row));
    }
    // 41 substances and the end marker, which leaves 366 of the 408 rows as values.
    QCOMPARE(headers, 42);
    QVERIFY(rows.contains(QStringLiteral("51.07520")));  // stored as written
}

void TestLineCatalogue::lookup_data()
{
    QTest::addColumn<QString>("entry");
    // The row number of the section's header, or -1 where there is none. The values begin one row
    // further on.
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");

    // Row 1 is already the header of Silber, so the section is found and yet empty; a missing
    // section has -1 here instead.
    QTest::newRow("glowing solid, no values") << " Festkörper" << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("Silber, row 1") << "Silber" << 1 << 12 << 32.8068 << 76.87766;
    QTest::newRow("Neon, the largest") << "Neon" << 277 << 34 << 70.324 << 39.6747;
    QTest::newRow("capitals") << "NEON" << 277 << 34 << 70.324 << 39.6747;
    // First and last mean the stored order, not the smallest and largest value.
    QTest::newRow("Wasserstoff, unsorted") << "Wasserstoff" << 64 << 14 << 65.6279 << 38.8865;
    // The value out of range is counted too: leaving it out is the business of isListedValue(),
    // not of the reading.
    QTest::newRow("Zink, one value out of range") << "Zink" << 188 << 2 << 63.623 << 20.2549;
    // "Helium I" is also the beginning of "Helium II", so the whole name has to match. The header
    // at 144 and 14 values end at row 158, right before the header of Helium II.
    QTest::newRow("Helium I, not Helium II") << "Helium I" << 144 << 14 << 72.813 << 38.8864;
    QTest::newRow("Helium II") << "Helium II" << 159 << 7 << 65.6010 << 39.2348;
    // 390 + 16 = 406, so the last value stands directly before the end marker in row 407.
    QTest::newRow("Cadmium, up to the end marker") << "Cadmium" << 390 << 16 << 29.80622 << 64.38470;
    QTest::newRow("Molybdän VI, with ä") << "Molybdän VI" << 262 << 1 << 50.4355 << 50.4355;
    QTest::newRow("capital Ä") << "MOLYBDÄN VI" << 262 << 1 << 50.4355 << 50.4355;
    QTest::newRow("glowing solid in capitals, with ö") << " FESTKÖRPER" << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("bare prefix") << "Neo" << -1 << 0 << 0.0 << 0.0;
    QTest::newRow("missing section") << "Xenon" << -1 << 0 << 0.0 << 0.0;
    // The lookup takes the entry's text literally, space included. It is entryFromName() that
    // forgives a missing space.
    QTest::newRow("without the leading space") << "Festkörper" << -1 << 0 << 0.0 << 0.0;
    QTest::newRow("empty entry") << "" << -1 << 0 << 0.0 << 0.0;
    QTest::newRow("end marker") << "#" << 407 << 0 << 0.0 << 0.0;
}

void TestLineCatalogue::lookup()
{
    QFETCH(QString, entry);
    QFETCH(int, header);
    QFETCH(int, count);
    QFETCH(double, first);
    QFETCH(double, last);

    const CatalogueRows &rows = builtInCatalogue();
    QCOMPARE(sectionLookup(rows, toUtf8(entry)), header);
    const LineSet set = readLineSet(rows, toUtf8(entry));
    QCOMPARE(set.count, count);
    QVERIFY(!set.truncated);
    // With a count of 0 the index count - 1 would wrap round to a huge std::size_t.
    if (count > 0) {
        QCOMPARE(set.values[0], first);
        QCOMPARE(set.values[static_cast<std::size_t>(count - 1)], last);
    }
    // The values are exactly the section's value rows, converted in order.
    for (int i = 0; i < count; ++i)
        QCOMPARE(set.values[static_cast<std::size_t>(i)], *convertRow(rows.rowText(header + 1 + i)));
}

void TestLineCatalogue::everyEntryHasItsSection()
{
    const CatalogueRows &rows = builtInCatalogue();
    QCOMPARE(substanceEntries().size(), 41);
    for (const QString &entry : substanceEntries()) {
        const int header = sectionLookup(rows, toUtf8(entry));
        QVERIFY2(header >= 0, qPrintable(entry));
        // The glowing solid is the one entry without lines; for the others an empty set would mean
        // a header with no readable value after it.
        QCOMPARE(readLineSet(rows, toUtf8(entry)).empty(), entry == QStringLiteral(" Festkörper"));
    }
    // Two neighbours that differ by 0.0003 must both survive, in the stored order: nothing is
    // merged or sorted on reading.
    QCOMPARE(readLineSet(rows, "Helium I").values[3], 58.7565);
    QCOMPARE(readLineSet(rows, "Helium I").values[4], 58.7562);
    // Sorted as the list keeps them: alphabetical, letter case ignored.
    QStringList sorted = substanceEntries();
    // This comparison goes by character codes and not by a locale's collation, so the leading
    // space puts " Festkörper" first.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(sorted, substanceEntries());
}

void TestLineCatalogue::conversion_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");

    QTest::newRow("value row") << "65.6279" << true << 65.6279;
    QTest::newRow("trailing zero") << "51.07520" << true << 51.0752;
    QTest::newRow("integer") << "61" << true << 61.0;
    // Blanks are accepted in front but not behind, as "trailing blank" below shows.
    QTest::newRow("leading blanks") << "  42.5" << true << 42.5;
    QTest::newRow("plus sign") << "+42.5" << true << 42.5;
    QTest::newRow("minus sign") << "-42.5" << true << -42.5;
    QTest::newRow("exponent") << "4.25e1" << true << 42.5;
    // 425 times a tenth is 42.5; a capital E serves as well as a small one.
    QTest::newRow("exponent with sign") << "425E-1" << true << 42.5;
    QTest::newRow("point at the end") << "5." << true << 5.0;
    QTest::newRow("point at the start") << ".5" << true << 0.5;
    QTest::newRow("trailing blank") << "42.5 " << false << 0.0;
    QTest::newRow("comma") << "42,5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("header row") << "[Neon]" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("two points") << "4.2.5" << false << 0.0;
    QTest::newRow("two signs") << "+-4" << false << 0.0;
    QTest::newRow("sign after blanks and sign") << "- 4" << false << 0.0;
    QTest::newRow("exponent without digits") << "4e" << false << 0.0;
    QTest::newRow("exponent sign without digits") << "4e+" << false << 0.0;
    QTest::newRow("tab is no blank") << "\t4" << false << 0.0;
    // The C library's strtod() would take this row and the next; the catalogue's numbers are plain
    // decimals.
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    // Beyond the largest double, about 1.8e308. The row is refused rather than read as infinity.
    QTest::newRow("out of range") << "1e999" << false << 0.0;
    // Fullwidth forms of 4 and 2: digits to Unicode, but not ASCII digits.
    QTest::newRow("other digits") << "\uFF14\uFF12" << false << 0.0;
}

// The same verdicts and values under the C locale and under German settings,
// where the C library's own conversion would take a comma.
void TestLineCatalogue::conversion()
{
    QFETCH(QString, row);
    QFETCH(bool, accepted);
    QFETCH(double, value);

    // Copied into a string, because setlocale() returns a pointer to storage that its next call
    // may overwrite.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char *locale : {"C", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) {
            // Restored before QFAIL, which returns from the function at once and would skip the
            // restoring at the end.
            std::setlocale(LC_ALL, saved.c_str());
            QFAIL(qPrintable(QStringLiteral("locale %1 is not generated").arg(QLatin1String(locale))));
        }
        const std::optional<double> result = convertRow(toUtf8(row));
        QCOMPARE(result.has_value(), accepted);
        if (accepted)
            QCOMPARE(*result, value);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

void TestLineCatalogue::letterCase_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("found");

    QTest::newRow("ASCII") << QByteArray("[Neon]") << QByteArray("nEON") << true;
    QTest::newRow("Ü and ü") << QByteArray("[Übung]") << QByteArray("übung") << true;
    QTest::newRow("ö and Ö") << QByteArray("[Löß]") << QByteArray("LÖß") << true;
    QTest::newRow("É and é") << QByteArray("[Éclair]") << QByteArray("éCLAIR") << true;
    QTest::newRow("Ł and ł (Latin Extended-A)") << QByteArray("[Łódź]") << QByteArray("łÓDŹ") << true;
    // Ÿ is U+0178 and ÿ is U+00FF, so this pair does not follow the fixed distance of 32 that É
    // and é have.
    QTest::newRow("Ÿ and ÿ") << QByteArray("[Ÿ]") << QByteArray("ÿ") << true;
    QTest::newRow("ß is not SS") << QByteArray("[ß]") << QByteArray("SS") << false;
    // × (U+00D7) and ÷ (U+00F7) lie 32 apart just like a capital and its small letter, so folding
    // by distance alone would wrongly match them.
    QTest::newRow("× is no letter") << QByteArray("[×]") << QByteArray("÷") << false;
    QTest::newRow("dotted capital I stays apart") << QByteArray("[İ]") << QByteArray("i") << false;
    QTest::newRow("ä is not a") << QByteArray("[Ä]") << QByteArray("a") << false;
    QTest::newRow("broken UTF-8 matches only itself") << QByteArray("[\xC3]") << QByteArray("\xC3") << true;
    QTest::newRow("broken UTF-8 is not its neighbour") << QByteArray("[\xC3]") << QByteArray("\xC4") << false;
    // The row holds two bytes of a three-byte sequence. The entry is its first byte, which must
    // not pass for the whole.
    QTest::newRow("cut off sequence") << QByteArray("[\xE2\x82]") << QByteArray("\xE2") << false;
}

// Section lookup ignores letter case for ASCII and the Latin letters with
// diacritics, and nothing else.
void TestLineCatalogue::letterCase()
{
    QFETCH(QByteArray, row);
    QFETCH(QByteArray, entry);
    QFETCH(bool, found);
    // Row 0 is a section that must not match, row 1 the header under test and row 2 its single
    // value, hence 1 and 1 when found, -1 and 0 when not.
    const StoredRows rows({"[Andere]", row.toStdString(), "1"});
    QCOMPARE(sectionLookup(rows, entry.toStdString()), found ? 1 : -1);
    QCOMPARE(readLineSet(rows, entry.toStdString()).count, found ? 1 : 0);
}

void TestLineCatalogue::readStopsAtAFailedRow()
{
    // Section A yields 1.5 and stops at "x"; the 2.5 behind it is not picked up again.
    const StoredRows rows({"[A]", "1.5", "x", "2.5", "[B]", "3", "4"});
    QCOMPARE(readLineSet(rows, "A").count, 1);
    // A section at the very end without an end marker stops at the last row.
    QCOMPARE(readLineSet(rows, "B").count, 2);
    // Row numbers outside 0 to 6 give an empty text, which convertRow() refuses like an empty row.
    QCOMPARE(rows.rowText(-1), std::string_view());
    QCOMPARE(rows.rowText(7), std::string_view());
}

void TestLineCatalogue::drawnAndListedRowsAgree_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("listed");  // the wavelength texts, with "."

    QTest::newRow("a damaged row ends the section")
        << QStringList{"[A]", "45.0", "x", "50.0", "[#]"} << QStringList{"450"};
    QTest::newRow("a comma ends it too")
        << QStringList{"[A]", "45.0", "50,0", "55.0", "[#]"} << QStringList{"450"};
    QTest::newRow("an empty row ends it") << QStringList{"[A]", "", "45.0", "[#]"} << QStringList{};
    // 20.0 is read but not listed, and unlike a damaged row it does not end the section: 45.0
    // still follows.
    QTest::newRow("values outside the list still count")
        << QStringList{"[A]", "20.0", "45.0", "[#]"} << QStringList{"450"};
    QTest::newRow("no end marker") << QStringList{"[A]", "45.0", "50.0"} << QStringList{"450", "500"};
}

// The scene and the wavelength list read the same rows of a section: a row
// that is not a number ends both, whatever follows it.
void TestLineCatalogue::drawnAndListedRowsAgree()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, listed);
    std::vector<std::string> texts;
    for (const QString &row : rows)
        texts.push_back(toUtf8(row));
    const StoredRows catalogue(texts);
    QStringList drawn;
    // The drawn side is put into the list's form: values isListedValue() refuses are dropped and
    // the rest is multiplied by ten, so that 45.0 becomes "450".
    for (double value : readLineSet(catalogue, "A"))
        if (isListedValue(value))
            drawn.append(toQString(generalNumberText(10.0 * value, ".")));
    QCOMPARE(drawn, listed);
    QCOMPARE(listedWavelengths(catalogue, QStringLiteral("A"), QStringLiteral(".")), listed);
}

// A line set has room for 40 values: a longer section keeps its first 40 and
// says so, nothing is written past the end.
void TestLineCatalogue::readOfAnOverlongSectionKeepsForty()
{
    std::vector<std::string> rows{"[Viel]"};
    // Values 40 to 84, so the value tells its place: the 40th is 79, and 80 to 84 must be missing.
    for (int i = 0; i < 45; ++i)
        rows.push_back(std::to_string(40 + i));
    rows.push_back("[#]");
    // The temporary StoredRows ends with this statement. The set holds converted numbers, not
    // views of the rows, and can be checked afterwards.
    const LineSet set = readLineSet(StoredRows(rows), "Viel");
    QCOMPARE(set.count, LineSet::kCapacity);
    QVERIFY(set.truncated);
    QCOMPARE(set.values.front(), 40.0);
    QCOMPARE(set.values.back(), 79.0);
}

LUMIDROM_GUI_TEST_MAIN(TestLineCatalogue)
#include "tst_linecatalogue.moc"
