/*
 * Runs lumidrom-render with many command lines and holds its exit status, its two output streams
 * and the files it leaves against the core library's pictures, the window's drawing area and fixed
 * texts. Most tests go through runCommand or runBytes and get an Outcome; those that need
 * particular descriptors or a signal in mid-run call startTool, check the process id and hand the
 * Started to finish, while tests of environment or shell limits use QProcess. The slots ending in
 * _data fill rows for the slot of the same name, which Qt Test runs once for each row. In these
 * rows "@" stands for the test's temporary folder, put in before the run. Files are looked up with
 * hidden ones included, so a forgotten temporary file makes a test fail.
 */
#include "WindowTestSupport.h"

#include "Application.h"
#include "OutputChannel.h"
#include "PaintBox.h"
#include "QtBridge.h"
#include "RenderCommand.h"
#include "SceneBatch.h"
#include "SubstanceList.h"
#include "Tphy3.h"
#include "ToolRun.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "catalogue/LineCatalogue.h"
#include "render/Scene.h"
#include "render/SceneFileName.h"
#include "render/ScenePictures.h"
#include "render/TextRuns.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

using Outcome = lumidrom_test::ToolOutcome;
using lumidrom_test::fileBytes;

// Encodes each argument as UTF-8. A QString cannot carry a byte that is not valid UTF-8, so tests
// of such names skip this step and call runBytes with their own strings.
std::vector<std::string> bytes(const QStringList &arguments)
{
    std::vector<std::string> result;
    for (const QString &argument : arguments)
        result.push_back(argument.toStdString());
    return result;
}

// The way in for arguments as raw bytes: nameBytesKept passes a name with the byte 0xFF and
// givenTextsQuoted one with the same byte in a substance. Both would be changed if they went
// through QString first.
Outcome runBytes(const std::vector<std::string> &arguments)
{
    return lumidrom_test::runTool(arguments);
}

Outcome runCommand(const QStringList &arguments)
{
    return runBytes(bytes(arguments));
}

// Every file in the folder, hidden ones too.
QStringList folderEntries(const QString &folder)
{
    // Hidden is needed to see the tool's temporary files, whose names begin with a dot, and System
    // to see a symbolic link whose target does not exist, as linkNamedByTheUser expects one in its
    // listing.
    QStringList names
        = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // QDir sorts without regard to case by default; sorting again by plain string order gives the
    // order the expected lists are written or sorted in, so the two can be compared as wholes.
    names.sort();
    return names;
}

// A PNG that decodes completely to a 703 x 563 picture.
bool wholeScene(const QString &path)
{
    // The size alone would not do: it stands in the PNG's header, which a half-written file has
    // too. Reading decodes the rows as well, and naming the format keeps Qt from trying any other.
    QImageReader reader(path, "png");
    const QImage image = reader.read();
    return !image.isNull() && image.size() == QSize(703, 563);
}

// lumidrom-render started directly, each of its standard descriptors as a
// test wants it: left as the test's own, a pipe the test reads, a pipe
// whose reader is gone, closed, or a terminal (a pseudo-terminal the test
// holds the other side of).
enum class Stream { Inherited, Read, ReaderGone, Closed, Terminal };

// The defaults are the usual case, both outputs read through pipes and standard input left alone,
// so a test names just what differs: {.out = ...} changes one stream and {} none. The order of the
// members matters to standardDescriptors, which fills them by position.
struct Streams
{
    Stream in = Stream::Inherited;
    Stream out = Stream::Read;
    Stream err = Stream::Read;
};

// What finish needs of a running tool. A descriptor of -1 means that there is nothing to read or
// close. A pid of -1 means that the start failed, and it must not reach finish, because waitpid
// takes -1 for any child; the tests therefore check pid > 0 first. Nothing reads the terminal's
// side, so what the tool writes to a terminal does not show up in Finished.
struct Started
{
    pid_t pid = -1;
    int outFd = -1;
    int errFd = -1;
    int terminal = -1;  // the pseudo-terminal's other side
};

// The status is the raw wait status: WIFEXITED has to hold before WEXITSTATUS means anything, and
// WIFSIGNALED before WTERMSIG. Standard output stays bytes, as it may be a PNG; standard error is
// text.
struct Finished
{
    int status = 0;  // as waitpid gives it
    QByteArray out;
    QString err;
};

// Describes the child's descriptors as spawn file actions, which the child carries out in the
// order they were added before the program starts, then spawns it with a shell's signal settings.
// The caller owns the returned descriptors until finish closes them.
Started startTool(const QStringList &arguments, Streams streams)
{
    std::vector<std::string> storage{LUMIDROM_RENDER_BINARY};
    for (const QString &argument : arguments)
        storage.push_back(argument.toStdString());
    // The pointers lead into the strings of storage, so they are taken only after the last
    // push_back: a vector that grows moves its strings, and the characters of a short string move
    // with it.
    std::vector<char *> argv;
    for (std::string &argument : storage)
        argv.push_back(argument.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    Started started;
    // The child's sides of pipes and terminals, which this process has to close after the spawn.
    // If a writing end stayed open here, the pipe would never report its end and finish would wait
    // forever.
    std::vector<int> childEnds;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sets up one descriptor of the child. The reading end of a pipe goes to *ours; standard input
    // passes a null pointer there, so Stream::Read must not be asked for it.
    const auto arrange = [&](int fd, Stream stream, int *ours) {
        int ends[2] = {-1, -1};
        switch (stream) {
        case Stream::Inherited:
            break;
        case Stream::Closed:
            // The number is then free in the child, and the next file it opens gets the lowest
            // free number. That is how a picture could land on descriptor 1, which
            // brokenOrClosedOutput and standardDescriptors look for.
            posix_spawn_file_actions_addclose(&actions, fd);
            break;
        case Stream::Read:
        case Stream::ReaderGone:
            // Both ends close by themselves when the program starts. The copy that dup2 makes at
            // fd does not have the flag and stays open, so the tool holds just its standard
            // descriptor and not a second, unnoticed end of its own pipe.
            if (::pipe2(ends, O_CLOEXEC) != 0)
                return;
            if (stream == Stream::ReaderGone)
                ::close(ends[0]);  // nobody will ever read: every write meets a broken pipe
            else
                *ours = ends[0];
            posix_spawn_file_actions_adddup2(&actions, ends[1], fd);
            childEnds.push_back(ends[1]);
            break;
        case Stream::Terminal: {
            // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
            // grantpt and unlockpt have to come before the other side is opened, which fails while
            // it is locked.
            const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
                return;
            const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (slave < 0)
                return;
            // Kept open until the tool has ended: closing this side hangs up the terminal, and the
            // tool's writes would fail for a reason the test does not mean. There is one field for
            // it, so one stream a run can be a terminal.
            started.terminal = master;
            posix_spawn_file_actions_adddup2(&actions, slave, fd);
            childEnds.push_back(slave);
            break;
        }
        }
    };
    arrange(0, streams.in, nullptr);
    arrange(1, streams.out, &started.outFd);
    arrange(2, streams.err, &started.errFd);
    // The signals as a shell leaves them: SIGPIPE and the ending signals at
    // their defaults, none blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGTERM, SIGINT, SIGHUP})
        sigaddset(&defaults, signal);
    sigemptyset(&none);
    // A signal ignored by the parent stays ignored across the start of a program, and the mask of
    // blocked signals is inherited. A runner that ignores SIGPIPE or SIGHUP would otherwise decide
    // the outcome of brokenOrClosedOutput or endingSignals.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without these flags posix_spawn pays no attention to the two sets given above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // posix_spawn gives back an error number and may leave the pid unset on failure, so -1 is put
    // there for the caller's check. The tool gets the test's own environment; a test that needs
    // another one uses QProcess.
    if (posix_spawn(&started.pid, argv[0], &actions, &attributes, argv.data(), environ) != 0)
        started.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Only now, since the child's file actions copy from these descriptors during the spawn.
    for (int fd : childEnds)
        ::close(fd);
    return started;
}

// Waits for the tool to end; gives its wait status and what it wrote to the
// pipes the test reads.
Finished finish(const Started &started)
{
    // Both pipes are read side by side through poll. Reading one to its end and then the other
    // could hang: the tool would block on the full second pipe and so never close the first.
    Finished finished;
    std::vector<pollfd> open;
    for (int fd : {started.outFd, started.errFd})
        if (fd >= 0)
            open.push_back({fd, POLLIN, 0});
    QByteArray err;
    char buffer[65536];
    while (!open.empty()) {
        if (::poll(open.data(), open.size(), -1) < 0 && errno != EINTR)
            break;
        for (auto it = open.begin(); it != open.end();) {
            // -2 marks a descriptor that had nothing to report, apart from the 0 and -1 that read
            // itself gives, so errno is looked at only after a read that failed. A pipe closed by
            // its writer is reported by poll without being asked for; read then gives 0.
            const ssize_t n = it->revents != 0 ? ::read(it->fd, buffer, sizeof buffer) : -2;
            if (n > 0)
                (it->fd == started.outFd ? finished.out : err).append(buffer, n);
            // The end of the pipe or a real error finishes this descriptor; an interrupted read or
            // one that would have to wait leaves it in the list for the next round.
            if (n == 0 || (n == -1 && errno != EINTR && errno != EAGAIN)) {
                ::close(it->fd);
                // erase gives the element after the removed one, so the iterator is moved on only
                // in the other branch; moving it here too would skip the second pipe.
                it = open.erase(it);
            } else {
                ++it;
            }
        }
    }
    // After the pipes are drained, because a tool still writing into a full pipe would not end.
    // The call is repeated when a signal interrupts it; otherwise the status would stay 0 and look
    // like success.
    while (::waitpid(started.pid, &finished.status, 0) < 0 && errno == EINTR) {}
    if (started.terminal >= 0)
        ::close(started.terminal);
    // Decoded in one piece: a read can end in the middle of a character of several bytes, such as
    // „ or ü, and decoding block by block would spoil it.
    finished.err = QString::fromUtf8(err);
    return finished;
}

// Turns a row's number into the name that --kind takes: 3 gives Emission, 2 Absorption and 1
// Kontinuum. The numbers are those the window test uses, less one, as positions of its buttons. A
// number without a kind throws in value().
QString kindName(int kind)
{
    return lumidrom::toQString(lumidrom::kindName(lumidrom::kindFromNumber(kind).value()));
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot with its _data
// slot by name alone, so renaming one of a pair leaves the other without its rows. QFETCH likewise
// finds a column by the name it has in addColumn, and its type has to be the same.
class TestRenderCommand : public QObject
{
    Q_OBJECT

private slots:
    void pictureEqualsTheWindow_data();
    void pictureEqualsTheWindow();
    void idsAndNames_data();
    void idsAndNames();
    void pictureInTheLanguage_data();
    void pictureInTheLanguage();
    void allScenes();
    void allScenesInEnglish();
    void pictureToStandardOutput();
    void listAndHelp();
    void listAndHelpInEnglish();
    void errors_data();
    void errors();
    void errorsInEnglish_data();
    void errorsInEnglish();
    void givenTextsQuoted_data();
    void givenTextsQuoted();
    void standardOutputFails_data();
    void standardOutputFails();
    void linksInTheFolder();
    void linkNamedByTheUser();
    void nameBytesKept();
    void diskFull();
    void readOnlyFolder();
    void brokenOrClosedOutput_data();
    void brokenOrClosedOutput();
    void standardDescriptors_data();
    void standardDescriptors();
    void leftoversRemoved_data();
    void leftoversRemoved();
    void endingSignals_data();
    void endingSignals();
    void process_data();
    void process();
    void everySceneWithoutFonts();
    void limits_data();
    void limits();
    void longFolderPath();
    void signalsDuringWritesInPlace_data();
    void signalsDuringWritesInPlace();
};

void TestRenderCommand::pictureEqualsTheWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("entry");
    QTest::newRow("Emission, Natrium") << 3 << "Natrium";
    QTest::newRow("Absorption, Neon") << 2 << "Neon";
    // The space at the front belongs to the entry. The test looks the entry up in the window's
    // list by its whole text, and without the space indexOf would give -1 and no row would be
    // chosen.
    QTest::newRow("Kontinuum, glowing solid") << 1 << " Festkörper";
    QTest::newRow("Absorption, glowing solid") << 2 << " Festkörper";
}

// The PNG holds exactly what the drawing area of the window shows.
void TestRenderCommand::pictureEqualsTheWindow()
{
    QFETCH(int, kind);
    QFETCH(QString, entry);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scene.png"));
    const Outcome outcome = runCommand({"--kind", kindName(kind), "--substance", entry, "-o", path});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QString());
    // The tool prints one wavelength a line with the region's decimal separator. For an entry that
    // lists none it prints nothing at all, not even an empty line, so the closing newline is added
    // only to a list that has something in it.
    QStringList expected = lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entry,
                                                       lumidrom::regionalDecimalSeparator());
    QCOMPARE(outcome.out,
             expected.isEmpty() ? QString() : expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    Tphy3 window;
    window.show();
    // The clicks and the grab below need a window that is really on the screen, so the test waits
    // until the window system has shown it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Kinds count from 1 and the buttons from 0: Emission, kind 3, is RG10Item[2]. The tool was
    // given the same kind by name, so the two ways in are compared as well as the drawing.
    QTest::mouseClick(window.RG10Item[kind - 1], Qt::LeftButton);
    window.LB6->setCurrentRow(static_cast<int>(lumidrom::substanceEntries().indexOf(entry)));
    // Qt takes images of different formats as unequal even if they look alike. The file is read as
    // a palette image and the grab has the screen's format, so both are brought to the same one
    // first.
    const QImage grabbed = window.PB5->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage written = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(written.size(), QSize(703, 563));
    QVERIFY(written == grabbed);
    // The colour type's place in a PNG: 8 bytes of signature, 4 of length, 4 of chunk name, 4 each
    // of width and height and 1 of bit depth make 25 bytes before it. Other colour types could
    // show the same pixels, so the comparison above would not notice them.
    QCOMPARE(fileBytes(path).at(25), char(3));  // colour type 3: a palette PNG
}

void TestRenderCommand::idsAndNames_data()
{
    QTest::addColumn<QStringList>("arguments");  // naming Emission and Natrium
    QTest::newRow("ids") << QStringList{"--kind", "emission", "--substance", "natrium"};
    QTest::newRow("English names") << QStringList{"--kind", "Emission", "--substance", "Sodium"};
    // Four spellings in one row: the language named outright, the kind as a number, the values
    // joined with "=" and the substance in capitals.
    QTest::newRow("German asked for") << QStringList{"--language", "de", "--kind=3", "--substance=NATRIUM"};
}

// An id, an English name and an explicit --language de draw the German
// scene of today, with its wavelengths.
void TestRenderCommand::idsAndNames()
{
    QFETCH(QStringList, arguments);
    // The reference run uses the German names without --language; each row has to give the same
    // bytes.
    const Outcome german = runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", "-"});
    QCOMPARE(german.status, 0);
    const Outcome outcome = runCommand(arguments + QStringList{"-o", "-"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QString());
    QVERIFY(outcome.outBytes == german.outBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.png"));
    // A second run into a file, because the wavelengths are printed only when standard output is
    // not taken by the picture. The check stops at 589, before the decimal separator, which
    // depends on the region.
    const Outcome listed = runCommand(arguments + QStringList{"-o", path});
    QCOMPARE(listed.status, 0);
    QVERIFY(listed.out.startsWith(QStringLiteral("589")));
    QVERIFY(fileBytes(path) == german.outBytes);
}

void TestRenderCommand::pictureInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    // The rows give ids, which are the same in every language; the test itself finds the
    // catalogue's entry for each.
    QTest::addColumn<QString>("substance");  // id
    QTest::newRow("English, Emission, Natrium") << "en" << 3 << "natrium";
    QTest::newRow("English, Kontinuum, glowing solid") << "en" << 1 << "festkoerper";
    QTest::newRow("English, Absorption, Fraunhofer lines") << "en" << 2 << "fraunhofer";
    QTest::newRow("German, Absorption, Fraunhofer lines") << "de" << 2 << "fraunhofer";
}

// The picture in the language is the core's drawing area in it, texts and
// all; the wavelengths are the same numbers in every language.
void TestRenderCommand::pictureInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(QString, substance);
    const lumidrom::Language spoken = lumidrom::languageFromTag(language.toStdString()).value();
    // The catalogue is read by an entry's section text and not by its id, so the id is turned into
    // the substance's index and the index into the section. An id that does not exist throws in
    // value().
    const std::string entry(
        lumidrom::substances()[lumidrom::substanceFromId(substance.toStdString()).value()].section);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scene.png"));
    const Outcome outcome = runCommand(
        {"--language", language, "--kind", QString::number(kind), "--substance", substance, "-o", path});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QString());
    // The same scene without --language, its substance named by the section text. It is needed for
    // the German rows at the end, where the files have to agree byte for byte and not just in
    // their pixels.
    const Outcome german = runBytes({"--kind", std::to_string(kind), "--substance", entry, "-o", "-"});
    const QString separator = lumidrom::regionalDecimalSeparator();
    const QStringList listed
        = lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), QString::fromStdString(entry), separator);
    QCOMPARE(outcome.out, listed.isEmpty() ? QString() : listed.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // Drawn by the core in the language asked for, from the built-in catalogue, pictures and text
    // runs. The tool's file is compared with this and not with the window, which the test would
    // have to switch to the language first.
    const lumidrom::Picture area = lumidrom::drawingArea(
        lumidrom::kindFromNumber(kind).value(), lumidrom::readLineSet(lumidrom::builtInCatalogue(), entry),
        lumidrom::builtInScenePictures(), lumidrom::builtInTextRuns(), spoken);
    const QImage expected = lumidrom::imageView(area).convertToFormat(QImage::Format_RGB32);
    const QImage written = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(written.size(), QSize(lumidrom::kDrawingAreaWidth, lumidrom::kDrawingAreaHeight));
    QVERIFY(written == expected);
    if (spoken == lumidrom::Language::German)
        QVERIFY(fileBytes(path) == german.outBytes);
}

void TestRenderCommand::allScenes()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("szenen"));
    // The folder does not exist yet, so the tool has to make it. This run joins the value with "="
    // and the second one gives it as an argument of its own, so both forms are covered.
    const Outcome outcome = runCommand({"--all=" + folder});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QString());
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(files.removeOne(QStringLiteral("wellenlaengen.csv")));
    // Three kinds times 41 substances are 123 pictures; the table was taken out of the list just
    // before. Hidden files are listed too, so one temporary file left behind would make it 124.
    QCOMPARE(files.size(), 3 * 41);
    for (const QString &file : files)
        QVERIFY2(QRegularExpression(QStringLiteral("^(kontinuum|absorption|emission)-[a-z0-9-]+\\.png$"))
                     .match(file)
                     .hasMatch(),
                 qPrintable(file));
    // Two names in full, as the pattern above accepts any small letters: umlauts are written as
    // two letters, and the space in the name Molybdän VI becomes a hyphen.
    QVERIFY(files.contains(QStringLiteral("emission-festkoerper.png")));
    QVERIFY(files.contains(QStringLiteral("absorption-molybdaen-vi.png")));
    QCOMPARE(QImage(QDir(folder).filePath(QStringLiteral("emission-natrium.png"))).size(), QSize(703, 563));
    const std::string separator = lumidrom::regionalDecimalSeparator().toStdString();
    // The table is compared byte for byte with the one SceneBatch makes for the same separator.
    QCOMPARE(fileBytes(QDir(folder).filePath(QStringLiteral("wellenlaengen.csv"))).toStdString(),
             SceneBatch::wavelengthTable(separator));

    // Again into the same folder: every file replaced by the same bytes,
    // nothing else left; and each scene's bytes are those of the scene
    // written alone, whichever scenes a worker encoded before it.
    std::map<QString, QByteArray> before;
    // All 124 files are remembered, the table included, to be compared after the second run and
    // with the scenes written one by one.
    for (const QString &file : folderEntries(folder))
        before[file] = fileBytes(QDir(folder).filePath(file));
    QCOMPARE(runCommand({"--all", folder}).status, 0);
    QCOMPARE(folderEntries(folder).size(), 3 * 41 + 1);
    for (const auto &[file, bytes] : before)
        QVERIFY2(fileBytes(QDir(folder).filePath(file)) == bytes, qPrintable(file));
    // One run of the tool for each of the 123 scenes. That makes this test slow, but it is what
    // shows that a scene's bytes do not depend on the scenes before it in the same worker.
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        for (std::string_view entry : lumidrom::substanceEntryTexts()) {
            const QString file = QString::fromStdString(lumidrom::sceneFileName(kind, entry));
            const Outcome alone = runBytes({"--kind", std::string(lumidrom::kindName(kind)), "--substance",
                                            std::string(entry), "-o", "-"});
            QVERIFY2(alone.outBytes == before[file], qPrintable(file));
        }
}

// --all --language en: the English names, wavelengths.csv in English, each
// scene as written alone in English; none of the German names.
void TestRenderCommand::allScenesInEnglish()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("scenes"));
    const Outcome outcome = runCommand({"--all", folder, "--language", "en"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QString());
    // The expected names come from the core's own naming in English. Comparing whole lists also
    // catches a file too many, such as a German table beside the English one.
    QStringList expected{QStringLiteral("wavelengths.csv")};
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        for (std::size_t substance = 0; substance < lumidrom::substances().size(); ++substance)
            expected.append(
                QString::fromStdString(lumidrom::sceneFileName(kind, substance, lumidrom::Language::English)));
    // Sorted the way folderEntries sorts, or equal sets of names would compare as different lists.
    expected.sort();
    QCOMPARE(folderEntries(folder), expected);
    // A few names written out, since the list above is computed and would follow a change in
    // sceneFileName without a word. They are looked up in that list, which the comparison before
    // it has shown to be the folder's content.
    for (const char *name : {"emission-sodium.png", "continuum-solid.png", "absorption-fraunhofer-lines.png"})
        QVERIFY2(expected.contains(QLatin1String(name)), name);
    for (const char *name : {"emission-natrium.png", "wellenlaengen.csv", "kontinuum-festkoerper.png"})
        QVERIFY2(!expected.contains(QLatin1String(name)), name);
    const std::string separator = lumidrom::regionalDecimalSeparator().toStdString();
    QCOMPARE(fileBytes(QDir(folder).filePath(QStringLiteral("wavelengths.csv"))).toStdString(),
             SceneBatch::wavelengthTable(separator, lumidrom::Language::English));
    // Two substances stand for all here; allScenes compares every scene in German.
    for (const char *id : {"natrium", "fraunhofer"}) {
        const Outcome alone
            = runBytes({"--language", "en", "--kind", "absorption", "--substance", id, "-o", "-"});
        const std::size_t substance = lumidrom::substanceFromId(id).value();
        const QString file = QString::fromStdString(
            lumidrom::sceneFileName(lumidrom::SpectrumKind::Absorption, substance, lumidrom::Language::English));
        QVERIFY2(alone.outBytes == fileBytes(QDir(folder).filePath(file)), qPrintable(file));
    }
}

// -o - writes the same PNG to standard output, and nothing else.
void TestRenderCommand::pictureToStandardOutput()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.png"));
    QCOMPARE(runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", path}).status, 0);
    const Outcome outcome = runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", "-"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.outBytes, fileBytes(path));
    // The first run's file is all there is: neither run leaves a temporary file in the folder.
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("n.png")});
}

void TestRenderCommand::listAndHelp()
{
    const Outcome list = runCommand({"--list"});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.out, lumidrom::substanceEntries().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const Outcome help = runCommand({"--help"});
    QCOMPARE(help.status, 0);
    for (const char *word :
         {"--kind", "--substance", "-o", "--all", "--list", "--help", "--version", "wellenlaengen.csv"})
        QVERIFY(help.out.contains(QLatin1String(word)));
    const Outcome version = runCommand({"--version"});
    QCOMPARE(version.status, 0);
    // The version is written out here and once more in the rows of process_data, so a new version
    // has to be entered in both places.
    QCOMPARE(version.out, QStringLiteral("lumidrom-render 1.0.0\n"));
}

// German words and marks that no English text of the tool holds.
constexpr std::array kGermanMarks{
    "„",      "“ ",          "ä",     "ö",         "ü",       "ß",         "Ä",        "Ö",     "Ü",
    " der ",  " die ",       " das ", " nicht",    " oder ",  " und ",     "Stoff",    "Datei", "Ordner",
    "Aufruf", "Spektralart", "Hilfe", "Mehr dazu", "Natrium", "Kontinuum", "unbekannt"};

// The list in the language's names and order, the help in English with
// none of the German words.
void TestRenderCommand::listAndHelpInEnglish()
{
    const Outcome list = runCommand({"--list", "--language", "en"});
    QCOMPARE(list.status, 0);
    QString expected;
    // The order is the language's own and not the German one translated line by line, so the
    // expected text is put together from substanceOrder.
    for (std::size_t substance : lumidrom::substanceOrder(lumidrom::Language::English))
        expected += QString::fromUtf8(lumidrom::substanceName(substance, lumidrom::Language::English).data())
                    + "\n";
    QCOMPARE(list.out, expected);
    // With a newline on either side the name has to fill a whole line, and it cannot be the first
    // one, which has no newline before it.
    QVERIFY(list.out.contains(QStringLiteral("\nSodium\n")));
    QVERIFY(list.out.contains(QStringLiteral("\nFraunhofer lines\n")));
    // Each English name given back means its substance.
    for (const QString &name : list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QCOMPARE(runCommand({"--language=en", "--kind", "emission", "--substance", name, "-o", "-"}).status,
                 0);

    const Outcome help = runCommand({"--language", "en", "--help"});
    QCOMPARE(help.status, 0);
    for (const char *word :
         {"--kind", "--substance", "-o", "--all", "--list", "--language", "--help", "--version",
          "wavelengths.csv", "emission-sodium.png", "Continuum, Absorption or Emission"})
        QVERIFY2(help.out.contains(QLatin1String(word)), word);
    for (const char *german : kGermanMarks)
        QVERIFY2(!help.out.contains(QString::fromUtf8(german)), german);
    // German is the default: naming it changes nothing in the help.
    QCOMPARE(runCommand({"--help", "--language", "de"}).out, runCommand({"--help"}).out);
}

void TestRenderCommand::errorsInEnglish_data()
{
    QTest::addColumn<QStringList>("arguments");
    // 2 stands for a mistake in the arguments and 1 for a proper request that could not be carried
    // out, such as a folder that is missing. Only 2 is followed by the line that says where the
    // help is.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // The language is given after the mistake and still decides the message's language, so the
    // arguments have to be searched for it before the first error is reported.
    QTest::newRow("unknown option, --language after it")
        << QStringList{"--farbe", "--language", "en"} << 2 << "unknown option “--farbe”";
    QTest::newRow("nothing to do") << QStringList{"--language", "en"} << 2 << "nothing says what to do";
    QTest::newRow("unknown kind, valid ones named")
        << QStringList{"--language=en", "--kind", "Blau", "--substance", "natrium", "-o", "@/a.png"} << 2
        << "unknown kind of spectrum “Blau”; possible are: Continuum, Absorption or Emission";
    QTest::newRow("an English name misspelt")
        << QStringList{"--language=en", "--kind", "emission", "--substance", "Sodum", "-o", "@/a.png"} << 2
        << "unknown substance “Sodum”. Did you mean: Sodium?";
    // The misspelt name is compared with German names too, but the suggestion is given in the
    // language of the message: Natrum leads to Sodium. The German table has the opposite case,
    // Sodum leading to Natrium.
    QTest::newRow("a German name misspelt: the English one suggested")
        << QStringList{"--language=en", "--kind", "emission", "--substance", "Natrum", "-o", "@/a.png"} << 2
        << "Did you mean: Sodium?";
    QTest::newRow("nothing near")
        << QStringList{"--language=en", "--kind", "emission", "--substance", "Xenon", "-o", "@/a.png"} << 2
        << "unknown substance “Xenon”; lumidrom-render --list --language en names every substance";
    QTest::newRow("folder missing") << QStringList{"--language=en", "--kind", "emission",       "--substance",
                                                   "sodium",        "-o",     "@/nowhere/a.png"}
                                    << 1 << "cannot write “@/nowhere/a.png”: no such folder";
    QTest::newRow("unwritable path") << QStringList{"--language=en", "--kind", "emission",    "--substance",
                                                    "sodium",        "-o",     "@/file/a.png"}
                                     << 1
                                     << "cannot write “@/file/a.png”: a part of the path is not a folder";
    QTest::newRow("folder cannot be made")
        << QStringList{"--language=en", "--all", "@/file/sub"} << 1 << "cannot make the folder “@/file/sub”";
    QTest::newRow("not a PNG name") << QStringList{"--language=en", "--kind", "emission", "--substance",
                                                   "sodium",        "-o",     "@/a.jpg"}
                                    << 2 << "“@/a.jpg” does not end in .png";
    QTest::newRow("given twice") << QStringList{"--language=en", "--list", "--list"} << 2
                                 << "“--list” is given more than once";
}

// In English, whole and without a German word: the message, then where the
// English help is.
void TestRenderCommand::errorsInEnglish()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // An empty plain file that the rows use as if it were a folder: @/file/a.png and @/file/sub
    // cannot be made below it.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaced in the message as well as in the arguments, because the tool quotes the path it was
    // given.
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    message.replace(QStringLiteral("@"), dir.path());

    const Outcome outcome = runCommand(arguments);
    QCOMPARE(outcome.status, status);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("lumidrom-render: ")), qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    // Compared as two truth values, so the help line has to be there with status 2 and has to be
    // missing with status 1.
    QCOMPARE(outcome.err.endsWith(QStringLiteral("\nMore: lumidrom-render --help --language en\n")),
             status == 2);
    QCOMPARE(outcome.out, QString());
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("file")});
    // The marks include the closing German quotation mark with a space after it. English opens a
    // quotation with that same character, but a word follows it there, so the space tells the two
    // apart.
    for (const char *german : kGermanMarks)
        QVERIFY2(!outcome.err.contains(QString::fromUtf8(german)), qPrintable(outcome.err));
}

void TestRenderCommand::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing to do") << QStringList{} << 2 << "es fehlt";
    QTest::newRow("unknown option") << QStringList{"--farbe"} << 2 << "unbekannte Angabe „--farbe“";
    QTest::newRow("unknown kind, valid ones named")
        << QStringList{"--kind", "Blau", "--substance", "Natrium", "-o", "@/a.png"} << 2
        << "möglich sind: Kontinuum, Absorption oder Emission";
    QTest::newRow("unknown substance, nothing near")
        << QStringList{"--kind", "Emission", "--substance", "Xenon", "-o", "@/a.png"} << 2
        << "unbekannter Stoff „Xenon“; lumidrom-render --list nennt alle Stoffe";
    QTest::newRow("unknown substance, the nearest suggested")
        << QStringList{"--kind", "Emission", "--substance", "Molybden VI", "-o", "@/a.png"} << 2
        << "unbekannter Stoff „Molybden VI“. Meinten Sie: Molybdän VI?";
    QTest::newRow("a letter missing") << QStringList{"--kind=Emission", "--substance=Natrum", "-o", "@/a.png"}
                                      << 2 << "Meinten Sie: Natrium?";
    // An entry's beginning is not enough when two entries share it: both are suggested and nothing
    // is drawn.
    QTest::newRow("the beginning of two entries")
        << QStringList{"--kind", "Emission", "--substance", "helium", "-o", "@/a.png"} << 2
        << "Meinten Sie: Helium I oder Helium II?";
    QTest::newRow("not a PNG name") << QStringList{"--kind",  "Emission", "--substance",
                                                   "Natrium", "-o",       "@/a.jpg"}
                                    << 2 << "„@/a.jpg“ endet nicht auf .png";
    // A bare "png" has no dot and so no name either; it is refused like any other ending.
    QTest::newRow("no name before .png")
        << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "png"} << 2
        << "„png“ endet nicht auf .png";
    QTest::newRow("flag with a value") << QStringList{"--list=ja"} << 2 << "„--list“ nimmt keinen Wert";
    QTest::newRow("empty folder") << QStringList{"--all="} << 2 << "zu „--all“ fehlt der Ordner";
    QTest::newRow("folder missing, in German")
        << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/nirgends/a.png"} << 1
        << "kann „@/nirgends/a.png“ nicht schreiben: Verzeichnis existiert nicht";
    QTest::newRow("value missing") << QStringList{"--kind", "Emission", "--substance"} << 2
                                   << "zu „--substance“ fehlt der Wert";
    QTest::newRow("kind missing") << QStringList{"--substance", "Natrium", "-o", "@/a.png"} << 2
                                  << "es fehlt --kind";
    QTest::newRow("output missing") << QStringList{"--kind", "Emission", "--substance", "Natrium"} << 2
                                    << "es fehlt -o";
    QTest::newRow("unwritable path")
        << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/file/a.png"} << 1
        << "kann „@/file/a.png“ nicht schreiben: ein Teil des Pfads ist kein Ordner";
    QTest::newRow("folder cannot be made")
        << QStringList{"--all", "@/file/sub"} << 1 << "kann den Ordner „@/file/sub“ nicht anlegen";
    QTest::newRow("the umlaut and the number dropped")
        << QStringList{"--kind", "Emission", "--substance", "Molybdan", "-o", "@/a.png"} << 2
        << "unbekannter Stoff „Molybdan“. Meinten Sie: Molybdän VI?";
    // After "--" nothing counts as an option any more, so x.png is an argument without a place.
    // With nothing after it "--" is accepted, as a row of process_data shows.
    QTest::newRow("an argument after the end of the options")
        << QStringList{"--list", "--", "x.png"} << 2 << "unerwartetes Argument „x.png“ nach „--“";
    QTest::newRow("output given twice")
        << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/a.png", "-o", "@/b.png"} << 2
        << "„-o“ ist mehrfach angegeben";
    QTest::newRow("kind given twice, once with =")
        << QStringList{"--kind", "Emission", "--kind=Absorption", "--substance", "Natrium", "-o", "@/a.png"}
        << 2 << "„--kind“ ist mehrfach angegeben";
    // --output and -o are one option, and the message names it -o whichever spelling came first.
    // For the help it is the other way round: -h and --help together are reported as --help.
    QTest::newRow("output given twice, long and short")
        << QStringList{"--output=@/a.png", "-o", "@/b.png", "--kind", "Emission", "--substance", "Natrium"}
        << 2 << "„-o“ ist mehrfach angegeben";
    QTest::newRow("a flag given twice")
        << QStringList{"--list", "--list"} << 2 << "„--list“ ist mehrfach angegeben";
    QTest::newRow("help given twice, short and long")
        << QStringList{"-h", "--help"} << 2 << "„--help“ ist mehrfach angegeben";
    QTest::newRow("folder given twice")
        << QStringList{"--all", "@/x", "--all=@/y"} << 2 << "„--all“ ist mehrfach angegeben";
    QTest::newRow("all with a kind") << QStringList{"--all", "@/x", "--kind", "Emission"} << 2
                                     << "--all geht nicht zusammen";
    QTest::newRow("a language the tool does not speak")
        << QStringList{"--language", "fr", "--list"} << 2
        << "unbekannte Sprache „fr“; möglich sind: de oder en";
    QTest::newRow("an English name misspelt, in German")
        << QStringList{"--kind", "emission", "--substance", "Sodum", "-o", "@/a.png"} << 2
        << "unbekannter Stoff „Sodum“. Meinten Sie: Natrium?";
    // The message has to stay on one line, so the newline comes back as a backslash and an n.
    QTest::newRow("a newline in a name: escaped, the message one line")
        << QStringList{"--kind", "Emission", "--substance", "Xe\nnon", "-o", "@/a.png"} << 2 << "„Xe\\nnon“";
    // Control characters come back in octal: 0x1b is 27, three eights and three, and is written
    // \033. The backslash is doubled so that a given one cannot be taken for the start of an
    // escape.
    QTest::newRow("a control character and a backslash")
        << QStringList{"--kind", "Blau\x1b[31m\\", "--substance", "Natrium", "-o", "@/a.png"} << 2
        << "„Blau\\033[31m\\\\“";
}

// Each error names what was wrong, exits non-zero and leaves no file behind.
void TestRenderCommand::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));  // a file where a folder would be needed
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    message.replace(QStringLiteral("@"), dir.path());

    // One run covers all rows. Standard output has to stay empty and the blocker has to be the
    // only entry left in the folder, also for rows that name an output before or after their
    // mistake.
    const Outcome outcome = runCommand(arguments);
    QCOMPARE(outcome.status, status);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("lumidrom-render: ")), qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    QCOMPARE(outcome.out, QString());
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("file")});
    // German and whole: none of the system's English texts.
    for (const char *english : {"No such", "directory", "denied", "Not a", "space left"})
        QVERIFY2(!outcome.err.contains(QLatin1String(english)), qPrintable(outcome.err));
}

void TestRenderCommand::givenTextsQuoted_data()
{
    QTest::addColumn<QByteArray>("substance");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("quoted");  // in the message; empty: no message
    // The byte 0xFF is 3 x 64 + 7 x 8 + 7 and so is shown as \377. The letters around it stay
    // readable.
    QTest::newRow("a byte that is not UTF-8") << QByteArray("Natr\xff" "um X") << 2 << QByteArray("„Natr\\377um X“");
    // The first 80 and the last 40 characters are kept with an ellipsis between them, so the start
    // and the end of a long name can still be recognised.
    QTest::newRow("a name of 131,000 bytes, shortened")
        << QByteArray(131000, 'x') << 2
        << QByteArray("„") + QByteArray(80, 'x') + QByteArray("…") + QByteArray(40, 'x') + QByteArray("“");
    // An a followed by the combining diaeresis, bytes CC 88, in place of the single character ä.
    // The two look the same and have to find the same entry, so this row expects success and a
    // picture.
    QTest::newRow("a decomposed umlaut: the entry, no message")
        << QByteArray("Molybda\xcc\x88n VI") << 0 << QByteArray();
}

// What the user gave comes back in a message that stays whole and short:
// nothing of it can break the line, reach the terminal as a control
// sequence or run on for pages; a name that means an entry is no mistake.
void TestRenderCommand::givenTextsQuoted()
{
    QFETCH(QByteArray, substance);
    QFETCH(int, status);
    QFETCH(QByteArray, quoted);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("a.png")).toStdString();
    const Outcome outcome = runBytes({"--kind", "Emission", "--substance", substance.toStdString(), "-o", path});
    QCOMPARE(outcome.status, status);
    const QByteArray err = outcome.err.toUtf8();
    // Rows without a quoted text are names that do mean an entry: nothing is said and the picture
    // is whole.
    if (quoted.isEmpty()) {
        QCOMPARE(err, QByteArray());
        QVERIFY(wholeScene(QString::fromStdString(path)));
        return;
    }
    QVERIFY2(err.contains(quoted), err.left(400).constData());
    QCOMPARE(err.count('\n'), 2);  // the message, then where the help is
    // A bound on the whole output: the 131,000 bytes given must not come back in any part of it,
    // not just in the quotation looked for above.
    QVERIFY2(err.size() < 1000, qPrintable(QString::number(err.size())));
}

void TestRenderCommand::standardOutputFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("list") << QStringList{"--list"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("version") << QStringList{"--version"};
    // The picture goes to its file without trouble and only the wavelengths meet the full device.
    // That is still a failure of the whole run, with status 1.
    QTest::newRow("wavelengths after the picture")
        << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/n.png"};
    QTest::newRow("picture to standard output")
        << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "-"};
}

// Output that cannot be written is a failure, named on standard error.
void TestRenderCommand::standardOutputFails()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    // On Linux every write to this device fails with "no space left", which gives a full disk
    // without filling one.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0)
        QSKIP("/dev/full is missing");
    std::string err;
    // RenderCommand is called directly here, with one channel on the full device and the other
    // collecting the messages in a string; run gives back what would be the exit status.
    OutputChannel out(full), errChannel(&err);
    const int status = RenderCommand(out, errChannel).run(bytes(arguments));
    ::close(full);
    QCOMPARE(status, 1);
    // The whole text is compared: one line, its reason in German and no pointer to the help, since
    // the arguments were right.
    QCOMPARE(QString::fromStdString(err),
             QStringLiteral("lumidrom-render: kann nicht auf die Standardausgabe schreiben: kein Platz mehr "
                            "auf dem Datenträger\n"));
}

// In --all the tool names the files itself: a symbolic link at one of those
// names is refused, its target left alone, and the rest is written.
void TestRenderCommand::linksInTheFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("szenen"));
    QVERIFY(QDir().mkpath(folder));
    const QString victim = dir.filePath(QStringLiteral("bashrc"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("alias ll='ls -l'\n");
    file.close();
    // One of the names --all is going to write, pointing to a file outside the folder. If the tool
    // wrote through the link, that file would be lost.
    const QString link = QDir(folder).filePath(QStringLiteral("absorption-natrium.png"));
    QVERIFY(QFile::link(victim, link));

    const Outcome outcome = runCommand({"--all", folder});
    // The refusal of one file makes the status 1, although every other file is written.
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.err.contains(
                 QStringLiteral("kann „%1“ nicht schreiben: an seiner Stelle steht ein symbolischer Verweis")
                     .arg(link)),
             qPrintable(outcome.err));
    QCOMPARE(outcome.err.count(QLatin1Char('\n')), 1);
    QCOMPARE(fileBytes(victim), QByteArray("alias ll='ls -l'\n"));
    QVERIFY(QFileInfo(link).isSymLink());
    // 123 scene names, the link being one of them, and the table make 124, so nothing was left out
    // and no temporary file stayed.
    QCOMPARE(folderEntries(folder).size(), 3 * 41 + 1);
    QVERIFY(wholeScene(QDir(folder).filePath(QStringLiteral("emission-natrium.png"))));
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("wellenlaengen.csv"))));
}

// With -o the user named the path: a link to an existing file is written
// through, and its target, not the link, is replaced, in the target's own
// folder; no file is created through a dangling link.
void TestRenderCommand::linkNamedByTheUser()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bilder")));
    const QString target = dir.filePath(QStringLiteral("bilder/bild.png"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("alt");
    file.close();
    const QString link = dir.filePath(QStringLiteral("verweis.png"));
    // A relative target counts from the folder the link is in and not from the tool's working
    // folder, so the tool has to resolve it that way to find the picture.
    QVERIFY(QFile::link(QStringLiteral("bilder/bild.png"), link));  // relative, as ln -s makes it
    QCOMPARE(runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", link}).status, 0);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(wholeScene(target));
    // The new picture is put together in the target's own folder, so that is where a forgotten
    // temporary file would show.
    QCOMPARE(folderEntries(dir.filePath(QStringLiteral("bilder"))), QStringList{QStringLiteral("bild.png")});

    const QString dangling = dir.filePath(QStringLiteral("leer.png"));
    // The link leads to neu.png, which does not exist. After the run it must still not exist, and
    // the list at the end of the test does not have it.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("neu.png")), dangling));
    const Outcome refused = runCommand({"--kind", "Absorption", "--substance", "Neon", "-o", dangling});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("durch ihn wird keine Datei angelegt")),
             qPrintable(refused.err));
    QVERIFY(QFileInfo(dangling).isSymLink());
    QCOMPARE(folderEntries(dir.path()), (QStringList{QStringLiteral("bilder"), QStringLiteral("leer.png"),
                                                     QStringLiteral("verweis.png")}));
}

// A file name that is not UTF-8 keeps its bytes.
void TestRenderCommand::nameBytesKept()
{
    QTemporaryDir dir;
    // The byte 0xFF never occurs in UTF-8, so a tool that took its arguments through QString would
    // write a file with a different name.
    const std::string path = dir.path().toStdString() + "/x\xff.png";
    const Outcome outcome = runBytes({"--kind", "Emission", "--substance", "Natrium", "-o", path});
    QCOMPARE(outcome.status, 0);
    QVERIFY(std::filesystem::is_regular_file(std::filesystem::path(path)));
    int files = 0;
    // Read through std::filesystem, which gives the names as bytes; QDir would give them as
    // QStrings, and the byte in question would be gone.
    for (const auto &entry :
         std::filesystem::directory_iterator(std::filesystem::path(dir.path().toStdString()))) {
        QCOMPARE(entry.path().filename().native(), std::string("x\xff.png"));
        ++files;
    }
    QCOMPARE(files, 1);
}

// On a full disk the old file stays as it was, the temporary one is removed,
// and the failure is said; --all stops with whole files only.
void TestRenderCommand::diskFull()
{
    QTemporaryDir dir;
    const std::string mountPoint = dir.filePath(QStringLiteral("t")).toStdString();
    QVERIFY(std::filesystem::create_directory(std::filesystem::path(mountPoint)));
    // A file system of 64 KiB of its own can be filled without touching the real disk. Mounting
    // needs rights a normal user does not have, so the test is skipped there and does not fail.
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("a small tmpfs needs root (and mounting allowed); CI has both");
    // Unmounts however the test is left, a failed check included, since those return early. It is
    // declared after dir and so destroyed before it: the mount is gone when the temporary folder
    // is removed. MNT_DETACH works even if something in it is still open.
    struct Unmount
    {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const QString t = QString::fromStdString(mountPoint);
    const QString scene = t + QStringLiteral("/natrium.png");
    QCOMPARE(runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", scene}).status, 0);
    const QByteArray good = fileBytes(scene);
    QVERIFY(!good.isEmpty());
    {
        // 64 blocks of 1 KiB would fill the whole file system, and the picture already takes a
        // part, so the writing stops early with the disk full. The block around it closes the
        // file, and so flushes it, before the tool is started.
        std::ofstream filler(mountPoint + "/f", std::ios::binary);
        const std::string block(1024, '\0');
        for (int i = 0; i < 64 && filler.write(block.data(), 1024); ++i) {}
    }
    // Another scene under the same name: writing over the old file directly would have destroyed
    // it before the lack of room was noticed.
    const Outcome again = runCommand({"--kind", "Absorption", "--substance", "Eisen", "-o", scene});
    QCOMPARE(again.status, 1);
    QCOMPARE(
        again.err,
        QStringLiteral("lumidrom-render: kann „%1“ nicht schreiben: kein Platz mehr auf dem Datenträger\n")
            .arg(scene));
    QCOMPARE(fileBytes(scene), good);
    QCOMPARE(folderEntries(t), (QStringList{QStringLiteral("f"), QStringLiteral("natrium.png")}));

    // With the filler gone there is room for some of the 123 pictures but not for all, so --all
    // fails on its way and not at the first file.
    QVERIFY(QFile::remove(t + QStringLiteral("/f")));
    const Outcome all = runCommand({"--all", t + QStringLiteral("/alle")});
    QCOMPARE(all.status, 1);
    QVERIFY2(all.err.contains(QStringLiteral("kein Platz mehr auf dem Datenträger")), qPrintable(all.err));
    QVERIFY2(all.err.contains(
                 QStringLiteral("die übrigen Dateien und wellenlaengen.csv wurden nicht geschrieben")),
             qPrintable(all.err));
    const QStringList written = folderEntries(t + QStringLiteral("/alle"));
    QVERIFY(!written.isEmpty());
    // Each name has to be a whole picture, so a table among them would fail the check too, in
    // keeping with the message that it was not written.
    for (const QString &name : written) {
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
        QVERIFY2(wholeScene(t + QStringLiteral("/alle/") + name), qPrintable(name));
    }
    QCOMPARE(fileBytes(scene), good);
}

// A read-only folder: the reason is said once, not once for every file.
void TestRenderCommand::readOnlyFolder()
{
    QTemporaryDir dir;
    const std::string mountPoint = dir.filePath(QStringLiteral("ro")).toStdString();
    QVERIFY(std::filesystem::create_directory(std::filesystem::path(mountPoint)));
    // Mounted read-only instead of taking the write permission from a folder: the test needs root
    // for the mount, and permissions do not hold root back.
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        QSKIP("mounting a tmpfs needs root (and mounting allowed); CI has both");
    struct Unmount
    {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const Outcome outcome = runCommand({"--all", QString::fromStdString(mountPoint)});
    QCOMPARE(outcome.status, 1);
    const QStringList lines = outcome.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line with the first file's reason and one for all the rest, where a reason for each file
    // would give over a hundred.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).endsWith(QStringLiteral("nicht schreiben: der Datenträger ist schreibgeschützt")),
             qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1),
             QStringLiteral(
                 "lumidrom-render: die übrigen Dateien und wellenlaengen.csv wurden nicht geschrieben"));
}

void TestRenderCommand::brokenOrClosedOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("reason");
    // The streams travel through the table as plain numbers, a type Qt Test knows already, and are
    // cast back where the tool is started.
    const auto gone = static_cast<int>(Stream::ReaderGone);
    const auto closed = static_cast<int>(Stream::Closed);
    const QStringList picture{"--kind", "Emission", "--substance", "Natrium", "-o", "-"};
    QTest::newRow("list, the reader gone")
        << QStringList{"--list"} << gone << "der Empfänger hat die Verbindung geschlossen";
    QTest::newRow("picture, the reader gone")
        << picture << gone << "der Empfänger hat die Verbindung geschlossen";
    QTest::newRow("list, standard output closed") << QStringList{"--list"} << closed << "sie ist geschlossen";
    QTest::newRow("picture, standard output closed") << picture << closed << "sie ist geschlossen";
    QTest::newRow("wavelengths, standard output closed")
        << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/n.png"} << closed
        << "sie ist geschlossen";
}

// Output nobody can take is a failure with its reason (lumidrom-render
// --list | true, or >&-), not a silent end by SIGPIPE nor a picture written
// into whatever file took the closed descriptor's number.
void TestRenderCommand::brokenOrClosedOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, output);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    const Started started = startTool(arguments, {.out = static_cast<Stream>(output)});
    QVERIFY(started.pid > 0);
    const auto [status, out, err] = finish(started);
    // startTool has set SIGPIPE to its default, which ends a process that writes into a pipe
    // without a reader. A normal exit therefore shows that the tool deals with the signal itself
    // and gets to report the failed write.
    QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
    QCOMPARE(WEXITSTATUS(status), 1);
    QCOMPARE(
        err,
        QStringLiteral("lumidrom-render: kann nicht auf die Standardausgabe schreiben: %1\n").arg(reason));
}

void TestRenderCommand::standardDescriptors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expectedOut");  // "picture": the scene's PNG alone
    QTest::addColumn<QString>("expectedErr");  // contained; empty: nothing
    const auto read = static_cast<int>(Stream::Read);
    const auto closed = static_cast<int>(Stream::Closed);
    const auto terminal = static_cast<int>(Stream::Terminal);
    const auto inherited = static_cast<int>(Stream::Inherited);
    const QStringList scene{"--kind", "Emission", "--substance", "Natrium", "-o"};
    // The path leads to whatever the tool has as descriptor 1, so the picture and the wavelengths
    // would end up in the same pipe. The tool has to notice this and leave the wavelengths out;
    // the same goes for /dev/stdout in the next row.
    QTest::newRow("standard output named as a file, a pipe")
        << scene + QStringList{"/proc/self/fd/1"} << inherited << read << read << 0 << "picture"
        << "";
    QTest::newRow("standard output named /dev/stdout, a pipe")
        << scene + QStringList{"/dev/stdout"} << inherited << read << read << 0 << "picture"
        << "";
    // Refused with status 2, like a mistake in the arguments: the bytes of a picture would only
    // upset a terminal. The next row has the same with "-o -" and a message of its own.
    QTest::newRow("standard output named as a file, a terminal")
        << scene + QStringList{"/proc/self/fd/1"} << inherited << terminal << read << 2 << ""
        << "„/proc/self/fd/1“ ist die Standardausgabe; die ist hier ein Terminal";
    QTest::newRow("-o - on a terminal")
        << scene + QStringList{"-"} << inherited << terminal << read << 2 << ""
        << "-o - schreibt das Bild auf die Standardausgabe; die ist hier ein Terminal";
    QTest::newRow("standard input closed")
        << scene + QStringList{"@/n.png"} << closed << read << read << 0 << "589"
        << "";
    QTest::newRow("standard error closed")
        << scene + QStringList{"@/n.png"} << inherited << read << closed << 0 << "589"
        << "";
    // There is nowhere to put the message, so the status alone tells of the mistake.
    QTest::newRow("standard error closed, a mistake")
        << QStringList{"--farbe"} << inherited << read << closed << 2 << ""
        << "";
    QTest::newRow("standard input and error closed, a list")
        << QStringList{"--list"} << closed << read << closed << 0 << "Natrium\n"
        << "";
}

// Standard input, output and error as a shell may hand them over: closed
// ones take no file of the tool's, and standard output named as a file gets
// the picture alone, as with -o -, or is refused where it is a terminal.
void TestRenderCommand::standardDescriptors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, in);
    QFETCH(int, out);
    QFETCH(int, err);
    QFETCH(int, status);
    QFETCH(QString, expectedOut);
    QFETCH(QString, expectedErr);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    // Filled by position, in the order in which Streams declares its members: in, out, err.
    const Started started
        = startTool(arguments, {static_cast<Stream>(in), static_cast<Stream>(out), static_cast<Stream>(err)});
    QVERIFY(started.pid > 0);
    const Finished finished = finish(started);
    QVERIFY2(WIFEXITED(finished.status),
             qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(finished.status))));
    QVERIFY2(WEXITSTATUS(finished.status) == status, qPrintable(finished.err));
    // An empty expectation asks for silence and is not skipped. Where standard error was closed
    // there is no pipe to read, and the text is empty in any case.
    if (expectedErr.isEmpty())
        QCOMPARE(finished.err, QString());
    else
        QVERIFY2(finished.err.contains(expectedErr), qPrintable(finished.err));
    // The bytes are compared with those of "-o -", so a single wavelength line after the picture
    // would be noticed.
    if (expectedOut == QLatin1String("picture")) {
        const Outcome alone = runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", "-"});
        QCOMPARE(finished.out, alone.outBytes);
    } else if (expectedOut.isEmpty()) {
        QCOMPARE(finished.out, QByteArray());
    } else {
        QVERIFY2(QString::fromUtf8(finished.out).contains(expectedOut), finished.out.constData());
    }
    // The arguments have their real folder by now, so this finds the rows that name n.png. Those
    // have to leave a whole picture, the others an empty folder.
    if (arguments.contains(dir.filePath(QStringLiteral("n.png"))))
        QVERIFY(wholeScene(dir.filePath(QStringLiteral("n.png"))));
    else
        QCOMPARE(folderEntries(dir.path()), QStringList());
}

void TestRenderCommand::leftoversRemoved_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Writes the same name that the temporary files below are made for, so one list of files
    // serves both rows.
    QTest::newRow("one file") << QStringList{"--kind",  "Emission", "--substance",
                                             "Natrium", "-o",       "@/emission-natrium.png"};
    QTest::newRow("every file") << QStringList{"--all", "@"};
}

// A run killed without warning leaves its hidden temporary file behind; the
// next run into that folder removes those of its own files that are over a
// minute old, and nothing else.
void TestRenderCommand::leftoversRemoved()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    // The tool's temporary names are a dot, the file's name, another dot and six characters. With
    // the limit at 60 seconds the first file, 120 seconds old, goes and the second, 10 seconds
    // old, stays; the third is as old as the first but belongs to a name this run does not write.
    const struct
    {
        const char *name;
        int ageSeconds;
        bool stays;
    } files[] = {
        {".emission-natrium.png.Ab12Cd", 120, false},
        {".emission-natrium.png.Qw3rTy", 10, true},  // a run writing it now
        {".notizen.png.Ab12Cd", 120, true},          // not a file of this run
    };
    for (const auto &file : files) {
        const std::string path = dir.filePath(QString::fromLatin1(file.name)).toStdString();
        std::ofstream(path) << "x";
        // A file just made is too young to be removed, so its times of access and of change are
        // both set back by the age in the table.
        const timespec times[2]
            = {{std::time(nullptr) - file.ageSeconds, 0}, {std::time(nullptr) - file.ageSeconds, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    QCOMPARE(runCommand(arguments).status, 0);
    const QStringList after = folderEntries(dir.path());
    // Compared as truth values: a file that should stay and is gone fails just like one that
    // should be gone and is still there.
    for (const auto &file : files)
        QVERIFY2(after.contains(QString::fromLatin1(file.name)) == file.stays, file.name);
    QVERIFY(after.contains(QStringLiteral("emission-natrium.png")));
}

void TestRenderCommand::endingSignals_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// Stopped in the middle of --all, the tool removes its temporary files and
// ends with the signal; only whole pictures stay.
void TestRenderCommand::endingSignals()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    const QString folder = dir.path();
    const Started started = startTool({"--all", folder}, {});
    QVERIFY(started.pid > 0);
    // Stopped once the first file is there, with about a hundred to go.
    QElapsedTimer waited;
    waited.start();
    // Any file counts, a hidden temporary one as well, so the signal may come while the very first
    // picture is being written. The time limit ends the waiting if the tool never writes.
    while (QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty()
           && waited.elapsed() < lumidrom_test::longestWaitMs())
        QThread::usleep(200);
    ::kill(started.pid, signal);
    const auto [status, out, err] = finish(started);
    // Dying by the signal is asked for, not an exit with some status: the process that started the
    // tool can then see that it was interrupted.
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == signal, qPrintable(err));
    for (const QString &name : folderEntries(folder)) {
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
        // The table is let through by its name, as it is no picture; every other file has to
        // decode to its last row.
        QVERIFY2(name.endsWith(QStringLiteral(".csv")) || wholeScene(QDir(folder).filePath(name)),
                 qPrintable(name));
    }
}

void TestRenderCommand::process_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");  // NAME=value sets, NAME alone removes
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // A Qt application object takes options such as -platform and -reverse out of the arguments
    // before the program sees them. Here they have to arrive and be refused like any unknown
    // option.
    QTest::newRow("Qt's -platform is not taken")
        << QStringList{"-platform", "foo", "--list"} << QStringList{} << 2 << ""
        << "unbekannte Angabe „-platform“";
    QTest::newRow("Qt's -reverse is not swallowed")
        << QStringList{"-reverse", "--list"} << QStringList{} << 2 << ""
        << "unbekannte Angabe „-reverse“";
    // A tool that loaded Qt's xcb platform plugin could not start without a display. The two bare
    // names remove the variables that would lead to one.
    QTest::newRow("xcb asked for without a display")
        << QStringList{"--list"} << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY", "WAYLAND_DISPLAY"} << 0
        << "Natrium\n"
        << "";
    QTest::newRow("a picture with xcb asked for")
        << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/n.png"}
        << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY", "WAYLAND_DISPLAY"} << 0 << "589"
        << "";
    QTest::newRow("version") << QStringList{"--version"} << QStringList{} << 0 << "lumidrom-render 1.0.0\n"
                             << "";
    // The last entry is not an argument: the test takes it out and sends standard output to the
    // device, as a shell does with this text.
    QTest::newRow("standard output full")
        << QStringList{"--list", ">/dev/full"} << QStringList{} << 1 << ""
        << "kann nicht auf die Standardausgabe schreiben: kein Platz mehr auf dem Datenträger";
    QTest::newRow("no fonts: the texts are the tool's own")
        << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/n.png"}
        << QStringList{"FONTCONFIG_FILE=@/leer.conf"} << 0 << "589"
        << "";
    QTest::newRow("nothing after the end of the options")
        << QStringList{"--list", "--"} << QStringList{} << 0 << "Natrium\n"
        << "";
}

// The installed program as a shell runs it.
void TestRenderCommand::process()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir dir;
    // A font configuration that names no folder of fonts. It is written for every row but used
    // only by the one whose environment names it.
    QFile fonts(dir.filePath(QStringLiteral("leer.conf")));
    QVERIFY(fonts.open(QIODevice::WriteOnly));
    fonts.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n");
    fonts.close();
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    environment.replaceInStrings(QStringLiteral("@"), dir.path());

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : environment) {
        // Split at the first "=", so a value may hold others. A setting without one is a name to
        // remove.
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        if (equals < 0)
            env.remove(setting);
        else
            env.insert(setting.left(equals), setting.mid(equals + 1));
    }
    process.setProcessEnvironment(env);
    if (arguments.removeOne(QStringLiteral(">/dev/full")))
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(LUMIDROM_RENDER_BINARY), arguments);
    QVERIFY(process.waitForFinished(lumidrom_test::longestWaitMs()));
    const QString stdOut = QString::fromUtf8(process.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == status, qPrintable(stdErr));
    // An empty expectation means that nothing was written, and any other text has to be contained.
    // With output sent to the device there is nothing to read back, which is why that row expects
    // none.
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.contains(out), qPrintable(stdOut));
    QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.contains(err), qPrintable(stdErr));
}

// Every scene the tool writes is the drawing area drawn from the text runs
// it carries, which tst_scenereference holds to the scene reference, on a
// machine without a single font (and so with any other): no font
// configuration can change a caption.
void TestRenderCommand::everySceneWithoutFonts()
{
    QTemporaryDir dir;
    QFile fonts(dir.filePath(QStringLiteral("leer.conf")));
    QVERIFY(fonts.open(QIODevice::WriteOnly));
    fonts.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    fonts.close();
    const QString folder = dir.filePath(QStringLiteral("szenen"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for the tool alone; the test process keeps its own configuration.
    env.insert(QStringLiteral("FONTCONFIG_FILE"), fonts.fileName());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LUMIDROM_RENDER_BINARY), {QStringLiteral("--all"), folder});
    QVERIFY(process.waitForFinished(lumidrom_test::longestWaitMs()));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        for (std::string_view entry : lumidrom::substanceEntryTexts()) {
            const QString name = QString::fromStdString(lumidrom::sceneFileName(kind, entry));
            // Drawn here by the core from the built-in text runs and compared pixel by pixel with
            // the tool's file, for all 123 scenes.
            const lumidrom::Picture expected
                = lumidrom::drawingArea(kind, lumidrom::readLineSet(lumidrom::builtInCatalogue(), entry),
                                        lumidrom::builtInScenePictures(), lumidrom::builtInTextRuns());
            const QImage written = QImage(QDir(folder).filePath(name)).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(written == lumidrom::imageView(expected), qPrintable(name));
        }
}

void TestRenderCommand::limits_data()
{
    QTest::addColumn<QString>("limit");          // a shell's ulimit option and value
    QTest::addColumn<QStringList>("arguments");  // @ the test's folder
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("scenes");        // whole scenes the folder holds afterwards
    QTest::addColumn<int>("messageLines");  // on standard error
    const QStringList one{"--kind", "Emission", "--substance", "Natrium", "-o", "@/a.png"};
    // bash counts this limit in steps of 1024 bytes, so 8 allows files of 8,192 bytes. Going
    // beyond it sends SIGXFSZ, which ends a process by default; the test asks for a normal exit
    // and one line of message instead.
    QTest::newRow("file size limit, one file") << "-f 8" << one << 1 << 0 << 1;
    QTest::newRow("file size limit, every file: said once") << "-f 16" << QStringList{"--all", "@"} << 1 << 0 << 2;
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers reserve more address space and open files of their own.
    QTest::newRow("tight address space: the threads there are")
        << "-v 200000" << QStringList{"--all", "@"} << 0 << 3 * 41 << 0;
    // The limit is in KiB: 100,000 are about 98 MiB of addresses for the program, its libraries
    // and the stacks of all its threads, half of what the row before allows. All 123 pictures are
    // still expected, without a message.
    QTest::newRow("tighter still") << "-v 100000" << QStringList{"--all", "@"} << 0 << 3 * 41 << 0;
    // The three standard descriptors are part of the count, which leaves two for the tool. That
    // has to be enough for one picture and also for all of them.
    QTest::newRow("five open files") << "-n 5" << one << 0 << 1 << 0;
    QTest::newRow("five open files, every file") << "-n 5" << QStringList{"--all", "@"} << 0 << 3 * 41 << 0;
    // With one descriptor left beside the standard ones writing is expected to fail: with one line
    // for a single file, and with the reason and the line about the rest for --all.
    QTest::newRow("four open files") << "-n 4" << one << 1 << 0 << 1;
    QTest::newRow("four open files, every file") << "-n 4" << QStringList{"--all", "@"} << 1 << 0 << 2;
#endif
}

// Under the limits a shell can set, the tool ends by itself, with a message
// where it could not write (said once where every file met it), leaves no
// temporary file, and whatever it wrote is whole.
void TestRenderCommand::limits()
{
    QFETCH(QString, limit);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(int, scenes);
    QFETCH(int, messageLines);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    QProcess process;
    // Only the standard descriptors open, as in a shell of its own (the
    // test's runner may hand others down).
    const QString script = QStringLiteral("for fd in $(ls /proc/$$/fd); do [ $fd -gt 2 ] && eval \"exec $fd>&-\"; "
                                          "done; ulimit %1 && exec \"$0\" \"$@\"")
                               .arg(limit);
    // After -c and the script bash takes the next argument as $0, here the tool's path, and the
    // others as "$@". exec puts the tool in the shell's place, so the status read below is the
    // tool's own. If ulimit fails, the tool is not started at all.
    process.start(QStringLiteral("bash"),
                  QStringList{QStringLiteral("-c"), script, QStringLiteral(LUMIDROM_RENDER_BINARY)} + arguments);
    QVERIFY(process.waitForFinished(lumidrom_test::longestWaitMs()));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == status, qPrintable(err));
    // Counted and not just looked at, so that a reason repeated for every file is noticed.
    QCOMPARE(err.count(QLatin1Char('\n')), messageLines);
    QVERIFY2(err.isEmpty() || err.startsWith(QStringLiteral("lumidrom-render: ")), qPrintable(err));
    int whole = 0;
    for (const QString &name : folderEntries(dir.path())) {
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
        if (name.endsWith(QStringLiteral(".png"))) {
            QVERIFY2(wholeScene(dir.filePath(name)), qPrintable(name));
            ++whole;
        }
    }
    QCOMPARE(whole, scenes);
}

// A folder whose path leaves just room for the scenes' names: every file is
// written, although the temporary files' names are longer.
void TestRenderCommand::longFolderPath()
{
    QTemporaryDir dir;
    QString folder = dir.path();
    const int target = 4077;
    // Each round adds a slash and a name of at most 200 characters, well within the 255 a file
    // system commonly allows, and never goes past the target. At 4,000 characters, for example,
    // room is 4077 - 4000 - 1 = 76, and the slash with 76 letters makes exactly 4,077.
    while (folder.size() < target) {
        const int room = target - static_cast<int>(folder.size()) - 1;
        folder += QLatin1Char('/') + QString(std::min(room, 200), QLatin1Char('o'));
    }
    QCOMPARE(folder.size(), target);
    // The test makes none of the nested folders; the tool has to make them all.
    const Outcome outcome = runCommand({"--all", folder});
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err.left(2000)));
    QCOMPARE(outcome.err, QString());
    const QStringList written = folderEntries(folder);
    QCOMPARE(written.size(), 3 * 41 + 1);
    for (const QString &name : written)
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
    // Deeper than QTemporaryDir removes: GNU rm goes folder by folder.
    QCOMPARE(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), dir.path()}), 0);
}

void TestRenderCommand::signalsDuringWritesInPlace_data()
{
    QTest::addColumn<bool>("everyFile");
    QTest::newRow("-o into a file with two names") << false;
    QTest::newRow("--all into a folder whose pictures have two names") << true;
}

// Ending signals at any moment of writing files that have a second name:
// every name shows a whole picture afterwards. -o writes such a file in
// place, so its other name shows the new picture or the old one; --all
// replaces it, so the other name keeps the old one.
void TestRenderCommand::signalsDuringWritesInPlace()
{
    QFETCH(bool, everyFile);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("szenen"));
    const QString copies = dir.filePath(QStringLiteral("kopien"));
    QCOMPARE(runCommand({"--all", folder}).status, 0);
    QVERIFY(QDir().mkdir(copies));
    // A hard link for each file, the table too: kopien and szenen then hold two names for the same
    // content. Writing in place changes what both show, and replacing a file leaves the old
    // content under the other name.
    for (const QString &name : folderEntries(folder))
        QCOMPARE(::link(QDir(folder).filePath(name).toStdString().c_str(),
                        QDir(copies).filePath(name).toStdString().c_str()),
                 0);
    const QString picture = QDir(folder).filePath(QStringLiteral("absorption-calzium.png"));
    const QByteArray old = fileBytes(picture);
    const int endingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
    // The kind changes with round % 3, the substance with round % 2 and the signal with round % 4,
    // so the combinations repeat after 12 rounds and each comes up twice, with different delays.
    for (int round = 0; round < 24; ++round) {
        const Started started
            = startTool(everyFile ? QStringList{"--all", folder}
                                  : QStringList{"--kind", kindName(1 + round % 3), "--substance",
                                                round % 2 ? "Neon" : "Calzium", "-o", picture},
                        {});
        QVERIFY(started.pid > 0);
        // Delays from 0 to 59 milliseconds, spread by the factor 7: rounds 0, 1 and 2 wait 0, 7
        // and 14, round 8 waits 56 and round 9 waits 63 % 60 = 3. As 7 and 60 have no common
        // factor, all 24 are different.
        QThread::usleep(static_cast<unsigned long>(1000 * (round * 7 % 60)));
        const int signal = endingSignals[round % 4];
        ::kill(started.pid, signal);
        const Finished finished = finish(started);
        // The signal may come after the tool has finished, so a normal exit is accepted too.
        // Sending it then does no harm: the process keeps its id until finish has waited for it.
        QVERIFY2(WIFEXITED(finished.status) || WTERMSIG(finished.status) == signal, qPrintable(finished.err));
        for (const QString &name : folderEntries(folder)) {
            QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
            if (name.endsWith(QStringLiteral(".png")))
                QVERIFY2(wholeScene(QDir(folder).filePath(name)), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(name)));
        }
        // With --all the copy must still be the picture from before the first round. With -o the
        // two names have to show the same bytes, whichever round wrote them last, and those bytes
        // have to be a whole picture.
        const QByteArray copy = fileBytes(QDir(copies).filePath(QStringLiteral("absorption-calzium.png")));
        if (everyFile)
            QCOMPARE(copy, old);
        else
            QVERIFY2(copy == fileBytes(picture) && wholeScene(picture), qPrintable(QString::number(round)));
    }
}

// The moc output included after this line belongs at the end of the file: the class is defined
// here and not in a header, and the generated code needs its full definition.
LUMIDROM_WINDOW_TEST_MAIN(TestRenderCommand)

#include "tst_rendercommand.moc"
