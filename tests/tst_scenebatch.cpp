/*
 * Checks two results over the substance entries: the picture file name of a scene, and the
 * wavelength table meant for spreadsheets. Fixed examples pin the exact text, then a loop over the
 * entry list and a reading back of the table check what must hold beyond the examples. The sodium
 * row must agree with what listedWavelengths gives. The number of entries, 41, is written into
 * both parts, so adding or removing an entry means changing it in both.
 */
#include "TestSupport.h"

#include "SceneBatch.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/SceneFileName.h"

#include <QRegularExpression>

#include <set>

// Qt Test runs the private slots and finds a test's data by name: fileNames runs once per row
// added by fileNames_data. Renaming one of the two breaks the pair.
class TestSceneBatch : public QObject
{
    Q_OBJECT

private slots:
    void fileNames_data();
    void fileNames();
    void everyFileNameDistinct();
    void wavelengthTable_data();
    void wavelengthTable();
};

void TestSceneBatch::fileNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << 3 << "Natrium"
                           << "emission-natrium.png";
    QTest::newRow("umlaut and ion") << 2 << "Molybdän VI"
                                    << "absorption-molybdaen-vi.png";
    // The space in front must vanish, not turn into a dash as the inner space of "Molybdän VI"
    // does.
    QTest::newRow("the glowing solid, its space left out") << 1 << " Festkörper"
                                                           << "kontinuum-festkoerper.png";
    QTest::newRow("a plus") << 3 << "H+He"
                            << "emission-h-he.png";
    QTest::newRow("capital I, whatever the locale") << 3 << "Helium I"
                                                    << "emission-helium-i.png";
}

void TestSceneBatch::fileNames()
{
    QFETCH(int, kind);
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(
                 lumidrom::sceneFileName(lumidrom::kindFromNumber(kind).value(), entry.toStdString())),
             name);
}

// Every scene has a name of its own, plain lower-case ASCII.
void TestSceneBatch::everyFileNameDistinct()
{
    std::set<std::string> names;
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        for (std::string_view entry : lumidrom::substanceEntryTexts()) {
            const std::string name = lumidrom::sceneFileName(kind, entry);
            QVERIFY2(QRegularExpression(QStringLiteral("^(kontinuum|absorption|emission)-[a-z0-9-]+\\.png$"))
                         .match(QString::fromStdString(name))
                         .hasMatch(),
                     name.c_str());
            // insert gives false in second when the name is already in the set, so a clash fails
            // here and prints the name.
            QVERIFY2(names.insert(name).second, name.c_str());
        }
    QCOMPARE(names.size(), std::size_t(3 * 41));
}

void TestSceneBatch::wavelengthTable_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("natrium");
    QTest::newRow("decimal point, comma between fields") << "."
                                                         << "Stoff,Wellenlänge 1 in nm,Wellenlänge 2 in nm,"
                                                         << "Natrium,589.5932,588.9965,342.71,";
    QTest::newRow("decimal comma, semicolon between fields") << ","
                                                             << "Stoff;Wellenlänge 1 in nm;Wellenlänge 2 in nm;"
                                                             << "Natrium;589,5932;588,9965;342,71;";
}

// One row per substance entry, in the list's order, with the wavelengths the
// window lists; UTF-8 with a byte order mark, for spreadsheets.
void TestSceneBatch::wavelengthTable()
{
    QFETCH(QString, decimal);
    QFETCH(QString, header);
    QFETCH(QString, natrium);
    const std::string table = SceneBatch::wavelengthTable(decimal.toStdString());
    QVERIFY(table.starts_with("\xEF\xBB\xBF"));
    QVERIFY(table.ends_with("\r\n"));
    // substr(3) drops the three bytes of the byte order mark. The closing line end leaves an empty
    // last piece, hence 1 + 41 + 1 = 43 pieces.
    const QStringList rows = QString::fromStdString(table.substr(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.size(), 1 + 41 + 1);
    // A header for every column, so that a spreadsheet names them: as many
    // wavelength columns as the entry with the most wavelengths has.
    QVERIFY2(rows.at(0).startsWith(header), qPrintable(rows.at(0)));
    // "Stoff" has five letters, so index 5 is the separator. In the decimal comma row it is a
    // semicolon, and 589,5932 stays one field.
    const QChar separator = header.at(5);
    qsizetype widest = 0;
    for (qsizetype i = 1; i < rows.size(); ++i)
        widest = std::max(widest, rows.at(i).split(separator).size());
    const QStringList headers = rows.at(0).split(separator);
    QCOMPARE(headers.size(), widest);
    // The first field is the name, so a row of widest fields holds widest - 1 wavelengths.
    QCOMPARE(headers.last(), QStringLiteral("Wellenlänge %1 in nm").arg(widest - 1));
    QCOMPARE(rows.at(1), QStringLiteral("\" Festkörper\""));  // quoted: a spreadsheet keeps the space
    // Row 0 is the header, so list position n is row n + 1.
    const int natriumRow
        = static_cast<int>(lumidrom::substanceEntries().indexOf(QStringLiteral("Natrium"))) + 1;
    QVERIFY2(rows.at(natriumRow).startsWith(natrium), qPrintable(rows.at(natriumRow)));
    QStringList expected{QStringLiteral("Natrium")};
    expected += lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), QStringLiteral("Natrium"), decimal);
    QCOMPARE(rows.at(natriumRow), expected.join(separator));
    QCOMPARE(rows.last(), QString());
}

LUMIDROM_GUI_TEST_MAIN(TestSceneBatch)

#include "tst_scenebatch.moc"
