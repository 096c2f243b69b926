#pragma once

#include "text/Language.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class SpectrometerWidget;

// The spectrometer's window: the view above, below it the controls that add
// a strip (its kind and substance, "Hinzufügen"), remove one ("Streifen",
// "Entfernen") and show the whole visible light ("Ganzer Bereich"), every
// text in the window's language.
class SpectrometerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SpectrometerWindow(lumidrom::Language language, QWidget *parent = nullptr);

    [[nodiscard]] SpectrometerWidget *spectrometer() const { return m_spectrometer; }

private:
    void addSelectedStrip();
    void removeSelectedStrip();
    void listStrips();

    lumidrom::Language m_language;
    SpectrometerWidget *m_spectrometer;
    QComboBox *m_kind;
    QComboBox *m_substance;
    QPushButton *m_add;
    QComboBox *m_strip;
    QPushButton *m_remove;
    QPushButton *m_wholeRange;
};
