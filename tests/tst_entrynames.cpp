#include "TestSupport.h"

#include "catalogue/EntryNames.h"

using namespace lumidrom;

class TestEntryNames : public QObject
{
    Q_OBJECT

private slots:
    void entryFromName_data();
    void entryFromName();
    void nearestEntries_data();
    void nearestEntries();
    void plainName_data();
    void plainName();
};

void TestEntryNames::entryFromName_data()
{
    QTest::addColumn<QByteArray>("name");  // the bytes as given
    QTest::addColumn<QString>("entry");    // empty: none
    QTest::newRow("exact") << QByteArray("Natrium") << "Natrium";
    QTest::newRow("letter case") << QByteArray("hELIUM ii") << "Helium II";
    QTest::newRow("glowing solid without its space") << QByteArray("festkörper") << " Festkörper";
    QTest::newRow("glowing solid with its space") << QByteArray(" Festkörper") << " Festkörper";
    QTest::newRow("capital umlaut") << QByteArray("MOLYBDÄN VI") << "Molybdän VI";
    QTest::newRow("umlaut written ae") << QByteArray("Molybdaen VI") << "Molybdän VI";
    QTest::newRow("file-name form") << QByteArray("molybdaen-vi") << "Molybdän VI";
    QTest::newRow("file-name form of the glowing solid") << QByteArray("festkoerper") << " Festkörper";
    QTest::newRow("file-name form with a plus") << QByteArray("h-he") << "H+He";
    QTest::newRow("outer spaces") << QByteArray("  Helium II ") << "Helium II";
    QTest::newRow("outer tab") << QByteArray("\tNeon") << "Neon";
    QTest::newRow("first of two entries with a prefix") << QByteArray("Magnesium") << "Magnesium";
    QTest::newRow("capital I, whatever the locale") << QByteArray("INDIUM") << "Indium";
    QTest::newRow("file-name form with an i") << QByteArray("helium-i") << "Helium I";
    QTest::newRow("capitals") << QByteArray("NATRIUM") << "Natrium";
    QTest::newRow("decomposed umlaut, as a Mac gives it")
        << QByteArray("Molybda\xcc\x88n VI") << "Molybdän VI";
    QTest::newRow("decomposed capital umlaut") << QByteArray("MOLYBDA\xcc\x88N vi") << "Molybdän VI";
    QTest::newRow("decomposed umlaut of the glowing solid")
        << QByteArray("festko\xcc\x88rper") << " Festkörper";
    QTest::newRow("a diaeresis on a letter that has no German umlaut")
        << QByteArray("Molybde\xcc\x88n VI") << "";
    QTest::newRow("prefix only") << QByteArray("Helium") << "";
    QTest::newRow("unknown") << QByteArray("Xenon") << "";
    QTest::newRow("empty") << QByteArray("") << "";
    QTest::newRow("only dashes") << QByteArray("--") << "";
    QTest::newRow("a byte that is not UTF-8") << QByteArray("Natr\xff"
                                                            "um")
                                              << "";
}

void TestEntryNames::entryFromName()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, entry);
    const std::optional<std::string_view> found = lumidrom::entryFromName(name.toStdString());
    QCOMPARE(found ? QString::fromUtf8(found->data(), static_cast<qsizetype>(found->size())) : QString(),
             entry);
}

void TestEntryNames::nearestEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("nearest");
    QTest::newRow("a letter changed") << "Molybden VI" << QStringList{"Molybdän VI"};
    QTest::newRow("a letter missing") << "Natrum" << QStringList{"Natrium"};
    QTest::newRow("the beginning of two entries") << "helium" << QStringList{"Helium I", "Helium II"};
    QTest::newRow("the umlaut and the number dropped") << "Molybdan" << QStringList{"Molybdän VI"};
    QTest::newRow("the beginning, in capitals") << "MOLYBD" << QStringList{"Molybdän VI"};
    QTest::newRow("ten entries begin so: the first five")
        << "s" << QStringList{"Sauerstoff", "Sauerstoff II", "Scandium II", "Scandium III", "Schwefel"};
    QTest::newRow("a decomposed umlaut, the number dropped")
        << QString::fromUtf8("Molybda\xcc\x88n") << QStringList{"Molybdän VI"};
    QTest::newRow("nothing near") << "Xenon" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestEntryNames::nearestEntries()
{
    QFETCH(QString, name);
    QFETCH(QStringList, nearest);
    QStringList found;
    for (std::string_view entry : lumidrom::nearestEntries(name.toStdString()))
        found.append(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
    QCOMPARE(found, nearest);
}

void TestEntryNames::plainName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plain");
    QTest::newRow("glowing solid") << " Festkörper"
                                   << "festkoerper";
    QTest::newRow("umlaut and ion") << "Molybdän VI"
                                    << "molybdaen-vi";
    QTest::newRow("a plus") << "H+He"
                            << "h-he";
    QTest::newRow("capital I, whatever the locale") << "Helium I"
                                                    << "helium-i";
    QTest::newRow("capital umlauts and sharp s") << "ÄÖÜß"
                                                 << "aeoeuess";
    QTest::newRow("decomposed umlauts") << QString::fromUtf8("Molybda\xcc\x88n VI U\xcc\x88")
                                        << "molybdaen-vi-ue";
    QTest::newRow("another letter: one dash") << "Æther"
                                              << "-ther";
}

void TestEntryNames::plainName()
{
    QFETCH(QString, name);
    QFETCH(QString, plain);
    QCOMPARE(QString::fromStdString(lumidrom::plainName(name.toStdString())), plain);
}

LUMIDROM_GUI_TEST_MAIN(TestEntryNames)

#include "tst_entrynames.moc"
