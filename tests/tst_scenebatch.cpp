#include "TestSupport.h"

#include "SceneBatch.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/SceneFileName.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

class TestSceneBatch : public QObject
{
    Q_OBJECT

private slots:
    void fileNames_data();
    void fileNames();
    void fileNamesInTheLanguage_data();
    void fileNamesInTheLanguage();
    void everyFileNameDistinct_data();
    void everyFileNameDistinct();
    void wavelengthTable_data();
    void wavelengthTable();
    void wavelengthTableInEnglish();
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

void TestSceneBatch::fileNamesInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("substance");  // id
    QTest::addColumn<QString>("name");
    QTest::newRow("German, as every front end names it") << "de" << 3 << "natrium"
                                                         << "emission-natrium.png";
    QTest::newRow("German, a name unlike the id") << "de" << 2 << "fraunhofer"
                                                  << "absorption-fraunhofer-linien.png";
    QTest::newRow("English") << "en" << 3 << "natrium"
                             << "emission-sodium.png";
    QTest::newRow("English, the kind's name") << "en" << 1 << "natrium"
                                              << "continuum-sodium.png";
    QTest::newRow("English, two words") << "en" << 2 << "fraunhofer"
                                        << "absorption-fraunhofer-lines.png";
    QTest::newRow("English, the glowing solid") << "en" << 1 << "festkoerper"
                                                << "continuum-solid.png";
    QTest::newRow("English, an ion") << "en" << 3 << "molybdaen-vi"
                                     << "emission-molybdenum-vi.png";
}

// The series' names: German exactly as every front end writes them, English
// from the English names.
void TestSceneBatch::fileNamesInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(QString, substance);
    QFETCH(QString, name);
    const std::optional<std::size_t> found = lumidrom::substanceFromId(substance.toStdString());
    QVERIFY(found);
    QCOMPARE(QString::fromStdString(
                 lumidrom::sceneFileName(lumidrom::kindFromNumber(kind).value(), *found,
                                      lumidrom::languageFromTag(language.toStdString()).value())),
             name);
}

void TestSceneBatch::everyFileNameDistinct_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kinds");  // the names' beginnings
    QTest::newRow("German") << "de"
                            << "kontinuum|absorption|emission";
    QTest::newRow("English") << "en"
                             << "continuum|absorption|emission";
}

// Every scene has a name of its own, plain lower-case ASCII, in each
// language; the German ones are those of every front end.
void TestSceneBatch::everyFileNameDistinct()
{
    QFETCH(QString, language);
    QFETCH(QString, kinds);
    const lumidrom::Language spoken = lumidrom::languageFromTag(language.toStdString()).value();
    const QRegularExpression plain(QStringLiteral("^(%1)-[a-z0-9-]+\\.png$").arg(kinds));
    std::set<std::string> names;
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        for (std::size_t substance = 0; substance < lumidrom::substances().size(); ++substance) {
            const std::string name = lumidrom::sceneFileName(kind, substance, spoken);
            QVERIFY2(plain.match(QString::fromStdString(name)).hasMatch(), name.c_str());
            QVERIFY2(names.insert(name).second, name.c_str());
            if (spoken == lumidrom::Language::German)
                QCOMPARE(name, lumidrom::sceneFileName(kind, lumidrom::substanceEntryTexts()[substance]));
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
    const QStringList rows = QString::fromStdString(table.substr(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.size(), 1 + 41 + 1);
    // A header for every column, so that a spreadsheet names them: as many
    // wavelength columns as the entry with the most wavelengths has.
    QVERIFY2(rows.at(0).startsWith(header), qPrintable(rows.at(0)));
    const QChar separator = header.at(5);
    qsizetype widest = 0;
    for (qsizetype i = 1; i < rows.size(); ++i)
        widest = std::max(widest, rows.at(i).split(separator).size());
    const QStringList headers = rows.at(0).split(separator);
    QCOMPARE(headers.size(), widest);
    QCOMPARE(headers.last(), QStringLiteral("Wellenlänge %1 in nm").arg(widest - 1));
    QCOMPARE(rows.at(1), QStringLiteral("\" Festkörper\""));  // quoted: a spreadsheet keeps the space
    const int natriumRow
        = static_cast<int>(lumidrom::substanceEntries().indexOf(QStringLiteral("Natrium"))) + 1;
    QVERIFY2(rows.at(natriumRow).startsWith(natrium), qPrintable(rows.at(natriumRow)));
    QStringList expected{QStringLiteral("Natrium")};
    expected += lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), QStringLiteral("Natrium"), decimal);
    QCOMPARE(rows.at(natriumRow), expected.join(separator));
    QCOMPARE(rows.last(), QString());
}

// In English: the header and the names in English, the rows in the order of
// the English list, the numbers as in German.
void TestSceneBatch::wavelengthTableInEnglish()
{
    const std::string table = SceneBatch::wavelengthTable(".", lumidrom::Language::English);
    QVERIFY(table.starts_with("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromStdString(table.substr(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.size(), 1 + 41 + 1);
    QVERIFY2(rows.at(0).startsWith(QStringLiteral("Substance,Wavelength 1 in nm,Wavelength 2 in nm,")),
             qPrintable(rows.at(0)));
    QCOMPARE(rows.at(1), QStringLiteral("\" Solid\""));
    const std::vector<std::size_t> order = lumidrom::substanceOrder(lumidrom::Language::English);
    const QStringList german
        = QString::fromStdString(SceneBatch::wavelengthTable(".").substr(3)).split(QStringLiteral("\r\n"));
    for (std::size_t place = 0; place < order.size(); ++place) {
        const QString row = rows.at(static_cast<qsizetype>(place) + 1);
        const QString germanRow = german.at(static_cast<qsizetype>(order[place]) + 1);
        const std::string_view name = lumidrom::substanceName(order[place], lumidrom::Language::English);
        QCOMPARE(row.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('"')),
                 QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        QCOMPARE(row.section(QLatin1Char(','), 1), germanRow.section(QLatin1Char(','), 1));
    }
    QVERIFY(std::any_of(rows.begin(), rows.end(), [](const QString &row) {
        return row.startsWith(QStringLiteral("Sodium,589.5932,588.9965,342.71,"));
    }));
}

LUMIDROM_GUI_TEST_MAIN(TestSceneBatch)

#include "tst_scenebatch.moc"
