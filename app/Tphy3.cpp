#include "Tphy3.h"

#include "AccessibleListFocus.h"
#include "AccessibleMainWindow.h"
#include "Announcement.h"
#include "Enlargement.h"
#include "FontNotice.h"
#include "ImageHolder.h"
#include "KindItem.h"
#include "ListBox.h"
#include "MessageTranslator.h"
#include "PaintBox.h"
#include "Panel.h"
#include "QtBridge.h"
#include "RadioGroupKeys.h"
#include "SubstanceList.h"
#include "WavelengthItem.h"
#include "WindowPlacement.h"

#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "render/Scene.h"
#include "render/SceneDescription.h"
#include "render/ScenePictures.h"
#include "render/SpectralScale.h"
#include "text/Messages.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

QColor windowGrey()
{
    return QColor::fromRgb(lumidrom::toRgb(lumidrom::kWindowGrey));
}

// The ground of a selected entry or item, under white text: 5.39:1, readable
// as small text (Fusion's own #308CC6 gives 3.68:1). The browser page selects
// in the same colour.
constexpr QRgb kSelectionColour = 0xFF1F6FA8;

QFont controlFont()
{
    QFont font(lumidrom::fontFamily());
    font.setPixelSize(12);
    return font;
}

QLabel *makeCaption(QWidget *parent, const QString &text, QPoint at)
{
    auto *label = new QLabel(text, parent);
    QFont font = controlFont();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->move(at);
    label->resize(label->sizeHint().width(), WindowLayout::kCaptionHeight);
    return label;
}

// A list box with rows of kListRowHeight pixels, a sunken border of
// kListBorder pixels and whole rows inside.
void shapeListBox(QListWidget *list, const QRect &geometry)
{
    list->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    list->setLineWidth(WindowLayout::kListBorder);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, windowGrey());
    list->setPalette(palette);
    list->setGeometry(geometry);
}

// The catalogue rows as the hidden list box holds them; its items do not
// change once the window is built.
lumidrom::StoredRows catalogueRowsOf(const QListWidget *listBox)
{
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(listBox->count()));
    for (int i = 0; i < listBox->count(); ++i)
        rows.push_back(lumidrom::toUtf8(listBox->item(i)->text()));
    return lumidrom::StoredRows(std::move(rows));
}

QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QListWidgetItem *addRow(QListWidget *list, const QString &text)
{
    auto *item = new QListWidgetItem(text);
    item->setSizeHint(QSize(0, SubstanceList::kRowHeight));
    list->addItem(item);
    return item;
}

}  // namespace

Tphy3::Tphy3(lumidrom::Language language, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_language(language), m_fontTexts(lumidrom::sceneFont()),
      m_sceneTexts(lumidrom::fontFamily() == QLatin1String("DejaVu Sans")
                       ? &lumidrom::builtInTextRuns()
                       : static_cast<const lumidrom::TextRuns *>(&m_fontTexts)),
      m_scenePictures(lumidrom::builtInScenePictures())
{
    // What screen readers see of the window and its controls; installed
    // before any control exists, since an interface, once made, is kept.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(AccessibleMainWindow::factory);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled);
    MessageTranslator::use(m_language);
    setWindowTitle(tr(lumidrom::msg("window.title").key()));
    setWindowIconText(tr(lumidrom::msg("app.name").key()));  // task bars and minimised windows
    setFixedSize(kClientWidth, kClientHeight);
    setFont(controlFont());
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowGrey());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        windowPalette.setColor(group, QPalette::Highlight, QColor::fromRgb(kSelectionColour));
        windowPalette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(windowPalette);
    setProperty("helpContext", kHelpContext);

    const QRect whole = WindowLayout::kWindow;
    P2 = new Panel(Qt::white, whole, this);
    p4 = new Panel(Qt::white, whole, P2);
    dispersion = new Panel(Qt::white, whole, p4);
    P9 = new Panel(windowGrey(), WindowLayout::kControlColumn, dispersion);

    RG10 = new QGroupBox(tr(lumidrom::msg("window.kind-caption").key()), P9);
    RG10->setGeometry(WindowLayout::kKindSelector);
    RG10Items = new QButtonGroup(this);
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds) {
        const std::size_t i = lumidrom::kindIndex(kind);
        RG10Item[i] = new KindItem(tr(lumidrom::kindMessage(kind).key()), RG10);
        RG10Item[i]->setGeometry(
            WindowLayout::kFirstKindItem.translated(0, WindowLayout::kKindItemStep * static_cast<int>(i)));
        RG10Items->addButton(RG10Item[i], static_cast<int>(i));
    }
    RG10Item[0]->setChecked(true);
    new RadioGroupKeys(RG10Items);

    L82 = makeCaption(P9, tr(lumidrom::msg("window.substance-caption").key()),
                      WindowLayout::kSubstanceCaption);
    LB6 = new SubstanceList(P9);
    shapeListBox(LB6, WindowLayout::kSubstanceList);
    // The language's names in its order; each entry knows its substance.
    for (std::size_t substance : lumidrom::substanceOrder(m_language))
        addRow(LB6, lumidrom::toQString(lumidrom::substanceName(substance, m_language)))
            ->setData(Qt::UserRole, QVariant::fromValue(substance));

    L80 = makeCaption(P9, tr(lumidrom::msg("wavelength-list.caption").key()),
                      WindowLayout::kWavelengthCaption);
    LB13 = new ListBox(P9);
    shapeListBox(LB13, WindowLayout::kWavelengthList);
    LB13->setSelectionMode(QAbstractItemView::SingleSelection);

    PB5 = new PaintBox(dispersion);
    PB5->setGeometry(WindowLayout::kDrawingArea);

    LB3 = new QListWidget(P9);
    LB3->hide();
    LB3->addItems(lumidrom::builtInCatalogueRows());
    m_catalogue = catalogueRowsOf(LB3);

    i5 = new ImageHolder(m_scenePictures.cloud, P9);
    i4 = new ImageHolder(m_scenePictures.tube, P9);
    i3 = new ImageHolder(m_scenePictures.bulb, P9);

    const std::pair<QWidget *, const char *> names[]
        = {{P2, "P2"},   {p4, "p4"},     {dispersion, "dispersion"},
           {P9, "P9"},   {RG10, "RG10"}, {L82, "L82"},
           {LB6, "LB6"}, {L80, "L80"},   {LB13, "LB13"},
           {PB5, "PB5"}, {LB3, "LB3"},   {i5, "i5"},
           {i4, "i4"},   {i3, "i3"}};
    for (const auto &[control, name] : names)
        control->setObjectName(QLatin1String(name));

    // What screen readers announce: the window as a frame holding the
    // controls, the captions naming them.
    RG10->setAccessibleName(RG10->title());
    L82->setBuddy(LB6);
    L80->setBuddy(LB13);
    LB6->setAccessibleName(L82->text());
    LB13->setAccessibleName(tr(lumidrom::msg("wavelength-list.name").key()));
    PB5->setAccessibleName(tr(lumidrom::msg("window.scene-name").key()));
    new AccessibleListFocus(LB6);
    new AccessibleListFocus(LB13);

    setTabOrder(RG10Item[0], LB6);
    setTabOrder(LB6, LB13);
    for (QRadioButton *item : RG10Item)
        item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);

    m_placement = new WindowPlacement(this);
    m_export = new SceneExport(this);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &Tphy3::saveScene);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, &Tphy3::copyScene);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &Tphy3::printScene);

    auto *enlarge = new QShortcut(QKeySequence(Qt::Key_F11), this);
    m_leaveEnlargement = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_leaveEnlargement->setEnabled(false);
    connect(enlarge, &QShortcut::activated, this, &Tphy3::toggleEnlargement);
    connect(m_leaveEnlargement, &QShortcut::activated, this, &Tphy3::toggleEnlargement);

    connect(RG10Items, &QButtonGroup::idClicked, this, &Tphy3::kindClicked);
    connect(PB5, &PaintBox::paintRequested, this, &Tphy3::PB5P);
    connect(LB6, &SubstanceList::entryChosen, this, &Tphy3::LB6Click);

    m_describing = QAccessible::isActive();
    QAccessible::installActivationObserver(this);
}

Tphy3::~Tphy3()
{
    QAccessible::removeActivationObserver(this);
}

lumidrom::SpectrumKind Tphy3::spectrumKind() const
{
    return lumidrom::kindFromNumber(RG10Items->checkedId() + 1).value_or(lumidrom::SpectrumKind::Kontinuum);
}

QList<QWidget *> Tphy3::accessibleControls() const
{
    return {RG10, L82, LB6, L80, LB13, PB5};
}

int Tphy3::selectedSubstance() const
{
    return LB6->selectedIndex();
}

std::optional<std::size_t> Tphy3::chosenSubstance() const
{
    const int index = selectedSubstance();
    if (index < 0)
        return std::nullopt;
    return LB6->item(index)->data(Qt::UserRole).value<std::size_t>();
}

void Tphy3::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
        m_placement->place();
    }
    QWidget::showEvent(event);
}

// The frame is fixed. A window manager keeps to the size hints by itself; a
// resize from outside without one is turned back here.
void Tphy3::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isEnlarged()) {
        m_enlargement->setGeometry(rect());
        return;
    }
    if (size() != QSize(kClientWidth, kClientHeight))
        resize(kClientWidth, kClientHeight);
}

bool Tphy3::isEnlarged() const
{
    return m_enlargement && m_enlargement->isVisible();
}

void Tphy3::toggleEnlargement()
{
    if (!m_announcement)
        m_announcement = new Announcement(this);
    if (isEnlarged()) {
        m_enlargement->hide();
        m_leaveEnlargement->setEnabled(false);
        showNormal();
        setFixedSize(kClientWidth, kClientHeight);
        setGeometry(m_normalGeometry);
        m_announcement->say(tr(lumidrom::msg("window.full-screen-ended").key()));
        return;
    }
    m_placement->stop();
    m_normalGeometry = geometry();
    // The enlargement fills what the window covers: once full screen, the
    // whole screen, task bars and panels included.
    if (!m_enlargement)
        m_enlargement = new Enlargement(P2, PB5, this);
    m_enlargement->setGeometry(rect());
    m_enlargement->show();
    m_leaveEnlargement->setEnabled(true);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
    m_announcement->say(tr(lumidrom::msg("window.full-screen").key()));
}

void Tphy3::FormShow(QObject *)
{
    LB6->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    if (m_describing)
        describeScene();
}

void Tphy3::controlsRead()
{
    keepDescribing();
}

void Tphy3::accessibilityActiveChanged(bool active)
{
    if (active)
        keepDescribing();
}

// The flag is set first: describing tells the accessibility bridge, which
// may make the controls' interfaces and so come back here.
void Tphy3::keepDescribing()
{
    if (m_describing)
        return;
    m_describing = true;
    if (m_shown)
        describeScene();
}

// A click or an arrow key on the kind selector. Only a change of the selected
// kind redraws; selecting in code does not come here. The tab stop is the
// selected item, as in a radio group.
void Tphy3::kindClicked(int id)
{
    for (QRadioButton *item : RG10Item)
        item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    if (lumidrom::kindFromNumber(id + 1) == m_sceneKind)
        return;
    m_sceneKind = spectrumKind();
    if (m_describing)
        describeScene();
    PB5P(RG10);
}

// The renderer. Qt paints a widget only from its paint event: called from
// the drawing area's paint, it paints the scene; called from anywhere else,
// it has the area painted now, before it returns.
void Tphy3::PB5P(QObject *)
{
    if (PB5->isPainting())
        paintScene();
    else
        PB5->repaint();
}

QString Tphy3::selectedSection() const
{
    const std::optional<std::size_t> substance = chosenSubstance();
    return substance ? lumidrom::toQString(lumidrom::substances()[*substance].section) : QString();
}

lumidrom::LineSet Tphy3::selectedLines() const
{
    return lumidrom::readLineSet(m_catalogue, lumidrom::toUtf8(selectedSection()));
}

lumidrom::Picture Tphy3::drawnScene() const
{
    return lumidrom::drawingArea(spectrumKind(), selectedLines(), m_scenePictures, *m_sceneTexts, m_language);
}

// The whole area is drawn afresh, straight into the window's image where
// the area can hand out its pixels there: that spares the copy of a
// picture, 0.17 M of the 1.07 M instructions of a key press in the
// substance list (bench_keypress under callgrind). Elsewhere the picture
// covers the whole area and lives only for this paint.
void Tphy3::paintScene()
{
    if (const std::optional<lumidrom::PixelRows> own = PB5->ownPixels()) {
        lumidrom::drawDrawingArea(*own, spectrumKind(), selectedLines(), m_scenePictures, *m_sceneTexts,
                                  m_language);
        return;
    }
    const lumidrom::Picture scene = drawnScene();
    PB5->drawPicture(0, 0, lumidrom::imageView(scene));
}

void Tphy3::fontsMissing()
{
    m_sceneTexts = &lumidrom::builtInTextRuns();
    PB5->update();
    if (FontNotice::drawable() && !PB5->findChild<FontNotice *>())
        new FontNotice(PB5);
}

SceneExport::Scene Tphy3::shownScene() const
{
    const lumidrom::Picture scene = drawnScene();
    const int entry = selectedSubstance();
    return {spectrumKind(),
            chosenSubstance().value_or(0),
            m_language,
            RG10Items->checkedButton() ? RG10Items->checkedButton()->text() : QString(),
            entry >= 0 ? LB6->item(entry)->text() : QString(),
            lumidrom::imageView(scene).copy(),
            L80->text(),
            rowTexts(LB13)};
}

void Tphy3::saveScene()
{
    m_export->save(shownScene());
}

void Tphy3::copyScene()
{
    m_export->copy(shownScene());
}

void Tphy3::printScene()
{
    m_export->print(shownScene());
}

// Screen readers speak a description with the name of what has the focus,
// so the scene's description goes onto the selected substance entry and the
// selected kind item as well as onto the drawing area; the items that lost
// their selection lose it.
void Tphy3::describeScene()
{
    const int entry = selectedSubstance();
    const std::optional<std::size_t> substance = chosenSubstance();
    const std::string separator = lumidrom::toUtf8(lumidrom::regionalDecimalSeparator());
    const QString description
        = lumidrom::toQString(substance ? lumidrom::sceneDescription(spectrumKind(), *substance,
                                                                     selectedLines(), separator, m_language)
                                        : lumidrom::sceneDescription(spectrumKind(), std::string_view(),
                                                                     selectedLines(), separator, m_language));
    if (description != PB5->accessibleDescription())
        PB5->setAccessibleDescription(description);
    for (QRadioButton *item : RG10Item) {
        const QString text = item->isChecked() ? description : QString();
        if (item->accessibleDescription() != text)
            item->setAccessibleDescription(text);
    }
    if (m_describedEntry != entry && m_describedEntry >= 0 && m_describedEntry < LB6->count())
        LB6->item(m_describedEntry)->setData(Qt::AccessibleDescriptionRole, QVariant());
    if (entry >= 0 && LB6->item(entry)->data(Qt::AccessibleDescriptionRole).toString() != description)
        LB6->item(entry)->setData(Qt::AccessibleDescriptionRole, description);
    m_describedEntry = entry;
}

// Screen readers learn of the wavelength list's new rows one by one.
void Tphy3::announceWavelengthRows()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(LB13);
    if (!list)
        return;
    for (int i = 0; i < list->childCount(); ++i) {
        if (QAccessibleInterface *row = list->child(i)) {
            QAccessibleEvent created(row, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
    }
}

// While a screen reader listens, the list is emptied and filled with new
// rows, which it is told of one by one. Otherwise the rows it has are kept:
// a row whose text stays is left as it is, the others take their new texts
// in place, and only the rows beyond the shorter of the two lengths are
// made or removed, so that the list lays out and repaints only what changed.
void Tphy3::fillWavelengthList(const QStringList &texts)
{
    if (QAccessible::isActive()) {
        LB13->clear();
        for (const QString &text : texts)
            LB13->addItem(new WavelengthItem(text, m_language));
        announceWavelengthRows();
        return;
    }
    if (LB13->selectionModel()->hasSelection() || LB13->selectionModel()->currentIndex().isValid())
        LB13->selectionModel()->clear();
    const int kept = std::min(static_cast<int>(texts.size()), LB13->count());
    for (int row = 0; row < kept; ++row) {
        QListWidgetItem *item = LB13->item(row);
        if (item->text() != texts[row])
            item->setText(texts[row]);
    }
    if (LB13->count() > kept)
        LB13->model()->removeRows(kept, LB13->count() - kept);
    for (qsizetype row = kept; row < texts.size(); ++row)
        LB13->addItem(new WavelengthItem(texts[row], m_language));
    LB13->scrollToTop();
}

void Tphy3::LB6Click(QObject *sender)
{
    const int index = selectedSubstance();
    if (index >= 0)
        fillWavelengthList(lumidrom::listedWavelengths(m_catalogue, selectedSection(),
                                                       lumidrom::regionalDecimalSeparator()));
    if (m_describing)
        describeScene();
    PB5P(sender);
}
