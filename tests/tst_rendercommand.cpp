#include "WindowTestSupport.h"

#include "Application.h"
#include "OutputChannel.h"
#include "PaintBox.h"
#include "PngWriter.h"
#include "QtBridge.h"
#include "RenderCommand.h"
#include "SubstanceList.h"
#include "Tphy3.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

struct Outcome
{
    int status;
    QString out;
    QString err;
    QByteArray outBytes;
};

std::vector<std::string> bytes(const QStringList &arguments)
{
    std::vector<std::string> result;
    for (const QString &argument : arguments)
        result.push_back(argument.toStdString());
    return result;
}

Outcome runBytes(const std::vector<std::string> &arguments)
{
    std::string out, err;
    OutputChannel outChannel(&out), errChannel(&err);
    RenderCommand command(outChannel, errChannel);
    const int status = command.run(arguments);
    return {status, QString::fromStdString(out), QString::fromStdString(err), QByteArray::fromStdString(out)};
}

Outcome runCommand(const QStringList &arguments)
{
    return runBytes(bytes(arguments));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file in the folder, hidden ones too.
QStringList folderEntries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// A PNG that decodes completely to a 703 x 563 picture.
bool wholeScene(const QString &path)
{
    QImageReader reader(path, "png");
    const QImage image = reader.read();
    return !image.isNull() && image.size() == QSize(703, 563);
}

QString kindName(int kind)
{
    return lumidrom::toQString(lumidrom::kindName(lumidrom::kindFromNumber(kind).value()));
}

} // namespace

class TestRenderCommand : public QObject
{
    Q_OBJECT

private slots:
    void pictureEqualsTheWindow_data();
    void pictureEqualsTheWindow();
    void names_data();
    void names();
    void allScenes();
    void wavelengthTable_data();
    void wavelengthTable();
    void pngWriter_data();
    void pngWriter();
    void pictureToStandardOutput();
    void listAndHelp();
    void errors_data();
    void errors();
    void standardOutputFails_data();
    void standardOutputFails();
    void linksInTheFolder();
    void linkNamedByTheUser();
    void specialTargets();
    void nameBytesKept();
    void diskFull();
    void process_data();
    void process();
};

void TestRenderCommand::pictureEqualsTheWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("entry");
    QTest::newRow("Emission, Natrium") << 3 << "Natrium";
    QTest::newRow("Absorption, Neon") << 2 << "Neon";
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
    QStringList expected = lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entry,
                                                       lumidrom::regionalDecimalSeparator());
    QCOMPARE(outcome.out, expected.isEmpty() ? QString() : expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    Tphy3 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.RG10Item[kind - 1], Qt::LeftButton);
    window.LB6->setCurrentRow(static_cast<int>(lumidrom::substanceEntries().indexOf(entry)));
    const QImage grabbed = window.PB5->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage written = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(written.size(), QSize(703, 563));
    QVERIFY(written == grabbed);
    QCOMPARE(fileBytes(path).at(25), char(3));  // colour type 3: a palette PNG
}

void TestRenderCommand::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    QTest::newRow("exact") << "Natrium" << "Natrium";
    QTest::newRow("letter case") << "hELIUM ii" << "Helium II";
    QTest::newRow("glowing solid without its space") << "festkörper" << " Festkörper";
    QTest::newRow("glowing solid with its space") << " Festkörper" << " Festkörper";
    QTest::newRow("capital umlaut") << "MOLYBDÄN VI" << "Molybdän VI";
    QTest::newRow("umlaut written ae") << "Molybdaen VI" << "Molybdän VI";
    QTest::newRow("file-name form") << "molybdaen-vi" << "Molybdän VI";
    QTest::newRow("file-name form of the glowing solid") << "festkoerper" << " Festkörper";
    QTest::newRow("file-name form with a plus") << "h-he" << "H+He";
    QTest::newRow("outer spaces") << "  Helium II " << "Helium II";
    QTest::newRow("first of two entries with a prefix") << "Magnesium" << "Magnesium";
    QTest::newRow("prefix only") << "Helium" << "";
    QTest::newRow("unknown") << "Xenon" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only dashes") << "--" << "";
}

void TestRenderCommand::names()
{
    QFETCH(QString, name);
    QFETCH(QString, entry);
    QCOMPARE(QString::fromStdString(RenderCommand::entryFromName(name.toStdString())), entry);
    QVERIFY(RenderCommand::kindFromName("eMission") == lumidrom::SpectrumKind::Emission);
    QVERIFY(RenderCommand::kindFromName("1") == lumidrom::SpectrumKind::Kontinuum);
    QVERIFY(!RenderCommand::kindFromName("4"));
    QVERIFY(!RenderCommand::kindFromName("Linien"));
    QCOMPARE(RenderCommand::entryFromName("Natr\xffum"), std::string());
}

void TestRenderCommand::allScenes()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("szenen"));
    const Outcome outcome = runCommand({"--all=" + folder});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QString());
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(files.removeOne(QStringLiteral("wellenlaengen.csv")));
    QCOMPARE(files.size(), 3 * 41);
    for (const QString &file : files)
        QVERIFY2(QRegularExpression(QStringLiteral("^(kontinuum|absorption|emission)-[a-z0-9-]+\\.png$"))
                     .match(file).hasMatch(), qPrintable(file));
    QVERIFY(files.contains(QStringLiteral("emission-festkoerper.png")));
    QVERIFY(files.contains(QStringLiteral("absorption-molybdaen-vi.png")));
    QCOMPARE(QImage(QDir(folder).filePath(QStringLiteral("emission-natrium.png"))).size(), QSize(703, 563));
    const std::string separator = lumidrom::regionalDecimalSeparator().toStdString();
    QCOMPARE(fileBytes(QDir(folder).filePath(QStringLiteral("wellenlaengen.csv"))).toStdString(),
             RenderCommand::wavelengthTable(separator));

    // Again into the same folder: every file replaced, nothing else left.
    const QByteArray before = fileBytes(QDir(folder).filePath(QStringLiteral("absorption-zink.png")));
    QCOMPARE(runCommand({"--all", folder}).status, 0);
    QCOMPARE(folderEntries(folder).size(), 3 * 41 + 1);
    QCOMPARE(fileBytes(QDir(folder).filePath(QStringLiteral("absorption-zink.png"))), before);
}

void TestRenderCommand::wavelengthTable_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("natrium");
    QTest::newRow("decimal point, comma between fields") << "." << "Stoff,Wellenlänge in nm"
        << "Natrium,589.5932,588.9965,342.71,";
    QTest::newRow("decimal comma, semicolon between fields") << "," << "Stoff;Wellenlänge in nm"
        << "Natrium;589,5932;588,9965;342,71;";
}

// One row per substance entry, in the list's order, with the wavelengths the
// window lists; UTF-8 with a byte order mark, for spreadsheets.
void TestRenderCommand::wavelengthTable()
{
    QFETCH(QString, decimal);
    QFETCH(QString, header);
    QFETCH(QString, natrium);
    const std::string table = RenderCommand::wavelengthTable(decimal.toStdString());
    QVERIFY(table.starts_with("\xEF\xBB\xBF"));
    QVERIFY(table.ends_with("\r\n"));
    const QStringList rows = QString::fromStdString(table.substr(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.size(), 1 + 41 + 1);
    QCOMPARE(rows.at(0), header);
    QCOMPARE(rows.at(1), QStringLiteral("\" Festkörper\""));  // quoted: a spreadsheet keeps the space
    const int natriumRow = static_cast<int>(lumidrom::substanceEntries().indexOf(QStringLiteral("Natrium"))) + 1;
    QVERIFY2(rows.at(natriumRow).startsWith(natrium), qPrintable(rows.at(natriumRow)));
    const QChar separator = header.at(5);
    QStringList expected{QStringLiteral("Natrium")};
    expected += lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), QStringLiteral("Natrium"), decimal);
    QCOMPARE(rows.at(natriumRow), expected.join(separator));
    QCOMPARE(rows.last(), QString());
}

void TestRenderCommand::pngWriter_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<bool>("palette");
    QTest::newRow("one colour") << 1 << true;
    QTest::newRow("256 colours, a full palette") << 256 << true;
    QTest::newRow("257 colours, true colour") << 257 << false;
}

// Small pictures encoded and decoded again, compared in full.
void TestRenderCommand::pngWriter()
{
    QFETCH(int, colours);
    QFETCH(bool, palette);
    QImage picture(23, 17, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int n = (y * picture.width() + x) % colours;
            picture.setPixel(x, y, qRgb(n % 256, 100 * (n / 256), 255 - (n * 37) % 256));
        }
    PngWriter writer;
    for (int round = 0; round < 2; ++round) {  // the second time with the buffers of the first
        const std::string &png = writer.encode(reinterpret_cast<const std::uint32_t *>(picture.constBits()),
                                               picture.width(), picture.height(),
                                               static_cast<int>(picture.bytesPerLine() / 4));
        QCOMPARE(writer.lastWasPalette(), palette);
        const QImage decoded = QImage::fromData(QByteArray::fromStdString(png), "png");
        QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), picture);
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
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("n.png")});
}

void TestRenderCommand::listAndHelp()
{
    const Outcome list = runCommand({"--list"});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.out, lumidrom::substanceEntries().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const Outcome help = runCommand({"--help"});
    QCOMPARE(help.status, 0);
    for (const char *word : {"--kind", "--substance", "-o", "--all", "--list", "--help", "--version", "wellenlaengen.csv"})
        QVERIFY(help.out.contains(QLatin1String(word)));
    const Outcome version = runCommand({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("lumidrom-render 1.0.0\n"));
}

void TestRenderCommand::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing to do") << QStringList{} << 2 << "es fehlt";
    QTest::newRow("unknown option") << QStringList{"--farbe"} << 2 << "unbekannte Angabe „--farbe“";
    QTest::newRow("unknown kind, valid ones named") << QStringList{"--kind", "Blau", "--substance", "Natrium", "-o", "@/a.png"}
        << 2 << "möglich sind: Kontinuum, Absorption, Emission";
    QTest::newRow("unknown substance, nothing near") << QStringList{"--kind", "Emission", "--substance", "Xenon", "-o", "@/a.png"}
        << 2 << "unbekannter Stoff „Xenon“; lumidrom-render --list nennt alle Stoffe";
    QTest::newRow("unknown substance, the nearest suggested") << QStringList{"--kind", "Emission", "--substance", "Molybden VI", "-o", "@/a.png"}
        << 2 << "unbekannter Stoff „Molybden VI“. Meinten Sie: Molybdän VI?";
    QTest::newRow("a letter missing") << QStringList{"--kind=Emission", "--substance=Natrum", "-o", "@/a.png"}
        << 2 << "Meinten Sie: Natrium?";
    QTest::newRow("the beginning of two entries") << QStringList{"--kind", "Emission", "--substance", "helium", "-o", "@/a.png"}
        << 2 << "Meinten Sie: Helium I oder Helium II?";
    QTest::newRow("not a PNG name") << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/a.jpg"}
        << 2 << "„@/a.jpg“ endet nicht auf .png";
    QTest::newRow("no name before .png") << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "png"}
        << 2 << "„png“ endet nicht auf .png";
    QTest::newRow("flag with a value") << QStringList{"--list=ja"} << 2 << "„--list“ nimmt keinen Wert";
    QTest::newRow("empty folder") << QStringList{"--all="} << 2 << "zu „--all“ fehlt der Ordner";
    QTest::newRow("folder missing, in German") << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/nirgends/a.png"}
        << 1 << "kann „@/nirgends/a.png“ nicht schreiben: Verzeichnis existiert nicht";
    QTest::newRow("value missing") << QStringList{"--kind", "Emission", "--substance"} << 2 << "zu „--substance“ fehlt der Wert";
    QTest::newRow("kind missing") << QStringList{"--substance", "Natrium", "-o", "@/a.png"} << 2 << "es fehlt --kind";
    QTest::newRow("output missing") << QStringList{"--kind", "Emission", "--substance", "Natrium"} << 2 << "es fehlt -o";
    QTest::newRow("unwritable path") << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/file/a.png"}
        << 1 << "kann „@/file/a.png“ nicht schreiben: ein Teil des Pfads ist kein Ordner";
    QTest::newRow("folder cannot be made") << QStringList{"--all", "@/file/sub"} << 1 << "kann den Ordner „@/file/sub“ nicht anlegen";
    QTest::newRow("all with a kind") << QStringList{"--all", "@/x", "--kind", "Emission"} << 2 << "--all geht nicht zusammen";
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

void TestRenderCommand::standardOutputFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("list") << QStringList{"--list"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("version") << QStringList{"--version"};
    QTest::newRow("wavelengths after the picture") << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/n.png"};
    QTest::newRow("picture to standard output") << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "-"};
}

// Output that cannot be written is a failure, named on standard error.
void TestRenderCommand::standardOutputFails()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0)
        QSKIP("/dev/full is missing");
    std::string err;
    OutputChannel out(full), errChannel(&err);
    const int status = RenderCommand(out, errChannel).run(bytes(arguments));
    ::close(full);
    QCOMPARE(status, 1);
    QCOMPARE(QString::fromStdString(err),
             QStringLiteral("lumidrom-render: kann nicht auf die Standardausgabe schreiben: kein Platz mehr auf dem Datenträger\n"));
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
    const QString link = QDir(folder).filePath(QStringLiteral("absorption-natrium.png"));
    QVERIFY(QFile::link(victim, link));

    const Outcome outcome = runCommand({"--all", folder});
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("kann „%1“ nicht schreiben: an seiner Stelle steht ein symbolischer Verweis").arg(link)),
             qPrintable(outcome.err));
    QCOMPARE(outcome.err.count(QLatin1Char('\n')), 1);
    QCOMPARE(fileBytes(victim), QByteArray("alias ll='ls -l'\n"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(folderEntries(folder).size(), 3 * 41 + 1);
    QVERIFY(wholeScene(QDir(folder).filePath(QStringLiteral("emission-natrium.png"))));
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("wellenlaengen.csv"))));
}

// With -o the user named the path: a link there is written through, and its
// target, not the link, is replaced; a dangling link's target is created.
void TestRenderCommand::linkNamedByTheUser()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("bild.png"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("alt");
    file.close();
    const QString link = dir.filePath(QStringLiteral("verweis.png"));
    QVERIFY(QFile::link(QStringLiteral("bild.png"), link));  // relative, as ln -s makes it
    QCOMPARE(runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", link}).status, 0);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(wholeScene(target));

    const QString dangling = dir.filePath(QStringLiteral("leer.png"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("neu.png")), dangling));
    QCOMPARE(runCommand({"--kind", "Absorption", "--substance", "Neon", "-o", dangling}).status, 0);
    QVERIFY(QFileInfo(dangling).isSymLink());
    QVERIFY(wholeScene(dir.filePath(QStringLiteral("neu.png"))));
    QCOMPARE(folderEntries(dir.path()),
             (QStringList{QStringLiteral("bild.png"), QStringLiteral("leer.png"), QStringLiteral("neu.png"),
                          QStringLiteral("verweis.png")}));
}

// A named pipe or a device given as -o is written to, never replaced by a
// regular file; a pipe nobody reads fails at once instead of hanging.
void TestRenderCommand::specialTargets()
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath(QStringLiteral("pipe.png")).toStdString();
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    const Outcome unread = runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", QString::fromStdString(fifo)});
    QCOMPARE(unread.status, 1);
    QVERIFY2(unread.err.contains(QStringLiteral("niemand liest aus dieser benannten Pipe")), qPrintable(unread.err));

    QByteArray received;
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, n);
        ::close(fd);
    });
    Outcome read;
    // The writer opens without waiting, so it retries until the reader is there.
    for (int attempt = 0; attempt < 300; ++attempt) {
        read = runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", QString::fromStdString(fifo)});
        if (read.status == 0)
            break;
        QThread::msleep(20);
    }
    if (read.status != 0) {  // let the reader go before failing
        const int release = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (release >= 0)
            ::close(release);
    }
    reader.join();
    QCOMPARE(read.status, 0);
    QVERIFY(received.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(received, "png").size(), QSize(703, 563));
    struct stat info {};
    QCOMPARE(::lstat(fifo.c_str(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));

    const std::string device = dir.filePath(QStringLiteral("null.png")).toStdString();
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("making a device node needs root; the named pipe was checked");
    QCOMPARE(runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", QString::fromStdString(device)}).status, 0);
    QCOMPARE(::lstat(device.c_str(), &info), 0);
    QVERIFY(S_ISCHR(info.st_mode));
    QCOMPARE(folderEntries(dir.path()), (QStringList{QStringLiteral("null.png"), QStringLiteral("pipe.png")}));
}

// A file name that is not UTF-8 keeps its bytes.
void TestRenderCommand::nameBytesKept()
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/x\xff.png";
    const Outcome outcome = runBytes({"--kind", "Emission", "--substance", "Natrium", "-o", path});
    QCOMPARE(outcome.status, 0);
    QVERIFY(std::filesystem::is_regular_file(std::filesystem::path(path)));
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(dir.path().toStdString()))) {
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
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("a small tmpfs needs root (and mounting allowed); CI has both");
    struct Unmount { std::string path; ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); } } unmount{mountPoint};
    const QString t = QString::fromStdString(mountPoint);
    const QString scene = t + QStringLiteral("/natrium.png");
    QCOMPARE(runCommand({"--kind", "Emission", "--substance", "Natrium", "-o", scene}).status, 0);
    const QByteArray good = fileBytes(scene);
    QVERIFY(!good.isEmpty());
    {
        std::ofstream filler(mountPoint + "/f", std::ios::binary);
        const std::string block(1024, '\0');
        for (int i = 0; i < 64 && filler.write(block.data(), 1024); ++i) {}
    }
    const Outcome again = runCommand({"--kind", "Absorption", "--substance", "Eisen", "-o", scene});
    QCOMPARE(again.status, 1);
    QCOMPARE(again.err, QStringLiteral("lumidrom-render: kann „%1“ nicht schreiben: kein Platz mehr auf dem Datenträger\n").arg(scene));
    QCOMPARE(fileBytes(scene), good);
    QCOMPARE(folderEntries(t), (QStringList{QStringLiteral("f"), QStringLiteral("natrium.png")}));

    QVERIFY(QFile::remove(t + QStringLiteral("/f")));
    const Outcome all = runCommand({"--all", t + QStringLiteral("/alle")});
    QCOMPARE(all.status, 1);
    QVERIFY2(all.err.contains(QStringLiteral("kein Platz mehr auf dem Datenträger")), qPrintable(all.err));
    QVERIFY2(all.err.contains(QStringLiteral("die übrigen Dateien und wellenlaengen.csv wurden nicht geschrieben")), qPrintable(all.err));
    const QStringList written = folderEntries(t + QStringLiteral("/alle"));
    QVERIFY(!written.isEmpty());
    for (const QString &name : written) {
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
        QVERIFY2(wholeScene(t + QStringLiteral("/alle/") + name), qPrintable(name));
    }
    QCOMPARE(fileBytes(scene), good);
}

void TestRenderCommand::process_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");  // NAME=value sets, NAME alone removes
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("Qt's -platform is not taken") << QStringList{"-platform", "foo", "--list"} << QStringList{}
        << 2 << "" << "unbekannte Angabe „-platform“";
    QTest::newRow("Qt's -reverse is not swallowed") << QStringList{"-reverse", "--list"} << QStringList{}
        << 2 << "" << "unbekannte Angabe „-reverse“";
    QTest::newRow("xcb asked for without a display") << QStringList{"--list"} << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY", "WAYLAND_DISPLAY"}
        << 0 << "Natrium\n" << "";
    QTest::newRow("a picture with xcb asked for") << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/n.png"}
        << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY", "WAYLAND_DISPLAY"} << 0 << "589" << "";
    QTest::newRow("version") << QStringList{"--version"} << QStringList{} << 0 << "lumidrom-render 1.0.0\n" << "";
    QTest::newRow("standard output full") << QStringList{"--list", ">/dev/full"} << QStringList{}
        << 1 << "" << "kann nicht auf die Standardausgabe schreiben: kein Platz mehr auf dem Datenträger";
    QTest::newRow("no fonts") << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/n.png"}
        << QStringList{"FONTCONFIG_FILE=@/leer.conf"} << 1 << "" << "es ist keine Schrift installiert";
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
    QFile fonts(dir.filePath(QStringLiteral("leer.conf")));
    QVERIFY(fonts.open(QIODevice::WriteOnly));
    fonts.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n");
    fonts.close();
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    environment.replaceInStrings(QStringLiteral("@"), dir.path());

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : environment) {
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
    QVERIFY(process.waitForFinished(90000));
    const QString stdOut = QString::fromUtf8(process.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == status, qPrintable(stdErr));
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.contains(out), qPrintable(stdOut));
    QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.contains(err), qPrintable(stdErr));
}

LUMIDROM_WINDOW_TEST_MAIN(TestRenderCommand)

#include "tst_rendercommand.moc"
