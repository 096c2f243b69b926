#pragma once

#include "AccessibleControls.h"
#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "QtTextRuns.h"
#include "SceneExport.h"
#include "WindowLayout.h"
#include "render/Picture.h"
#include "render/ScenePictures.h"
#include "render/SpectrumKind.h"
#include "text/Language.h"

#include <QAccessible>
#include <QWidget>

#include <cstddef>
#include <optional>

class Announcement;
class Enlargement;
class ImageHolder;
class PaintBox;
class Panel;
class SubstanceList;
class WindowPlacement;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QShortcut;

// The main window: the drawing area on the left, the control column on the
// right with the kind selector, the substance list and the wavelength list.
class Tphy3 : public QWidget, public AccessibleControls, public QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = WindowLayout::kWindow.width();
    static constexpr int kClientHeight = WindowLayout::kWindow.height();
    static constexpr int kHelpContext = 119;

    // A window in the language: its texts, its list's names and order, its
    // scene and the scene's description. Puts the application's texts into
    // the language before it builds its controls (MessageTranslator::use).
    explicit Tphy3(lumidrom::Language language = lumidrom::Language::German, QWidget *parent = nullptr);
    ~Tphy3() override;

    [[nodiscard]] lumidrom::Language language() const { return m_language; }

    // The kind of the selected kind item.
    lumidrom::SpectrumKind spectrumKind() const;
    // The substance list's selected index, -1 when none is selected.
    int selectedSubstance() const;
    // The place in lumidrom::substances() of the selected entry's substance.
    [[nodiscard]] std::optional<std::size_t> chosenSubstance() const;

    // Handlers.
    void FormShow(QObject *sender);
    void PB5P(QObject *sender);
    void LB6Click(QObject *sender);

    // F11: the teacher's enlarged mode for a projector, full screen, the
    // window's content enlarged until it fills the screen's limiting side
    // (reduced on a screen smaller than the window); F11 or Esc returns to
    // the normal window as it was.
    void toggleEnlargement();
    [[nodiscard]] bool isEnlarged() const;

    // Where no font is installed: the scene's texts come from the built-in
    // runs, which need no font, and a notice over the drawing area says
    // why the controls' texts are boxes.
    void fontsMissing();

    // Ctrl+S, Ctrl+C and Ctrl+P: the scene saved as lumidrom-render writes
    // it, put on the clipboard, printed.
    void saveScene();
    void copyScene();
    void printScene();
    [[nodiscard]] SceneExport *sceneExport() const { return m_export; }

    // What screen readers see as the window's children: the kind selector,
    // the captions and lists, the drawing area, in tab order.
    [[nodiscard]] QList<QWidget *> accessibleControls() const override;
    // From the first text read of a control on, the scene is described.
    void controlsRead() override;
    // Once an assistive technology turns accessibility on, the scene is described.
    void accessibilityActiveChanged(bool active) override;

    // Controls, in the order of the layout.
    Panel *P2;
    Panel *p4;
    Panel *dispersion;
    Panel *P9;
    QGroupBox *RG10;
    QLabel *L82;
    SubstanceList *LB6;
    QLabel *L80;
    QListWidget *LB13;
    PaintBox *PB5;
    QListWidget *LB3;
    ImageHolder *i5;
    ImageHolder *i4;
    ImageHolder *i3;
    QButtonGroup *RG10Items;
    QRadioButton *RG10Item[lumidrom::kSpectrumKinds.size()];  // in the order of kSpectrumKinds

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void kindClicked(int id);
    // The selected substance's entry in the German list, which names its
    // catalogue section; empty when none is selected.
    [[nodiscard]] QString selectedSection() const;
    // The line set of the selected substance entry, read from the catalogue.
    [[nodiscard]] lumidrom::LineSet selectedLines() const;
    // The whole drawing area for the selected kind and entry, drawn into a
    // fresh picture.
    [[nodiscard]] lumidrom::Picture drawnScene() const;
    // Paints the drawing area from within its paint event.
    void paintScene();
    // Puts the description of the scene as it now stands where screen
    // readers find it; runs whenever the kind or the entry changes.
    void describeScene();
    // Describes the scene now and on every change from now on.
    void keepDescribing();
    void announceWavelengthRows();
    // Shows the texts in the wavelength list, nothing selected, scrolled to
    // the top, as a list filled anew.
    void fillWavelengthList(const QStringList &texts);
    // The scene as the window shows it, for saving, copying and printing.
    [[nodiscard]] SceneExport::Scene shownScene() const;

    lumidrom::Language m_language;
    lumidrom::StoredRows m_catalogue;  // the rows of LB3, as UTF-8
    QtTextRuns m_fontTexts;
    // The scene's texts: the built-in runs where the scene font is the face
    // they were made from (no font to load for the first scene), else drawn
    // with the scene font; the built-in runs too where no font is installed.
    const lumidrom::TextRuns *m_sceneTexts;
    // The built-in pictures the scene places (the core holds them for the
    // program's run), the ones i3, i4 and i5 show; each redraw reads them
    // there instead of copying them out of the holders.
    const lumidrom::ScenePictures &m_scenePictures;
    WindowPlacement *m_placement;
    SceneExport *m_export;
    Enlargement *m_enlargement = nullptr;  // made at the first F11, shown while enlarged
    QShortcut *m_leaveEnlargement;         // Esc, only while enlarged
    QRect m_normalGeometry;                // where the normal window was before enlarging
    // What screen readers hear of F11 and Esc; made at the first F11.
    Announcement *m_announcement = nullptr;
    bool m_shown = false;
    // Whether the scene's description is kept up to date: only readers use
    // it, and making it cost 0.12 M of the 1.07 M instructions of a key press
    // in the substance list (bench_keypress under callgrind), so it is made
    // only while accessibility is on or once something has read the controls.
    bool m_describing = false;
    lumidrom::SpectrumKind m_sceneKind
        = lumidrom::SpectrumKind::Kontinuum;  // the kind the scene shows since the last click
    int m_describedEntry = -1;                // the substance entry carrying the scene description
};
