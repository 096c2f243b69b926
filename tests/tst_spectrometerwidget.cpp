#include "TestSupport.h"

#include "QtBridge.h"
#include "SpectrometerWidget.h"
#include "SpectrometerWindow.h"
#include "catalogue/SubstanceEntries.h"
#include "spectrometer/MeasuringCursor.h"
#include "spectrometer/NumberText.h"
#include "spectrometer/SubstanceQuiz.h"
#include "text/Messages.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

using namespace lumidrom;

class TestSpectrometerWidget : public QObject
{
    Q_OBJECT

private slots:
    void keys();
    void wheelZoomsAboutTheMouse();
    void showsTheCorePicture();
    void addsAndRemovesStrips();
    void speaksTheLanguageAndIsReachedByTab();
    void announcesTheStoppedCursor();
    void exercise_data();
    void exercise();
    void solutionFollowsTheRange();
    void touch();
    void fullScreenAndLarge_data();
    void fullScreenAndLarge();
};

namespace {

void expectRange(const SpectrometerWidget &widget, double from, double to)
{
    const WavelengthRange range = widget.view().axis.range();
    QVERIFY2(qAbs(range.from - from) < 1e-9 && qAbs(range.to - to) < 1e-9,
             qPrintable(QStringLiteral("%1 to %2").arg(range.from, 0, 'g', 12).arg(range.to, 0, 'g', 12)));
}

QPushButton *button(const QWidget &window, const QString &text)
{
    for (QPushButton *candidate : window.findChildren<QPushButton *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

QStringList items(const QComboBox &box)
{
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result << box.itemText(i);
    return result;
}

}  // namespace

void TestSpectrometerWidget::keys()
{
    SpectrometerWidget widget;
    widget.resize(820, 300);
    QCOMPARE(*widget.view().cursor, 589.0);
    const QString point = regionalDecimalSeparator();
    QCOMPARE(widget.readout(),
             QStringLiteral("589,0 nm: Fraunhofer D2 589,0 nm; Natrium 588,9965 nm").replace(u',', point));

    // Twice as narrow about the cursor.
    QTest::keyClick(&widget, Qt::Key_Plus);
    expectRange(widget, 484.5, 684.5);
    QTest::keyClick(&widget, Qt::Key_Minus);
    expectRange(widget, 380, 780);
    // Seven steps in: 3.125 nm wide, the doublet 0.6 nm apart lies 150
    // columns apart and each line is read on its own.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(&widget, Qt::Key_Plus);
    QCOMPARE(widget.view().axis.range().width(), 3.125);
    const int width = spectrometerLayout(widget.view(), 820, 300).stripWidth;
    QVERIFY(widget.view().axis.column(589.5932, width) - widget.view().axis.column(588.9965, width) > 100);
    QTest::keyClick(&widget, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(*widget.view().cursor, 589.1);
    QTest::keyClick(&widget, Qt::Key_Right);
    QTest::keyClick(&widget, Qt::Key_Right);
    // The cursor at 591.1 nm took the range along.
    QVERIFY(widget.view().axis.range().contains(591.1));
    QVERIFY(!widget.view().axis.range().contains(587.9));
    QTest::keyClick(&widget, Qt::Key_Home);
    expectRange(widget, 380, 780);
}

void TestSpectrometerWidget::wheelZoomsAboutTheMouse()
{
    SpectrometerWidget widget;
    widget.resize(820, 300);
    const SpectrometerLayout layout = spectrometerLayout(widget.view(), 820, 300);
    // The column of 480 nm: a quarter of the strip.
    const QPointF at(layout.stripLeft + (layout.stripWidth - 1) / 4.0, 100);
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
    expectRange(widget, 455, 555);
}

// What the widget shows is the core's picture of its view at its size.
void TestSpectrometerWidget::showsTheCorePicture()
{
    SpectrometerWidget widget;
    widget.resize(640, 360);
    QTest::keyClick(&widget, Qt::Key_Plus);
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Picture picture = spectrometerPicture(widget.view(), 640, 360);
    QCOMPARE(shown, imageView(picture).convertToFormat(QImage::Format_RGB32));
}

// Up to four strips are added, down to one removed, the buttons grey at
// either end; the removed strip is the one chosen, and the keyboard's Space
// presses a button as the mouse does.
void TestSpectrometerWidget::addsAndRemovesStrips()
{
    SpectrometerWindow window(Language::German);
    window.resize(1000, 520);
    QPushButton *add = button(window, QStringLiteral("Hinzufügen"));
    QPushButton *remove = button(window, QStringLiteral("Entfernen"));
    QPushButton *whole = button(window, QStringLiteral("Ganzer Bereich"));
    QVERIFY(add && remove && whole);
    auto *kind = window.findChild<QComboBox *>(QStringLiteral("stripKind"));
    auto *substance = window.findChild<QComboBox *>(QStringLiteral("stripSubstance"));
    auto *strip = window.findChild<QComboBox *>(QStringLiteral("strips"));
    QVERIFY(kind && substance && strip);
    QCOMPARE(items(*kind), (QStringList{"Emission", "Absorption"}));
    QCOMPARE(items(*strip), (QStringList{"1. Fraunhofer-Linien, Absorption", "2. Natrium, Emission"}));
    QVERIFY(!items(*substance).isEmpty());
    QCOMPARE(items(*substance).first(), toQString(substanceName(0, Language::German)));

    substance->setCurrentText(QStringLiteral("Helium I"));
    kind->setCurrentIndex(1);
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::keyClick(add, Qt::Key_Space);
    QCOMPARE(window.spectrometer()->view().strips.size(), kMostStrips);
    QCOMPARE(items(*strip).last(), QStringLiteral("4. Helium I, Absorption"));
    QVERIFY(!add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(window.spectrometer()->view().strips.size(), kMostStrips);

    strip->setCurrentIndex(1);  // Natrium
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(items(*strip), (QStringList{"1. Fraunhofer-Linien, Absorption", "2. Helium I, Absorption",
                                         "3. Helium I, Absorption"}));
    QVERIFY(add->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(window.spectrometer()->view().strips.size(), std::size_t{1});
    QVERIFY(!remove->isEnabled());

    QTest::keyClick(window.spectrometer(), Qt::Key_Plus);
    QTest::mouseClick(whole, Qt::LeftButton);
    expectRange(*window.spectrometer(), 380, 780);
}

// The moved cursor's read-out for the ear is a notification once the cursor
// stops, the last position's only; a strip added from the controls, the
// view without the focus, is not announced.
void TestSpectrometerWidget::announcesTheStoppedCursor()
{
    SpectrometerWindow window(Language::English);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *spoken = window.findChild<QLabel *>(QStringLiteral("spokenReadout"));
    QVERIFY(spoken);
    QCOMPARE(QAccessible::queryAccessibleInterface(spoken)->role(), QAccessible::Notification);
    QVERIFY(window.spectrometer()->hasFocus());
    QTest::keyClick(window.spectrometer(), Qt::Key_Right);
    QTest::keyClick(window.spectrometer(), Qt::Key_Right);
    QCOMPARE(spoken->text(), QString());
    QTest::keyClick(window.spectrometer(), Qt::Key_Left);
    const QString point = regionalDecimalSeparator();
    const QString stopped
        = QStringLiteral("589.6 nanometres: Fraunhofer D1 589.5 nanometres; Sodium 589.5932 nanometres")
              .replace(u'.', point);
    QTRY_COMPARE(spoken->text(), stopped);
    QCOMPARE(spoken->text(), window.spectrometer()->spokenReadout());

    button(window, QStringLiteral("Whole range"))->setFocus();
    QVERIFY(window.spectrometer()->addStrip({SpectrumKind::Emission, *substanceFromId("helium-i")}));
    QTest::qWait(3 * kReadoutPauseMs);
    QCOMPARE(spoken->text(), stopped);
}

// English controls, read-out and strips; Tab leads from the view through
// every control from left to right.
void TestSpectrometerWidget::speaksTheLanguageAndIsReachedByTab()
{
    SpectrometerWindow window(Language::English);
    QCOMPARE(window.windowTitle(), QStringLiteral("Lumidrom Spectrometer"));
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), window.windowTitle());
    QPushButton *add = button(window, QStringLiteral("Add"));
    QPushButton *remove = button(window, QStringLiteral("Remove"));
    QPushButton *whole = button(window, QStringLiteral("Whole range"));
    QVERIFY(add && remove && whole);
    QCOMPARE(window.spectrometer()->view().language, Language::English);
    const auto child = [&window](const char *name) { return window.findChild<QWidget *>(QLatin1String(name)); };
    QCOMPARE(items(*window.findChild<QComboBox *>(QStringLiteral("strips"))).last(),
             QStringLiteral("2. Sodium, Emission"));
    QVERIFY(window.spectrometer()->readout().contains(QStringLiteral("Sodium")));
    QVERIFY(button(window, QStringLiteral("Solution")) && button(window, QStringLiteral("Start the round")));

    // The solution's controls are passed by while it is hidden.
    const QList<QWidget *> order{window.spectrometer(),       child("stripKind"),     child("stripSubstance"),
                                 add,                         child("strips"),        remove,
                                 whole,                       child("solutionButton"), child("exerciseKinds"),
                                 child("exerciseRound"),      child("exerciseStart")};
    QWidget *at = order.first();
    for (qsizetype i = 1; i < order.size(); ++i) {
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus || !at->isEnabled() || !at->isVisibleTo(&window) || at->focusProxy())
            at = at->nextInFocusChain();
        QCOMPARE(at, order[i]);
    }
    for (QWidget *control : order)
        QVERIFY(control->focusPolicy() & Qt::TabFocus);
}

namespace {

QString said(const std::string &text)
{
    return toQString(text);
}

// The table of the solution row by row against the core's ranking for the
// reference in the shown range.
void expectSolution(const SpectrometerWindow &window, std::size_t reference, Language language)
{
    const auto *table = window.findChild<QTableWidget *>(QStringLiteral("solutionTable"));
    QVERIFY(table);
    const SpectrometerView &view = window.spectrometer()->view();
    const std::vector<SubstanceMatch> ranking = rankSubstances(reference, view.axis.range());
    QCOMPARE(table->rowCount(), static_cast<int>(ranking.size()));
    for (std::size_t row = 0; row < ranking.size(); ++row) {
        const int r = static_cast<int>(row);
        QCOMPARE(table->item(r, 0)->text(), said(std::string(substanceName(ranking[row].substance, language))));
        QCOMPARE(table->item(r, 1)->text(), QString::number(ranking[row].lines.size()));
        for (const SubstanceMatch::Pair &pair : ranking[row].lines)
            QVERIFY(table->item(r, 2)->text().contains(said(wavelengthText(pair.line, view.decimalSeparator))));
    }
}

}  // namespace

void TestSpectrometerWidget::exercise_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("kinds");  // the place in the kinds selector: Emission, Absorption, both
    QTest::addColumn<int>("round");
    QTest::newRow("German, both kinds") << Language::German << 2 << 4711;
    QTest::newRow("English, Emission") << Language::English << 0 << 1;
    QTest::newRow("German, Absorption, the highest number") << Language::German << 1 << 999999;
}

// A round as the teacher starts it and the class answers it: the unknown
// spectra of the core's round for the number, each shown below the
// references with its name hidden; right and wrong answers spoken as the
// core words them, the score and the number at the end; the same number
// gives the same round again.
void TestSpectrometerWidget::exercise()
{
    QFETCH(Language, language);
    QFETCH(int, kinds);
    QFETCH(int, round);
    constexpr QuizKinds kKinds[] = {QuizKinds::Emission, QuizKinds::Absorption, QuizKinds::Both};
    SpectrometerWindow window(language);
    window.resize(1000, 520);
    auto *kindBox = window.findChild<QComboBox *>(QStringLiteral("exerciseKinds"));
    auto *number = window.findChild<QSpinBox *>(QStringLiteral("exerciseRound"));
    auto *start = window.findChild<QPushButton *>(QStringLiteral("exerciseStart"));
    auto *guess = window.findChild<QComboBox *>(QStringLiteral("exerciseSubstance"));
    auto *answer = window.findChild<QPushButton *>(QStringLiteral("exerciseAnswerButton"));
    auto *verdict = window.findChild<QLabel *>(QStringLiteral("exerciseAnswer"));
    auto *status = window.findChild<QLabel *>(QStringLiteral("exerciseStatus"));
    QVERIFY(kindBox && number && start && guess && answer && verdict && status);
    QVERIFY(number->value() >= 1);
    QVERIFY(!answer->isEnabled());
    // The choices: the round's substances in the language's order.
    QStringList quizzed;
    for (std::size_t substance : substanceOrder(language))
        if (std::ranges::count(quizSubstances(), substance))
            quizzed << said(std::string(substanceName(substance, language)));
    QCOMPARE(items(*guess), quizzed);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(verdict);
    QCOMPARE(spoken->role(), QAccessible::Notification);

    const std::vector<Strip> expected = quizSpectra(static_cast<std::uint64_t>(round), kKinds[kinds]);
    // Four references: the last makes room for the unknown spectrum.
    const std::optional<std::size_t> found = substanceFromId("helium-i");
    QVERIFY(found);
    const std::size_t helium = *found;
    window.spectrometer()->addStrip({SpectrumKind::Emission, helium});
    window.spectrometer()->addStrip({SpectrumKind::Absorption, helium});
    for (std::size_t repeat = 0; repeat < 2; ++repeat) {
        kindBox->setCurrentIndex(kinds);
        number->clear();
        QTest::keyClicks(number, QString::number(round));
        QTest::keyClick(start, Qt::Key_Space);
        QVERIFY(window.quiz());
        QCOMPARE(window.quiz()->spectra(), expected);
        std::size_t right = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const SpectrometerView &view = window.spectrometer()->view();
            // Below the three references.
            QCOMPARE(window.spectrometer()->references().size(), kMostStrips - 1);
            QCOMPARE(view.strips.back(), expected[i]);
            QCOMPARE(view.hiddenStrip, std::optional(view.strips.size() - 1));
            const QString name = said(std::string(substanceName(expected[i].substance, language)));
            const QString description = window.spectrometer()->stripDescriptions().back();
            QVERIFY2(!description.contains(name), qPrintable(description));
            QVERIFY(description.startsWith(said(std::string(text(msg("spectrometer.exercise.unknown"), language)))));
            // The read-out names the lines of the references only.
            const std::vector<Strip> &references = window.spectrometer()->references();
            if (std::ranges::none_of(references, [&](const Strip &s) { return s.substance == expected[i].substance; }))
                QVERIFY(!window.spectrometer()->readout().contains(name));
            // Every other answer wrong: the next substance of the list.
            const bool rightAnswer = (i + repeat) % 2 == 0;
            const int at = guess->findText(name);
            QVERIFY(at >= 0);
            guess->setCurrentIndex(rightAnswer ? at : (at + 1) % guess->count());
            if (i % 2)
                QTest::mouseClick(answer, Qt::LeftButton);
            else
                QTest::keyClick(answer, Qt::Key_Space);
            right += rightAnswer;
            const QString verdictText = said(answerText({rightAnswer, expected[i].substance}, language));
            QVERIFY2(verdict->text().startsWith(verdictText), qPrintable(verdict->text()));
            QCOMPARE(spoken->text(QAccessible::Name), verdict->text());
        }
        QVERIFY(!window.quiz());
        const SubstanceQuiz done = [&] {
            SubstanceQuiz quiz(static_cast<std::uint64_t>(round), kKinds[kinds]);
            for (std::size_t i = 0; i < expected.size(); ++i)
                quiz.answer((i + repeat) % 2 == 0 ? expected[i].substance : substances().size());
            return quiz;
        }();
        QCOMPARE(done.rightAnswers(), right);
        const QString score = said(scoreText(done, language));
        const QString roundName = said(format(msg("spectrometer.exercise.round"), language, {std::to_string(round)}));
        QVERIFY2(verdict->text().contains(score) && verdict->text().contains(roundName), qPrintable(verdict->text()));
        QVERIFY(status->text().contains(score) && status->text().contains(roundName));
        QVERIFY(!window.spectrometer()->view().hiddenStrip);
        QCOMPARE(window.spectrometer()->view().strips.size(), kMostStrips - 1);
        QVERIFY(!answer->isEnabled());
        QCOMPARE(number->value(), round);  // shown to be typed in again
    }
}

// "Auflösung" shows, beside the view, the core's ranking against the
// Fraunhofer lines for the shown range, follows the zoom and another
// reference, never takes the unknown spectrum as one, and hides again.
void TestSpectrometerWidget::solutionFollowsTheRange()
{
    SpectrometerWindow window(Language::German);
    window.resize(1000, 520);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *solution = window.findChild<QWidget *>(QStringLiteral("solution"));
    auto *reference = window.findChild<QComboBox *>(QStringLiteral("solutionReference"));
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("solutionTable"));
    QPushButton *show = button(window, QStringLiteral("Auflösung"));
    QVERIFY(solution && reference && table && show);
    QVERIFY(!solution->isVisible());

    QTest::mouseClick(show, Qt::LeftButton);
    QVERIFY(solution->isVisible());
    QCOMPARE(reference->currentText(), QStringLiteral("1. Fraunhofer-Linien, Absorption"));
    expectSolution(window, fraunhoferSubstance(), Language::German);
    // Natrium's doublet meets the D lines.
    const QString natrium = said(std::string(substanceName(natriumSubstance(), Language::German)));
    const QList<QTableWidgetItem *> found = table->findItems(natrium, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QString lines = table->item(found.first()->row(), 2)->text();
    const std::string point = toUtf8(regionalDecimalSeparator());
    QVERIFY2(lines.contains(said(wavelengthText(588.9965, point)))
                 && lines.contains(said(wavelengthText(589.5932, point))),
             qPrintable(lines));

    // Zoomed far into the blue: the ranking of that range.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window.spectrometer(), Qt::Key_Plus);
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(window.spectrometer(), Qt::Key_Left);
    QVERIFY(window.spectrometer()->view().axis.range().to < 560);
    expectSolution(window, fraunhoferSubstance(), Language::German);
    reference->setCurrentIndex(1);
    expectSolution(window, natriumSubstance(), Language::German);

    // During a round the unknown spectrum is not offered as a reference.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("exerciseStart")), Qt::LeftButton);
    QCOMPARE(reference->count(), 2);
    expectSolution(window, natriumSubstance(), Language::German);

    QTest::mouseClick(show, Qt::LeftButton);
    QVERIFY(!solution->isVisible());
}

// Two fingers zoom about their middle, one finger pans, a tap puts the
// cursor.
void TestSpectrometerWidget::touch()
{
    SpectrometerWidget widget;
    widget.resize(820, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The test owns the device it makes: deleting it takes it off Qt's list again.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *screen = device.get();
    const SpectrometerLayout layout = spectrometerLayout(widget.view(), 820, 300);
    const auto columnOf = [&](double wavelength) {
        return layout.stripLeft + widget.view().axis.column(wavelength, layout.stripWidth);
    };
    const int y = layout.bodies.back().from.y + 5;

    // The fingers about 480 nm part to twice their distance.
    const int middle = columnOf(480);
    QTest::touchEvent(&widget, screen).press(0, {middle - 50, y}).press(1, {middle + 50, y});
    QTest::touchEvent(&widget, screen).move(0, {middle - 100, y}).move(1, {middle + 100, y});
    QTest::touchEvent(&widget, screen).release(0, {middle - 100, y}).release(1, {middle + 100, y});
    QVERIFY(qAbs(widget.view().axis.range().width() - 200) < 1);
    QVERIFY(qAbs(widget.view().axis.wavelengthAt(middle - layout.stripLeft, layout.stripWidth) - 480) < 0.5);

    // One finger drawn 100 columns to the left: the range follows.
    const WavelengthRange before = widget.view().axis.range();
    const double shift = 100 * widget.view().axis.nanometresPerColumn(layout.stripWidth);
    QTest::touchEvent(&widget, screen).press(0, {400, y});
    QTest::touchEvent(&widget, screen).move(0, {350, y});
    QTest::touchEvent(&widget, screen).move(0, {300, y});
    QTest::touchEvent(&widget, screen).release(0, {300, y});
    QVERIFY(qAbs(widget.view().axis.range().from - (before.from + shift)) < 1e-6);

    // A tap at 500 nm.
    const int tap = columnOf(500);
    QTest::touchEvent(&widget, screen).press(0, {tap, y});
    QTest::touchEvent(&widget, screen).release(0, {tap, y});
    QVERIFY(qAbs(*widget.view().cursor - 500) < 2 * widget.view().axis.nanometresPerColumn(layout.stripWidth));
    QVERIFY(qAbs(widget.view().axis.range().from - (before.from + shift)) < 1e-6);
}

void TestSpectrometerWidget::fullScreenAndLarge_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

// The view takes what the window gains, the controls keep their height,
// with the solution and a round's verdict shown too; F11 switches to full
// screen and back.
void TestSpectrometerWidget::fullScreenAndLarge()
{
    QFETCH(QSize, size);
    SpectrometerWindow window(Language::German);
    window.resize(1000, 520);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int small = window.spectrometer()->height();
    QTest::mouseClick(button(window, QStringLiteral("Auflösung")), Qt::LeftButton);
    // A round under way, its first verdict shown.
    QTest::mouseClick(button(window, QStringLiteral("Runde beginnen")), Qt::LeftButton);
    QTest::mouseClick(button(window, QStringLiteral("Antworten")), Qt::LeftButton);
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
    QTRY_VERIFY(window.spectrometer()->height() - small >= size.height() - 520 - 1);
    QVERIFY(window.spectrometer()->width() > size.width() / 2);
    for (QWidget *control : window.findChildren<QWidget *>()) {
        // (The stopped cursor's read-out for screen readers takes no room.)
        if (!control->isVisible() || control->size().isEmpty()
            || (control->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel *>(control)))
            continue;
        const QRect place(control->mapTo(&window, QPoint()), control->size());
        QVERIFY2(window.rect().contains(place), qPrintable(control->objectName()));
    }

    QTest::keyClick(window.windowHandle(), Qt::Key_F11);
    QTRY_VERIFY(window.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(window.windowHandle(), Qt::Key_F11);
    QTRY_VERIFY(!(window.windowState() & Qt::WindowFullScreen));
}

int main(int argc, char **argv)
{
    lumidrom_test::useOffscreenPlatform();
    QApplication app(argc, argv);
    lumidrom::installFontSubstitutes();
    TestSpectrometerWidget test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_spectrometerwidget.moc"
