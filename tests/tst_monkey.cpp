// A seeded random walk of user input over the whole window: clicks anywhere,
// navigation and Tab keys, letters and Backspace with and without pauses,
// key repeats and wheel turns. After every event it checks what must always
// hold. Replay a failure with LUMIDROM_MONKEY_SEED=<seed> (and optionally
// LUMIDROM_MONKEY_EVENTS=<count>; a shorter walk is the start of a longer
// one with the same seed). CTest sets the count: fewer in sanitizer builds.
#include "WindowTestSupport.h"

#include "Application.h"
#include "PaintBox.h"
#include "SubstanceList.h"
#include "Tphy3.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/WavelengthList.h"
#include "render/LineSpectrum.h"
#include "render/Scene.h"
#include "render/SpectralScale.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>

#include <random>

using lumidrom_test::texts;

namespace {

// Returns the fallback when the variable is unset or is not a plain non-negative decimal number,
// such as "12x" or "-5". A "0" is a valid number and is returned as 0.
qulonglong environmentNumber(const char *name, qulonglong fallback)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

}  // namespace

// randomInput makes the events and keeps its own record of the last choice; faultOf compares the
// window with that record after every event. An empty string from faultOf means no fault, any
// other text ends the walk.
class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void randomInput();

private:
    QString faultOf(Tphy3 &w, const QString &chosen, bool anyChoice);
};

// What the screen must show for the selected kind and entry: stubs, the bar
// above and inside the marker rows, and the light source.
QString TestMonkey::faultOf(Tphy3 &w, const QString &chosen, bool anyChoice)
{
    int checked = 0;
    for (QRadioButton *item : w.RG10Item)
        checked += item->isChecked() ? 1 : 0;
    if (checked != 1)
        return QStringLiteral("%1 kinds selected").arg(checked);
    if (w.LB6->selectedItems().size() != 1)
        return QStringLiteral("%1 substances selected").arg(w.LB6->selectedItems().size());

    // The walk stores its choice as the text of this same row, so the two can be compared
    // directly.
    const QString selected = w.LB6->item(w.selectedSubstance())->text();
    const QString listed = anyChoice ? chosen : QString();
    if (anyChoice && selected != chosen)
        return QStringLiteral("selection %1 differs from the last choice %2").arg(selected, chosen);
    // Until the list has reported a choice, the first entry must stay selected and the wavelength
    // list must be empty.
    if (!anyChoice && w.selectedSubstance() != 0)
        return QStringLiteral("selection moved without a choice");
    const QStringList expectedTexts = anyChoice
                                          ? lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), listed,
                                                                        lumidrom::regionalDecimalSeparator())
                                          : QStringList();
    if (texts(w.LB13) != expectedTexts)
        return QStringLiteral("wavelength list does not belong to %1").arg(listed);

    // What is on the screen now, without painting again.
    const QImage shown = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // Takes scene coordinates and adds the scene's place in the window.
    const auto at
        = [&](int x, int y) { return shown.pixel(lumidrom::kSceneLeft + x, lumidrom::kSceneTop + y); };
    const lumidrom::SpectrumKind kind = w.spectrumKind();
    const lumidrom::LineSet lines
        = lumidrom::readLineSet(lumidrom::builtInCatalogue(), lumidrom::toUtf8(selected));
    const bool lineSpectrum = lumidrom::lineSpectrumShown(kind, lines);
    const auto matched = lumidrom::matchedSteps(lines);
    for (int c = 0; c < lumidrom::kSpectralSteps; ++c) {
        QRgb expected = lumidrom::toRgb(lumidrom::spectralColour(c));
        // One comparison serves both kinds: in Absorption the matched steps are black, in Emission
        // the unmatched ones. Without a line spectrum every step keeps its colour.
        if (lineSpectrum
            && matched[static_cast<std::size_t>(c)] == (kind == lumidrom::SpectrumKind::Absorption))
            expected = qRgb(0, 0, 0);
        // Column 570 lies inside the stubs, and row 130 + c belongs to step c.
        if (at(570, 130 + c) != expected)
            return QStringLiteral("stub of step %1 wrong for kind %2, %3")
                .arg(c)
                .arg(lumidrom::kindNumber(kind))
                .arg(selected);
    }
    // Indexed by scene column. Markers fall between 17 and 603, as values must lie between 30 and
    // 72.1, so 700 entries are enough.
    std::vector<bool> marked(700, false);
    if (lineSpectrum)
        for (double v : lines)
            if (const auto x = lumidrom::markerColumn(v))
                marked[static_cast<std::size_t>(*x)] = true;
    for (int x = 18; x <= 605; ++x) {
        const QRgb colour = lumidrom::toRgb(lumidrom::spectralColour((x - 18) / 3));
        // Row 390 lies above the markers and must keep its colour everywhere; row 430 lies among
        // them and is black in a marked column.
        if (at(x, 390) != colour
            || at(x, 430) != (marked[static_cast<std::size_t>(x)] ? qRgb(0, 0, 0) : colour))
            return QStringLiteral("bar column %1 wrong for kind %2, %3")
                .arg(x)
                .arg(lumidrom::kindNumber(kind))
                .arg(selected);
    }
    // One pixel stands for each light source: magenta for the tube, which only Emission has, and
    // yellow for the bulb of the other two kinds. Both are checked, so the old source must be gone
    // as well as the new one present.
    const bool tube = at(22, 174) == qRgb(255, 0, 255);
    const bool bulb = at(25, 177) == qRgb(255, 255, 0);
    if (tube != (kind == lumidrom::SpectrumKind::Emission)
        || bulb != (kind != lumidrom::SpectrumKind::Emission))
        return QStringLiteral("light source wrong for kind %1").arg(lumidrom::kindNumber(kind));
    return QString();
}

void TestMonkey::randomInput()
{
    const qulonglong seed = environmentNumber("LUMIDROM_MONKEY_SEED", 20261216);
    const qulonglong events = environmentNumber("LUMIDROM_MONKEY_EVENTS", 20000);
    std::mt19937_64 random(seed);
    qInfo("seed %llu, %llu events (LUMIDROM_MONKEY_SEED, LUMIDROM_MONKEY_EVENTS)", seed, events);
    // Gives 0 to n - 1; n must be positive. The plain remainder is used because the standard fixes
    // the engine's numbers but not those of its distributions, which could differ between
    // libraries.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<qulonglong>(n)); };

    Tphy3 w;
    qint64 now = 1000000;
    // The list's clock returns now, which only the walk moves on, so pauses cost no real time and
    // come again with the same seed.
    w.LB6->setClock([&] { return now; });
    QString chosen;
    bool anyChoice = false;
    int choices = 0;
    QSet<int> kinds;
    // Records each choice at the moment it is reported. anyChoice stays true from then on.
    connect(w.LB6, &SubstanceList::entryChosen, this, [&] {
        anyChoice = true;
        ++choices;
        chosen = w.LB6->item(w.selectedSubstance())->text();
    });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    const Qt::Key navigation[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left, Qt::Key_Right,
                                  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöABCHMNSZ -+");
    QString lastEvent;
    for (qulonglong n = 0; n < events; ++n) {
        // Pauses: mostly short (typing), sometimes longer than the search pause.
        now += pick(4) == 0 ? 400 + pick(800) : pick(300);
        // Without a focused widget the keys go to the window itself.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        const int choice = pick(100);
        // Of 100 draws, 30 on average are clicks, 25 navigation keys, 7 Tab, 28 letters, 7
        // Backspace and 3 wheel turns.
        if (choice < 30) {
            const QPoint point(pick(w.width()), pick(w.height()));
            QWidget *target = w.childAt(point);
            if (!target)
                target = &w;
            // childAt takes window coordinates, but mouseClick expects them relative to the widget
            // that is clicked.
            const QPoint local = target->mapFrom(&w, point);
            lastEvent = QStringLiteral("click at (%1, %2)").arg(point.x()).arg(point.y());
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
        } else if (choice < 55) {
            const Qt::Key key = navigation[pick(8)];
            const int repeats = pick(5) == 0 ? 2 + pick(6) : 1;
            lastEvent = QStringLiteral("key %1 x%2").arg(key).arg(repeats);
            for (int r = 0; r < repeats; ++r)
                QTest::keyClick(focus, key);
        } else if (choice < 62) {
            const bool back = pick(2) == 0;
            lastEvent = back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift held.
            QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (choice < 90) {
            const QChar letter = letters.at(pick(static_cast<int>(letters.size())));
            const int repeats = pick(6) == 0 ? 2 + pick(4) : 1;
            lastEvent = QStringLiteral("letter '%1' x%2").arg(letter).arg(repeats);
            for (int r = 0; r < repeats; ++r) {
                // For these characters Qt's key code equals the Unicode value of the capital, so
                // "ä" is sent as the key 0xC4. The text goes along separately and keeps the real
                // case.
                QTest::sendKeyEvent(QTest::Click, focus, static_cast<Qt::Key>(letter.toUpper().unicode()),
                                    QString(letter), Qt::NoModifier);
                // Repeated letters follow each other by 0 to 59 on the list's clock.
                now += pick(60);
            }
        } else if (choice < 97) {
            lastEvent = QStringLiteral("Backspace");
            QTest::keyClick(focus, Qt::Key_Backspace);
        } else {
            const QPoint centre = w.LB6->viewport()->rect().center();
            // 120 is one notch of a usual mouse wheel, and the sign gives the direction.
            const int delta = pick(2) ? 120 : -120;
            lastEvent = QStringLiteral("wheel %1").arg(delta);
            QWheelEvent wheel(centre, w.LB6->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w.LB6->viewport(), &wheel);
        }
        // Queued events are emptied by the loop only now and then, so that most checks see the
        // window as the input left it.
        if (n % 64 == 0)
            QCoreApplication::processEvents();
        kinds.insert(lumidrom::kindNumber(w.spectrumKind()));
        const QString fault = faultOf(w, chosen, anyChoice);
        if (!fault.isEmpty())
            QFAIL(qPrintable(
                QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(n).arg(lastEvent, fault)));
    }
    qInfo("seed %llu: %llu events, %d substance choices, %lld kinds seen, all invariants held", seed, events,
          choices, static_cast<long long>(kinds.size()));
    // With the default of 20000 events more than 400 choices are needed. A walk of 0 events fails
    // too, as 0 is not greater than 0.
    QVERIFY(static_cast<qulonglong>(choices) > events / 50);  // the walk reached the list often
    // The count of events must be large enough for the walk to meet all three kinds.
    QCOMPARE(kinds.size(), 3);
}

LUMIDROM_WINDOW_TEST_MAIN(TestMonkey)

#include "tst_monkey.moc"
