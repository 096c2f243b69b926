/*
 * Runs the render tool with --compare and checks its exit status, its output and the files it
 * leaves. For valid arguments, the PNG is read back and compared with the picture that
 * spectrometerPicture() gives for a view built by hand from the same strips, range and language; a
 * second run and standard output must give the same bytes. For mistakes, the table holds a part of
 * the expected message, and the run must end as a usage error with nothing written. The help text
 * is asked for directly, without running the tool.
 */
#include "TestSupport.h"
#include "ToolRun.h"

#include "Comparison.h"
#include "QtBridge.h"

#include "catalogue/SubstanceEntries.h"
#include "spectrometer/SpectrometerPicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using lumidrom::Language;
using lumidrom::SpectrumKind;
using lumidrom::Strip;

using Outcome = lumidrom_test::ToolOutcome;
using lumidrom_test::fileBytes;

Outcome run(const QStringList &arguments)
{
    return lumidrom_test::runTool(arguments);
}

// Takes the fixed id of a substance, not one of its German or English names, so the expected
// strips do not depend on the name lookup that the rows put to the test. There is no fallback for
// an id that is not known.
Strip strip(SpectrumKind kind, std::string_view id)
{
    return {kind, lumidrom::substanceFromId(id).value()};
}

}  // namespace

// Both types are used as table columns, and QTest can store and fetch them only as metatypes.
Q_DECLARE_METATYPE(std::vector<lumidrom::Strip>)
Q_DECLARE_METATYPE(lumidrom::WavelengthRange)

class TestCompare : public QObject
{
    Q_OBJECT

private slots:
    void pictureOfTheCore_data();
    void pictureOfTheCore();
    void mistakes_data();
    void mistakes();
    void help();
};

void TestCompare::pictureOfTheCore_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::vector<Strip>>("strips");
    QTest::addColumn<lumidrom::WavelengthRange>("range");
    QTest::addColumn<int>("language");

    using enum SpectrumKind;
    // Rows without --range expect the range that a WavelengthRange has by default.
    const lumidrom::WavelengthRange visible;
    QTest::newRow("substances alone: Fraunhofer lines absorb, the others emit")
        << QStringList{"--compare", "fraunhofer,natrium"}
        << std::vector{strip(Absorption, "fraunhofer"), strip(Emission, "natrium")} << visible << 0;
    // The kind is accepted in either letter case, and "Sodium" is understood although the run is
    // in German. Both strips show natrium, so the same substance may appear twice with different
    // kinds.
    QTest::newRow("kinds given, German and English names, a zoomed range")
        << QStringList{"--compare=Absorption:Natrium,emission:Sodium", "--range", "580-600"}
        << std::vector{strip(Absorption, "natrium"), strip(Emission, "natrium")}
        << lumidrom::WavelengthRange{580, 600} << 0;
    // One range mixes a decimal comma and a decimal point, and both forms of passing an option's
    // value occur: as the next argument and after "=". "Fraunhofer lines" has no kind and becomes
    // absorption, while helium-i becomes emission.
    QTest::newRow("four strips, blanks, letter case and decimals")
        << QStringList{"--compare", " helium-i , ABSORPTION:wasserstoff,Fraunhofer lines,Molybdaen VI",
                       "--range=588,5-590.5"}
        << std::vector{strip(Emission, "helium-i"), strip(Absorption, "wasserstoff"),
                       strip(Absorption, "fraunhofer"), strip(Emission, "molybdaen-vi")}
        << lumidrom::WavelengthRange{588.5, 590.5} << 0;
    QTest::newRow("the whole axis, in English")
        << QStringList{"--language", "en", "--compare", "sodium,fraunhofer", "--range", "200-830"}
        << std::vector{strip(Emission, "natrium"), strip(Absorption, "fraunhofer")}
        << lumidrom::WavelengthRange{200, 830} << 1;
    // 588 to 590 is exactly 2 nm wide, the smallest width allowed; the table of mistakes has 1.9
    // nm as its counterpart.
    QTest::newRow("the narrowest range, one strip")
        << QStringList{"--compare", "emission:natrium", "--range", "588-590"}
        << std::vector{strip(Emission, "natrium")} << lumidrom::WavelengthRange{588, 590} << 0;
}

// The file holds the spectrometer's own picture of the strips, the same
// bytes on every run, and "-o -" writes those bytes and nothing else.
void TestCompare::pictureOfTheCore()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::vector<Strip>, strips);
    QFETCH(lumidrom::WavelengthRange, range);
    QFETCH(int, language);
    // The directory is new for each row and removed at the end, so the listing at the end of the
    // test shows just what these runs wrote.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vergleich.png"));
    const Outcome outcome = run(arguments + QStringList{"-o", path});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.outBytes, QByteArray());

    // The view is filled in without the tool's argument parser. A mistake in reading the arguments
    // therefore shows up as a difference between the two pictures.
    lumidrom::SpectrometerView view;
    view.strips = strips;
    view.axis = lumidrom::SpectrumAxis(range);
    view.language = static_cast<Language>(language);
    // The separator has to follow the language, 0 being German with a comma, because it changes
    // the numbers drawn in the picture.
    view.decimalSeparator = std::string(language == 0 ? "," : ".");
    const lumidrom::Picture expected
        = lumidrom::spectrometerPicture(view, Comparison::kWidth, Comparison::kHeight);
    const QImage written(path);
    QCOMPARE(written.size(), QSize(Comparison::kWidth, Comparison::kHeight));
    // Decoded pixels are compared here, not file bytes, since the core's picture has no PNG
    // encoding of its own.
    QVERIFY(lumidrom::pictureFromImage(written) == expected);

    const QByteArray first = fileBytes(path);
    // The second run writes over the existing file, which must succeed. Equal bytes also mean that
    // nothing varying from run to run, such as a time, gets into the PNG.
    QVERIFY(run(arguments + QStringList{"-o", path}).status == 0);
    QVERIFY(fileBytes(path) == first);
    const Outcome toStandardOutput = run(arguments + QStringList{"-o", "-"});
    QCOMPARE(toStandardOutput.status, 0);
    QVERIFY(toStandardOutput.outBytes == first);
    // Hidden files are listed as well, so a temporary file left beside the picture would be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vergleich.png"});
}

void TestCompare::mistakes_data()
{
    // In the arguments "@" stands for the test's temporary directory. A row without -o gets a
    // valid output file from mistakes(), so that its own mistake is the one reported. The messages
    // may be fragments.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("five strips") << QStringList{"--compare", "natrium,neon,argon,helium-i,fraunhofer"}
                                 << "--compare zeigt höchstens 4 Spektren, angegeben sind 5";
    QTest::newRow("an empty strip") << QStringList{"--compare", "natrium,,neon"}
                                    << "in --compare „natrium,,neon“ fehlt ein Spektrum zwischen den Kommas";
    QTest::newRow("nothing to compare") << QStringList{"--compare="} << "fehlt ein Spektrum";
    QTest::newRow("unknown substance, the nearest suggested")
        << QStringList{"--compare", "fraunhofer,Natrum"} << "unbekannter Stoff „Natrum“. Meinten Sie: Natrium?";
    QTest::newRow("unknown kind") << QStringList{"--compare", "blau:natrium"}
                                  << "unbekannte Spektralart „blau“; ein Streifen zeigt Absorption oder Emission";
    QTest::newRow("the continuum is no strip")
        << QStringList{"--compare", "kontinuum:natrium"} << "„kontinuum“ geht nicht als Streifen";
    QTest::newRow("range without its dash") << QStringList{"--compare", "natrium", "--range", "589"}
                                            << "„589“ ist kein Bereich; bitte VON-BIS in nm angeben";
    QTest::newRow("range with a unit") << QStringList{"--compare", "natrium", "--range", "580nm-600nm"}
                                       << "ist kein Bereich";
    // The C library's number conversion accepts "inf" and "nan" as numbers, so a range has to be
    // checked for more than a successful conversion.
    QTest::newRow("range not a number") << QStringList{"--compare", "natrium", "--range", "inf-nan"}
                                        << "ist kein Bereich";
    QTest::newRow("range backwards") << QStringList{"--compare", "natrium", "--range", "600-580"}
                                     << "im Bereich „600-580“ ist der Anfang nicht kleiner als das Ende";
    QTest::newRow("range empty") << QStringList{"--compare", "natrium", "--range", "589-589"}
                                 << "ist der Anfang nicht kleiner";
    // Overlapping the axis is not enough: 150-400 has a part within 200 to 830 and is still
    // refused, not cut to fit.
    QTest::newRow("range below the axis") << QStringList{"--compare", "natrium", "--range", "150-400"}
                                          << "der Bereich „150-400“ liegt nicht zwischen 200 und 830 nm";
    QTest::newRow("range above the axis") << QStringList{"--compare", "natrium", "--range", "700-830,5"}
                                          << "liegt nicht zwischen 200 und 830 nm";
    // 590.9 - 589 is 1.9 nm, just below the limit of 2. The message repeats the range as it was
    // typed, with its comma.
    QTest::newRow("range too narrow") << QStringList{"--compare", "natrium", "--range", "589-590,9"}
                                      << "der Bereich „589-590,9“ ist schmaler als 2 nm";
    QTest::newRow("range without compare")
        << QStringList{"--kind", "emission", "--substance", "natrium", "--range", "580-600", "-o", "@/a.png"}
        << "--range gilt nur zusammen mit --compare";
    QTest::newRow("compare with a kind") << QStringList{"--compare", "natrium", "--kind", "emission", "-o", "@/a.png"}
                                         << "--compare geht nicht zusammen mit --kind, --substance oder --all";
    QTest::newRow("compare with all") << QStringList{"--compare", "natrium", "--all", "@"}
                                      << "--compare geht nicht zusammen";
    // The empty name is given with -o, so mistakes() adds no default, and the tool has to treat it
    // like an absent one.
    QTest::newRow("output empty") << QStringList{"--compare", "natrium", "-o", ""} << "es fehlt -o mit der PNG-Datei";
    QTest::newRow("not a PNG name") << QStringList{"--compare", "natrium", "-o", "@/a.pdf"}
                                    << "endet nicht auf .png";
    QTest::newRow("English: range too narrow")
        << QStringList{"--language", "en", "--compare", "sodium", "--range", "589-590.9"}
        << "the range “589-590.9” is narrower than 2 nm";
    QTest::newRow("English: outside")
        << QStringList{"--language", "en", "--compare", "sodium", "--range", "100-200"}
        << "the range “100-200” does not lie within 200 to 830 nm";
    QTest::newRow("English: the continuum")
        << QStringList{"--language", "en", "--compare", "continuum:sodium"}
        << "“continuum” cannot be a strip; a strip shows Absorption or Emission";
    QTest::newRow("English: too many")
        << QStringList{"--language", "en", "--compare", "sodium,neon,argon,helium-i,fraunhofer"}
        << "--compare shows at most 4 spectra, 5 are given";
}

// Each mistake is named in the run's language, is a usage error and leaves
// no file behind.
void TestCompare::mistakes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The replacement has to come before the default output is added, and it changes the strings
    // in place, so "@/a.png" becomes a path inside the directory.
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    if (!arguments.contains(QStringLiteral("-o")))
        arguments << QStringLiteral("-o") << dir.filePath(QStringLiteral("a.png"));
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.status, 2);
    // Just the start and a part of the message are checked, so the text around them may change
    // without breaking the rows.
    QVERIFY2(outcome.err.startsWith(QStringLiteral("lumidrom-render: ")), qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    QCOMPARE(outcome.outBytes, QByteArray());
    // This listing includes directories and hidden entries, so the mistake has to be found before
    // anything is created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// The help names the options and the spectrometer's own figures.
void TestCompare::help()
{
    const QString german = QString::fromStdString(RenderCommand::helpText(Language::German));
    const QString english = QString::fromStdString(RenderCommand::helpText(Language::English));
    for (const QString &text : {german, english}) {
        QVERIFY(text.contains(QStringLiteral("--compare")));
        QVERIFY(text.contains(QStringLiteral("--range")));
        QVERIFY(text.contains(QStringLiteral("1200 x 600")));
        // The blanks on both sides matter: "1200 x 600" also contains "200 ", and without the
        // leading blank this check would pass on that alone.
        QVERIFY(text.contains(QStringLiteral(" 200 ")));
        QVERIFY(text.contains(QStringLiteral("380-780")));
    }
    QVERIFY(german.contains(QStringLiteral("zwischen 200 und 830 nm, mindestens 2 nm breit")));
    // The expected text includes the line break and the indent of the next line, so wrapping the
    // English help differently means changing this string as well.
    QVERIFY(english.contains(QStringLiteral("within\n                     200 to 830 nm, at least 2 nm wide")));
}

// As Q_OBJECT is used in a source file, moc's output has to be included below, once the class is
// complete.
LUMIDROM_GUI_TEST_MAIN(TestCompare)

#include "tst_compare.moc"
