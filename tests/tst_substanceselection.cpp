/*
 * Replays scripted keys, typing and mouse presses against SubstanceSelection and compares what the
 * list would show after each step. A data row gives a start entry and a vector of Steps;
 * sequences() feeds them in order to press(), type() or key(), and shown() turns each Outcome into
 * a short text that also reveals a selection out of line with it. Time is handed in as plain
 * milliseconds, so the pause rule is checked without waiting. The other tests cover an empty list,
 * selecting from code, and new entries arriving while something is selected.
 */
#include "TestSupport.h"

#include "catalogue/SubstanceEntries.h"
#include "catalogue/SubstanceSelection.h"

using namespace lumidrom;
using Key = SubstanceSelection::Key;

namespace {

// One step of a sequence: a key, a typed character or a mouse press, at a
// time in milliseconds.
struct Step
{
    // Decides which of the other fields sequences() reads: key and at for Navigate, text and at
    // for Type, entry alone for Press.
    enum Kind { Press, Type, Navigate } kind;
    Key key = Key::Up;
    std::string text;
    int entry = -1;
    std::int64_t at = 0;
};

Step nav(Key key, std::int64_t at)
{
    // The values follow the order of the fields in Step, with fillers where this kind of step has
    // no use for one. A field added or moved there shifts them here.
    return Step{Step::Navigate, key, {}, -1, at};
}
Step typed(const char *text, std::int64_t at)
{
    return Step{Step::Type, Key::Up, text, -1, at};
}
Step press(int entry)
{
    return Step{Step::Press, Key::Up, {}, entry, 0};
}

// What the list shows after each step: the selected entry's text and whether
// the step was a choice ("Neon!" chosen, "Neon" only selected).
QString shown(const SubstanceSelection &selection, const SubstanceSelection::Outcome &outcome)
{
    const int e = outcome.entry;
    // A negative entry must not reach the cast to std::size_t, where -1 would become a huge index.
    QString text
        = e < 0 ? QStringLiteral("-") : toQString(substanceEntryTexts()[static_cast<std::size_t>(e)]);
    // The sequence rows thereby also check that the reported entry is the selected one, since no
    // expected text contains these words.
    if (e != selection.selected())
        text += QStringLiteral(" (out of step)");
    return outcome.fires ? text + QLatin1Char('!') : text;
}

}  // namespace

// Makes the vector known to Qt's meta-type system, which addColumn() and QFETCH() need. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<Step>)

class TestSubstanceSelection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and calls the one ending in _data first, to fill the
    // rows for its namesake.
    void sequences_data();
    void sequences();
    void emptyList();
    void selectingInCode();
    void newEntriesBoundTheSelection_data();
    void newEntriesBoundTheSelection();
};

void TestSubstanceSelection::sequences_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("search");

    // 41 entries, 11 rows shown: a page is 10 entries.
    QTest::newRow("Down and Up") << 0 << std::vector{nav(Key::Down, 0), nav(Key::Up, 1)}
                                 << QStringList{"Aluminium!", " Festkörper!"} << "";
    // Left acts as Up here, and Right as Down in the next row. A move stopped at the edge leaves
    // the entry alone and is no choice, hence no exclamation mark.
    QTest::newRow("Up at the top does nothing") << 0 << std::vector{nav(Key::Up, 0), nav(Key::Left, 1)}
                                                << QStringList{" Festkörper", " Festkörper"} << "";
    QTest::newRow("Down at the bottom does nothing")
        << 40 << std::vector{nav(Key::Down, 0), nav(Key::Right, 1)} << QStringList{"Zink", "Zink"} << "";
    // From entry 0 the page of 11 - 1 = 10 leads to entry 10, Fraunhofer-Linien.
    QTest::newRow("Page Down by one row less than shown")
        << 0 << std::vector{nav(Key::PageDown, 0)} << QStringList{"Fraunhofer-Linien!"} << "";
    // 5 - 10 would be -5, so the move stops at 0. In the next row 35 + 10 = 45 stops at 40, the
    // last entry.
    QTest::newRow("Page Up clamps at the top")
        << 5 << std::vector{nav(Key::PageUp, 0)} << QStringList{" Festkörper!"} << "";
    QTest::newRow("Page Down clamps at the bottom")
        << 35 << std::vector{nav(Key::PageDown, 0)} << QStringList{"Zink!"} << "";
    // The second Home finds entry 0 already selected, so it chooses nothing.
    QTest::newRow("End and Home") << 3 << std::vector{nav(Key::End, 0), nav(Key::Home, 1), nav(Key::Home, 2)}
                                  << QStringList{"Zink!", " Festkörper!", " Festkörper"} << "";
    // With -1 selected there is nothing to move up from; the first entry is taken, and that counts
    // as a choice.
    QTest::newRow("Up from no selection selects the first")
        << -1 << std::vector{nav(Key::Up, 0)} << QStringList{" Festkörper!"} << "";
    // At 499 ms the e still joins the N, giving "Ne". In the next row it comes at 500 ms, which
    // already counts as a pause, so the search starts again with "e" alone.
    QTest::newRow("N then e within the pause: Neon")
        << 0 << std::vector{typed("N", 0), typed("e", 499)} << QStringList{"Natrium!", "Neon!"} << "Ne";
    QTest::newRow("N, pause, e: Eisen")
        << 0 << std::vector{typed("N", 0), typed("e", 500)} << QStringList{"Natrium!", "Eisen!"} << "e";
    // The search text keeps the letters as typed, "mOl"; case is ignored in the comparison with
    // the entries.
    QTest::newRow("letter case ignored, also for ö")
        << 0 << std::vector{typed("m", 0), typed("O", 10), typed("l", 20)}
        << QStringList{"Magnesium!", "Molybdän VI!", "Molybdän VI!"} << "mOl";
    // The leading space is part of the entry's text and has to be typed too. A typed match fires
    // even when it lands on the entry already selected, unlike a navigation key that doesn't move.
    QTest::newRow("a German letter typed")
        << 0 << std::vector{typed(" ", 0),  typed("F", 10), typed("E", 20), typed("S", 30),
                            typed("T", 40), typed("K", 50), typed("Ö", 60)}
        << QStringList{" Festkörper!", " Festkörper!", " Festkörper!", " Festkörper!",
                       " Festkörper!", " Festkörper!", " Festkörper!"}
        << " FESTKÖ";
    // After "molybda" no entry matches, because the entry has ä there, so that step fires nothing.
    // The combining diaeresis, two bytes in UTF-8, then completes the letter and the match
    // returns. The search text stays decomposed, so the comparison has to treat both spellings of
    // ä as equal.
    QTest::newRow("a decomposed umlaut typed: the vowel, then the diaeresis")
        << 0 << std::vector{typed("m", 0), typed("o", 1), typed("l", 2), typed("y", 3),
                            typed("b", 4), typed("d", 5), typed("a", 6), typed("\xcc\x88", 7)}
        << QStringList{"Magnesium!",   "Molybdän VI!", "Molybdän VI!", "Molybdän VI!",
                       "Molybdän VI!", "Molybdän VI!", "Molybdän VI",  "Molybdän VI!"}
        << "molybda\xcc\x88";
    // The x finds no entry, so Quecksilber stays selected without being chosen again. The x is
    // still kept in the search text.
    QTest::newRow("no entry begins so: nothing") << 0 << std::vector{typed("q", 0), typed("x", 10)}
                                                 << QStringList{"Quecksilber!", "Quecksilber"} << "qx";
    // Down moves from Natrium to Neon, yet the e is added to the "n" typed before it. "ne" then
    // finds Neon, which is chosen although it is already selected.
    QTest::newRow("a navigation key keeps the search text")
        << 0 << std::vector{typed("n", 0), nav(Key::Down, 100), typed("e", 200)}
        << QStringList{"Natrium!", "Neon!", "Neon!"} << "ne";
    // The i comes 800 ms after the n but 400 ms after Down, and it is the last key of either sort
    // that counts. The text therefore grows to "ni".
    QTest::newRow("a navigation key counts for the pause")
        << 0 << std::vector{typed("n", 0), nav(Key::Down, 400), typed("i", 800)}
        << QStringList{"Natrium!", "Neon!", "Nickel!"} << "ni";
    // Down comes 600 ms after the n and ends the search text at that moment. The e follows 100 ms
    // later, but there is no "n" left to join.
    QTest::newRow("a pause before a navigation key ends the search text")
        << 0 << std::vector{typed("n", 0), nav(Key::Down, 600), typed("e", 700)}
        << QStringList{"Natrium!", "Neon!", "Eisen!"} << "e";
    // The shortened text is searched anew: "sch" gives Schwefel, and "sc" leads back to Scandium
    // II.
    QTest::newRow("Backspace goes back one character")
        << 0 << std::vector{typed("s", 0), typed("c", 10), typed("h", 20), nav(Key::Backspace, 30)}
        << QStringList{"Sauerstoff!", "Scandium II!", "Schwefel!", "Scandium II!"} << "sc";
    // Every entry begins with an empty text, so the search stops at the first one.
    QTest::newRow("Backspace to an empty search text: the first entry")
        << 0 << std::vector{typed("z", 0), nav(Key::Backspace, 10)} << QStringList{"Zink!", " Festkörper!"}
        << "";
    // The ä takes two bytes in UTF-8. Removing one byte would leave half a character behind
    // instead of "molybd".
    QTest::newRow("Backspace removes a whole ä")
        << 0 << std::vector{typed("m", 0), typed("o", 1), typed("l", 2), typed("y", 3),
                            typed("b", 4), typed("d", 5), typed("ä", 6), nav(Key::Backspace, 7)}
        << QStringList{"Magnesium!",   "Molybdän VI!", "Molybdän VI!", "Molybdän VI!",
                       "Molybdän VI!", "Molybdän VI!", "Molybdän VI!", "Molybdän VI!"}
        << "molybd";
    // The pause has already emptied the search text, so there is nothing to remove and no return
    // to the first entry.
    QTest::newRow("Backspace after a pause does nothing")
        << 0 << std::vector{typed("z", 0), nav(Key::Backspace, 500)} << QStringList{"Zink!", "Zink"} << "";
    QTest::newRow("Backspace on an empty search text does nothing")
        << 3 << std::vector{nav(Key::Backspace, 0)} << QStringList{"Barium"} << "";
    // Entry 24 is selected from the start, and pressing it still fires.
    QTest::newRow("a mouse press is a choice, also on the selected entry")
        << 24 << std::vector{press(24), press(25)} << QStringList{"Natrium!", "Neon!"} << "";
    // The valid entries are 0 to 40, so 41 lies just past the end and -1 just before the start.
    QTest::newRow("a press outside the entries is nothing")
        << 24 << std::vector{press(41), press(-1)} << QStringList{"Natrium", "Natrium"} << "";
}

void TestSubstanceSelection::sequences()
{
    QFETCH(int, start);
    QFETCH(std::vector<Step>, steps);
    QFETCH(QStringList, expected);
    QFETCH(QString, search);

    SubstanceSelection selection(substanceEntryTexts(), 11);
    // Puts the list into its start state; -1 leaves nothing selected.
    selection.select(start);
    QStringList seen;
    for (const Step &step : steps) {
        const SubstanceSelection::Outcome outcome = step.kind == Step::Press ? selection.press(step.entry)
                                                    : step.kind == Step::Type
                                                        ? selection.type(step.text, step.at)
                                                        : selection.key(step.key, step.at);
        // Recorded right after the step, because shown() compares the outcome with the selection
        // as it stands now.
        seen.append(shown(selection, outcome));
    }
    QCOMPARE(seen, expected);
    // Checked once, after the last step, so a row's search column holds the final text.
    QCOMPARE(toQString(selection.searchText()), search);
}

void TestSubstanceSelection::emptyList()
{
    // With no entries there is nothing to handle: key, text and press are all refused with entry
    // -1, and select(0) can't select either.
    SubstanceSelection selection({}, 11);
    QCOMPARE(selection.key(Key::Down, 0), (SubstanceSelection::Outcome{false, -1, false}));
    QCOMPARE(selection.type("a", 0), (SubstanceSelection::Outcome{false, -1, false}));
    QCOMPARE(selection.press(0), (SubstanceSelection::Outcome{false, -1, false}));
    selection.select(0);
    QCOMPARE(selection.selected(), -1);
}

// Selecting in code is never a choice, and an entry outside the list selects
// nothing.
void TestSubstanceSelection::selectingInCode()
{
    SubstanceSelection selection(substanceEntryTexts(), 11);
    // 41 is the number of entries and so the first index outside the list.
    selection.select(41);
    QCOMPARE(selection.selected(), -1);
    selection.select(7);
    QCOMPARE(selection.selected(), 7);
    // An empty text is no typing, so the list doesn't claim it.
    QCOMPARE(selection.type("", 0).handled, false);
}

void TestSubstanceSelection::newEntriesBoundTheSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("count");  // entries given anew
    QTest::addColumn<int>("after");
    // The new entries are 0 to 9, so 9 is the last index that survives and 10 the first that is
    // dropped.
    QTest::newRow("the last of the new entries stays selected") << 9 << 10 << 9;
    QTest::newRow("one past the new entries: nothing selected") << 10 << 10 << -1;
    QTest::newRow("far past them") << 40 << 3 << -1;
    QTest::newRow("no entries at all") << 0 << 0 << -1;
    QTest::newRow("nothing selected stays so") << -1 << 10 << -1;
}

// New entries keep the selection where it still names one of them, and
// drop it where it would name none, so that no later key or press reaches
// past the list.
void TestSubstanceSelection::newEntriesBoundTheSelection()
{
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(int, after);
    SubstanceSelection selection(substanceEntryTexts(), 11);
    selection.select(selected);
    std::vector<std::string> entries;
    // Takes the first entries of the full list, so an index that survives names the same text as
    // before.
    for (int i = 0; i < count; ++i)
        entries.emplace_back(substanceEntryTexts()[static_cast<std::size_t>(i)]);
    selection.setEntries(entries);
    QCOMPARE(selection.entryCount(), count);
    QCOMPARE(selection.selected(), after);
    // A key afterwards moves within the new entries only.
    const SubstanceSelection::Outcome moved = selection.key(Key::End, 0);
    // The expected value also holds for an empty list: with count 0 it is -1, no entry.
    QCOMPARE(moved.entry, count - 1);
}

LUMIDROM_GUI_TEST_MAIN(TestSubstanceSelection)
#include "tst_substanceselection.moc"
