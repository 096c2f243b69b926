#include "SpectrometerWindow.h"

#include "QtBridge.h"
#include "SpectrometerWidget.h"
#include "catalogue/SubstanceEntries.h"
#include "spectrometer/Strips.h"
#include "text/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

using namespace lumidrom;

namespace {

// The kinds a strip can have, in the kind selector's order.
constexpr SpectrumKind kStripKinds[] = {SpectrumKind::Emission, SpectrumKind::Absorption};

std::string_view kindText(SpectrumKind kind, Language language)
{
    return text(kind == SpectrumKind::Absorption ? msg("kind.absorption") : msg("kind.emission"), language);
}

}  // namespace

SpectrometerWindow::SpectrometerWindow(Language language, QWidget *parent)
    : QWidget(parent)
    , m_language(language)
    , m_spectrometer(new SpectrometerWidget(this))
    , m_kind(new QComboBox(this))
    , m_substance(new QComboBox(this))
    , m_add(new QPushButton(toQString(text(msg("spectrometer.desktop.add"), language)), this))
    , m_strip(new QComboBox(this))
    , m_remove(new QPushButton(toQString(text(msg("spectrometer.desktop.remove"), language)), this))
    , m_wholeRange(new QPushButton(toQString(text(msg("spectrometer.whole-range"), language)), this))
{
    setWindowTitle(toQString(text(msg("spectrometer.title"), language)));
    m_spectrometer->setLanguage(language);

    for (SpectrumKind kind : kStripKinds)
        m_kind->addItem(toQString(kindText(kind, language)), static_cast<int>(kind));
    for (std::size_t substance : substanceOrder(language))
        m_substance->addItem(toQString(substanceName(substance, language)), static_cast<qulonglong>(substance));

    const auto label = [this, language](MessageId message, QWidget *buddy) {
        auto *result = new QLabel(toQString(text(message, language)), this);
        result->setBuddy(buddy);
        return result;
    };
    auto *controls = new QHBoxLayout;
    controls->addWidget(label(msg("spectrometer.desktop.kind"), m_kind));
    controls->addWidget(m_kind);
    controls->addWidget(label(msg("spectrometer.desktop.substance"), m_substance));
    controls->addWidget(m_substance, 1);
    controls->addWidget(m_add);
    controls->addSpacing(12);
    controls->addWidget(label(msg("spectrometer.desktop.strip"), m_strip));
    controls->addWidget(m_strip, 1);
    controls->addWidget(m_remove);
    controls->addSpacing(12);
    controls->addWidget(m_wholeRange);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_spectrometer, 1);
    layout->addLayout(controls);

    // The view first, then the controls from left to right.
    setTabOrder(m_spectrometer, m_kind);
    setTabOrder(m_kind, m_substance);
    setTabOrder(m_substance, m_add);
    setTabOrder(m_add, m_strip);
    setTabOrder(m_strip, m_remove);
    setTabOrder(m_remove, m_wholeRange);

    connect(m_add, &QPushButton::clicked, this, &SpectrometerWindow::addSelectedStrip);
    connect(m_remove, &QPushButton::clicked, this, &SpectrometerWindow::removeSelectedStrip);
    connect(m_wholeRange, &QPushButton::clicked, m_spectrometer, &SpectrometerWidget::showWholeRange);
    connect(m_spectrometer, &SpectrometerWidget::stripsChanged, this, &SpectrometerWindow::listStrips);
    listStrips();
    m_spectrometer->setFocus();
}

void SpectrometerWindow::addSelectedStrip()
{
    const Strip strip{static_cast<SpectrumKind>(m_kind->currentData().toInt()),
                      static_cast<std::size_t>(m_substance->currentData().toULongLong())};
    if (m_spectrometer->addStrip(strip))
        m_strip->setCurrentIndex(m_strip->count() - 1);
}

void SpectrometerWindow::removeSelectedStrip()
{
    const int index = m_strip->currentIndex();
    if (index < 0 || !m_spectrometer->removeStrip(static_cast<std::size_t>(index)))
        return;
    m_strip->setCurrentIndex(std::min(index, m_strip->count() - 1));
    // The button may have gone grey under the keyboard's focus.
    if (!m_remove->isEnabled())
        m_strip->setFocus();
}

void SpectrometerWindow::listStrips()
{
    const int current = m_strip->currentIndex();
    m_strip->clear();
    const std::vector<Strip> &strips = m_spectrometer->view().strips;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        m_strip->addItem(toQString(format(msg("spectrometer.desktop.strip-entry"), m_language,
                                          {number, substanceName(strips[i].substance, m_language),
                                           kindText(strips[i].kind, m_language)})));
    }
    m_strip->setCurrentIndex(std::clamp(current, 0, m_strip->count() - 1));
    m_remove->setEnabled(strips.size() > 1);
    m_add->setEnabled(strips.size() < kMostStrips);
    if (!m_add->isEnabled() && m_add->hasFocus())
        m_strip->setFocus();
}
