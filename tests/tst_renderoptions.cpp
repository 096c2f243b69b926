/*
 * Tables of inputs go through RenderOptions' static functions, and the results are compared with
 * the expected columns. Each function ending in _data fills the rows, and Qt Test then runs the
 * test of the same name once per row, which fetches its columns by name. Command lines are handed
 * over as UTF-8 strings without a program name. What parse returns holds either the options or a
 * mistake, and a language in both cases; languageOf has to find that same language from the same
 * arguments.
 */
#include "TestSupport.h"

#include "RenderOptions.h"

#include "catalogue/SubstanceEntries.h"

// Columns and QFETCH carry their values through Qt's meta-type system, so the enum has to be
// declared to it, at global scope and ahead of the first addColumn that uses it.
Q_DECLARE_METATYPE(RenderOptions::Action)

class TestRenderOptions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name: a slot ending in _data is not run as a test but fills the
    // table for its partner. Renaming only one of the two leaves the QFETCH calls without data.
    void kindNames_data();
    void kindNames();
    void parse_data();
    void parse();
    void language_data();
    void language();
};

void TestRenderOptions::kindNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");  // 0: none
    QTest::newRow("as the selector writes it") << "Emission" << 3;
    QTest::newRow("letter case") << "eMission" << 3;
    QTest::newRow("capitals, with an I under a Turkish locale") << "EMISSION" << 3;
    QTest::newRow("file-name form") << "kontinuum" << 1;
    QTest::newRow("outer blanks") << " Absorption\t" << 2;
    QTest::newRow("id") << "emission" << 3;
    QTest::newRow("English name") << "Continuum" << 1;
    QTest::newRow("English name in capitals") << "CONTINUUM" << 1;
    QTest::newRow("number") << "1" << 1;
    // The numbers accepted in this table are 1 to 3; 4 must give an empty result, not the nearest
    // kind.
    QTest::newRow("number out of range") << "4" << 0;
    QTest::newRow("unknown") << "Linien" << 0;
    QTest::newRow("empty") << "" << 0;
}

// The kind's name as a user types it; the substance names are the core's.
void TestRenderOptions::kindNames()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    const std::optional<lumidrom::SpectrumKind> found = RenderOptions::kindFromName(name.toStdString());
    // An empty optional is mapped to 0, which works as "none" because the kinds expected here are
    // numbered from 1.
    QCOMPARE(found ? lumidrom::kindNumber(*found) : 0, kind);
}

void TestRenderOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<RenderOptions::Action>("action");
    QTest::addColumn<QString>("kind");  // the kind, the entry and the file or folder, for a scene or a series
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("path");
    using Action = RenderOptions::Action;
    // The expected entry is the catalogue's spelling, not the typed one: "natrium" has to come
    // back as "Natrium".
    QTest::newRow("a scene") << QStringList{"--kind", "emission", "--substance", "natrium", "-o", "n.png"}
                             << Action::Scene << "Emission"
                             << "Natrium"
                             << "n.png";
    QTest::newRow("ids") << QStringList{"--kind", "absorption", "--substance", "fraunhofer", "-o", "f.png"}
                         << Action::Scene << "Absorption"
                         << "Fraunhofer-Linien"
                         << "f.png";
    QTest::newRow("English names, in English")
        << QStringList{"--language", "en", "--kind", "Continuum", "--substance", "Sodium", "-o", "n.png"}
        << Action::Scene << "Kontinuum"
        << "Natrium"
        << "n.png";
    // Names are understood in either language whatever the run's language is: no --language is
    // given here, yet "continuum" and "Fraunhofer lines" are found.
    QTest::newRow("English names, in German")
        << QStringList{"--kind=continuum", "--substance=Fraunhofer lines", "--output=f.png"} << Action::Scene
        << "Kontinuum"
        << "Fraunhofer-Linien"
        << "f.png";
    // Two spellings at once: the kind by its number, 2 for Absorption, and the entry with "ae" for
    // "ä".
    QTest::newRow("values after =") << QStringList{"--kind=2", "--substance=Molybdaen VI", "--output=m.png"}
                                    << Action::Scene << "Absorption"
                                    << "Molybdän VI"
                                    << "m.png";
    // A lone "-" is a value here, not an option. The blank before "Festkörper" is part of the
    // expected entry, so it must survive, unlike the outer blanks of a kind's name.
    QTest::newRow("standard output") << QStringList{"-o",          "-",      "--substance",
                                                    " Festkörper", "--kind", "Kontinuum"}
                                     << Action::Scene << "Kontinuum"
                                     << " Festkörper"
                                     << "-";
    // An option that needs a value takes the next argument whatever it looks like. "--all" becomes
    // the file's name and the action stays Scene.
    QTest::newRow("a value that looks like an option")
        << QStringList{"--kind", "1", "--substance", "Neon", "-o", "--all"} << Action::Scene << "Kontinuum"
        << "Neon"
        << "--all";
    QTest::newRow("the end of the options")
        << QStringList{"--all", "szenen", "--"} << Action::Everything << ""
        << ""
        << "szenen";
    // The folder is handed on as typed, with its trailing slash.
    QTest::newRow("every scene") << QStringList{"--all=szenen/"} << Action::Everything << ""
                                 << ""
                                 << "szenen/";
    QTest::newRow("the list") << QStringList{"--list"} << Action::List << ""
                              << ""
                              << "";
    // Help prevails although --list comes first, so the action can't simply be the first one met.
    QTest::newRow("help before the list") << QStringList{"--list", "-h"} << Action::Help << ""
                                          << ""
                                          << "";
    QTest::newRow("the version") << QStringList{"--version"} << Action::Version << ""
                                 << ""
                                 << "";
    // For a worksheet: the kinds, the round, the file.
    QTest::newRow("a worksheet, both kinds") << QStringList{"--worksheet", "blatt.pdf", "--round", "4711"}
                                             << Action::Worksheet << "both"
                                             << "4711"
                                             << "blatt.pdf";
    QTest::newRow("a worksheet of one kind, values after =")
        << QStringList{"--round=0", "--kind=Absorption", "--worksheet=b.pdf"} << Action::Worksheet << "absorption"
        << "0"
        << "b.pdf";
    // 18446744073709551615 is 2^64 - 1. The round has to be read and kept as an unsigned 64-bit
    // number; a signed or narrower type would not give the same digits back.
    QTest::newRow("a worksheet, the largest round, an English kind")
        << QStringList{"--worksheet", "-", "--round", "18446744073709551615", "--kind", "EMISSION", "--language", "en"}
        << Action::Worksheet << "emission"
        << "18446744073709551615"
        << "-";
    QTest::newRow("help before a worksheet")
        << QStringList{"--worksheet", "b.pdf", "--help"} << Action::Help << ""
        << ""
        << "";
}

// What a correct command line asks for; the wrong ones are the command's
// test, with the messages a user reads.
void TestRenderOptions::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(RenderOptions::Action, action);
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(QString, path);
    std::vector<std::string> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toStdString());
    const RenderOptions::Parsed parsed = RenderOptions::parse(bytes);
    // A failed check leaves the function here and prints the parser's message, so the dereference
    // below is reached only with options present.
    QVERIFY2(parsed.options, parsed.mistake.c_str());
    const RenderOptions &options = *parsed.options;
    QCOMPARE(options.action(), action);
    // Only the values that belong to the action are compared. For Help, List and Version the
    // action alone counts, and their empty columns are not looked at.
    if (action == RenderOptions::Action::Scene) {
        // fromUtf8 gets a bare pointer and reads up to the terminating zero, so the name must be
        // zero-terminated.
        QCOMPARE(QString::fromUtf8(lumidrom::kindName(options.kind()).data()), kind);
        QCOMPARE(QString::fromStdString(options.entry()), entry);
        QCOMPARE(QString::fromStdString(options.output()), path);
    } else if (action == RenderOptions::Action::Everything) {
        QCOMPARE(QString::fromStdString(options.folder()), path);
    } else if (action == RenderOptions::Action::Worksheet) {
        using lumidrom::QuizKinds;
        const QuizKinds kinds = options.quizKinds();
        QCOMPARE(kinds == QuizKinds::Both ? "both" : kinds == QuizKinds::Emission ? "emission" : "absorption", kind);
        QCOMPARE(QString::number(options.round()), entry);
        QCOMPARE(QString::fromStdString(options.output()), path);
    }
}

void TestRenderOptions::language_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");  // of the run
    QTest::addColumn<QString>("mistake");   // a part of it; empty: none
    QTest::newRow("none") << QStringList{"--list"} << "de"
                          << "";
    QTest::newRow("German asked for") << QStringList{"--language", "de", "--list"} << "de"
                                      << "";
    QTest::newRow("English") << QStringList{"--list", "--language", "en"} << "en"
                             << "";
    QTest::newRow("English after =") << QStringList{"--language=en", "--help"} << "en"
                                     << "";
    QTest::newRow("a locale's name") << QStringList{"--language", "en_GB.UTF-8", "--list"} << "en"
                                     << "";
    // The mistake comes before --language, yet its message must be English: the language has to be
    // known before any message is worded.
    QTest::newRow("a mistake before --language, in English")
        << QStringList{"--farbe", "--language", "en"} << "en"
        << "unknown option “--farbe”";
    // Here -o takes "--language" as its file name. That leaves "en" as a stray argument and the
    // run in German, so the search for the language must skip option values just as the parser
    // does.
    QTest::newRow("the value of another option is no --language")
        << QStringList{"-o", "--language", "en"} << "de"
        << "unbekannte Angabe „en“";
    QTest::newRow("after the end of the options it is no option")
        << QStringList{"--list", "--", "--language", "en"} << "de"
        << "unerwartetes Argument „--language“ nach „--“";
    // The repetition is a mistake, but the first value, "en", already decides the language of the
    // message about it.
    QTest::newRow("given twice: the first says the language")
        << QStringList{"--language", "en", "--language", "de", "--list"} << "en"
        << "“--language” is given more than once";
    QTest::newRow("unknown, in German with the known ones")
        << QStringList{"--language", "fr", "--list"} << "de"
        << "unbekannte Sprache „fr“; möglich sind: de oder en";
    // An empty value after = counts as an unknown language, not as a missing value; the next row
    // has the missing one.
    QTest::newRow("empty") << QStringList{"--language=", "--list"} << "de"
                           << "unbekannte Sprache „“";
    QTest::newRow("the value missing") << QStringList{"--list", "--language"} << "de"
                                       << "zu „--language“ fehlt der Wert";
}

// The language of the run, and its messages in it, from a --language
// anywhere on the command line.
void TestRenderOptions::language()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(QString, mistake);
    std::vector<std::string> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toStdString());
    const RenderOptions::Parsed parsed = RenderOptions::parse(bytes);
    QCOMPARE(QString::fromUtf8(lumidrom::languageTag(parsed.language).data()), language);
    // Compared for the faulty command lines too, so the two ways to the language can't drift
    // apart.
    QCOMPARE(QString::fromUtf8(lumidrom::languageTag(RenderOptions::languageOf(bytes)).data()), language);
    if (mistake.isEmpty()) {
        QVERIFY2(parsed.options, parsed.mistake.c_str());
        QCOMPARE(parsed.options->language(), parsed.language);
    } else {
        QVERIFY(!parsed.options);
        // Only a part of the message is looked for, so text around it may change without touching
        // the table.
        QVERIFY2(QString::fromStdString(parsed.mistake).contains(mistake), parsed.mistake.c_str());
    }
}

// The class with Q_OBJECT is defined in this .cpp, so its generated meta-object code has to be
// included after it; without that include the test doesn't link.
LUMIDROM_GUI_TEST_MAIN(TestRenderOptions)

#include "tst_renderoptions.moc"
