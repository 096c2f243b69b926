/*
 * Checks the printable worksheet at two levels: the Worksheet class called directly, for its
 * choice of spectra, solution texts, painted pages and fixed dates, and the command line, for the
 * PDF bytes, exit statuses and messages. Rows from the _data slots feed the test slot of the same
 * name. Command line cases go through run(), through toolOutput(), or through a QProcess or
 * RenderCommand set up by hand where the environment or the output descriptor matters. Round 4711
 * serves as the common example, so results from different routes can be compared. Tests that write
 * files do so in a temporary folder and then check what is left there.
 */
#include "TestSupport.h"
#include "ToolRun.h"

#include "OutputChannel.h"
#include "QtBridge.h"
#include "RenderCommand.h"
#include "Worksheet.h"

#include "catalogue/SubstanceEntries.h"
#include "spectrometer/SpectrometerPicture.h"
#include "spectrometer/SubstanceQuiz.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

using lumidrom::Language;
using lumidrom::QuizKinds;
using lumidrom::SpectrumKind;
using lumidrom::Strip;

using Outcome = lumidrom_test::ToolOutcome;
using lumidrom_test::fileBytes;

// Bundles exit status, error text and output bytes, so a test can check that a run was silent as
// well as successful.
Outcome run(const QStringList &arguments)
{
    return lumidrom_test::runTool(arguments);
}

// The tool itself, in a process of its own (Qt's hash seed differs from
// process to process).
QByteArray toolOutput(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(LUMIDROM_RENDER), arguments);
    // A timeout or a non-zero exit gives an empty array, so callers first check for the PDF header
    // before they compare two outputs with each other.
    if (!tool.waitForFinished(lumidrom_test::longestWaitMs()) || tool.exitCode() != 0)
        return {};
    return tool.readAllStandardOutput();
}

// The page objects of a PDF ("/Type /Page", not "/Type /Pages").
int pageObjects(const QByteArray &pdf)
{
    int count = 0;
    // Latin-1 turns each byte into one character, so the PDF's binary streams cannot upset the
    // conversion. The lookahead refuses a letter after "Page", which keeps the page tree's
    // "/Pages" out of the count.
    auto matches = QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])")).globalMatch(QString::fromLatin1(pdf));
    for (; matches.hasNext(); matches.next())
        ++count;
    return count;
}

}  // namespace

// Lets QuizKinds travel through addColumn() and QFETCH. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace above.
Q_DECLARE_METATYPE(lumidrom::QuizKinds)

class TestWorksheet : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in this order and calls a slot ending in _data first, to fill
    // the table for its namesake.
    void model_data();
    void model();
    void solutionTexts();
    void sameBytes();
    void spectraOfTheCore();
    void withoutMoment_data();
    void withoutMoment();
    void failedWrite_data();
    void failedWrite();
    void mistakes_data();
    void mistakes();
    void withoutFont();
    void notOntoATerminal();
    void help();
};

void TestWorksheet::model_data()
{
    QTest::addColumn<quint64>("round");
    QTest::addColumn<QuizKinds>("kinds");
    // The enum's number, 0 for German and 1 for English, which model() casts back to Language.
    QTest::addColumn<int>("language");
    QTest::newRow("round 0, both kinds") << quint64(0) << QuizKinds::Both << 0;
    QTest::newRow("round 4711, both kinds, English") << quint64(4711) << QuizKinds::Both << 1;
    QTest::newRow("emission only") << quint64(17) << QuizKinds::Emission << 0;
    // This is 18446744073709551615, the upper end of quint64; mistakes_data() has the number after
    // it refused.
    QTest::newRow("absorption only, the largest round")
        << std::numeric_limits<quint64>::max() << QuizKinds::Absorption << 0;
}

// The unknowns are the round's spectra; the references are their
// substances, each once, in the language's list order, so that the sheet can
// be solved and its order gives nothing away.
void TestWorksheet::model()
{
    QFETCH(quint64, round);
    QFETCH(QuizKinds, kinds);
    QFETCH(int, language);
    const Language lang = static_cast<Language>(language);
    const Worksheet sheet(round, kinds, lang);
    QVERIFY(sheet.unknowns() == lumidrom::quizSpectra(round, kinds));
    QCOMPARE(sheet.unknowns().size(), lumidrom::kQuizLength);

    // Walking the language's order on the outside yields each substance at most once and already
    // sorted. If the unknowns held substances 7, 3, 7 and the order listed 3 before 7, the result
    // would be 3, 7.
    std::vector<std::size_t> expected;
    for (std::size_t substance : lumidrom::substanceOrder(lang))
        if (std::any_of(sheet.unknowns().begin(), sheet.unknowns().end(),
                        [&](const Strip &s) { return s.substance == substance; }))
            expected.push_back(substance);
    std::vector<std::size_t> references;
    for (const Strip &reference : sheet.references()) {
        references.push_back(reference.substance);
        // Mixed rounds get emission references; absorption references appear only when the whole
        // round is absorption.
        QCOMPARE(reference.kind, kinds == QuizKinds::Absorption ? SpectrumKind::Absorption : SpectrumKind::Emission);
    }
    QVERIFY(references == expected);
    QCOMPARE(sheet.pageCount(), 4);  // two pages of five unknowns, the references, the solutions
    // This number counts from 1, while paintPage() takes an index from 0: the same page is index 2
    // in spectraOfTheCore().
    QCOMPARE(sheet.referencePage(), 3);
}

void TestWorksheet::solutionTexts()
{
    const Worksheet german(4711, QuizKinds::Both, Language::German);
    const std::vector<Strip> &unknowns = german.unknowns();
    const std::vector<std::string> solutions = german.solutions();
    QCOMPARE(solutions.size(), unknowns.size());
    // Solution i belongs to unknown i but is numbered from 1, as on the sheet, so index 0 must
    // begin with "1. ".
    for (std::size_t i = 0; i < unknowns.size(); ++i)
        QCOMPARE(QString::fromStdString(solutions[i]),
                 QStringLiteral("%1. %2 (%3)")
                     .arg(i + 1)
                     .arg(lumidrom::toQString(lumidrom::substanceName(unknowns[i].substance, Language::German)))
                     .arg(lumidrom::toQString(lumidrom::kindName(unknowns[i].kind, Language::German))));
    const std::vector<std::string> english = Worksheet(4711, QuizKinds::Both, Language::English).solutions();
    // section() drops the part before the first blank, here "1.", and leaves name and kind. The
    // expected substance comes from the German sheet: the language changes the names, not the
    // unknowns.
    QCOMPARE(QString::fromStdString(english[0]).section(QLatin1Char(' '), 1),
             QStringLiteral("%1 (%2)")
                 .arg(lumidrom::toQString(lumidrom::substanceName(unknowns[0].substance, Language::English)))
                 .arg(lumidrom::toQString(lumidrom::kindName(unknowns[0].kind, Language::English))));
}

// The same bytes on every run, in the tool's own process and in this one; a
// PDF of the sheet's four pages, its spectra not turned into JPEG.
void TestWorksheet::sameBytes()
{
    const QStringList arguments{"--worksheet", "-", "--round", "4711"};
    const QByteArray first = toolOutput(arguments);
    QVERIFY(first.startsWith("%PDF-"));
    QVERIFY(first.trimmed().endsWith("%%EOF"));
    // Anything that followed the order of a hash container could differ in this second process.
    QCOMPARE(toolOutput(arguments), first);
    QCOMPARE(pageObjects(first), 4);
    // The closing part of the date is left open, because withoutMoment() keeps either "Z" or an
    // offset there.
    QVERIFY(first.contains("/CreationDate (D:20000101000000"));
    // DCTDecode is the PDF filter for JPEG data, whose losses would shift the colours of narrow
    // spectral lines.
    QVERIFY(!first.contains("/DCTDecode"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
    const Outcome written = run({"--worksheet", path, "--round", "4711"});
    QCOMPARE(written.status, 0);
    QCOMPARE(written.err, QString());
    QCOMPARE(written.outBytes, QByteArray());
    QCOMPARE(fileBytes(path), first);
    // Hidden files are listed too, so a temporary file left beside the sheet would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"blatt.pdf"});

    const QByteArray english = toolOutput({"--worksheet", "-", "--round", "4711", "--language", "en"});
    QCOMPARE(pageObjects(english), 4);
    QVERIFY(english != first);
    QVERIFY(toolOutput({"--worksheet", "-", "--round", "4712"}) != first);
}

// The page shows the core's strip bodies: at the middle of each column of a
// body, the colour of that column in the spectrometer's picture, for an
// unknown on the first page and for a reference.
void TestWorksheet::spectraOfTheCore()
{
    const Worksheet sheet(4711, QuizKinds::Both, Language::German);
    constexpr double kDpi = 600;
    // An A4 page in pixels: 210 mm / 25.4 * 600 rounds to 4961 and 297 mm gives 7016. The
    // resolution set below, 23622 dots per metre, is the same 600 dpi, so painting in millimetres
    // fits the image.
    QImage page(qRound(210 / 25.4 * kDpi), qRound(297 / 25.4 * kDpi), QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(kDpi / 0.0254));
    page.setDotsPerMeterY(qRound(kDpi / 0.0254));

    struct Case
    {
        int page;
        Strip strip;
        bool hidden;
    };
    // Index 0 is the first page of unknowns and index 2 the references, so the first strip of each
    // kind of page is looked up.
    for (const Case &c : {Case{0, sheet.unknowns().front(), true}, Case{2, sheet.references().front(), false}}) {
        page.fill(Qt::white);
        {
            // The block ends the painter before the image's pixels are read.
            QPainter painter(&page);
            sheet.paintPage(painter, c.page);
        }
        lumidrom::SpectrometerView view;
        view.strips = {c.strip};
        const int width = Worksheet::kStripColumns + 20;
        const lumidrom::Picture core = lumidrom::spectrometerPicture(view, width, 100);
        // The layout has to be asked with the same view, width and height as the picture, since it
        // tells where in that picture the strip's body begins.
        const lumidrom::Rect body = lumidrom::spectrometerLayout(view, width, 100).bodies.front();
        const auto coreColumn = [&](int column) {
            // The mask drops the alpha byte, so that only red, green and blue are compared.
            return lumidrom::imageView(core).pixel(body.from.x + column, body.from.y) & 0xFFFFFF;
        };
        // The body's row on the page: the first row, from the top, that is the
        // core's row, looked for at the strip's own columns.
        const double left = (18 + 8) / 25.4 * kDpi, right = (210 - 18) / 25.4 * kDpi;
        // The strip runs from 26 mm to 192 mm, about pixel 614 to 4535. Adding 0.5 aims at the
        // middle of a column, away from the borders where rounding could pick the neighbour's
        // colour.
        const auto pageColumn = [&](int y, int column) {
            return page.pixel(static_cast<int>(left + (column + 0.5) * (right - left) / Worksheet::kStripColumns), y)
                   & 0xFFFFFF;
        };
        // Columns whose colour differs from column 0. At least one is needed: the row search below
        // reads lines.front(), and without a second colour any evenly coloured row could pass for
        // the strip.
        std::vector<int> lines;
        for (int column = 0; column < Worksheet::kStripColumns; ++column)
            if (coreColumn(column) != coreColumn(0))
                lines.push_back(column);
        QVERIFY(!lines.empty());
        // Stays -1 until a row matches, which also ends the loop. Both colours have to agree at
        // their own columns, so a row that merely shares column 0's colour is passed over.
        int row = -1;
        for (int y = 0; y < page.height() && row < 0; ++y)
            if (pageColumn(y, 0) == coreColumn(0) && pageColumn(y, lines.front()) == coreColumn(lines.front()))
                row = y;
        QVERIFY2(row >= 0, "no row of the strip");
        row += 10;  // inside the body, off its edge
        for (int column = 0; column < Worksheet::kStripColumns; column += 7)
            QCOMPARE(pageColumn(row, column), coreColumn(column));
        // Steps of 7 can jump over a line one column wide, so each differing column is compared as
        // well.
        for (int column : lines)
            QCOMPARE(pageColumn(row, column), coreColumn(column));
    }
}

void TestWorksheet::withoutMoment_data()
{
    // In each row both texts have the same length, character for character.
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("fixed");
    QTest::newRow("in UTC") << QByteArray("/CreationDate (D:20261218021703Z)\n")
                            << QByteArray("/CreationDate (D:20000101000000Z)\n");
    // The offset is fixed along with the time. Its sign becomes a plus, as the next row shows, so
    // sheets made in different time zones do not differ.
    QTest::newRow("east of UTC") << QByteArray("/CreationDate (D:20261218031703+01'00')\n")
                                 << QByteArray("/CreationDate (D:20000101000000+00'00')\n");
    QTest::newRow("west of UTC") << QByteArray("/CreationDate (D:20261217211703-05'30')\n")
                                 << QByteArray("/CreationDate (D:20000101000000+00'00')\n");
    // Each hex digit, in either case, becomes 0, while the brackets and the length stay.
    QTest::newRow("a document id") << QByteArray("trailer\n<< /ID [<3f9a0B> <c1d2e3>] >>")
                                   << QByteArray("trailer\n<< /ID [<000000> <000000>] >>");
    // XMP dates become zeros throughout instead of the year 2000. In the id each hex digit is
    // replaced, and that includes the "d" of "uuid", hence "uui0".
    QTest::newRow("XMP metadata")
        << QByteArray("<xmp:CreateDate>2026-12-18T02:17:03+01:00</xmp:CreateDate>"
                      "<xmpMM:DocumentID>uuid:5a1c-9f</xmpMM:DocumentID>")
        << QByteArray("<xmp:CreateDate>0000-00-00T00:00:00+00:00</xmp:CreateDate>"
                      "<xmpMM:DocumentID>uui0:0000-00</xmpMM:DocumentID>");
    // Digits outside dates and ids, such as the round and the Qt version, must come through
    // unchanged.
    QTest::newRow("nothing else") << QByteArray("/Title (Runde 4711)\n/Producer (Qt 6.4.2)")
                                  << QByteArray("/Title (Runde 4711)\n/Producer (Qt 6.4.2)");
}

// Fixed values of the same length, so that the cross-reference table's
// offsets stay right.
void TestWorksheet::withoutMoment()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, fixed);
    QCOMPARE(QByteArray::fromStdString(Worksheet::withoutMoment(written.toStdString())), fixed);
}

void TestWorksheet::failedWrite_data()
{
    // failedWrite() prepares what these paths rely on: "datei" is a plain file, "gesperrt" a
    // folder without write permission, and "fehlt" is never created.
    QTest::addColumn<QString>("target");  // in the temporary folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such folder") << "fehlt/blatt.pdf"
                                    << "Verzeichnis existiert nicht";
    QTest::newRow("a file where the folder should be") << "datei/blatt.pdf"
                                                       << "ein Teil des Pfads ist kein Ordner";
    QTest::newRow("a folder the user may not write") << "gesperrt/blatt.pdf"
                                                     << "keine Berechtigung";
}

// A sheet that cannot be written is a failure with the reason, and leaves
// nothing behind.
void TestWorksheet::failedWrite()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(dir.filePath(QStringLiteral("datei"))).open(QIODevice::WriteOnly);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("gesperrt")));
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    QFile::setPermissions(dir.filePath(QStringLiteral("gesperrt")), QFile::ReadOwner | QFile::ExeOwner);
    if (target.startsWith(QLatin1String("gesperrt")) && ::geteuid() == 0)
        QSKIP("root may write into every folder");
    const QString path = dir.filePath(target);
    const Outcome outcome = run({"--worksheet", path, "--round", "4711"});
    // Status 1 marks a run that was asked for correctly but failed; mistakes() expects 2 for wrong
    // usage.
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("lumidrom-render: kann „%1“ nicht schreiben: ").arg(path)),
             qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(reason), qPrintable(outcome.err));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("gesperrt"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    // QDir::Files leaves folders out, so "gesperrt" does not appear and "datei" is the only entry
    // expected.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"datei"});
    // Restores the owner's write permission before dir goes out of scope and removes the tree.
    QFile::setPermissions(dir.filePath(QStringLiteral("gesperrt")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestWorksheet::mistakes_data()
{
    // An "@" stands for the temporary folder, which exists only once mistakes() runs. The message
    // column may hold just a part of the text, since it is searched for within the error output.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no round") << QStringList{"--worksheet", "@/a.pdf"}
                              << "zu --worksheet fehlt --round mit der Nummer der Runde";
    QTest::newRow("a negative round")
        << QStringList{"--worksheet", "@/a.pdf", "--round", "-1"}
        << "„-1“ ist keine Rundennummer; bitte eine ganze Zahl von 0 bis 18446744073709551615 angeben";
    // This is 2 to the power of 64; it must be refused and not wrap round to 0.
    QTest::newRow("one past the largest round")
        << QStringList{"--worksheet", "@/a.pdf", "--round", "18446744073709551616"} << "ist keine Rundennummer";
    // A parser that stops at the first letter would read 12 here. The row also uses the form with
    // "=".
    QTest::newRow("letters after the digits") << QStringList{"--worksheet", "@/a.pdf", "--round=12a"}
                                              << "„12a“ ist keine Rundennummer";
    // Common number functions such as strtoull accept a leading plus sign or blank, so this row
    // and the next make sure that only digits count.
    QTest::newRow("a plus sign") << QStringList{"--worksheet", "@/a.pdf", "--round", "+5"}
                                 << "ist keine Rundennummer";
    QTest::newRow("a blank") << QStringList{"--worksheet", "@/a.pdf", "--round", " 5"} << "ist keine Rundennummer";
    // An empty round is reported as a wrong number, whereas the empty --worksheet further down is
    // reported as a missing value.
    QTest::newRow("an empty round") << QStringList{"--worksheet", "@/a.pdf", "--round="} << "„“ ist keine Rundennummer";
    QTest::newRow("a round without a worksheet") << QStringList{"--round", "5", "--compare", "natrium", "-o", "@/a.png"}
                                                 << "--round gilt nur zusammen mit --worksheet";
    QTest::newRow("the continuum") << QStringList{"--worksheet", "@/a.pdf", "--round", "5", "--kind", "kontinuum"}
                                   << "„kontinuum“ geht nicht für das Arbeitsblatt; es zeigt Absorption oder Emission";
    // A word that is no kind at all gets the same answer as the continuum, which is a kind the
    // worksheet does not show.
    QTest::newRow("an unknown kind") << QStringList{"--worksheet", "@/a.pdf", "--round", "5", "--kind", "blau"}
                                     << "„blau“ geht nicht für das Arbeitsblatt";
    QTest::newRow("with a substance")
        << QStringList{"--worksheet", "@/a.pdf", "--round", "5", "--substance", "natrium"}
        << "--worksheet geht nur zusammen mit --round, --kind und --language";
    QTest::newRow("with -o") << QStringList{"--worksheet", "@/a.pdf", "--round", "5", "-o", "@/b.pdf"}
                             << "--worksheet geht nur zusammen";
    QTest::newRow("with --compare") << QStringList{"--worksheet", "@/a.pdf", "--round", "5", "--compare", "natrium"}
                                    << "--worksheet geht nur zusammen";
    QTest::newRow("no file") << QStringList{"--worksheet=", "--round", "5"} << "zu „--worksheet“ fehlt der Wert";
    // The expected text begins at the file's name because the folder printed before it changes
    // from run to run.
    QTest::newRow("not a PDF name") << QStringList{"--worksheet", "@/a.png", "--round", "5"}
                                    << "a.png“ endet nicht auf .pdf; das Arbeitsblatt ist eine PDF-Datei";
    QTest::newRow("English: not a number")
        << QStringList{"--language", "en", "--worksheet", "@/a.pdf", "--round", "vier"}
        << "“vier” is not a round's number; please give a whole number from 0 to 18446744073709551615";
    QTest::newRow("English: the continuum")
        << QStringList{"--language", "en", "--worksheet", "@/a.pdf", "--round", "1", "--kind", "continuum"}
        << "“continuum” does not suit the worksheet; it shows Absorption or Emission";
}

// Each mistake is named in the run's language, is a usage error and leaves
// no file behind.
void TestWorksheet::mistakes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Changes only the fetched copy of the row, in every argument that holds the mark.
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Where no font is installed, the sheet cannot be written: the tool says so
// and leaves no file.
void TestWorksheet::withoutFont()
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Both %1 are filled by the single arg(). The font folder named here is never created, so
    // fontconfig finds no fonts, and its cache stays inside the temporary folder too.
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1/keine</dir><cachedir>%1/cache</cachedir>"
                              "</fontconfig>\n")
                   .arg(dir.path())
                   .toUtf8());
    // Closing writes the buffered text to disk before the tool starts and reads it.
    file.close();
    QProcess tool;
    // The child inherits the whole environment with one variable changed. Setting it for a new
    // process makes sure it is in place before that process looks for fonts.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    tool.setProcessEnvironment(environment);
    const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
    tool.start(QStringLiteral(LUMIDROM_RENDER), {"--worksheet", path, "--round", "4711"});
    QVERIFY(tool.waitForFinished(lumidrom_test::longestWaitMs()));
    QCOMPARE(tool.exitCode(), 1);
    // The whole error output is compared, final line break included, so an additional warning
    // would fail the test.
    QCOMPARE(QString::fromUtf8(tool.readAllStandardError()),
             QStringLiteral("lumidrom-render: kann „%1“ nicht schreiben: keine Schrift installiert; das Arbeitsblatt "
                            "braucht eine, z. B. aus dem Paket fonts-dejavu-core\n")
                 .arg(path));
    QVERIFY(!QFile::exists(path));
}

// Standard output that is a terminal gets no PDF, but the reason.
void TestWorksheet::notOntoATerminal()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The other end of a pseudo-terminal can be opened only after grantpt() and unlockpt(), in
    // this order. O_NOCTTY keeps either end from becoming the test's controlling terminal.
    QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    QVERIFY(terminal >= 0);
    std::string err;
    // RenderCommand is called directly so that its output channel can sit on the terminal's
    // descriptor while errors are collected in a string.
    OutputChannel out(terminal), errChannel(&err);
    const int status = RenderCommand(out, errChannel).run({"--worksheet", "-", "--round", "1"});
    ::close(terminal);
    ::close(master);
    // Both ends are closed by now, because a failing QCOMPARE leaves the function at once.
    QCOMPARE(status, 2);
    QVERIFY2(QString::fromStdString(err).startsWith(QStringLiteral(
                 "lumidrom-render: --worksheet - schreibt das Arbeitsblatt auf die Standardausgabe; die ist hier ein "
                 "Terminal")),
             err.c_str());
}

// The help names the worksheet's options and the largest round, in German
// and in English.
void TestWorksheet::help()
{
    for (const QString &language : {QStringLiteral("de"), QStringLiteral("en")}) {
        const Outcome help = run({"--help", "--language", language});
        QCOMPARE(help.status, 0);
        // Option names and the number are the same in both languages, so one list serves both; a
        // failure prints the word that was not found.
        for (const char *word : {"--worksheet", "--round", "18446744073709551615"})
            QVERIFY2(help.outBytes.contains(word), word);
    }
}

// A class with Q_OBJECT declared in a .cpp file needs its moc output included after the
// declaration, as done below.
LUMIDROM_GUI_TEST_MAIN(TestWorksheet)

#include "tst_worksheet.moc"
