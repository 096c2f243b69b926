/*
 * Replays keys and mouse presses against WavelengthSelection and compares the selected entry after
 * each step. A data row gives the number of entries, the rows shown and the steps; shown() writes
 * the outcome as an index and marks it when the list left the input to others. The selection
 * starts at none, which the arrows, paging and Home or End each have to cope with. A separate test
 * fills the list again while an entry is selected.
 */
#include "TestSupport.h"

#include "catalogue/WavelengthSelection.h"

using namespace lumidrom;
using Key = WavelengthSelection::Key;

namespace {

// One user action on the list: a key, or a mouse press on an entry.
struct Step
{
    // Chooses between the two fields below: entry counts for a press, key otherwise.
    bool isPress = false;
    Key key = Key::Up;
    int entry = -1;
};

Step nav(Key key)
{
    return Step{false, key, -1};
}
Step press(int entry)
{
    return Step{true, Key::Up, entry};
}

// What the list shows after a step: the selected entry, "-" for none, and
// "(ignored)" when the list leaves the key or press to others.
QString shown(const WavelengthSelection &selection, const WavelengthSelection::Outcome &outcome)
{
    QString text = outcome.entry < 0 ? QStringLiteral("-") : QString::number(outcome.entry);
    // An outcome that disagrees with the selection spoils the text, so each step checks both.
    if (outcome.entry != selection.selected())
        text += QStringLiteral(" (out of step)");
    return outcome.handled ? text : text + QStringLiteral(" (ignored)");
}

}  // namespace

// Needed so that a test data column can hold the steps.
Q_DECLARE_METATYPE(std::vector<Step>)

class TestWavelengthSelection : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void fillingAnew();
};

void TestWavelengthSelection::sequences_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<QStringList>("expected");

    // Natrium lists 2 wavelengths, Eisen 40 (16 rows shown: a page is 15).
    QTest::newRow("an arrow from no selection selects the first")
        << 40 << 16 << std::vector{nav(Key::Down)} << QStringList{"0"};
    // After Up has selected 0, Right goes on to 1 like Down, and Left goes back to 0 like Up.
    QTest::newRow("every arrow from no selection selects the first")
        << 40 << 16 << std::vector{nav(Key::Up), nav(Key::Right), nav(Key::Left)}
        << QStringList{"0", "1", "0"};
    // A move stopped at an edge still belongs to the list, so the entries repeat without
    // "(ignored)".
    QTest::newRow("Up at the top and Down at the bottom stay")
        << 2 << 16 << std::vector{nav(Key::Home), nav(Key::Up), nav(Key::End), nav(Key::Down)}
        << QStringList{"0", "0", "1", "1"};
    // Unlike an arrow, paging treats no selection as standing on entry 0: 0 + 15 = 15, then 30,
    // and 45 is cut to 39.
    QTest::newRow("Page Down from no selection goes a page from the top")
        << 40 << 16 << std::vector{nav(Key::PageDown), nav(Key::PageDown), nav(Key::PageDown)}
        << QStringList{"15", "30", "39"};
    // 39 - 15 = 24, then 9, and -6 is cut to 0.
    QTest::newRow("Page Up by one row less than shown, clamped")
        << 40 << 16 << std::vector{nav(Key::End), nav(Key::PageUp), nav(Key::PageUp), nav(Key::PageUp)}
        << QStringList{"39", "24", "9", "0"};
    QTest::newRow("Page Up from no selection: the first")
        << 40 << 16 << std::vector{nav(Key::PageUp)} << QStringList{"0"};
    // One row shown would make a page of 1 - 1 = 0 entries and the key would do nothing, so the
    // page is raised to 1.
    QTest::newRow("a page is at least one row")
        << 40 << 1 << std::vector{nav(Key::PageDown), nav(Key::PageDown), nav(Key::PageUp)}
        << QStringList{"1", "2", "1"};
    QTest::newRow("Page Down in a short list: the last")
        << 2 << 16 << std::vector{nav(Key::PageDown)} << QStringList{"1"};
    QTest::newRow("Home and End from no selection")
        << 40 << 16 << std::vector{nav(Key::End), nav(Key::Home)} << QStringList{"39", "0"};
    // The keys are handled although nothing can be selected, so they don't pass on to others.
    // SubstanceSelection differs: its empty list refuses them.
    QTest::newRow("the navigation keys belong to an empty list")
        << 0 << 16 << std::vector{nav(Key::Down), nav(Key::PageDown), nav(Key::End)}
        << QStringList{"-", "-", "-"};
    // There is no search text here to shorten, so the key is left to others and entry 3 stays
    // selected.
    QTest::newRow("Backspace is not the list's")
        << 40 << 16 << std::vector{press(3), nav(Key::Backspace)} << QStringList{"3", "3 (ignored)"};
    QTest::newRow("a press selects, also the selected entry")
        << 40 << 16 << std::vector{press(7), press(7), nav(Key::Down)} << QStringList{"7", "7", "8"};
    // With 2 entries the valid ones are 0 and 1. A press on 2 or -1 is refused, and entry 1 stays.
    QTest::newRow("a press outside the entries keeps the selection")
        << 2 << 16 << std::vector{press(1), press(2), press(-1)}
        << QStringList{"1", "1 (ignored)", "1 (ignored)"};
    QTest::newRow("a press in an empty list")
        << 0 << 16 << std::vector{press(0)} << QStringList{"- (ignored)"};
}

void TestWavelengthSelection::sequences()
{
    QFETCH(int, count);
    QFETCH(int, visibleRows);
    QFETCH(std::vector<Step>, steps);
    QFETCH(QStringList, expected);

    // Nothing is selected at this point, which the rows named "from no selection" rely on.
    WavelengthSelection selection(visibleRows);
    selection.setEntryCount(count);
    QStringList seen;
    // The step runs while the arguments are evaluated, so shown() already sees the selection after
    // it.
    for (const Step &step : steps)
        seen.append(shown(selection, step.isPress ? selection.press(step.entry) : selection.key(step.key)));
    QCOMPARE(seen, expected);
}

// A substance chosen fills the list anew: nothing is selected, and the
// arrows start again from the first entry.
void TestWavelengthSelection::fillingAnew()
{
    // The default number of rows doesn't matter here, as none of the keys used goes by pages.
    WavelengthSelection selection;
    selection.setEntryCount(40);
    QCOMPARE(selection.key(Key::End).entry, 39);
    // Entry 39 is selected and would lie outside the 2 new entries.
    selection.setEntryCount(2);
    QCOMPARE(selection.selected(), -1);
    // Down gives 0, so no trace of the old position is left.
    QCOMPARE(selection.key(Key::Down), (WavelengthSelection::Outcome{true, 0}));
    selection.setEntryCount(0);
    QCOMPARE(selection.selected(), -1);
    QCOMPARE(selection.entryCount(), 0);
}

LUMIDROM_GUI_TEST_MAIN(TestWavelengthSelection)
#include "tst_wavelengthselection.moc"
