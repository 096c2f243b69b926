/*
 * Builds the controls around the spectrum view and keeps them in step with it. The view owns the
 * strips: the buttons ask it to add or remove one, and its stripsChanged signal runs listStrips,
 * which refills both strip selectors and, while the solution is open, its table. A round lives in
 * m_quiz from startRound to the last answer, and an answer that leaves the round unfinished puts
 * the next unknown spectrum into the view. Changes of the read-out restart a timer, and the text
 * is spoken when that runs out.
 */
#include "SpectrometerWindow.h"

#include "QtBridge.h"
#include "SpectrometerWidget.h"
#include "SpokenLabel.h"
#include "catalogue/SubstanceEntries.h"
#include "spectrometer/MeasuringCursor.h"
#include "spectrometer/NumberText.h"
#include "spectrometer/Strips.h"
#include "text/Messages.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <string>

using namespace lumidrom;

namespace {

// The kinds a strip can have, in the kind selector's order.
constexpr SpectrumKind kStripKinds[] = {SpectrumKind::Emission, SpectrumKind::Absorption};
// The kinds of a round's unknown spectra, in their selector's order.
constexpr QuizKinds kQuizKinds[] = {QuizKinds::Emission, QuizKinds::Absorption, QuizKinds::Both};
// The round numbers a teacher types: short enough to read out to a class.
constexpr int kFirstRound = 1;
constexpr int kLastRound = 999999;
constexpr int kGroupSpacing = 12;

std::string_view kindText(SpectrumKind kind, Language language)
{
    return text(kind == SpectrumKind::Absorption ? msg("kind.absorption") : msg("kind.emission"), language);
}

std::string_view quizKindsText(QuizKinds kinds, Language language)
{
    // Without a default label a compiler can warn when a new kind is not handled here. Both leaves
    // the switch, so the function ends in a return whatever the value.
    switch (kinds) {
    case QuizKinds::Emission:
        return kindText(SpectrumKind::Emission, language);
    case QuizKinds::Absorption:
        return kindText(SpectrumKind::Absorption, language);
    case QuizKinds::Both:
        break;
    }
    return text(msg("spectrometer.window.both"), language);
}

// The number is the one people read, counted from 1: callers pass the strip's index plus one.
QString stripEntry(std::size_t number, Strip strip, Language language)
{
    return toQString(format(msg("spectrometer.desktop.strip-entry"), language,
                            {std::to_string(number), substanceName(strip.substance, language),
                             kindText(strip.kind, language)}));
}

std::string roundText(std::uint64_t round, Language language)
{
    return format(msg("spectrometer.exercise.round"), language, {std::to_string(round)});
}

// Screen readers see the window as a window (a frame), named by its title,
// not as a mere area.
QAccessibleInterface *accessibleWindow(const QString &key, QObject *object)
{
    // Qt asks with the class name as a string, so renaming the class without changing this text
    // would lose the window role with no error from the compiler.
    if (key == QLatin1String("SpectrometerWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    // Null means "not mine": Qt goes on to the other factories and to its own interfaces.
    return nullptr;
}

QPushButton *button(MessageId message, Language language, QWidget *parent)
{
    return new QPushButton(toQString(text(message, language)), parent);
}

}  // namespace

// Members are initialised in the order the header declares them. m_solution and m_exercise must
// stay ahead of the widgets that take them as parent, or those would be given a pointer not yet
// set.
SpectrometerWindow::SpectrometerWindow(Language language, QWidget *parent)
    : QWidget(parent)
    , m_language(language)
    , m_spectrometer(new SpectrometerWidget(this))
    , m_kind(new QComboBox(this))
    , m_substance(new QComboBox(this))
    , m_add(button(msg("spectrometer.desktop.add"), language, this))
    , m_strip(new QComboBox(this))
    , m_remove(button(msg("spectrometer.desktop.remove"), language, this))
    , m_wholeRange(button(msg("spectrometer.whole-range"), language, this))
    , m_solutionButton(button(msg("spectrometer.solution"), language, this))
    , m_solution(new QWidget(this))
    , m_reference(new QComboBox(m_solution))
    , m_table(new QTableWidget(0, 3, m_solution))
    , m_exercise(new QGroupBox(toQString(text(msg("spectrometer.exercise.title"), language)), this))
    , m_quizKinds(new QComboBox(m_exercise))
    , m_round(new QSpinBox(m_exercise))
    , m_start(button(msg("spectrometer.window.start"), language, m_exercise))
    , m_guess(new QComboBox(m_exercise))
    , m_answer(button(msg("spectrometer.window.answer"), language, m_exercise))
    , m_status(new QLabel(m_exercise))
    , m_verdict(new SpokenLabel(m_exercise))
    , m_readoutSpoken(new SpokenLabel(this))
    , m_readoutPause(new QTimer(this))
{
    // The static's initialiser runs with the first window only; later windows of the process use
    // the factory already installed.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWindow);
        return true;
    }();
    Q_UNUSED(installed);
    setWindowTitle(toQString(text(msg("spectrometer.title"), language)));
    m_spectrometer->setLanguage(language);

    m_kind->setObjectName(QStringLiteral("stripKind"));
    m_substance->setObjectName(QStringLiteral("stripSubstance"));
    m_strip->setObjectName(QStringLiteral("strips"));
    m_solutionButton->setObjectName(QStringLiteral("solutionButton"));
    m_solution->setObjectName(QStringLiteral("solution"));
    m_reference->setObjectName(QStringLiteral("solutionReference"));
    m_table->setObjectName(QStringLiteral("solutionTable"));
    m_quizKinds->setObjectName(QStringLiteral("exerciseKinds"));
    m_round->setObjectName(QStringLiteral("exerciseRound"));
    m_start->setObjectName(QStringLiteral("exerciseStart"));
    m_guess->setObjectName(QStringLiteral("exerciseSubstance"));
    m_answer->setObjectName(QStringLiteral("exerciseAnswerButton"));
    m_status->setObjectName(QStringLiteral("exerciseStatus"));
    m_verdict->setObjectName(QStringLiteral("exerciseAnswer"));
    m_readoutSpoken->setObjectName(QStringLiteral("spokenReadout"));
    // Shrunk to nothing rather than hidden, because say() hides and shows only a label that is not
    // hidden, and that is what makes screen readers speak.
    m_readoutSpoken->setFixedSize(0, 0);
    // Single shot, and restarted by every change: while the cursor keeps moving the timeout is put
    // off, and it comes once, kReadoutPauseMs after the last change.
    m_readoutPause->setSingleShot(true);
    m_readoutPause->setInterval(kReadoutPauseMs);

    // The kind travels as the item's data and is cast back when it is read, so neither the wording
    // nor the position of an entry matters to the handlers.
    for (SpectrumKind kind : kStripKinds)
        m_kind->addItem(toQString(kindText(kind, language)), static_cast<int>(kind));
    // The order depends on the language, so an entry's position is not the substance's number; the
    // number is stored as data, in an integer type that QVariant knows on every platform.
    for (std::size_t substance : substanceOrder(language))
        m_substance->addItem(toQString(substanceName(substance, language)), static_cast<qulonglong>(substance));
    for (QuizKinds kinds : kQuizKinds)
        m_quizKinds->addItem(toQString(quizKindsText(kinds, language)), static_cast<int>(kinds));
    // Walks the language's order and keeps what the quiz can ask, so the answers are sorted like
    // the substance selector above, whatever order quizSubstances() has.
    const std::span<const std::size_t> quizzed = quizSubstances();
    for (std::size_t substance : substanceOrder(language))
        if (std::find(quizzed.begin(), quizzed.end(), substance) != quizzed.end())
            m_guess->addItem(toQString(substanceName(substance, language)), static_cast<qulonglong>(substance));
    // The range must come before the value: a spin box starts with 0 to 99 and would cut a larger
    // number down to 99.
    m_round->setRange(kFirstRound, kLastRound);
    // The upper bound of bounded() is excluded, hence the + 1: it draws from 1 up to but not
    // including 1000000, so 999999 can come up.
    m_round->setValue(static_cast<int>(QRandomGenerator::global()->bounded(kFirstRound, kLastRound + 1)));
    // There is nothing to answer until startRound enables these two; the last answer of a round
    // disables them again.
    m_guess->setEnabled(false);
    m_answer->setEnabled(false);

    // The label gets its buddy's parent, so the one for the solution's reference hides and shows
    // with the solution. The buddy link also gives the selector its name for screen readers.
    const auto label = [language](MessageId message, QWidget *buddy) {
        auto *result = new QLabel(toQString(text(message, language)), buddy->parentWidget());
        result->setBuddy(buddy);
        return result;
    };
    auto *controls = new QHBoxLayout;
    controls->addWidget(label(msg("spectrometer.desktop.kind"), m_kind));
    controls->addWidget(m_kind);
    controls->addWidget(label(msg("spectrometer.desktop.substance"), m_substance));
    controls->addWidget(m_substance, 1);
    controls->addWidget(m_add);
    controls->addSpacing(kGroupSpacing);
    controls->addWidget(label(msg("spectrometer.desktop.strip"), m_strip));
    controls->addWidget(m_strip, 1);
    controls->addWidget(m_remove);
    controls->addSpacing(kGroupSpacing);
    controls->addWidget(m_wholeRange);
    controls->addWidget(m_solutionButton);

    // The solution beside the view, hidden until it is asked for.
    m_solutionButton->setCheckable(true);
    m_table->setHorizontalHeaderLabels({toQString(text(msg("spectrometer.desktop.substance"), language)),
                                        toQString(text(msg("spectrometer.window.matches"), language)),
                                        toQString(text(msg("spectrometer.window.wavelengths"), language))});
    m_table->setAccessibleName(toQString(text(msg("spectrometer.solution"), language)));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table instead of stepping through its cells, so that the tab order set below
    // carries on to the exercise.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto *reference = new QHBoxLayout;
    reference->addWidget(label(msg("spectrometer.window.reference"), m_reference));
    reference->addWidget(m_reference, 1);
    auto *solution = new QVBoxLayout(m_solution);
    solution->setContentsMargins(0, 0, 0, 0);
    solution->addLayout(reference);
    solution->addWidget(m_table, 1);
    // An explicit hide() keeps the panel closed when the window is shown, and makes
    // isVisibleTo(this) false until the button is pressed.
    m_solution->hide();
    auto *top = new QHBoxLayout;
    // With the solution open the width is shared 3 to 2, about 600 and 400 of 1000 pixels before
    // margins; while it is hidden the view takes the whole row.
    top->addWidget(m_spectrometer, 3);
    top->addWidget(m_solution, 2);

    auto *round = new QHBoxLayout;
    round->addWidget(label(msg("spectrometer.window.kinds"), m_quizKinds));
    round->addWidget(m_quizKinds);
    round->addWidget(label(msg("spectrometer.window.round"), m_round));
    round->addWidget(m_round);
    round->addWidget(m_start);
    round->addSpacing(kGroupSpacing);
    round->addWidget(label(msg("spectrometer.window.your-answer"), m_guess));
    round->addWidget(m_guess, 1);
    round->addWidget(m_answer);
    auto *verdict = new QHBoxLayout;
    verdict->addWidget(m_status);
    verdict->addSpacing(kGroupSpacing);
    verdict->addWidget(m_verdict, 1);
    auto *exercise = new QVBoxLayout(m_exercise);
    exercise->addLayout(round);
    exercise->addLayout(verdict);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(controls);
    layout->addWidget(m_exercise);

    // The view first, then the controls from left to right and top to
    // bottom (the solution's after its button).
    QWidget *const order[] = {m_spectrometer,   m_kind,      m_substance, m_add,       m_strip,
                              m_remove,         m_wholeRange, m_solutionButton, m_reference, m_table,
                              m_quizKinds,      m_round,     m_start,     m_guess,     m_answer};
    // Each call puts one widget right after its predecessor, so the pairs must be linked from
    // front to back: 15 widgets take 14 calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    // The exclusive or flips the full-screen bit alone, so a maximised window is maximised again
    // when it comes back.
    connect(fullScreen, &QShortcut::activated, this,
            [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    connect(m_add, &QPushButton::clicked, this, &SpectrometerWindow::addSelectedStrip);
    connect(m_remove, &QPushButton::clicked, this, &SpectrometerWindow::removeSelectedStrip);
    connect(m_wholeRange, &QPushButton::clicked, m_spectrometer, &SpectrometerWidget::showWholeRange);
    connect(m_solutionButton, &QPushButton::toggled, this, &SpectrometerWindow::showSolution);
    connect(m_reference, &QComboBox::currentIndexChanged, this, &SpectrometerWindow::fillSolution);
    connect(m_spectrometer, &SpectrometerWidget::stripsChanged, this, &SpectrometerWindow::listStrips);
    // The ranking is worked out only while the panel is open. isVisibleTo(this) asks about the
    // panel within the window, so the answer does not depend on the window itself being on the
    // screen.
    connect(m_spectrometer, &SpectrometerWidget::viewChanged, this, [this] {
        if (m_solution->isVisibleTo(this))
            fillSolution();
    });
    // The read-out is spoken once the cursor has stood still for a moment.
    connect(m_spectrometer, &SpectrometerWidget::readoutChanged, m_readoutPause, qOverload<>(&QTimer::start));
    connect(m_readoutPause, &QTimer::timeout, this, &SpectrometerWindow::sayReadout);
    connect(m_start, &QPushButton::clicked, this, &SpectrometerWindow::startRound);
    connect(m_answer, &QPushButton::clicked, this, &SpectrometerWindow::answer);
    // The signal connected above reports later changes only, so the selectors are filled once by
    // hand.
    listStrips();
    // The view's keys work from the start this way, and sayReadout speaks only while the view has
    // the focus.
    m_spectrometer->setFocus();
}

void SpectrometerWindow::addSelectedStrip()
{
    const Strip strip{static_cast<SpectrumKind>(m_kind->currentData().toInt()),
                      static_cast<std::size_t>(m_substance->currentData().toULongLong())};
    // Relies on stripsChanged having been emitted inside addStrip: the connection is direct, so
    // listStrips has already refilled m_strip and the new strip is its last entry. When the view
    // refuses, the selection stays as it was.
    if (m_spectrometer->addStrip(strip))
        m_strip->setCurrentIndex(m_strip->count() - 1);
}

void SpectrometerWindow::removeSelectedStrip()
{
    const int index = m_strip->currentIndex();
    // The index is -1 when nothing is selected, and must be ruled out before the cast turns it
    // into a huge unsigned number.
    if (index < 0 || !m_spectrometer->removeStrip(static_cast<std::size_t>(index)))
        return;
    // The selection stays at the same place, now the strip that moved up, or goes to the new last
    // one: after removing index 2 of three strips, min(2, 1) selects index 1.
    m_strip->setCurrentIndex(std::min(index, m_strip->count() - 1));
    // The button may have gone grey under the keyboard's focus.
    if (!m_remove->isEnabled())
        m_strip->setFocus();
}

// The reference strips (the unknown one is not among them: it can be
// neither removed nor compared with).
void SpectrometerWindow::listStrips()
{
    const std::vector<Strip> &strips = m_spectrometer->references();
    // Read before clear(), which resets the current index to -1.
    const int current = m_strip->currentIndex();
    m_strip->clear();
    for (std::size_t i = 0; i < strips.size(); ++i)
        m_strip->addItem(stripEntry(i + 1, strips[i], m_language));
    // On the first filling -1 becomes 0; later an index past the end becomes the last. At least
    // one strip is needed here, since with none the bounds of clamp would cross.
    m_strip->setCurrentIndex(std::clamp(current, 0, m_strip->count() - 1));
    m_remove->setEnabled(strips.size() > 1);
    // Counts the strips in the view, the unknown one included. The size of references() would
    // leave the button enabled one strip too long during a round.
    m_add->setEnabled(m_spectrometer->view().strips.size() < kMostStrips);
    if (!m_add->isEnabled() && m_add->hasFocus())
        m_strip->setFocus();

    // The reference of the solution: the one compared with before while it
    // is shown, else the Fraunhofer lines, else the first strip.
    std::optional<std::size_t> before;
    // Remembers the substance and not the position, which shifts when a strip above is removed.
    // Without the test an empty selector would yield 0, which cannot be told from a substance's
    // number.
    if (m_reference->currentIndex() >= 0)
        before = static_cast<std::size_t>(m_reference->currentData().toULongLong());
    // clear(), addItem() and setCurrentIndex() can each change the current index and would run
    // fillSolution on a half-filled list. The blocker lasts to the end of the function, hence the
    // explicit call there.
    const QSignalBlocker quiet(m_reference);
    m_reference->clear();
    int chosen = -1;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        m_reference->addItem(stripEntry(i + 1, strips[i], m_language), static_cast<qulonglong>(strips[i].substance));
        // The first match wins when a substance is shown twice, say in emission and in absorption.
        // The ranking is the same for both, as it is given the substance without the kind.
        if (chosen < 0 && before == strips[i].substance)
            chosen = static_cast<int>(i);
    }
    if (chosen < 0) {
        const auto fraunhofer = std::find_if(strips.begin(), strips.end(), [](const Strip &strip) {
            return strip.substance == fraunhoferSubstance();
        });
        chosen = fraunhofer == strips.end() ? 0 : static_cast<int>(fraunhofer - strips.begin());
    }
    m_reference->setCurrentIndex(chosen);
    if (m_solution->isVisibleTo(this))
        fillSolution();
}

void SpectrometerWindow::showSolution(bool shown)
{
    // Filled before it appears: while the panel was hidden, changes of the view were not followed
    // and the rows may be out of date.
    if (shown)
        fillSolution();
    m_solution->setVisible(shown);
}

// Every other substance with its lines in the shown range that coincide
// with a line of the reference, the most coinciding first.
void SpectrometerWindow::fillSolution()
{
    if (m_reference->currentIndex() < 0)
        return;
    const auto reference = static_cast<std::size_t>(m_reference->currentData().toULongLong());
    const SpectrometerView &view = m_spectrometer->view();
    // Range and tolerance are taken from the view at this moment, so the ranking holds only until
    // the view changes.
    const std::vector<SubstanceMatch> ranking = rankSubstances(reference, view.axis.range(), view.tolerance);
    const std::string_view separator = text(msg("spectrometer.reading.separator"), m_language);
    // The rows must exist before setItem() can fill them; rows left over from a longer ranking are
    // removed with their items.
    m_table->setRowCount(static_cast<int>(ranking.size()));
    for (std::size_t row = 0; row < ranking.size(); ++row) {
        std::string lines;
        for (const SubstanceMatch::Pair &pair : ranking[row].lines) {
            // A separator goes before every line but the first, so three lines get two and a
            // substance without matches keeps an empty cell.
            if (!lines.empty())
                lines += separator;
            lines += format(msg("spectrometer.reading"), m_language,
                            {wavelengthText(pair.line, view.decimalSeparator)});
        }
        const QString cells[] = {toQString(substanceName(ranking[row].substance, m_language)),
                                 QString::number(ranking[row].lines.size()), toQString(lines)};
        // The 3 has to agree with the cells above and with the table's columns and headers set in
        // the constructor.
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one that was in the cell.
            m_table->setItem(static_cast<int>(row), column, item);
        }
    }
}

void SpectrometerWindow::startRound()
{
    // Replaces a round still under way, whose answers are dropped without a score.
    m_quiz.emplace(static_cast<std::uint64_t>(m_round->value()),
                   static_cast<QuizKinds>(m_quizKinds->currentData().toInt()));
    m_spectrometer->setUnknown(m_quiz->current());
    m_guess->setEnabled(true);
    m_answer->setEnabled(true);
    // clear() and not say(): the old verdict vanishes without being announced.
    m_verdict->clear();
    showProgress();
}

void SpectrometerWindow::answer()
{
    if (!m_quiz)
        return;
    const std::optional<SubstanceQuiz::Answer> verdict =
        m_quiz->answer(static_cast<std::size_t>(m_guess->currentData().toULongLong()));
    // Without a verdict nothing has been answered, so the round, the view and the status stay as
    // they are.
    if (!verdict)
        return;
    std::string said = answerText(*verdict, m_language);
    if (m_quiz->finished()) {
        // The score and the round's number are read from the quiz, so this text has to be made
        // before the reset below.
        const std::string score = format(msg("spectrometer.window.status"), m_language,
                                         {scoreText(*m_quiz, m_language), roundText(m_quiz->round(), m_language)});
        m_status->setText(toQString(score));
        // The verdict and the score are joined into one text, so that the end of the round is a
        // single announcement.
        said = format(msg("spectrometer.window.last-answer"), m_language, {said, score});
        m_quiz.reset();
        m_spectrometer->setUnknown(std::nullopt);
        // Asked before the widgets are disabled, because Qt takes the focus away from a widget
        // that goes grey. The keyboard then lands on the start button, ready for another round.
        const bool hadFocus = m_answer->hasFocus() || m_guess->hasFocus();
        m_guess->setEnabled(false);
        m_answer->setEnabled(false);
        if (hadFocus)
            m_start->setFocus();
    } else {
        m_spectrometer->setUnknown(m_quiz->current());
        showProgress();
    }
    m_verdict->say(toQString(said));
}

// Needs a round in m_quiz, which it reads without a test: startRound calls it after creating one,
// answer only while the round is unfinished.
void SpectrometerWindow::showProgress()
{
    // Names the spectrum being asked, not those done: with 2 answers given in a round of 5 the
    // numbers are 3 and 5.
    const std::string progress = format(msg("spectrometer.window.progress"), m_language,
                                        {std::to_string(m_quiz->answered() + 1),
                                         std::to_string(m_quiz->spectra().size())});
    m_status->setText(toQString(format(msg("spectrometer.window.status"), m_language,
                                       {roundText(m_quiz->round(), m_language), progress})));
}

// Fetches the text when the pause ends instead of keeping the one the signal carried, so it speaks
// what the cursor reads now.
void SpectrometerWindow::sayReadout()
{
    // Only for the user moving the cursor: not when a strip or a round,
    // chosen elsewhere, changes what the cursor names.
    if (m_spectrometer->hasFocus())
        m_readoutSpoken->say(m_spectrometer->spokenReadout());
}
