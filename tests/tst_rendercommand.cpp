#include "WindowTestSupport.h"

#include "Application.h"
#include "PaintBox.h"
#include "RenderCommand.h"
#include "SubstanceList.h"
#include "Tphy3.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"

#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

struct Outcome
{
    int status;
    QString out;
    QString err;
};

Outcome runCommand(const QStringList &arguments)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    RenderCommand command(outStream, errStream);
    const int status = command.run(arguments);
    return {status, out, err};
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
    void listAndHelp();
    void errors_data();
    void errors();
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
    const QString kindName = QStringList{"Kontinuum", "Absorption", "Emission"}.at(kind - 1);
    const Outcome outcome = runCommand({"--kind", kindName, "--substance", entry, "-o", path});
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
    QTest::newRow("prefix only") << "Helium" << "";
    QTest::newRow("unknown") << "Xenon" << "";
}

void TestRenderCommand::names()
{
    QFETCH(QString, name);
    QFETCH(QString, entry);
    QCOMPARE(RenderCommand::entryFromName(name), entry);
    QCOMPARE(RenderCommand::kindFromName(QStringLiteral("eMission")), 3);
    QCOMPARE(RenderCommand::kindFromName(QStringLiteral("Linien")), 0);
}

void TestRenderCommand::allScenes()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("szenen"));
    const Outcome outcome = runCommand({"--all", folder});
    QCOMPARE(outcome.status, 0);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 3 * 41);
    for (const QString &file : files)
        QVERIFY2(QRegularExpression(QStringLiteral("^(kontinuum|absorption|emission)-[a-z0-9-]+\\.png$"))
                     .match(file).hasMatch(), qPrintable(file));
    QVERIFY(files.contains(QStringLiteral("emission-festkoerper.png")));
    QVERIFY(files.contains(QStringLiteral("absorption-molybdaen-vi.png")));
    QCOMPARE(QImage(QDir(folder).filePath(QStringLiteral("emission-natrium.png"))).size(), QSize(703, 563));
}

void TestRenderCommand::listAndHelp()
{
    const Outcome list = runCommand({"--list"});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.out, lumidrom::substanceEntries().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const Outcome help = runCommand({"--help"});
    QCOMPARE(help.status, 0);
    for (const char *word : {"--kind", "--substance", "-o", "--all", "--list", "--help"})
        QVERIFY(help.out.contains(QLatin1String(word)));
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
    QTest::newRow("unknown substance, valid ones named") << QStringList{"--kind", "Emission", "--substance", "Xenon", "-o", "@/a.png"}
        << 2 << "unbekannter Stoff „Xenon“; möglich sind: Festkörper, Aluminium";
    QTest::newRow("value missing") << QStringList{"--kind", "Emission", "--substance"} << 2 << "zu „--substance“ fehlt der Wert";
    QTest::newRow("kind missing") << QStringList{"--substance", "Natrium", "-o", "@/a.png"} << 2 << "es fehlt --kind";
    QTest::newRow("output missing") << QStringList{"--kind", "Emission", "--substance", "Natrium"} << 2 << "es fehlt -o";
    QTest::newRow("unwritable path") << QStringList{"--kind", "Emission", "--substance", "Natrium", "-o", "@/file/a.png"}
        << 1 << "kann „@/file/a.png“ nicht schreiben";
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
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("file")});
}

LUMIDROM_WINDOW_TEST_MAIN(TestRenderCommand)

#include "tst_rendercommand.moc"
