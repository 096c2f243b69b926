/*
 * Checks the text format in which drawn texts are stored as small bitmaps. Hand-written blocks are
 * read into StoredTextRuns, runs written by storedTextRun() are read back and compared, and
 * damaged input has to fail with a line number and a reason. The last test looks up the scene's
 * own texts in the built-in runs, so a text added to the scene without a stored run makes it fail.
 */
#include "TestSupport.h"

#include "render/Scene.h"
#include "render/TextRuns.h"

#include <stdexcept>
#include <string>

using namespace lumidrom;

class TestTextRuns : public QObject
{
    Q_OBJECT

private slots:
    void readsBlocks();
    void writtenRunsReadBack();
    void malformed_data();
    void malformed();
    void builtInRunsCoverTheSceneTexts();
};

// Two blocks with comments and blank lines between them, the last without a
// closing line break; ink may reach beyond the cell.
void TestTextRuns::readsBlocks()
{
    // A block is a text line, a cell line with width and height, an ink line with left, top, width
    // and height, and then as many rows as the ink is high. The text runs to the end of its line
    // and may contain spaces.
    const StoredTextRuns runs("# a comment\n"
                              "\n"
                              "text Ab c\n"
                              "cell 3 2\n"
                              "ink -1 1 2 2\n"
                              "#.\n"
                              ".#\n"
                              "# between blocks\n"
                              "text leer\n"
                              "cell 4 0\n"
                              "ink 0 0 0 0");
    const TextRun &ab = runs.run("Ab c");
    QCOMPARE(ab.cellWidth, 3);
    QCOMPARE(ab.cellHeight, 2);
    QCOMPARE(ab.inkLeft, -1);
    QCOMPARE(ab.inkTop, 1);
    QCOMPARE(ab.inkWidth, 2);
    QCOMPARE(ab.inkHeight, 2);
    // The rows follow one another from the top, with # as 1 and . as 0: "#." and ".#" give 1, 0,
    // 0, 1.
    QCOMPARE(ab.ink, (std::vector<std::uint8_t>{1, 0, 0, 1}));
    QCOMPARE(runs.run("leer").cellWidth, 4);
    // An ink height of 0 means no rows follow, so the block ends with its ink line.
    QVERIFY(runs.run("leer").ink.empty());
    // The whole text has to match. "Ab" is merely the beginning of "Ab c" and is not found.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::ignore = runs.run("Ab"));
}

// What storedTextRun writes, StoredTextRuns reads as the same run.
void TestTextRuns::writtenRunsReadBack()
{
    // Neighbouring numbers differ, so two fields swapped in writing or reading would show. The ink
    // holds 3 x 2 = 6 values, the rows "##." and ".##".
    TextRun run;
    run.cellWidth = 5;
    run.cellHeight = 3;
    run.inkLeft = 1;
    run.inkTop = -2;
    run.inkWidth = 3;
    run.inkHeight = 2;
    run.ink = {1, 1, 0, 0, 1, 1};
    // The blocks are joined without anything between them, so the written text has to bring its
    // own line break. The second one checks that a default run survives the trip as well.
    const std::string stored = storedTextRun("Grün", run) + storedTextRun("Grau", TextRun{});
    const StoredTextRuns runs(stored);
    QCOMPARE(runs.run("Grün"), run);
    QCOMPARE(runs.run("Grau"), TextRun{});
}

void TestTextRuns::malformed_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QByteArray head = "text A\ncell 2 1\n";
    QTest::newRow("no text line") << QByteArray("cell 2 1\n") << 1 << "„text“ erwartet";
    QTest::newRow("text without its space") << QByteArray("textA\n") << 1 << "„text“ erwartet";
    QTest::newRow("no cell line") << QByteArray("text A\nink 0 0 1 1\n#\n") << 2 << "„cell“ erwartet";
    QTest::newRow("ends after the text line") << QByteArray("text A\n") << 2 << "„cell“ erwartet";
    // Within a block a line starting with # is not skipped as a comment; it is taken as the line
    // that should have been ink.
    QTest::newRow("no ink line") << QByteArray("text A\ncell 2 1\n#.\n") << 3 << "„ink“ erwartet";
    QTest::newRow("one number too few") << QByteArray("text A\ncell 2\n") << 2 << "Zahl erwartet";
    QTest::newRow("one number too many") << QByteArray("text A\ncell 2 1 0\n") << 2 << "Zeilenende erwartet";
    QTest::newRow("not a number") << QByteArray("text A\ncell 2 x\n") << 2 << "Zahl erwartet";
    // One space separates the numbers, and a second one is not accepted as the start of a number.
    QTest::newRow("two spaces") << QByteArray("text A\ncell  2 1\n") << 2 << "Zahl erwartet";
    QTest::newRow("number beyond the bound") << head + "ink 0 0 1001 1\n" << 3 << "Zahl erwartet";
    // The text line takes the carriage return as part of its text, so the failure comes at the
    // cell line, where it follows the last number.
    QTest::newRow("Windows line ends") << QByteArray("text A\r\ncell 2 1\r\n") << 2 << "Zeilenende erwartet";
    QTest::newRow("negative cell") << QByteArray("text A\ncell -2 1\nink 0 0 0 0\n") << 3 << "negative Größe";
    QTest::newRow("negative ink height") << head + "ink 0 0 1 -1\n" << 3 << "negative Größe";
    QTest::newRow("rows missing") << head + "ink 0 0 2 2\n#.\n" << 4 << "Zeilen der Schrift fehlen";
    QTest::newRow("row too long") << head + "ink 0 0 2 1\n#..\n"
                                  << 4 << "Zeile der Schrift hat die falsche Länge";
    QTest::newRow("row too short") << head + "ink 0 0 2 1\n#\n"
                                   << 4 << "Zeile der Schrift hat die falsche Länge";
    QTest::newRow("other character") << head + "ink 0 0 2 1\n#x\n" << 4 << "nur „#“ und „.“ erlaubt";
    QTest::newRow("text twice") << head + "ink 0 0 1 1\n#\n" + head + "ink 0 0 1 1\n.\n"
                                << 8 << "Text doppelt";
}

// A malformed text fails with the line and what is wrong there, never with
// a run read past its rows.
void TestTextRuns::malformed()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, line);
    QFETCH(QString, reason);
    try {
        // The view is given its length explicitly and points into stored, which outlives the runs.
        const StoredTextRuns runs(
            std::string_view(stored.constData(), static_cast<std::size_t>(stored.size())));
        QFAIL("no failure");
    } catch (const std::runtime_error &failure) {
        // Compares the full message, so its wording, the line number and the reason are all fixed
        // here.
        QCOMPARE(QString::fromUtf8(failure.what()),
                 QStringLiteral("Die eingebauten Schriftzüge sind beschädigt (Zeile %1): %2.")
                     .arg(line)
                     .arg(reason));
    }
}

// The compiled-in runs read, and every text the scene writes has one.
void TestTextRuns::builtInRunsCoverTheSceneTexts()
{
    const TextRuns &runs = builtInTextRuns();
    // A text without a run makes run() throw, and one with empty ink fails the check. The copy
    // into std::string gives the message a closing zero, which a string_view need not have.
    for (std::string_view text : sceneTexts())
        QVERIFY2(!runs.run(text).ink.empty(), std::string(text).c_str());
}

LUMIDROM_GUI_TEST_MAIN(TestTextRuns)
#include "tst_textruns.moc"
