/*
 * Checks how a name as typed is turned into a catalogue entry: the exact lookup, the suggestions
 * for a name that misses, and the plain form, in small letters with dashes, that also serves as a
 * file name. Qt Test pairs a slot with the slot of the same name plus _data: the _data slot fills
 * a table, and its partner runs once per row and fetches the columns by name, so names and types
 * must agree on both sides. The check that no name shadows another needs no table, since it walks
 * the substances themselves.
 */
#include "TestSupport.h"

#include "catalogue/EntryNames.h"
#include "catalogue/SubstanceEntries.h"

using namespace lumidrom;

// Q_OBJECT in a .cpp file makes moc write its output for this class to tst_entrynames.moc, which
// has to be included after the class. The private slots are what Qt Test finds and calls.
class TestEntryNames : public QObject
{
    Q_OBJECT

private slots:
    void entryFromName_data();
    void entryFromName();
    void everyNameMeansItsSubstance();
    void nearestEntries_data();
    void nearestEntries();
    void plainName_data();
    void plainName();
};

void TestEntryNames::entryFromName_data()
{
    // Bytes rather than a QString, because a row below holds a byte that is not UTF-8, which a
    // QString could not carry unchanged.
    QTest::addColumn<QByteArray>("name");  // the bytes as given
    QTest::addColumn<QString>("entry");    // empty: none
    QTest::newRow("exact") << QByteArray("Natrium") << "Natrium";
    QTest::newRow("letter case") << QByteArray("hELIUM ii") << "Helium II";
    // The space at the front belongs to the entry's own text, so it is expected in the result
    // whether or not the input has it.
    QTest::newRow("glowing solid without its space") << QByteArray("festkörper") << " Festkörper";
    QTest::newRow("glowing solid with its space") << QByteArray(" Festkörper") << " Festkörper";
    QTest::newRow("capital umlaut") << QByteArray("MOLYBDÄN VI") << "Molybdän VI";
    QTest::newRow("umlaut written ae") << QByteArray("Molybdaen VI") << "Molybdän VI";
    QTest::newRow("file-name form") << QByteArray("molybdaen-vi") << "Molybdän VI";
    QTest::newRow("file-name form of the glowing solid") << QByteArray("festkoerper") << " Festkörper";
    // The plus becomes a dash as a space does, so "h-he" is the plain form of "H+He".
    QTest::newRow("file-name form with a plus") << QByteArray("h-he") << "H+He";
    QTest::newRow("outer spaces") << QByteArray("  Helium II ") << "Helium II";
    QTest::newRow("outer tab") << QByteArray("\tNeon") << "Neon";
    // A full name is found even though another entry begins with it. A beginning that is no entry
    // itself, such as "Helium" below, finds nothing.
    QTest::newRow("first of two entries with a prefix") << QByteArray("Magnesium") << "Magnesium";
    QTest::newRow("capital I, whatever the locale") << QByteArray("INDIUM") << "Indium";
    QTest::newRow("file-name form with an i") << QByteArray("helium-i") << "Helium I";
    QTest::newRow("capitals") << QByteArray("NATRIUM") << "Natrium";
    // The bytes cc 88 are U+0308, the combining diaeresis, which follows a plain a. It has to
    // count as the single letter ä.
    QTest::newRow("decomposed umlaut, as a Mac gives it")
        << QByteArray("Molybda\xcc\x88n VI") << "Molybdän VI";
    QTest::newRow("decomposed capital umlaut") << QByteArray("MOLYBDA\xcc\x88N vi") << "Molybdän VI";
    QTest::newRow("decomposed umlaut of the glowing solid")
        << QByteArray("festko\xcc\x88rper") << " Festkörper";
    QTest::newRow("id") << QByteArray("natrium") << "Natrium";
    QTest::newRow("id with an ion") << QByteArray("helium-ii") << "Helium II";
    // The plain form of the German name would be "fraunhofer-linien", so this input can match by
    // the id alone.
    QTest::newRow("id unlike the German name") << QByteArray("fraunhofer") << "Fraunhofer-Linien";
    QTest::newRow("id in capitals") << QByteArray("FRAUNHOFER") << "Fraunhofer-Linien";
    QTest::newRow("English name") << QByteArray("Sodium") << "Natrium";
    QTest::newRow("English name in small letters") << QByteArray("fraunhofer lines") << "Fraunhofer-Linien";
    QTest::newRow("English file-name form") << QByteArray("fraunhofer-lines") << "Fraunhofer-Linien";
    QTest::newRow("English name with an ion") << QByteArray("Molybdenum VI") << "Molybdän VI";
    QTest::newRow("English name of the glowing solid") << QByteArray("solid") << " Festkörper";
    QTest::newRow("English name, capital I whatever the locale")
        << QByteArray("SULFUR III") << "Schwefel III";
    // Beginnings are left to nearestEntries(), which answers "sulf" with three suggestions; the
    // exact lookup must not pick one of them.
    QTest::newRow("the beginning of an English name") << QByteArray("Sulf") << "";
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
    // No match becomes a null QString, which compares equal to the empty text in the table. The
    // size is passed along because a string_view need not end in a zero byte.
    QCOMPARE(found ? QString::fromUtf8(found->data(), static_cast<qsizetype>(found->size())) : QString(),
             entry);
}

// Each of a substance's names, as written and in its plain form, means that
// substance and no other: no id or name of one language shadows another
// substance's.
void TestEntryNames::everyNameMeansItsSubstance()
{
    for (std::size_t substance = 0; substance < lumidrom::substances().size(); ++substance) {
        // The id comes first, then the name in each language. Their plain forms are added below,
        // so an id that is already plain is simply checked twice.
        std::vector<std::string> names{std::string(lumidrom::substances()[substance].id)};
        for (lumidrom::Language language : lumidrom::kLanguages)
            names.emplace_back(lumidrom::substanceName(substance, language));
        // The loop runs over a copy, since push_back() may move the vector's storage and would
        // leave the loop's iterators and the reference to name dangling.
        for (const std::string &name : std::vector<std::string>(names))
            names.push_back(lumidrom::plainName(name));
        for (const std::string &name : names)
            QVERIFY2(lumidrom::substanceFromName(name) == substance, name.c_str());
    }
}

void TestEntryNames::nearestEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("nearest");
    QTest::addColumn<QString>("language");  // of the suggestions; German where empty
    QTest::newRow("a letter changed") << "Molybden VI" << QStringList{"Molybdän VI"} << QString();
    QTest::newRow("a letter missing") << "Natrum" << QStringList{"Natrium"} << QString();
    // The order counts as well: the suggestions are compared as a list.
    QTest::newRow("the beginning of two entries")
        << "helium" << QStringList{"Helium I", "Helium II"} << QString();
    QTest::newRow("the umlaut and the number dropped")
        << "Molybdan" << QStringList{"Molybdän VI"} << QString();
    QTest::newRow("the beginning, in capitals") << "MOLYBD" << QStringList{"Molybdän VI"} << QString();
    QTest::newRow("ten entries begin so: the first five")
        << "s" << QStringList{"Sauerstoff", "Sauerstoff II", "Scandium II", "Scandium III", "Schwefel"}
        << QString();
    QTest::newRow("a decomposed umlaut, the number dropped")
        << QString::fromUtf8("Molybda\xcc\x88n") << QStringList{"Molybdän VI"} << QString();
    QTest::newRow("nothing near") << "Xenon" << QStringList{} << QString();
    QTest::newRow("empty") << "" << QStringList{} << QString();
    // The language selects the names that are returned, not those that are searched: "Sodum" is
    // near the English "Sodium" and yields "Natrium" in German. The rows below check the same
    // across the languages the other way round.
    QTest::newRow("an English name misspelt, in German") << "Sodum" << QStringList{"Natrium"} << QString();
    QTest::newRow("an English name misspelt, in English") << "Sodum" << QStringList{"Sodium"} << "en";
    QTest::newRow("a German name misspelt, in English") << "Natrum" << QStringList{"Sodium"} << "en";
    QTest::newRow("the beginning of three English names")
        << "sulf" << QStringList{"Sulfur", "Sulfur II", "Sulfur III"} << "en";
    QTest::newRow("the beginning of two, in English")
        << "helium" << QStringList{"Helium I", "Helium II"} << "en";
    QTest::newRow("an English name with a letter changed, in German")
        << "Molybdenun VI" << QStringList{"Molybdän VI"} << QString();
    QTest::newRow("nothing near, in English") << "Xenon" << QStringList{} << "en";
}

void TestEntryNames::nearestEntries()
{
    QFETCH(QString, name);
    QFETCH(QStringList, nearest);
    QFETCH(QString, language);
    QStringList found;
    // An empty tag ends up as German. The returned views must not point into the name passed in,
    // because that temporary string may be gone before the first pass of the loop.
    for (std::string_view entry : lumidrom::nearestEntries(
             name.toStdString(),
             lumidrom::languageFromTag(language.toStdString()).value_or(lumidrom::Language::German)))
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
    // Capitals give the same two small letters as ä, ö and ü would, and ß gives "ss", so four
    // letters become eight.
    QTest::newRow("capital umlauts and sharp s") << "ÄÖÜß"
                                                 << "aeoeuess";
    QTest::newRow("decomposed umlauts") << QString::fromUtf8("Molybda\xcc\x88n VI U\xcc\x88")
                                        << "molybdaen-vi-ue";
    // Æ has no spelled-out form here and takes two bytes in UTF-8, yet gives one dash. That dash
    // stays at the front, whereas the outer space of " Festkörper" is dropped.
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
