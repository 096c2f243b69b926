/*
 * Checks the program's texts without a window: choosing a language, filling patterns, naming
 * substances and spectrum kinds, building file names and wording failures. Most tests go round a
 * loop, from an index or kind to its id or name and back, so that the tables cannot drift apart
 * unnoticed. Table-driven tests convert Qt strings to UTF-8 bytes first, because the tested
 * functions take standard strings and views. No test leaves state for another, so they can run in
 * any order.
 */
#include "catalogue/SubstanceEntries.h"
#include "render/SceneFileName.h"
#include "render/SpectrumKind.h"
#include "render/TextRuns.h"
#include "text/MessageError.h"
#include "text/Messages.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace lumidrom;

// Qt Test runs a slot once for each row that the slot with the same name and the suffix _data has
// filled in. Several slots bear the name of the function they test and hide it inside the class,
// which is why those calls are written with lumidrom:: in front.
class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void languageFromTag_data();
    void languageFromTag();
    void preferredLanguage_data();
    void preferredLanguage();
    void format_data();
    void format();
    void pluralForms();
    void substancesById();
    void substanceOrder();
    void kindsById();
    void sceneFileNames_data();
    void sceneFileNames();
    void failureMessages();
};

void TestMessages::languageFromTag_data()
{
    // The language is passed as its enumerator's number, 0 for German and 1 for English, so that
    // -1 can stand for a tag that gives no language.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("language");  // -1: none
    const struct
    {
        // The letters' case does not matter, and the code must end after two letters or be
        // followed by a separator such as "-", "_" or "@". So "de@euro" is German, while "deu" and
        // "e" are nothing.
        const char* tag;
        int language;
    } cases[] = {
        {"de", 0},          {"DE", 0},      {"de-AT", 0},   {"de_CH.UTF-8", 0}, {"de@euro", 0},
        {"en", 1},          {"en-GB", 1},   {"en_US.UTF-8", 1},
        {"C", -1},          {"POSIX", -1},  {"", -1},       {"fr-FR", -1},      {"deu", -1},
        {"e", -1},
    };
    for (const auto& c : cases)
        QTest::newRow(c.tag[0] ? c.tag : "empty") << QString::fromLatin1(c.tag) << c.language;
}

void TestMessages::languageFromTag()
{
    QFETCH(QString, tag);
    QFETCH(int, language);
    // The string must stay alive in a variable of its own while the function reads its bytes.
    const std::string bytes = tag.toStdString();
    const std::optional<Language> found = lumidrom::languageFromTag(bytes);
    QCOMPARE(found ? static_cast<int>(*found) : -1, language);
}

void TestMessages::preferredLanguage_data()
{
    // The first tag with a known language wins, whatever unknown ones stand before it: "fr-FR",
    // "fr", "en" gives English. If none is known the answer is German.
    QTest::addColumn<QStringList>("userLanguages");
    QTest::addColumn<int>("language");
    QTest::newRow("nothing") << QStringList{} << 0;
    QTest::newRow("C locale") << QStringList{"C"} << 0;
    QTest::newRow("German") << QStringList{"de-DE", "en-US"} << 0;
    QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << 1;
    QTest::newRow("French, then English") << QStringList{"fr-FR", "fr", "en"} << 1;
    QTest::newRow("French, then German") << QStringList{"fr", "de", "en"} << 0;
    QTest::newRow("only others") << QStringList{"fr", "it"} << 0;
}

void TestMessages::preferredLanguage()
{
    QFETCH(QStringList, userLanguages);
    QFETCH(int, language);
    std::vector<std::string> bytes;
    for (const QString& tag : userLanguages)
        bytes.push_back(tag.toStdString());
    // The views point into the strings, so they are made only after bytes has its final size.
    // Growing the vector later could move the strings and leave the views dangling.
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    QCOMPARE(static_cast<int>(lumidrom::preferredLanguage(views)), language);
}

void TestMessages::format_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no places") << "Lumidrom" << QStringList{"x"} << "Lumidrom";
    QTest::newRow("in order") << "{1} und {2}" << QStringList{"a", "b"} << "a und b";
    QTest::newRow("reordered") << "{2}, {1}" << QStringList{"a", "b"} << "b, a";
    QTest::newRow("repeated") << "{1}{1}" << QStringList{"ab"} << "abab";
    // A place whose argument is not supplied becomes empty, while text that is no valid place,
    // such as "{0}" or an unclosed "{1", stays as it is.
    QTest::newRow("missing argument") << "[{1}|{2}]" << QStringList{"a"} << "[a|]";
    QTest::newRow("not a place") << "{0} {x} {1" << QStringList{"a"} << "{0} {x} {1";
    QTest::newRow("at the end") << "x{" << QStringList{} << "x{";
    // Inserted text is not searched for places again, so an argument may itself contain "{2}".
    QTest::newRow("argument with braces") << "{1}" << QStringList{"{2}"} << "{2}";
}

void TestMessages::format()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    std::vector<std::string> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toStdString());
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    const std::string result = fillPlaces(pattern.toStdString(), views);
    QCOMPARE(QString::fromStdString(result), expected);
}

void TestMessages::pluralForms()
{
    for (Language language : kLanguages) {
        QCOMPARE(pluralForm(language, 1), PluralForm::One);
        // Only exactly 1 takes the singular. 21 and 101 are here because some languages go by the
        // last digit, and -1 because the sign counts.
        for (long long count : {0LL, 2LL, 11LL, 21LL, 101LL, -1LL})
            QCOMPARE(pluralForm(language, count), PluralForm::Other);
    }
}

// Ids are unique, every one leads back to its entry, and every substance has
// a name in every language.
void TestMessages::substancesById()
{
    std::set<std::string_view> ids;
    const auto entries = substances();
    QCOMPARE(entries.size(), substanceEntryTexts().size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // insert() reports false in second when the id is already there, so a duplicate fails at
        // once.
        QVERIFY(ids.insert(entries[i].id).second);
        QCOMPARE(substanceFromId(entries[i].id), std::optional<std::size_t>(i));
        // The entry texts and the substances must have the same order, since one index is used for
        // both.
        QCOMPARE(substanceFromSection(substanceEntryTexts()[i]), std::optional<std::size_t>(i));
        QCOMPARE(substanceName(i, Language::German), entries[i].section);
        QVERIFY(!substanceName(i, Language::English).empty());
    }
    QCOMPARE(substanceName(*substanceFromId("natrium"), Language::English), std::string_view("Sodium"));
    // Ids are compared with their case: "natrium" is found, the section name "Natrium" is not.
    QCOMPARE(substanceFromId("Natrium"), std::nullopt);
    // An index one past the end gives an empty name instead of reading outside the table.
    QCOMPARE(substanceName(entries.size(), Language::German), std::string_view());
}

// German keeps the catalogue's order; English sorts by its own names, the
// solid first, so Sodium comes after Silver and before Strontium.
void TestMessages::substanceOrder()
{
    std::vector<std::size_t> identity(substances().size());
    for (std::size_t i = 0; i < identity.size(); ++i)
        identity[i] = i;
    QCOMPARE(lumidrom::substanceOrder(Language::German), identity);
    const std::vector<std::size_t> english = lumidrom::substanceOrder(Language::English);
    QCOMPARE(english.size(), identity.size());
    // Index 0 is the solid, which keeps the first place although its English name would sort
    // further down.
    QCOMPARE(english.front(), std::size_t{0});
    std::vector<std::string> names;
    for (std::size_t substance : english)
        names.emplace_back(substanceName(substance, Language::English));
    // Gives the position of a name in the English order, or names.size() if it is missing. A
    // missing Sodium would therefore fail the comparison with Strontium below.
    const auto at = [&](const char *name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    QVERIFY(at("Silver") + 1 == at("Sodium"));
    QVERIFY(at("Sodium") + 1 == at("Strontium"));
    QVERIFY(at("Copper") < at("Fraunhofer lines"));
    // Zinc has to be the very last name.
    QVERIFY(at("Zinc") == static_cast<long>(names.size()) - 1);
}

// A kind's id is what the command line and file names use; its names come
// from the table.
void TestMessages::kindsById()
{
    for (SpectrumKind kind : kSpectrumKinds) {
        // Goes from kind to id and back, so two kinds with the same id would fail here.
        QCOMPARE(kindFromId(kindId(kind)), std::optional<SpectrumKind>(kind));
        QCOMPARE(kindName(kind), text(kindMessage(kind), Language::German));
    }
    QCOMPARE(kindId(SpectrumKind::Kontinuum), std::string_view("kontinuum"));
    // Without a language argument kindName answers in German.
    QCOMPARE(kindName(SpectrumKind::Kontinuum), std::string_view("Kontinuum"));
    QCOMPARE(kindName(SpectrumKind::Kontinuum, Language::English), std::string_view("Continuum"));
    QCOMPARE(kindFromId("Emission"), std::nullopt);
    QCOMPARE(kindFromId(""), std::nullopt);
    // The numbers 0 and 4 belong to no kind and must give empty text, for the name as well as for
    // the id.
    QCOMPARE(kindName(static_cast<SpectrumKind>(0)), std::string_view());
    QCOMPARE(kindId(static_cast<SpectrumKind>(4)), std::string_view());
}

void TestMessages::sceneFileNames_data()
{
    // The substance is given by its id, but the file name is built from the substance's name in
    // the chosen language: "fraunhofer" becomes "fraunhofer-linien" in German and
    // "fraunhofer-lines" in English.
    QTest::addColumn<SpectrumKind>("kind");
    QTest::addColumn<QString>("substance");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("German") << SpectrumKind::Emission << "natrium" << Language::German << "emission-natrium.png";
    QTest::newRow("German: the section's words, not the id")
        << SpectrumKind::Absorption << "fraunhofer" << Language::German << "absorption-fraunhofer-linien.png";
    QTest::newRow("German: umlaut and the solid's leading blank")
        << SpectrumKind::Kontinuum << "festkoerper" << Language::German << "kontinuum-festkoerper.png";
    QTest::newRow("German: a numeral") << SpectrumKind::Absorption << "molybdaen-vi" << Language::German
                                       << "absorption-molybdaen-vi.png";
    QTest::newRow("English") << SpectrumKind::Emission << "natrium" << Language::English << "emission-sodium.png";
    QTest::newRow("English: the kind's name too")
        << SpectrumKind::Kontinuum << "festkoerper" << Language::English << "continuum-solid.png";
    QTest::newRow("English: words") << SpectrumKind::Absorption << "fraunhofer" << Language::English
                                    << "absorption-fraunhofer-lines.png";
    QTest::newRow("English: a sign") << SpectrumKind::Emission << "h-he" << Language::English << "emission-h-he.png";
}

// The German file names are the ones of the entry's text; every substance
// gives a name in every language, and no two substances the same.
void TestMessages::sceneFileNames()
{
    QFETCH(SpectrumKind, kind);
    QFETCH(QString, substance);
    QFETCH(Language, language);
    QFETCH(QString, name);
    // value() throws for an unknown id, so a misspelt row fails here instead of going on with a
    // meaningless index.
    const std::size_t index = substanceFromId(substance.toStdString()).value();
    QCOMPARE(QString::fromStdString(sceneFileName(kind, index, language)), name);
    if (language == Language::German)
        QCOMPARE(sceneFileName(kind, index, language), sceneFileName(kind, substances()[index].section));
    // Two substances with the same file name would overwrite each other's pictures, so all names
    // of this kind and language are collected and each must be new.
    std::set<std::string> names;
    for (std::size_t i = 0; i < substances().size(); ++i)
        QVERIFY(names.insert(sceneFileName(kind, i, language)).second);
    // An index past the end gives no file name at all.
    QCOMPARE(sceneFileName(kind, substances().size(), language), std::string());
}

// A failure of the core carries its message, so that a front end shows it in
// the user's language; what() is the German text, a reason put in the same
// language as the sentence.
void TestMessages::failureMessages()
{
    // The second argument is itself a message, not finished text. It is put into words only when
    // the whole sentence is, so "not-bmp" reads "keine BMP-Datei" in what() and "not a BMP file"
    // in the English text.
    const MessageError failure(msg("core.bitmap.broken"), {std::string("cloud.bmp"), msg("core.bitmap.not-bmp")});
    QCOMPARE(std::string_view(failure.what()),
             std::string_view("Das eingebaute Bild cloud.bmp ist beschädigt: keine BMP-Datei."));
    QCOMPARE(failure.text(Language::English), std::string("The built-in picture cloud.bmp is damaged: not a BMP file."));
    QVERIFY(failure.message() == msg("core.bitmap.broken"));
    try {
        // The "x" in the second line stands where a number is expected. The constructor has to
        // throw, and the failure names the line, counted from 1.
        const StoredTextRuns runs("text A\ncell 1 x\n");
        // Reached only if nothing was thrown; QFAIL then records the failure and leaves the test.
        QFAIL("no failure");
    } catch (const MessageError &broken) {
        QCOMPARE(broken.text(Language::English),
                 std::string("The built-in text runs are damaged (line 2): number expected."));
    }
    try {
        (void)StoredTextRuns("").run("Gaswolke");
        QFAIL("no failure");
    } catch (const MessageError &missing) {
        QCOMPARE(missing.text(Language::English), std::string("There is no text run for the text “Gaswolke”."));
    }
}

// Runs without creating an application object, so the code tested here must not need one.
QTEST_APPLESS_MAIN(TestMessages)
#include "tst_messages.moc"
