#pragma once

#include "spectrometer/SubstanceQuiz.h"
#include "text/Language.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class SpectrometerWidget;
class SpokenLabel;

// The spectrometer's window: the view above, below it the controls that add
// a strip (its kind and substance, "Hinzufügen"), remove one ("Streifen",
// "Entfernen"), show the whole visible light ("Ganzer Bereich") and reveal
// the solution ("Auflösung": beside the view, every substance with its lines
// in the shown range that coincide with a line of the chosen reference
// strip). Below them the exercise "Welcher Stoff ist das?": the kinds of the
// unknown spectra and the round's number, a round of unknown spectra shown
// one by one with their names hidden, each answered by choosing a substance;
// the verdict is spoken. F11 switches to full screen and back. Every text
// is in the window's language.
class SpectrometerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SpectrometerWindow(lumidrom::Language language, QWidget *parent = nullptr);

    [[nodiscard]] SpectrometerWidget *spectrometer() const { return m_spectrometer; }
    // The round being answered; nothing before the first and after the last
    // answer.
    [[nodiscard]] const std::optional<lumidrom::SubstanceQuiz> &quiz() const { return m_quiz; }

private:
    void addSelectedStrip();
    void removeSelectedStrip();
    void listStrips();
    void showSolution(bool shown);
    void fillSolution();
    void startRound();
    void answer();
    void showProgress();
    void sayReadout();

    lumidrom::Language m_language;
    SpectrometerWidget *m_spectrometer;
    QComboBox *m_kind;
    QComboBox *m_substance;
    QPushButton *m_add;
    QComboBox *m_strip;
    QPushButton *m_remove;
    QPushButton *m_wholeRange;
    QPushButton *m_solutionButton;
    QWidget *m_solution;
    QComboBox *m_reference;
    QTableWidget *m_table;
    QGroupBox *m_exercise;
    QComboBox *m_quizKinds;
    QSpinBox *m_round;
    QPushButton *m_start;
    QComboBox *m_guess;
    QPushButton *m_answer;
    QLabel *m_status;
    SpokenLabel *m_verdict;
    // The stopped cursor's read-out, for screen readers only: it takes no
    // room in the window.
    SpokenLabel *m_readoutSpoken;
    QTimer *m_readoutPause;
    std::optional<lumidrom::SubstanceQuiz> m_quiz;
};
