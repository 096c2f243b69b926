/*
 * Drives a real Tphy3 window with mouse, key and wheel events and compares what it shows, selects,
 * speaks, saves and prints with the layout constants, the built-in catalogue and the scene code.
 * Around each test run init() builds a German window with a clock the test controls and a paint
 * counter on PB5, and cleanup() destroys it again. The tests share m_window, m_paints and m_now,
 * so paint counts and typing times are relative to the values init() leaves. An input event goes
 * in, and the tests then read the kind or the entryChosen signal, the texts of LB13, the paints of
 * PB5 and the accessible description. Tests that need another screen or language build a window of
 * their own.
 */
#include "WindowTestSupport.h"

#include "Application.h"
#include "Enlargement.h"
#include "EntryDelegate.h"
#include "FontNotice.h"
#include "ImageHolder.h"
#include "PrintedPage.h"
#include "SceneEncoder.h"
#include "SceneExport.h"
#include "PaintBox.h"
#include "Panel.h"
#include "SubstanceList.h"
#include "Tphy3.h"
#include "WindowLayout.h"
#include "WindowPlacement.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/PictureScaling.h"
#include "render/SceneDescription.h"
#include "render/ScenePictures.h"
#include "render/SpectralScale.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <cmath>
#include <memory>
#include <stdexcept>

using lumidrom_test::texts;

namespace {

// A point of the scene, moved by `by`, as a pixel of the drawing area.
QPoint inArea(lumidrom::Point inScene, QPoint by = {})
{
    // The scene's origin inside the drawing area is (kSceneLeft, kSceneTop), so that shift is
    // added first and `by` then picks a pixel relative to inScene. inArea(kTubeAt, {2, 4}) is the
    // pixel 2 to the right of and 4 below the place kTubeAt has in the drawing area.
    return QPoint(lumidrom::kSceneLeft + inScene.x, lumidrom::kSceneTop + inScene.y) + by;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Grows with each paint; init() sets it to 0 once the window is up. A test that paints before
    // the step it measures saves the value first and compares the difference.
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A grab() of the widget sends it a paint event too, so it is counted like a paint on the
        // screen. Tests therefore read the count before they grab.
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on to the widget; true would swallow it and the widget would not
        // paint.
        return false;
    }
};

// An object whose every event handler fails.
class Failing : public QObject
{
public:
    bool event(QEvent *event) override
    {
        // QEvent::User is the first number Qt leaves to applications, so this fails for the event
        // a test sends on purpose, while Qt's own events to the object go on to QObject::event().
        if (event->type() == QEvent::User)
            throw std::runtime_error("Testfehler im Ereignis");
        return QObject::event(event);
    }
};

// The texts the wavelength list should show for an entry, taken straight from the core. They use
// the decimal separator of the region the tests run under, so no test depends on a comma or a
// point. The entry is given by its German name even for the English window, where "Sodium" is
// checked with "Natrium".
QStringList expectedWavelengths(const QString &entry)
{
    return lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entry,
                                       lumidrom::regionalDecimalSeparator());
}

// The contrast ratio of two colours as WCAG defines it, 1 to 21.
double contrastRatio(QRgb a, QRgb b)
{
    // Each channel is brought from the sRGB curve back to linear light before the three are
    // weighted; weighting the raw values would give wrong ratios for middle tones. The weights add
    // up to 1, so black has luminance 0 and white 1.
    const auto luminance = [](QRgb colour) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
               + 0.0722 * linear(qBlue(colour));
    };
    // Taking the larger luminance as the dividend makes the order of the arguments irrelevant and
    // the result at least 1. White against black gives (1 + 0.05) / (0 + 0.05) = 21, and two equal
    // colours give 1.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Clicks an entry as a user does, so the list's handler runs; setCurrentRow() would select without
// it. The text must match in full, including the leading blank of " Festkörper". The function
// returns void because QVERIFY leaves by a plain return.
void clickOn(QListWidget *list, const QString &entry)
{
    // value(0) of an empty result is a null pointer, so an unknown entry fails at the next line
    // and is not dereferenced.
    const QListWidgetItem *item = list->findItems(entry, Qt::MatchExactly).value(0);
    QVERIFY(item);
    // Scrolling has to come first: visualItemRect() is relative to the viewport as it is scrolled
    // at that moment, and an entry out of view has a rectangle outside it, where the click would
    // miss.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// A control in a state where it may have the focus: prepare() brings the
// window there and returns the widget to look at and the one to focus.
struct FocusCase
{
    // A plain function pointer, so a data row can hold a lambda as long as it captures nothing.
    // The two widgets differ for a list: the list takes the focus, but its entries are drawn on
    // the viewport, which is therefore the one to grab.
    std::pair<QWidget *, QWidget *> (*prepare)(Tphy3 &);
};

// A scripted typing step: the key, and the clock when it is pressed.
struct Press
{
    Qt::Key key;
    QString text;
    // Milliseconds after the start of the sequence. typing() adds them to the clock before it
    // sends the key, so the values in one sequence must not go down.
    qint64 at;
};

}  // namespace

using Presses = QList<Press>;
// Data columns travel in a QVariant, which needs the type declared to Qt's meta-type system. The
// declaration has to stand at global scope, outside the namespace that holds Press and FocusCase.
Q_DECLARE_METATYPE(Presses)
Q_DECLARE_METATYPE(FocusCase)

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and with a data table
    // once for every row. A slot whose name ends in _data fills the table for the slot named
    // without that ending.
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void layoutHolds();
    void fontsAndColours();
    void builtInContents();
    void startState();
    void tabOrder();
    void drawingArea();
    void kindChange_data();
    void kindChange();
    void sameKindDoesNothing();
    void kindArrowKeys_data();
    void kindArrowKeys();
    void placement_data();
    void placement();
    void sameLookOnADenseScreen();
    void enlargementFactor_data();
    void enlargementFactor();
    void enlargement_data();
    void enlargement();
    void accessiblePlacesFollowTheEnlargement();
    void clickOnSubstance_data();
    void clickOnSubstance();
    void listNavigation_data();
    void listNavigation();
    void typing_data();
    void typing();
    void wheelScrollsWithoutChoosing();
    void selectionInCodeRunsNothing();
    void listKeepsItsTextsOnKindChange();
    void failureIsShownAndTheProgramGoesOn();
    void failureWhilePaintingIsShown();
    void accessibleNames_data();
    void accessibleNames();
    void accessibleDescriptionFollowsTheScene();
    void accessibleTree();
    void descriptionOnTheSelectedItems();
    void kindItemsAreRadioButtonsWithoutTheGroupAsLabel();
    void focusRectangleOnTheCurrentEntry();
    void keptEntriesLookAsTheStyleDrawsThem();
    void focusIndicatorContrast_data();
    void focusIndicatorContrast();
    void selectionContrast();
    void saveWritesTheToolsFile();
    void saveFailureIsToldAndLeavesTheFile();
    void copyPutsTheSceneOnTheClipboard();
    void printedPageFitsA4_data();
    void printedPageFitsA4();
    void printGoesToThePrinter();
    void englishWindow();
    void qtTextsInTheWindowsLanguage();

private:
    // Made by init() and released by cleanup(). Tests that build their own window may reset it
    // early; the reset in cleanup() then does nothing.
    std::unique_ptr<Tphy3> m_window;
    PaintCounter m_paints;
    // The time in milliseconds that the substance list reads for its type-ahead. It stands still
    // unless a test moves it, so keys sent one after the other count as typed at the same moment
    // and form one search text.
    qint64 m_now = 0;
};

// Every test but englishWindow checks the German window, the program's own,
// whatever language the tests run under.
void TestWindow::init()
{
    m_window = std::make_unique<Tphy3>(lumidrom::Language::German);
    // The lambda reads m_now at every call, so a test changes the list's time by assigning the
    // member and need not set the clock again.
    m_window->LB6->setClock([this] { return m_now; });
    // Installing the filter does not hand over ownership. The counter is a member of this class
    // and outlives the window, which cleanup() ends first.
    m_window->PB5->installEventFilter(&m_paints);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Delivers what showing and activating left in the queue before the counter is cleared.
    // Without it a late first paint would be counted as the test's own.
    QCoreApplication::processEvents();
    m_paints.count = 0;
    // Set anew for each test, because typing() and others leave the clock at the time of their
    // last key.
    m_now = 100000;
}

// Ends the window while the counter that filters its events and the m_now its clock reads still
// exist, and before the next init() builds another that must become the active one.
void TestWindow::cleanup()
{
    m_window.reset();
}

void TestWindow::window()
{
    Tphy3 &w = *m_window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Lumidrom, Dispersion"));
    QCOMPARE(w.windowIconText(), QStringLiteral("Lumidrom"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Lumidrom"));
    // Equal current, smallest and largest size make a window the user cannot resize. enlargement()
    // checks that these limits are back after the full screen is left.
    QCOMPARE(w.size(), WindowLayout::kWindow.size());
    QCOMPARE(w.minimumSize(), WindowLayout::kWindow.size());
    QCOMPARE(w.maximumSize(), WindowLayout::kWindow.size());
    // The pixel checks in this class take one unit of a widget as one pixel of its grabbed
    // picture, which holds at a ratio of 1.
    QCOMPARE(w.devicePixelRatioF(), 1.0);
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QCOMPARE(w.property("helpContext").toInt(), 119);
    QVERIFY(!QApplication::windowIcon().isNull());
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(64, 64)));

    // Centred on the screen.
    const QRect screen = w.screen()->geometry();
    // QRect::center() drops half pixels, so an odd difference between the sizes of frame and
    // screen can put the two centres one pixel apart even though the window is centred.
    QVERIFY(qAbs(w.frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(w.frameGeometry().center().y() - screen.center().y()) <= 1);
}

void TestWindow::controls_data()
{
    using namespace WindowLayout;
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    // The rectangle also says how it is to be checked. A null one skips the check, a width of 0
    // stands for a caption whose width comes from its text, and a full one is compared whole for a
    // visible control but by size alone for a hidden one.
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");

    // The height is not 0, so the rectangle is not null and controls() does not leave early on it.
    const auto caption = [](QPoint at) { return QRect(at, QSize(0, kCaptionHeight)); };
    QTest::newRow("P2") << "P2"
                        << "" << kWindow << true;
    QTest::newRow("p4") << "p4"
                        << "P2" << kWindow << true;
    QTest::newRow("dispersion") << "dispersion"
                                << "p4" << kWindow << true;
    QTest::newRow("PB5") << "PB5"
                         << "dispersion" << kDrawingArea << true;
    QTest::newRow("P9") << "P9"
                        << "dispersion" << kControlColumn << true;
    QTest::newRow("RG10") << "RG10"
                          << "P9" << kKindSelector << true;
    QTest::newRow("L82") << "L82"
                         << "P9" << caption(kSubstanceCaption) << true;
    QTest::newRow("LB6") << "LB6"
                         << "P9" << kSubstanceList << true;
    QTest::newRow("L80") << "L80"
                         << "P9" << caption(kWavelengthCaption) << true;
    QTest::newRow("LB13") << "LB13"
                          << "P9" << kWavelengthList << true;
    QTest::newRow("LB3") << "LB3"
                         << "P9" << QRect() << false;
    QTest::newRow("i5") << "i5"
                        << "P9" << QRect(0, 0, 99, 93) << false;
    QTest::newRow("i4") << "i4"
                        << "P9" << QRect(0, 0, 15, 30) << false;
    QTest::newRow("i3") << "i3"
                        << "P9" << QRect(0, 0, 15, 20) << false;
}

void TestWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);

    auto *control = m_window->findChild<QWidget *>(name);
    QVERIFY(control);
    // An empty name in the table, as for P2, matches a parent that has no object name: the window
    // itself.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->isVisible(), visible);
    if (geometry.isNull())
        return;
    if (geometry.width() == 0) {  // sized to its text, one row high
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        // The width depends on the font, so it is only bounded: at least 40, and narrow enough to
        // leave as much room on the right as on the left. At x = 10 in a parent 200 wide it may be
        // 40 to 179.
        QVERIFY(control->width() >= 40 && control->width() < control->parentWidget()->width() - 2 * geometry.x());
    } else if (visible) {
        QCOMPARE(control->geometry(), geometry);
    } else {
        QCOMPARE(control->size(), geometry.size());
    }
}

// Whatever the figures: the drawing area and the control column share the
// window without overlapping, every visible control lies inside its parent,
// no two visible controls with the same parent overlap, the lists show whole
// rows and the kind items lie inside the kind selector.
void TestWindow::layoutHolds()
{
    Tphy3 &w = *m_window;
    // Equal regions cover the same points, so the union shows that the two areas leave no gap and
    // do not reach beyond the window. It would not notice an overlap, which the next check rules
    // out.
    QCOMPARE(QRegion(w.PB5->geometry()) + QRegion(w.P9->geometry()), QRegion(w.rect()));
    QVERIFY(!w.PB5->geometry().intersects(w.P9->geometry()));
    QCOMPARE(w.PB5->size(), QSize(lumidrom::kDrawingAreaWidth, lumidrom::kDrawingAreaHeight));
    const QList<QWidget *> all = w.findChildren<QWidget *>();
    for (QWidget *control : all) {
        // A child that is a window of its own has its geometry in screen coordinates, so comparing
        // it with its parent's rectangle would mean nothing.
        if (!control->isVisible() || control->isWindow() || !control->parentWidget())
            continue;
        // A control's geometry is relative to its parent, so it is compared with the parent's
        // rect(), which starts at (0, 0), and not with the parent's geometry(). For the same
        // reason the overlap check below compares siblings only.
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(control->objectName()));
        for (QWidget *other : all) {
            if (other != control && other->isVisible() && other->parentWidget() == control->parentWidget()
                && !control->objectName().isEmpty() && !other->objectName().isEmpty())
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + QLatin1Char('/') + other->objectName()));
        }
    }
    // A remainder would be a row cut off at the lower edge. If rows were 16 high, a viewport of
    // 160 would pass and one of 165 would fail with 5.
    for (const QListWidget *list : {static_cast<QListWidget *>(w.LB6), w.LB13})
        QCOMPARE(list->viewport()->height() % lumidrom::kListRowHeight, 0);
    for (const QRadioButton *item : w.RG10Item)
        QVERIFY(w.RG10->rect().contains(item->geometry()));
}

void TestWindow::fontsAndColours()
{
    Tphy3 &w = *m_window;
    for (QWidget *control : {static_cast<QWidget *>(w.LB6), static_cast<QWidget *>(w.LB13),
                             static_cast<QWidget *>(w.RG10), static_cast<QWidget *>(w.RG10Item[0])}) {
        QCOMPARE(control->font().pixelSize(), 12);
        QVERIFY(!control->font().bold());
        // font() tells the size asked for, QFontInfo the size of the font the system really gave.
        // Both have to be 12, because a substitute of another size would change the look although
        // the request is right.
        QCOMPARE(QFontInfo(control->font()).pixelSize(), 12);
    }
    for (QLabel *label : {w.L82, w.L80}) {
        QCOMPARE(label->font().pixelSize(), 12);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }
    QCOMPARE(w.L82->text(), QStringLiteral("Stoffart"));
    QCOMPARE(w.L80->text(), QStringLiteral("Wellenlänge in nm"));
    const QColor grey(240, 240, 240);
    QCOMPARE(w.P9->palette().color(QPalette::Window), grey);
    QCOMPARE(w.LB6->palette().color(QPalette::Base), grey);
    QCOMPARE(w.LB13->palette().color(QPalette::Base), grey);
    QCOMPARE(w.dispersion->palette().color(QPalette::Window), QColor(Qt::white));
    // A palette colour shows as ground only where the widget fills its background, so the white
    // needs this flag besides the colour.
    QVERIFY(w.dispersion->autoFillBackground());
    QVERIFY(!w.PB5->autoFillBackground());
}

void TestWindow::builtInContents()
{
    Tphy3 &w = *m_window;
    QCOMPARE(w.RG10->title(), QStringLiteral("Spektralart"));
    QCOMPARE(w.RG10Item[0]->text(), QStringLiteral("Kontinuum"));
    QCOMPARE(w.RG10Item[1]->text(), QStringLiteral("Absorption"));
    QCOMPARE(w.RG10Item[2]->text(), QStringLiteral("Emission"));
    QCOMPARE(texts(w.LB6), lumidrom::substanceEntries());
    // The leading blank belongs to the entry's text. Whoever looks the entry up by its text must
    // include it, and typing() reaches it with the space key.
    QCOMPARE(w.LB6->item(0)->text(), QStringLiteral(" Festkörper"));
    QCOMPARE(texts(w.LB3), lumidrom::builtInCatalogueRows());

    // Rows of the core's row height, whole rows only.
    QCOMPARE(w.LB6->visualItemRect(w.LB6->item(1)).height(), lumidrom::kListRowHeight);
    // The height is derived from the number of rows and the row height, so a changed row height
    // moves the expectation along with the window.
    QCOMPARE(w.LB6->viewport()->height(), lumidrom::kSubstanceListRows * lumidrom::kListRowHeight);
    QCOMPARE(w.LB6->visibleRows(), lumidrom::kSubstanceListRows);
    QCOMPARE(w.LB13->viewport()->height(), lumidrom::kWavelengthListRows * lumidrom::kListRowHeight);
    QCOMPARE(w.i3->image().size(), QSize(15, 20));
    QCOMPARE(w.i5->image(), lumidrom::imageView(lumidrom::builtInScenePictures().cloud));
}

void TestWindow::startState()
{
    Tphy3 &w = *m_window;
    QCOMPARE(w.spectrumKind(), lumidrom::SpectrumKind::Kontinuum);
    QVERIFY(w.RG10Item[0]->isChecked());
    // Entry 0 is selected in code when the window starts, which does not run the handler. That is
    // why a substance is selected while the wavelength list is still empty; it is filled by the
    // first click or key that chooses an entry.
    QCOMPARE(w.selectedSubstance(), 0);
    QCOMPARE(w.LB6->selectedItems().size(), 1);
    QCOMPARE(w.LB13->count(), 0);  // the handler did not run
    QCOMPARE(QApplication::focusWidget(), w.RG10Item[0]);
}

void TestWindow::tabOrder()
{
    Tphy3 &w = *m_window;
    // Sends Tab to whatever has the focus now and returns where it went. Each comparison therefore
    // starts from the result of the one before, and the order of the lines matters.
    const auto tab = [](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    QCOMPARE(tab(), w.LB6);
    QCOMPARE(tab(), w.LB13);
    // The three kind items count as one stop, so the round has three stops in all and the third
    // Tab is back at the start. The Shift steps then go through the same round backwards.
    QCOMPARE(tab(), w.RG10Item[0]);
    QCOMPARE(tab(Qt::ShiftModifier), w.LB13);
    QCOMPARE(tab(Qt::ShiftModifier), w.LB6);
    QCOMPARE(tab(Qt::ShiftModifier), w.RG10Item[0]);

    // The tab stop of the kind selector is its selected item.
    QTest::mouseClick(w.RG10Item[2], Qt::LeftButton);
    QCOMPARE(tab(), w.LB6);
    QCOMPARE(tab(), w.LB13);
    QCOMPARE(tab(), w.RG10Item[2]);
}

// The scene lies at (kSceneLeft, kSceneTop); the strips left of and above it
// stay white.
void TestWindow::drawingArea()
{
    using namespace lumidrom;
    // In Format_RGB32 pixel() returns full alpha, as qRgb() does, so the two can be compared
    // directly.
    const QImage area = m_window->PB5->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(area.size(), QSize(kDrawingAreaWidth, kDrawingAreaHeight));
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < kDrawingAreaHeight; ++y)
        for (int x = 0; x < kSceneLeft; ++x)
            QCOMPARE(area.pixel(x, y), white);
    for (int y = 0; y < kSceneTop; ++y)
        for (int x = 0; x < kDrawingAreaWidth; ++x)
            QCOMPARE(area.pixel(x, y), white);
    const auto at = [&](Point p) { return area.pixel(kSceneLeft + p.x, kSceneTop + p.y); };
    QCOMPARE(at(kPrismEntry), qRgb(58, 0, 81));
    QCOMPARE(at(kScreen.topLeft()), qRgb(0, 0, 0));
    // The bar begins dark red and, checked below, ends dark violet, so a bar drawn the other way
    // round would fail at both ends.
    QCOMPARE(at({kBarLeft, kMarkerTop}), qRgb(175, 0, 0));
    // The bar's last column is the last one that fits.
    const int lastBarColumn = kBarLeft + kBarColumnsPerStep * kSpectralSteps - 1;
    // The subtraction of 1 is there because the columns count from kBarLeft itself: a bar from 10
    // with 3 steps of 2 columns would cover 10 to 15. The limit is checked before the pixel is
    // read, since a column outside the picture has no pixel to read.
    QVERIFY(kSceneLeft + lastBarColumn < kDrawingAreaWidth);
    QCOMPARE(at({lastBarColumn, kMarkerTop}), qRgb(58, 0, 81));
}

void TestWindow::kindChange_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("arrow keys") << true;
}

// Another kind redraws before the click or key press returns.
void TestWindow::kindChange()
{
    QFETCH(bool, keyboard);
    Tphy3 &w = *m_window;
    const auto gasCloudShown = [&] {
        // A pixel of the cloud's word: black only in kind Absorption.
        const QImage area = w.PB5->grab().toImage();
        return area.pixel(inArea(lumidrom::kCloudAt, {10, 15})) == qRgb(0, 0, 0);
    };
    // From the start kind 1 the keyboard goes Down to 2 and Down to 3. Kind 1 is then reached with
    // Up, which works only from 2, so the round for 3 ends with an extra step back to 2.
    for (int kind : {2, 3, 1}) {
        // Read anew in every round, because the grab() in gasCloudShown() and the extra key at the
        // end of the round for 3 paint as well.
        const int paints = m_paints.count;
        if (keyboard)
            QTest::keyClick(QApplication::focusWidget(), kind == 1 ? Qt::Key_Up : Qt::Key_Down);
        else
            QTest::mouseClick(w.RG10Item[kind - 1], Qt::LeftButton);
        QCOMPARE(w.spectrumKind(), lumidrom::kindFromNumber(kind).value());
        // Exactly one more: none would mean the change is not yet on the screen, two that the
        // scene was drawn twice for one change.
        QCOMPARE(m_paints.count, paints + 1);
        QCOMPARE(gasCloudShown(), kind == 2);
        if (keyboard && kind == 3)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // back to Absorption
    }
}

void TestWindow::sameKindDoesNothing()
{
    Tphy3 &w = *m_window;
    QTest::mouseClick(w.RG10Item[1], Qt::LeftButton);
    QCOMPARE(m_paints.count, 1);
    QTest::mouseClick(w.RG10Item[1], Qt::LeftButton);
    // Lets a repaint that was merely queued take place, so it would show in the count compared
    // next.
    QCoreApplication::processEvents();
    QCOMPARE(m_paints.count, 1);
    QCOMPARE(w.spectrumKind(), lumidrom::SpectrumKind::Absorption);
}

void TestWindow::kindArrowKeys_data()
{
    // Kinds are numbered from 1 as in kindFromNumber(), while RG10Item counts from 0, hence the `-
    // 1` wherever an item is picked.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    QTest::newRow("Down to the next") << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("Right to the next") << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("Up to the previous") << 3 << int(Qt::Key_Up) << 2;
    QTest::newRow("Left to the previous") << 2 << int(Qt::Key_Left) << 1;
    QTest::newRow("Down from the last wraps") << 3 << int(Qt::Key_Down) << 1;
    QTest::newRow("Right from the last wraps") << 3 << int(Qt::Key_Right) << 1;
    QTest::newRow("Up from the first wraps") << 1 << int(Qt::Key_Up) << 3;
    QTest::newRow("Left from the first wraps") << 1 << int(Qt::Key_Left) << 3;
}

// Each arrow key moves the focus to another item, selects it and redraws
// before the key press returns.
void TestWindow::kindArrowKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    Tphy3 &w = *m_window;
    // The window starts with kind 1 selected and its item focused. For the others the click brings
    // both the selection and the focus, which the next line confirms.
    if (from != 1)
        QTest::mouseClick(w.RG10Item[from - 1], Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.RG10Item[from - 1]);
    // Taken after the preparing click, which painted once itself when another kind had to be
    // chosen.
    const int paints = m_paints.count;
    QTest::keyClick(w.RG10Item[from - 1], static_cast<Qt::Key>(key));
    QCOMPARE(w.spectrumKind(), lumidrom::kindFromNumber(to).value());
    QCOMPARE(QApplication::focusWidget(), w.RG10Item[to - 1]);
    QCOMPARE(m_paints.count, paints + 1);
    // Compares two truth values, so the check works both ways: the tube's pixel has its colour if
    // kind 3 was reached and does not have it otherwise.
    QCOMPARE(w.PB5->grab().toImage().pixel(inArea(lumidrom::kTubeAt, {2, 4})) == qRgb(255, 0, 255),
             to == 3);  // the tube
}

void TestWindow::placement_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");

    // The window, and the window in a frame of one pixel at the sides and
    // below and a 20-pixel title bar.
    const QSize window = WindowLayout::kWindow.size();
    // One pixel on the left and one on the right make 2, and the title bar of 20 with one pixel
    // below makes 21.
    const QSize framed = window + QSize(2, 21);
    // Integer division drops the half pixel. The window of 888 x 563 on a screen of 1280 x 1024
    // comes to (392 / 2, 461 / 2) = (196, 230); on the second screen that screen's corner is
    // added, which gives (1476, 230).
    const auto centred = [](QSize frame, QRect screen) {
        return screen.topLeft()
               + QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
    };
    const QRect large(0, 0, 1280, 1024);
    const QRect second(1280, 0, 1280, 1024);
    QTest::newRow("bare window centred") << window << large << large << centred(window, large);
    QTest::newRow("frame included in the centring") << framed << large << large << centred(framed, large);
    QTest::newRow("second screen") << window << second << second << centred(window, second);
    // The free area begins at y = 30, and the centred window at 230 is well inside it. The centre
    // is that of the whole screen, so the panel does not shift the window.
    QTest::newRow("a panel leaves room for the centre")
        << window << large << QRect(0, 30, 1280, 994) << centred(window, large);
    // The screen is 563 + 137 = 700 high, so centring would give y = (700 - 563) / 2 = 68, which
    // is under the panel that ends at 120. The window moves down to 120; the free area below has
    // 563 + 17 = 580 rows, enough for it. The x of 196 stays centred.
    const QRect tallPanelScreen(0, 0, 1280, window.height() + 137);
    const QRect belowTallPanel(0, 120, 1280, window.height() + 17);
    QTest::newRow("a tall panel pushes it down")
        << window << tallPanelScreen << belowTallPanel << QPoint(centred(window, large).x(), 120);
    QTest::newRow("screen exactly the window's size")
        << window << QRect(QPoint(), window) << QRect(QPoint(), window) << QPoint(0, 0);
    // Being too small on one side is enough to give up centring on both. On the narrow screen of
    // 887 x 1024 the height alone would allow y = 230, but the expected place is the corner.
    const QRect narrow(0, 0, window.width() - 1, 1024);
    const QRect low(0, 0, 1280, window.height() - 1);
    QTest::newRow("one pixel too narrow") << window << narrow << narrow << QPoint(0, 0);
    QTest::newRow("one pixel too low") << window << low << low << QPoint(0, 0);
    QTest::newRow("800 x 600: top left")
        << window << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("800 x 600 with a frame: top left")
        << framed << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    // The framed window is 890 x 584 and the free area 800 x 576, so it does not fit. It goes to
    // the corner of the free area, not of the screen, which keeps the title bar below the panel.
    QTest::newRow("free area below a panel, too small")
        << framed << QRect(0, 0, 800, 600) << QRect(0, 24, 800, 576) << QPoint(0, 24);
}

void TestWindow::placement()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    QCOMPARE(WindowPlacement::framePosition(frame, screen, available), position);
}

// Xft.dpi, QT_FONT_DPI and a dense screen raise the resolution the style
// sees; the control column must not change.
void TestWindow::sameLookOnADenseScreen()
{
    QScreen *dense = nullptr;
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String("Lumidrom-dense"))  // 192 dpi
            dense = screen;
    QVERIFY(dense);
    QScreen *const screens[2] = {QGuiApplication::primaryScreen(), dense};
    // If both were the same screen, the comparison at the end would pass without showing anything.
    QVERIFY(screens[0] != dense);
    QImage column[2];
    for (int i = 0; i < 2; ++i) {
        Tphy3 w(lumidrom::Language::German);
        // The screen is chosen and the window moved onto it before it is shown, so that it is laid
        // out and placed for that screen from the start.
        w.setScreen(screens[i]);
        w.move(screens[i]->geometry().topLeft());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.screen(), screens[i]);
        // The window was moved to the screen's corner above, so equal centres mean that showing it
        // centred it on that screen.
        QCOMPARE(w.frameGeometry().center(), screens[i]->geometry().center());
        QCOMPARE(w.LB6->visibleRows(), lumidrom::kSubstanceListRows);
        column[i] = w.P9->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A column scaled up for the higher resolution would already fail by its size, before the
    // pixels are compared.
    QCOMPARE(column[1].size(), WindowLayout::kControlColumn.size());
    QCOMPARE(column[1], column[0]);
}

void TestWindow::enlargementFactor_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("drawn");
    // The window filling the limiting side of the space, the other side
    // rounded to whole pixels.
    const QSize window = WindowLayout::kWindow.size();
    // For rows where the height is the scarcer side. 1920 x 1080 gives 1080 / 563 = 1.918 and a
    // width of 888 * 1.918 = 1703.4, drawn as 1703, which leaves room at the sides.
    const auto byHeight = [&](const char *name, QSize available) {
        const double factor = static_cast<double>(available.height()) / window.height();
        QTest::newRow(name) << available << factor
                            << QSize(qRound(window.width() * factor), available.height());
    };
    // For rows where the width is the scarcer side. 800 x 600 gives 800 / 888 = 0.901 and a height
    // of 563 * 0.901 = 507.2, drawn as 507. The factor may be below 1: in a space smaller than
    // itself the window is reduced.
    const auto byWidth = [&](const char *name, QSize available) {
        const double factor = static_cast<double>(available.width()) / window.width();
        QTest::newRow(name) << available << factor
                            << QSize(available.width(), qRound(window.height() * factor));
    };
    byWidth("smaller than the window: reduced", QSize(800, 600));
    QTest::newRow("exactly the window") << window << 1.0 << window;
    byHeight("1920 x 1080: 1.92, the height decides", QSize(1920, 1080));
    byHeight("1366 x 768: 1.36", QSize(1366, 768));
    QTest::newRow("exactly twice") << window * 2 << 2.0 << window * 2;
    byHeight("4K: 3.84", QSize(3840, 2160));
    byWidth("tall, the width decides", QSize(1800, 4000));
}

// The limiting side is filled to the last pixel, the other rounded.
void TestWindow::enlargementFactor()
{
    QFETCH(QSize, available);
    QFETCH(double, factor);
    QFETCH(QSize, drawn);
    // QCOMPARE allows doubles a tiny relative difference, so factorFor() need not calculate in the
    // same order as the table.
    QCOMPARE(Enlargement::factorFor(WindowLayout::kWindow.size(), available), factor);
    QCOMPARE(Enlargement::drawnSize(WindowLayout::kWindow.size(), available), drawn);
}

void TestWindow::enlargement_data()
{
    // The two screens limit different sides. For 1280 x 1024 the factors are 1280 / 888 = 1.44 and
    // 1024 / 563 = 1.82, for 1920 x 1200 they are 2.16 and 2.13; the smaller one counts.
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<int>("leaveKey");
    QTest::newRow("1280 x 1024: the width decides, 1.44, Esc")
        << QStringLiteral("Lumidrom") << int(Qt::Key_Escape);
    QTest::newRow("1920 x 1200: the height decides, 2.13, F11")
        << QStringLiteral("Lumidrom-projector") << int(Qt::Key_F11);
}

// F11 fills the screen with the window enlarged, centred, the scene
// resampled sharply from its pixels; clicks reach the control under the
// enlarged point and give it the focus; F11 or Esc brings the normal window
// back where it was.
void TestWindow::enlargement()
{
    QFETCH(QString, screenName);
    QFETCH(int, leaveKey);
    QScreen *display = nullptr;
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == screenName)
            display = screen;
    QVERIFY(display);
    // Releases the window from init(), so that activation and focus belong to the one built here.
    m_window.reset();
    Tphy3 w(lumidrom::Language::German);
    w.setScreen(display);
    w.move(display->geometry().topLeft());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.screen(), display);
    // The place and the pixels before F11. The enlarged scene is compared with these pixels
    // resampled, and the window has to return to this place.
    const QRect normalGeometry = w.geometry();
    const QImage normal = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // focusWidget() is null while nothing has the focus, for instance during a change of the
    // window's state. The key then goes to the window itself.
    const auto keyTarget = [&w] { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; };

    QTest::keyClick(keyTarget(), Qt::Key_F11);
    QVERIFY(w.isEnlarged());
    QVERIFY(w.isFullScreen());
    // The two states above hold as soon as the key press returns, but the new size comes from the
    // windowing system later, so this check waits for it.
    QTRY_COMPARE(w.size(), display->geometry().size());
    auto *enlargement = w.findChild<Enlargement *>();
    QVERIFY(enlargement);
    QCOMPARE(enlargement->geometry(), w.rect());
    // On 1280 x 1024 the picture is 1280 wide and 563 * 1280 / 888 = 811.5, so 812 high, and
    // starts at y = (1024 - 812) / 2 = 106. The rest of the screen stays as a margin above and
    // below.
    const QSize drawnSize = Enlargement::drawnSize(normal.size(), w.size());
    const QRect drawn(QPoint((w.width() - drawnSize.width()) / 2, (w.height() - drawnSize.height()) / 2),
                      drawnSize);
    QCOMPARE(enlargement->drawnRect(), drawn);
    QVERIFY(drawn.width() == w.width() || drawn.height() == w.height());
    // The scene, resampled from the normal window's pixels.
    const auto sceneShown = [&] {
        // drawnRect() with an argument turns a rectangle of the normal window into the one it
        // covers in the enlargement; without an argument it gives the whole picture.
        const QRect scene = enlargement->drawnRect(w.PB5->geometry());
        return w.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(scene);
    };
    // The expected scene: the drawing area is cut out of an unscaled picture of the window and
    // resampled by the core to the size shown. The copy() at the end gives the image pixels of its
    // own, since the resampled picture is a temporary that is gone after the return statement.
    const auto sceneEnlarged = [&](const QImage &picture) {
        const QRect scene = enlargement->drawnRect(w.PB5->geometry());
        return lumidrom::imageView(
                   lumidrom::resampled(lumidrom::pictureFromImage(picture.copy(w.PB5->geometry())),
                                       scene.width(), scene.height()))
            .copy();
    };
    QTRY_COMPARE(sceneShown(), sceneEnlarged(normal));

    // Clicks at enlarged positions: a kind item, then a substance; each
    // takes the focus as a click in the normal window does.
    const auto enlarged = [&](QWidget *control, QPoint at) {
        // Takes one pixel of the control, maps it to the window and then to the patch it covers
        // when enlarged. The centre of that patch is clicked, so rounding at its edge cannot hit
        // the neighbouring pixel.
        return enlargement->drawnRect(QRect(control->mapTo(&w, at), QSize(1, 1))).center();
    };
    QTest::mouseClick(enlargement, Qt::LeftButton, {},
                      enlarged(w.RG10Item[2], w.RG10Item[2]->rect().center()));
    QCOMPARE(w.spectrumKind(), lumidrom::SpectrumKind::Emission);
    QCOMPARE(QApplication::focusWidget(), w.RG10Item[2]);
    const int row = 5;
    QSignalSpy chosen(w.LB6, &SubstanceList::entryChosen);
    QTest::mouseClick(enlargement, Qt::LeftButton, {},
                      enlarged(w.LB6->viewport(), w.LB6->visualItemRect(w.LB6->item(row)).center()));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(w.selectedSubstance(), row);
    QCOMPARE(QApplication::focusWidget(), w.LB6);
    QCOMPARE(texts(w.LB13), expectedWavelengths(w.LB6->item(row)->text()));
    // Grabs P2 and not the window: w.grab() now shows the enlargement, while P2 keeps the normal
    // layout and so gives the unscaled picture to resample from.
    const QImage changed = w.P2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(changed != normal);
    QTRY_COMPARE(sceneShown(), sceneEnlarged(changed));
    // Brought up to date only where the content changed (a kind, a list
    // row, the scene, a key in the list), the picture is the one drawn whole.
    QTest::keyClick(w.LB6, Qt::Key_Down);
    QTRY_COMPARE(w.selectedSubstance(), row + 1);
    const QImage stepped = w.P2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTRY_COMPARE(sceneShown(), sceneEnlarged(stepped));
    const auto shown = [&] { return w.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(drawn); };
    // The picture as it stands after several partial updates. Shrinking the enlargement by one
    // pixel and growing it again has it drawn anew at the same size, and a patch that an update
    // left out would make the two differ.
    const QImage inParts = shown();
    enlargement->resize(enlargement->size() - QSize(1, 1));
    enlargement->resize(w.size());
    QCOMPARE(shown(), inParts);

    QTest::keyClick(keyTarget(), Qt::Key(leaveKey));
    // Leaving the full screen again takes effect through the windowing system, so this check
    // waits; the states are read after it.
    QTRY_COMPARE(w.size(), WindowLayout::kWindow.size());
    QVERIFY(!w.isFullScreen());
    QVERIFY(!w.isEnlarged());
    QVERIFY(!enlargement->isVisible());
    QCOMPARE(w.minimumSize(), WindowLayout::kWindow.size());
    QCOMPARE(w.maximumSize(), WindowLayout::kWindow.size());
    QTRY_COMPARE(w.geometry(), normalGeometry);
    // Compared with `stepped` and not with `normal`, because the kind and the substance were
    // changed while the window was enlarged and those changes must remain.
    QCOMPARE(w.grab().toImage().convertToFormat(QImage::Format_RGB32), stepped);
    // Esc in the normal window leaves it as it is.
    QTest::keyClick(keyTarget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(w.geometry(), normalGeometry);
}

// Screen readers and magnifiers are told where each control and entry is
// seen: in F11 where the enlargement draws it, in the normal window where it
// lies; a question for what lies under an enlarged point finds the entry
// drawn there.
void TestWindow::accessiblePlacesFollowTheEnlargement()
{
    QScreen *display = nullptr;
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String("Lumidrom-projector"))
            display = screen;
    QVERIFY(display);
    m_window.reset();
    // No language is given here, so the test compares no text with a fixed word; the names it uses
    // come from the widgets themselves.
    Tphy3 w;
    w.setScreen(display);
    w.move(display->geometry().topLeft());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Entries scrolled into the list, away from their rows' first places.
    w.LB6->setCurrentRow(30);
    // setCurrentRow() does not run the handler, so it is called by hand. It fills the wavelength
    // list, whose first entry is one of the places checked below.
    w.LB6Click(w.LB6);
    w.LB6->scrollToItem(w.LB6->item(30), QAbstractItemView::PositionAtTop);
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&w);
    QAccessibleInterface *substances = QAccessible::queryAccessibleInterface(w.LB6);
    QAccessibleInterface *wavelengths = QAccessible::queryAccessibleInterface(w.LB13);
    QVERIFY(frame && substances && wavelengths && wavelengths->childCount() > 0);
    struct Seen
    {
        QString name;
        QAccessibleInterface *face;
        QWidget *widget;  // the widget the place is given in
        // In the coordinates of `widget` and not enlarged, so that one record yields both the
        // normal place through lying() and the enlarged one through drawn().
        QRect place;
    };
    QList<Seen> seen;
    for (int i = 0; i < frame->childCount(); ++i) {
        auto *control = static_cast<QWidget *>(frame->child(i)->object());
        seen.append({frame->child(i)->text(QAccessible::Name), frame->child(i), control, control->rect()});
    }
    for (QRadioButton *item : w.RG10Item)
        seen.append({item->text(), QAccessible::queryAccessibleInterface(item), item, item->rect()});
    // Entries are drawn on the viewport, so their rectangles are relative to it and not to the
    // list with its frame.
    for (const int row : {30, 31})
        seen.append({w.LB6->item(row)->text(), substances->child(row), w.LB6->viewport(),
                     w.LB6->visualItemRect(w.LB6->item(row))});
    seen.append({w.LB13->item(0)->text(), wavelengths->child(0), w.LB13->viewport(),
                 w.LB13->visualItemRect(w.LB13->item(0))});
    // Only the corner is mapped to the screen; the size stays, because the normal window is not
    // scaled.
    const auto lying = [](const Seen &s) { return QRect(s.widget->mapToGlobal(s.place.topLeft()), s.place.size()); };
    for (const Seen &s : seen)
        QCOMPARE(s.face->rect(), lying(s));

    const auto keyTarget = [&w] { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; };
    QTest::keyClick(keyTarget(), Qt::Key_F11);
    QTRY_COMPARE(w.size(), display->geometry().size());
    const auto *enlargement = w.findChild<Enlargement *>();
    QVERIFY(enlargement && enlargement->factor() > 1);
    // Goes from the widget to the window, from there to the enlarged rectangle, and last to the
    // screen. The enlargement has to come before the step to the screen, since it scales positions
    // measured from the window's corner.
    const auto drawn = [&](const Seen &s) {
        const QRect shown = enlargement->drawnRect(QRect(s.widget->mapTo(&w, s.place.topLeft()), s.place.size()));
        return QRect(enlargement->mapToGlobal(shown.topLeft()), shown.size());
    };
    for (const Seen &s : seen) {
        QCOMPARE(s.face->rect(), drawn(s));
        // Shows that the places really moved. An interface that kept reporting the normal place
        // would otherwise pass unnoticed wherever the two happened to agree.
        QVERIFY2(s.face->rect() != lying(s), qPrintable(s.name));
    }
    // From the frame down, what lies under a point is what is drawn there.
    for (const Seen &s : seen.mid(frame->childCount())) {
        // Goes down one level at a time: each childAt() asks the element found so far for its
        // child at the point, until none lies deeper. The first round only sets `found` to the
        // frame once more.
        QAccessibleInterface *found = frame;
        for (QAccessibleInterface *deeper = found; deeper;
             deeper = found->childAt(drawn(s).center().x(), drawn(s).center().y()))
            found = deeper;
        QCOMPARE(found->text(QAccessible::Name), s.face->text(QAccessible::Name));
    }

    QTest::keyClick(keyTarget(), Qt::Key_Escape);
    QTRY_COMPARE(w.size(), QSize(888, 563));
    // The same records give the normal places again, so nothing of the enlargement may linger in
    // what the interfaces report.
    for (const Seen &s : seen)
        QCOMPARE(s.face->rect(), lying(s));
}

void TestWindow::clickOnSubstance_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("the selected glowing solid") << 0;
    QTest::newRow("Natrium, after scrolling") << 24;
    QTest::newRow("Zink, the last") << 40;
}

void TestWindow::clickOnSubstance()
{
    QFETCH(int, row);
    Tphy3 &w = *m_window;
    QSignalSpy chosen(w.LB6, &SubstanceList::entryChosen);
    w.LB6->scrollToItem(w.LB6->item(row));
    const QPoint at = w.LB6->visualItemRect(w.LB6->item(row)).center();
    // The second click changes no selection, yet it has to fill the list and paint again. A
    // handler tied to a change of the current row would stay silent and leave the counts at 1.
    for (int click = 1; click <= 2; ++click) {  // the second time on the selected entry
        QTest::mouseClick(w.LB6->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(chosen.size(), click);
        QCOMPARE(m_paints.count, click);
        QCOMPARE(w.selectedSubstance(), row);
        QCOMPARE(texts(w.LB13), expectedWavelengths(w.LB6->item(row)->text()));
    }
    // Other buttons choose nothing.
    QTest::mouseClick(
        w.LB6->viewport(), Qt::RightButton, {},
        w.LB6->visualItemRect(w.LB6->item(w.LB6->count() - 1 == row ? row - 1 : row + 1)).center());
    // The right button was used on the entry below, or on the one above when the row is the last:
    // for row 40 of 41 entries that is row 39. The two runs counted are those of the left clicks.
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(w.selectedSubstance(), row);
}

void TestWindow::listNavigation_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row");
    // The expected number of handler runs. A key that leaves the row as it is adds none, so End
    // pressed twice from row 0 counts 1.
    QTest::addColumn<int>("runs");

    QTest::newRow("down three times") << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 3 << 3;
    QTest::newRow("up at the top") << 0 << QList<int>{Qt::Key_Up} << 0 << 0;
    QTest::newRow("end, then end again") << 0 << QList<int>{Qt::Key_End, Qt::Key_End} << 40 << 1;
    QTest::newRow("down at the bottom") << 40 << QList<int>{Qt::Key_Down} << 40 << 0;
    QTest::newRow("home") << 30 << QList<int>{Qt::Key_Home} << 0 << 1;
    // A page moves by 10 rows and stops at the ends of the list: from 35 it would reach 45 and is
    // held at 40, the last row.
    QTest::newRow("page down") << 0 << QList<int>{Qt::Key_PageDown} << 10 << 1;
    QTest::newRow("page up") << 15 << QList<int>{Qt::Key_PageUp} << 5 << 1;
    QTest::newRow("page down near the end") << 35 << QList<int>{Qt::Key_PageDown} << 40 << 1;
}

// Every entry reached runs the handler once.
void TestWindow::listNavigation()
{
    QFETCH(int, from);
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    QFETCH(int, runs);
    Tphy3 &w = *m_window;
    // Setting the row in code neither runs the handler nor paints the scene, so the paint counter
    // still stands at 0 and can be compared with `runs` as it is.
    w.LB6->setCurrentRow(from);
    w.LB6->setFocus();
    QSignalSpy chosen(w.LB6, &SubstanceList::entryChosen);
    for (int key : keys)
        QTest::keyClick(w.LB6, static_cast<Qt::Key>(key));
    QCOMPARE(w.selectedSubstance(), row);
    QCOMPARE(chosen.size(), runs);
    QCOMPARE(m_paints.count, runs);
    // Without a run nothing was written to the wavelength list, although a substance is selected.
    if (runs > 0)
        QCOMPARE(texts(w.LB13), expectedWavelengths(w.LB6->item(row)->text()));
}

void TestWindow::typing_data()
{
    QTest::addColumn<Presses>("presses");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("runs");

    // Qt's codes for letter keys are those of the capital letters, so the key is made from the
    // upper-case letter while the text keeps the case as typed: 'e' becomes Key_E with the text
    // "e".
    const auto key = [](char c, qint64 at) {
        return Press{static_cast<Qt::Key>(QChar(QLatin1Char(c)).toUpper().unicode()), QString(QLatin1Char(c)),
                     at};
    };
    const auto backspace = [](qint64 at) { return Press{Qt::Key_Backspace, QString(QChar(8)), at}; };

    QTest::newRow("N selects Natrium") << Presses{key('N', 0)} << "Natrium" << 1;
    // The limit lies between 499 and 500 ms: after 499 the e is added to "N" and finds Neon, after
    // 500, in the next row, it starts a new text and finds Eisen. N alone already selected
    // Natrium, hence two runs in both.
    QTest::newRow("Ne within 500 ms selects Neon") << Presses{key('N', 0), key('e', 499)} << "Neon" << 2;
    QTest::newRow("N, pause, e selects Eisen") << Presses{key('N', 0), key('e', 500)} << "Eisen" << 2;
    QTest::newRow("letter case ignored") << Presses{key('n', 0), key('E', 10)} << "Neon" << 2;
    QTest::newRow("space finds the glowing solid")
        << Presses{key('Z', 0), key(' ', 600)} << " Festkörper" << 2;
    // The eight keys take 550 ms together, but no two are more than 100 ms apart, so the pause is
    // measured from the key before and not from the first. Each key finds an entry and counts as a
    // run. "Helium I" is also how "Helium II" begins, and the first match in the list wins.
    QTest::newRow("Helium I before Helium II")
        << Presses{key('h', 0),   key('e', 100), key('l', 200), key('i', 300),
                   key('u', 400), key('m', 450), key(' ', 500), key('i', 550)}
        << "Helium I" << 8;
    // The text goes "N", "Ne", "N" and the selection Natrium, Neon, Natrium, which makes three
    // runs.
    QTest::newRow("Backspace goes back")
        << Presses{key('N', 0), key('e', 100), backspace(200)} << "Natrium" << 3;
    // Here Backspace removes the only letter. An empty text fits the first entry, which is chosen
    // with a run of its own.
    QTest::newRow("Backspace to empty selects entry 0")
        << Presses{key('Z', 0), backspace(100)} << " Festkörper" << 2;
    // Unlike in the row before, the pause of 600 ms has already ended the text, so there is
    // nothing to take back and Zink stays selected without another run.
    QTest::newRow("Backspace on an empty text does nothing")
        << Presses{key('Z', 0), backspace(600)} << "Zink" << 1;
    // No entry begins with "Nx". The second key changes nothing and is not counted.
    QTest::newRow("no entry found keeps the selection")
        << Presses{key('N', 0), key('x', 100)} << "Natrium" << 1;
    // The letters join to "SS", which no entry begins with. Qt's own search in item views would go
    // on to the next entry with S instead.
    QTest::newRow("repeated letter does not cycle")
        << Presses{key('S', 0), key('S', 100)} << "Sauerstoff" << 1;
    // After 700 ms the second N begins a new text and finds the entry that is already selected.
    // Choosing by key counts even then, like a second click.
    QTest::newRow("same entry again still runs") << Presses{key('N', 0), key('N', 700)} << "Natrium" << 2;
}

void TestWindow::typing()
{
    QFETCH(Presses, presses);
    QFETCH(QString, entry);
    QFETCH(int, runs);
    Tphy3 &w = *m_window;
    w.LB6->setFocus();
    QSignalSpy chosen(w.LB6, &SubstanceList::entryChosen);
    const qint64 start = m_now;
    for (const Press &press : presses) {
        // The clock is moved before the key is sent, because the list reads it while handling the
        // key.
        m_now = start + press.at;
        // The text is sent as the step gives it, so the letter case and the Backspace character
        // reach the list unchanged.
        QTest::sendKeyEvent(QTest::Click, w.LB6, press.key, press.text, Qt::NoModifier);
    }
    QCOMPARE(w.LB6->item(w.selectedSubstance())->text(), entry);
    QCOMPARE(chosen.size(), runs);
    QCOMPARE(m_paints.count, runs);
    QCOMPARE(texts(w.LB13), runs ? expectedWavelengths(entry) : QStringList());
}

void TestWindow::wheelScrollsWithoutChoosing()
{
    Tphy3 &w = *m_window;
    QSignalSpy chosen(w.LB6, &SubstanceList::entryChosen);
    const QPoint centre = w.LB6->viewport()->rect().center();
    // An angle of 120 is one notch of an ordinary mouse wheel, and the minus turns it towards the
    // user, which scrolls down. The event goes to the viewport, where a scroll area receives its
    // wheel events.
    QWheelEvent wheel(centre, w.LB6->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.LB6->viewport(), &wheel);
    QVERIFY(w.LB6->verticalScrollBar()->value() > 0);
    QCOMPARE(chosen.size(), 0);
    QCOMPARE(w.selectedSubstance(), 0);
}

void TestWindow::selectionInCodeRunsNothing()
{
    Tphy3 &w = *m_window;
    QSignalSpy chosen(w.LB6, &SubstanceList::entryChosen);
    w.LB6->setCurrentRow(24);
    // Called by hand as if the window were shown again. It puts the selection back from row 24 to
    // entry 0, and neither step may run the handler or fill the wavelength list.
    w.FormShow(&w);
    QCOMPARE(chosen.size(), 0);
    QCOMPARE(w.selectedSubstance(), 0);
    QCOMPARE(w.LB13->count(), 0);
}

void TestWindow::listKeepsItsTextsOnKindChange()
{
    Tphy3 &w = *m_window;
    w.LB6->setFocus();
    // The clock stands still during these keys, so the four letters make one search text.
    QTest::keyClicks(w.LB6, QStringLiteral("Neon"));
    // The number is written out here, so the filled list is checked once without the help of
    // expectedWavelengths().
    QCOMPARE(w.LB13->count(), 34);
    QTest::mouseClick(w.RG10Item[2], Qt::LeftButton);
    QCOMPARE(texts(w.LB13), expectedWavelengths(QStringLiteral("Neon")));
    // In Emission the scene shows Neon's lines: the screen is black where no
    // matched ray ends, e.g. in the stub row of step 0.
    const QImage area = w.PB5->grab().toImage();
    const lumidrom::Ray firstRay = lumidrom::rayOf(0);
    QCOMPARE(area.pixel(inArea(firstRay.stubStart, {30, 0})), qRgb(0, 0, 0));
}

void TestWindow::failureIsShownAndTheProgramGoesOn()
{
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    QVERIFY(app);
    QStringList messages;
    // Collects the messages in a list, so the test can compare both their text and their number.
    app->setFailureReporter([&](const QString &message) { messages.append(message); });
    Failing failing;
    QEvent event(QEvent::User);
    // The exception leaves Failing::event() inside this call. The test goes on only if Application
    // stops it on the way; otherwise it would come out here and end the test.
    QCoreApplication::sendEvent(&failing, &event);
    // Gives a report that was put into the queue the chance to arrive before the messages are
    // compared.
    QCoreApplication::processEvents();
    QCOMPARE(messages, QStringList{QStringLiteral("Testfehler im Ereignis")});
    // The window still works.
    QTest::mouseClick(m_window->RG10Item[1], Qt::LeftButton);
    QCOMPARE(m_window->spectrumKind(), lumidrom::SpectrumKind::Absorption);
}

void TestWindow::failureWhilePaintingIsShown()
{
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    QStringList messages;
    app->setFailureReporter([&](const QString &message) { messages.append(message); });
    // A further receiver of the paint signal that throws in the middle of a paint event. It is
    // disconnected after a single paint, so the paints that follow can succeed.
    const QMetaObject::Connection failing = connect(m_window->PB5, &PaintBox::paintRequested, this, [] {
        throw std::runtime_error("Das Bild der Szene konnte nicht angelegt werden.");
    });
    // repaint() paints before it returns, so the exception arises here and not in a later round of
    // the event loop, when the receiver is already disconnected.
    m_window->PB5->repaint();
    disconnect(failing);
    // Two rounds also let a report through that is queued only while the first one runs. Exactly
    // one message is expected in the end.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(messages, QStringList{QStringLiteral("Das Bild der Szene konnte nicht angelegt werden.")});
    // The next paint draws the scene again.
    const int paints = m_paints.count;
    QTest::mouseClick(m_window->RG10Item[2], Qt::LeftButton);
    QCOMPARE(m_paints.count, paints + 1);
    QCOMPARE(m_window->PB5->grab().toImage().pixel(inArea(lumidrom::kTubeAt, {2, 4})),
             qRgb(255, 0, 255));  // the tube
}

void TestWindow::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("firstChild");

    QTest::newRow("kind selector") << "RG10"
                                   << "Spektralart" << int(QAccessible::Grouping) << "Kontinuum";
    QTest::newRow("substance list") << "LB6"
                                    << "Stoffart" << int(QAccessible::List) << " Festkörper";
    // The spoken name writes out the unit that the caption next to the list shortens to "nm".
    QTest::newRow("wavelength list") << "LB13"
                                     << "Wellenlänge in Nanometer" << int(QAccessible::List) << "";
    QTest::newRow("drawing area") << "PB5"
                                  << "Dispersion am Prisma" << int(QAccessible::Graphic) << "";
}

void TestWindow::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, firstChild);
    QWidget *widget = m_window->findChild<QWidget *>(control);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(int(face->role()), role);
    // An empty name means there is no child to look for: at the start the wavelength list has no
    // entries. Where one is given, it may stand anywhere among the children, since a control can
    // have others besides.
    if (firstChild.isEmpty())
        return;
    QStringList children;
    for (int i = 0; i < face->childCount(); ++i)
        children.append(face->child(i)->text(QAccessible::Name));
    QVERIFY2(children.contains(firstChild), qPrintable(children.join(QLatin1Char('|'))));
}

// The drawing area carries the core's description of the scene it shows,
// made anew when the kind or the entry changes; a repaint alone leaves it.
void TestWindow::accessibleDescriptionFollowsTheScene()
{
    Tphy3 &w = *m_window;
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(w.PB5);
    const auto description = [&] { return area->text(QAccessible::Description); };
    // Puts the description together from the core directly, with the kind, the entry and its lines
    // from the catalogue, so the text on the drawing area has to agree in every character.
    const auto expected = [](lumidrom::SpectrumKind kind, const QString &entry) {
        const std::string text = lumidrom::toUtf8(entry);
        return lumidrom::toQString(
            lumidrom::sceneDescription(kind, text, lumidrom::readLineSet(lumidrom::builtInCatalogue(), text),
                                       lumidrom::toUtf8(lumidrom::regionalDecimalSeparator())));
    };
    QCOMPARE(description(), expected(lumidrom::SpectrumKind::Kontinuum, QStringLiteral(" Festkörper")));
    QTest::mouseClick(w.RG10Item[2], Qt::LeftButton);
    QCOMPARE(description(), expected(lumidrom::SpectrumKind::Emission, QStringLiteral(" Festkörper")));
    w.LB6->setFocus();
    QTest::keyClick(w.LB6, Qt::Key_N);
    QCOMPARE(description(), expected(lumidrom::SpectrumKind::Emission, QStringLiteral("Natrium")));
    QTest::mouseClick(w.RG10Item[1], Qt::LeftButton);
    QCOMPARE(description(), expected(lumidrom::SpectrumKind::Absorption, QStringLiteral("Natrium")));
    // Moves the clock past the pause of the type-ahead. Otherwise the new letters would be added
    // to the "N" typed before, and a text beginning "NM" finds no entry.
    m_now += 1000;
    QTest::keyClicks(w.LB6, QStringLiteral("Magnesium I"));
    QCOMPARE(description(), expected(lumidrom::SpectrumKind::Absorption, QStringLiteral("Magnesium I")));
    QVERIFY(description().contains(lumidrom::regionalDecimalSeparator()));
    // The wavelength list's entries are spoken with their unit.
    const QString decimal = lumidrom::regionalDecimalSeparator();
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(w.LB13)->child(0);
    QVERIFY(first);
    // Where the region writes a comma, the expected name is "516,73216 Nanometer". The list itself
    // shows the number without the unit.
    QCOMPARE(first->text(QAccessible::Name),
             QStringLiteral("516") + decimal + QStringLiteral("73216 Nanometer"));

    // A marker no scene would produce. If painting wrote the description, the "-" would be
    // replaced; since it must stay, painting alone does not announce a change to screen readers.
    w.PB5->setAccessibleDescription(QStringLiteral("-"));
    const int paints = m_paints.count;
    w.PB5->repaint();
    QCOMPARE(m_paints.count, paints + 1);
    QCOMPARE(description(), QStringLiteral("-"));
}

// The frame holds the six controls directly: no panels between, no hidden
// holders anywhere below it, and every control leads back up to it.
void TestWindow::accessibleTree()
{
    Tphy3 &w = *m_window;
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(frame);
    QCOMPARE(int(frame->role()), int(QAccessible::Window));
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Lumidrom, Dispersion"));
    QStringList children;
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface *child = frame->child(i);
        children.append(QStringLiteral("%1 %2").arg(int(child->role())).arg(child->text(QAccessible::Name)));
        // indexOfChild() has to undo child(i); assistive software uses the two together to find
        // its place among the siblings.
        QCOMPARE(frame->indexOfChild(child), i);
        // Climbs until it meets the interface of the window. Reaching null first means the way up
        // is broken; passing other elements on the way is allowed.
        QAccessibleInterface *up = child->parent();
        while (up && up->object() != &w)
            up = up->parent();
        QVERIFY2(up, qPrintable(child->text(QAccessible::Name)));
    }
    const QStringList expected{QStringLiteral("%1 Spektralart").arg(int(QAccessible::Grouping)),
                               QStringLiteral("%1 Stoffart").arg(int(QAccessible::StaticText)),
                               QStringLiteral("%1 Stoffart").arg(int(QAccessible::List)),
                               QStringLiteral("%1 Wellenlänge in nm").arg(int(QAccessible::StaticText)),
                               QStringLiteral("%1 Wellenlänge in Nanometer").arg(int(QAccessible::List)),
                               QStringLiteral("%1 Dispersion am Prisma").arg(int(QAccessible::Graphic))};
    QCOMPARE(children, expected);

    const QList<QObject *> hidden{w.P2, w.p4, w.dispersion, w.P9, w.LB3, w.i3, w.i4, w.i5};
    // The interfaces still to visit. They are taken from the end and their children appended
    // there, so the whole tree is walked without recursion; the order of the visits does not
    // matter for the checks.
    QList<QAccessibleInterface *> pending{frame};
    int visited = 0;
    while (!pending.isEmpty()) {
        QAccessibleInterface *face = pending.takeLast();
        ++visited;
        // An interface may have no QObject behind it, as Qt's list entries do, so object() is
        // tested for null before it is used.
        QVERIFY2(!face->object() || !hidden.contains(face->object()),
                 qPrintable(face->text(QAccessible::Name)));
        QVERIFY(!face->object() || !face->object()->isWidgetType() || !face->state().invisible);
        for (int i = 0; i < face->childCount(); ++i)
            pending.append(face->child(i));
    }
    // The six controls, three kind items and 41 entries are 50, and the frame itself makes at
    // least 51. Without this the walk would also pass on a tree that ends at the frame.
    QVERIFY(visited > 6 + 3 + 41);  // the radio items and the substance entries at least
}

// The scene description sits on the selected substance entry and the
// selected kind item, so a screen reader speaks it with their names; an
// entry that loses the selection loses the description.
void TestWindow::descriptionOnTheSelectedItems()
{
    Tphy3 &w = *m_window;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w.LB6);
    const auto entryDescription = [&](const QString &name) {
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->text(QAccessible::Name) == name)
                return list->child(i)->text(QAccessible::Description);
        // Differs from an empty description, so an entry that is not in the tree cannot be taken
        // for one that merely has no description, which is also checked below.
        return QStringLiteral("(missing)");
    };
    const auto kindDescription = [&](int i) {
        return QAccessible::queryAccessibleInterface(w.RG10Item[i])->text(QAccessible::Description);
    };
    const auto scene
        = [&] { return QAccessible::queryAccessibleInterface(w.PB5)->text(QAccessible::Description); };
    // Without this the comparisons that follow could pass with an empty text on both sides.
    QVERIFY(!scene().isEmpty());
    QCOMPARE(entryDescription(QStringLiteral(" Festkörper")), scene());
    QCOMPARE(kindDescription(0), scene());

    QTest::mouseClick(w.RG10Item[2], Qt::LeftButton);
    w.LB6->setFocus();
    QTest::keyClick(w.LB6, Qt::Key_N);
    QVERIFY2(scene().contains(QStringLiteral("Natrium")), qPrintable(scene()));
    QCOMPARE(entryDescription(QStringLiteral("Natrium")), scene());
    QCOMPARE(kindDescription(2), scene());
    QCOMPARE(kindDescription(0), QString());
    QCOMPARE(entryDescription(QStringLiteral(" Festkörper")), QString());

    // Neon comes directly after Natrium in the list, so one step down moves the description from
    // one to the other.
    QTest::keyClick(w.LB6, Qt::Key_Down);
    QVERIFY2(scene().contains(QStringLiteral("Neon")), qPrintable(scene()));
    QCOMPARE(entryDescription(QStringLiteral("Neon")), scene());
    QCOMPARE(entryDescription(QStringLiteral("Natrium")), QString());
}

// The kind items are checkable radio buttons named by their text. None names
// the group box as its label: a screen reader takes such a label for the
// group's name and speaks it again on every arrow key; the group's own name
// is spoken once, when the focus enters it.
void TestWindow::kindItemsAreRadioButtonsWithoutTheGroupAsLabel()
{
    Tphy3 &w = *m_window;
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(w.RG10Item[i]);
        QCOMPARE(item->role(), QAccessible::RadioButton);
        QCOMPARE(item->text(QAccessible::Name), w.RG10Item[i]->text());
        QCOMPARE(item->state().checked, w.RG10Item[i]->isChecked());
        // Each relation is a pair of the other element and a set of flags. It fails only if the
        // flags contain Label and the other element is the group box; other relations and other
        // labels pass.
        for (const auto &[target, relation] : item->relations())
            QVERIFY2(!(relation & QAccessible::Label) || target->object() != w.RG10,
                     qPrintable(item->text(QAccessible::Name)));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(w.RG10)->text(QAccessible::Name),
             QStringLiteral("Spektralart"));
}

// A dotted rectangle marks the current entry while the list has the focus,
// also when the focus came without the keyboard.
void TestWindow::focusRectangleOnTheCurrentEntry()
{
    Tphy3 &w = *m_window;
    w.LB6->setCurrentRow(3);
    // right() and bottom() are already the last column and row inside a QRect, so this moves the
    // expected outline one pixel further in on those two sides.
    const QRect rect = w.LB6->visualItemRect(w.LB6->item(3)).adjusted(0, 0, -1, -1);
    const QRgb pen = w.LB6->palette().color(QPalette::HighlightedText).rgb();
    // Dots of the pen colour on the rectangle's outline.
    const auto marked = [&] {
        const QImage image = w.LB6->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dots = 0;
        for (int x = rect.left(); x <= rect.right(); ++x)
            dots += (image.pixel(x, rect.top()) == pen) + (image.pixel(x, rect.bottom()) == pen);
        // Leaves out the first and the last row, whose corners the loop above has counted, so no
        // pixel counts twice.
        for (int y = rect.top() + 1; y < rect.bottom(); ++y)
            dots += (image.pixel(rect.left(), y) == pen) + (image.pixel(rect.right(), y) == pen);
        return dots;
    };
    w.RG10Item[0]->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(!w.LB6->hasFocus());
    // Zero also shows that neither the text nor the selection's ground puts the pen colour on the
    // outline, so the dots counted later come from the focus.
    QCOMPARE(marked(), 0);
    w.LB6->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w.LB6->hasFocus());
    // With every second pixel drawn, the upper and lower edge alone give about as many dots as the
    // rectangle is wide, say 160 for a width of 160. A quarter, here 40, is enough to tell a
    // dotted outline from none.
    QVERIFY2(marked() >= rect.width() / 4, qPrintable(QString::number(marked())));
    w.RG10Item[0]->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!w.LB6->hasFocus());
    QCOMPARE(marked(), 0);
}

// The lists copy each entry's kept drawing instead of laying its text out
// again; what they show is pixel for pixel what the style draws. A list drawn
// onto a 32-bit picture, as onto the window's backing store, takes the kept
// drawings the second time.
void TestWindow::keptEntriesLookAsTheStyleDrawsThem()
{
    Tphy3 &w = *m_window;
    clickOn(w.LB6, QStringLiteral("Natrium"));
    w.LB13->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    // Takes the focus away from both lists, so no focus rectangle enters the pictures and they
    // compare the entries' drawing itself.
    w.RG10Item[0]->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(!w.LB6->hasFocus());
    for (QListWidget *list : {static_cast<QListWidget *>(w.LB6), static_cast<QListWidget *>(w.LB13)}) {
        const auto drawn = [list] {
            QImage picture(list->size(), QImage::Format_RGB32);
            list->render(&picture);
            return picture;
        };
        // The first drawing may still have to lay the texts out; the second can take them from
        // what was kept. Both are compared with the style's drawing, so neither way may differ.
        const QImage first = drawn();
        const QImage kept = drawn();
        auto *entries = qobject_cast<EntryDelegate *>(list->itemDelegate());
        QVERIFY(entries);
        // Lives for one round of the loop. setItemDelegate() takes no ownership and does not
        // delete the delegate it replaces, so the list's own one stays valid and is put back
        // before this one goes.
        QStyledItemDelegate plain;
        list->setItemDelegate(&plain);
        const QImage styled = drawn();
        list->setItemDelegate(entries);
        QCOMPARE(first, styled);
        QCOMPARE(kept, styled);
    }
}

void TestWindow::focusIndicatorContrast_data()
{
    QTest::addColumn<FocusCase>("control");
    QTest::newRow("Kontinuum at start")
        << FocusCase{[](Tphy3 &w) { return std::pair<QWidget *, QWidget *>(w.RG10Item[0], w.RG10Item[0]); }};
    QTest::newRow("Emission reached by an arrow key") << FocusCase{[](Tphy3 &w) {
        w.RG10Item[0]->setFocus(Qt::TabFocusReason);
        // Up from the first item wraps to the last, which is Emission, so the item is reached by
        // keyboard and not by a click.
        QTest::keyClick(w.RG10Item[0], Qt::Key_Up);
        return std::pair<QWidget *, QWidget *>(w.RG10Item[2], w.RG10Item[2]);
    }};
    QTest::newRow("the substance list's selected entry")
        << FocusCase{[](Tphy3 &w) { return std::pair<QWidget *, QWidget *>(w.LB6->viewport(), w.LB6); }};
    QTest::newRow("the empty wavelength list")
        << FocusCase{[](Tphy3 &w) { return std::pair<QWidget *, QWidget *>(w.LB13->viewport(), w.LB13); }};
    QTest::newRow("the wavelength list's selected entry") << FocusCase{[](Tphy3 &w) {
        clickOn(w.LB6, QStringLiteral("Natrium"));
        // Makes row 2 both current and selected, so the mark of the focus has to stand out on the
        // ground of a selected entry.
        w.LB13->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
        return std::pair<QWidget *, QWidget *>(w.LB13->viewport(), w.LB13);
    }};
    QTest::newRow("the wavelength list's current entry, not selected") << FocusCase{[](Tphy3 &w) {
        clickOn(w.LB6, QStringLiteral("Natrium"));
        // Makes row 2 the current entry but leaves nothing selected, so the mark lies on the plain
        // ground of the list.
        w.LB13->setCurrentRow(2, QItemSelectionModel::Clear);
        return std::pair<QWidget *, QWidget *>(w.LB13->viewport(), w.LB13);
    }};
}

// Whatever marks the focus (every pixel that differs between the focused and
// the unfocused control) has a contrast of at least 3:1 against the ground it
// lies on (the colour most of those pixels have without the focus; a few may
// have been a letter's), and there is enough of it to be seen.
void TestWindow::focusIndicatorContrast()
{
    QFETCH(FocusCase, control);
    Tphy3 &w = *m_window;
    const auto [shown, focused] = control.prepare(w);
    focused->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(focused->hasFocus());
    const QImage withFocus = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The focus moves to the other list and not out of the window. An inactive window could change
    // its colours as well, and those pixels would be taken for marks of the focus.
    QWidget *elsewhere = focused == w.LB13 ? static_cast<QWidget *>(w.LB6) : w.LB13;
    elsewhere->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(elsewhere->hasFocus());
    const QImage without = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(withFocus.size(), without.size());
    QList<QPoint> marks;
    QHash<QRgb, int> grounds;
    for (int y = 0; y < without.height(); ++y) {
        for (int x = 0; x < without.width(); ++x) {
            if (withFocus.pixel(x, y) != without.pixel(x, y)) {
                marks.append(QPoint(x, y));
                // Counts the colour each mark replaces, so the ground can be found without knowing
                // which colours the style uses.
                ++grounds[without.pixel(x, y)];
            }
        }
    }
    QVERIFY2(marks.size() >= 20, qPrintable(QStringLiteral("%1 pixels mark the focus").arg(marks.size())));
    // The start value 0 has no alpha and so is no colour of a Format_RGB32 picture. value() gives
    // 0 for a key that is not there, so the first colour looked at replaces it. With 30 grey and 4
    // black pixels the result is grey in whatever order the hash is walked.
    QRgb ground = 0;
    for (auto it = grounds.cbegin(); it != grounds.cend(); ++it) {
        if (it.value() > grounds.value(ground))
            ground = it.key();
    }
    for (const QPoint &at : marks) {
        // Every mark is measured against the one common ground, so a single faint pixel is enough
        // to fail.
        const double ratio = contrastRatio(withFocus.pixel(at), ground);
        QVERIFY2(ratio >= 3.0,
                 qPrintable(QStringLiteral("contrast %1:1 at (%2, %3): %4 on %5")
                                .arg(ratio, 0, 'f', 2)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(QColor(withFocus.pixel(at)).name(), QColor(ground).name())));
    }
}

// A selected entry of either list and the kind items' marks use a ground
// that white text is readable on, in the active and the inactive window.
void TestWindow::selectionContrast()
{
    Tphy3 &w = *m_window;
    for (QWidget *control : {static_cast<QWidget *>(w.LB6), static_cast<QWidget *>(w.LB13),
                             static_cast<QWidget *>(w.RG10Item[0])}) {
        // A palette keeps separate colours for the active and the inactive window, so good
        // contrast in one group says nothing about the other.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QPalette &palette = control->palette();
            const double ratio = contrastRatio(palette.color(group, QPalette::HighlightedText).rgb(),
                                               palette.color(group, QPalette::Highlight).rgb());
            // 4.5 is the least ratio WCAG asks for ordinary text; it is stricter than the 3 that
            // focusIndicatorContrast() asks for marks.
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(control->objectName()).arg(ratio)));
        }
    }
    // What is drawn: the selected entry's ground is the palette's.
    clickOn(w.LB6, QStringLiteral("Natrium"));
    const QImage list = w.LB6->viewport()->grab().toImage();
    const QRect row = w.LB6->visualItemRect(w.LB6->currentItem());
    // right() - 1 is where the dotted focus rectangle runs, so this column lies just inside it. At
    // the far right it is also clear of the letters of a short name, which leaves the bare ground.
    QCOMPARE(QColor(list.pixel(row.right() - 2, row.center().y())), w.LB6->palette().color(QPalette::Highlight));
}

namespace {

// A file that cannot be opened gives an empty array, just like an empty file. The tests compare
// with known content, so both cases fail there.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Ctrl+S asks where to save, proposing the tool's name in the pictures
// folder, and writes the very bytes lumidrom-render writes for the scene.
void TestWindow::saveWritesTheToolsFile()
{
    Tphy3 &w = *m_window;
    // The folder and what is in it are removed when the object goes out of scope, also when a
    // check fails and the test returns early.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString title, proposed;
    const QString path = folder.filePath(QStringLiteral("bild.png"));
    // Takes the place of the file dialog: it records what the dialog would have asked and offered
    // and answers with a path at once, so no window waits for input. It refers to locals of this
    // test and is meant to be called while the key press is handled.
    w.sceneExport()->setFileChooser([&](QWidget *, const QString &asked, const QString &offered) {
        title = asked;
        proposed = offered;
        return path;
    });
    QStringList messages;
    w.sceneExport()->setMessenger([&](QWidget *, const QString &message) { messages.append(message); });
    QTest::mouseClick(w.RG10Item[2], Qt::LeftButton);
    clickOn(w.LB6, QStringLiteral("Natrium"));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    // No message means that saving succeeded, and it is checked first, so a failure shows its text
    // before the comparison of the bytes reports a mere difference.
    QCOMPARE(messages, QStringList());
    QCOMPARE(title, QStringLiteral("Bild speichern"));
    // The offered name is built from the kind and the substance chosen above, in small letters.
    QCOMPARE(proposed, QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                           .filePath(QStringLiteral("emission-natrium.png")));
    // An encoder of its own, apart from the window, makes the expected bytes. The file is then
    // read back as a picture too, which ties the bytes to the pixels on the screen.
    SceneEncoder tool;
    const std::string &expected = tool.encode(lumidrom::SpectrumKind::Emission, "Natrium");
    QCOMPARE(contentsOf(path), QByteArray(expected.data(), static_cast<qsizetype>(expected.size())));
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
             w.PB5->grab().toImage().convertToFormat(QImage::Format_RGB32));

    // A cancelled dialog writes nothing and says nothing.
    QVERIFY(QFile::remove(path));
    // An empty path is the answer of a cancelled file dialog.
    w.sceneExport()->setFileChooser([](QWidget *, const QString &, const QString &) { return QString(); });
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(messages, QStringList());
}

// A file that cannot be written is named in a message, and nothing is left
// behind: not in a folder that is missing, not where a folder has the name.
void TestWindow::saveFailureIsToldAndLeavesTheFile()
{
    Tphy3 &w = *m_window;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("fehlt/bild.png"));
    const QString taken = folder.filePath(QStringLiteral("ordner.png"));
    // A folder with the name of the picture blocks the second path, while the first fails because
    // its folder does not exist. Two ways to fail, each with a message of its own.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("ordner.png")));
    QStringList messages;
    w.sceneExport()->setMessenger([&](QWidget *, const QString &message) { messages.append(message); });
    for (const QString &path : {missing, taken}) {
        w.sceneExport()->setFileChooser([&](QWidget *, const QString &, const QString &) { return path; });
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    }
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.at(0).contains(QDir::toNativeSeparators(missing)), qPrintable(messages.at(0)));
    QVERIFY2(messages.at(1).contains(QDir::toNativeSeparators(taken)), qPrintable(messages.at(1)));
    QVERIFY(QFileInfo(taken).isDir());
    // Hidden entries are listed as well, so a temporary file left over from a failed save would be
    // found. The blocking folder must be the only thing there.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("ordner.png")});
}

void TestWindow::copyPutsTheSceneOnTheClipboard()
{
    Tphy3 &w = *m_window;
    QTest::mouseClick(w.RG10Item[1], Qt::LeftButton);
    clickOn(w.LB6, QStringLiteral("Neon"));
    // Emptied first, so a picture left from an earlier copy cannot pass for the new one.
    QGuiApplication::clipboard()->clear();
    // Sent to the list on purpose: an item view by itself answers Ctrl+C by copying the text of
    // the current entry, and here the picture of the scene must arrive instead.
    QTest::keyClick(w.LB6, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             w.PB5->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void TestWindow::printedPageFitsA4_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("a printer's 600 dpi") << 600;
    QTest::newRow("a preview's 96 dpi") << 96;
}

// The printed page holds the heading, the scene and the whole wavelength
// table of the entry with the most wavelengths inside A4's printable area,
// one under the other, the scene in its own proportions.
void TestWindow::printedPageFitsA4()
{
    QFETCH(int, dpi);
    QString longest;
    QStringList most;
    for (const QString &entry : lumidrom::substanceEntries()) {
        const QStringList texts = expectedWavelengths(entry);
        // Strictly more, so the first of several entries with equally long tables is kept.
        if (texts.size() > most.size()) {
            longest = entry;
            most = texts;
        }
    }
    const QImage scene = m_window->PB5->grab().toImage();
    const PrintedPage page(QStringLiteral("Emission: ") + longest, scene, m_window->L80->text(), most);
    const QSizeF a4mm(210 - 2 * 15, 297 - 2 * 15);
    // A margin of 15 mm on each side leaves 180 x 267 mm. With 25.4 mm to the inch that is 4252 x
    // 6307 pixels at 600 dpi and 680 x 1009 at 96 dpi.
    const QRect area(0, 0, qRound(a4mm.width() / 25.4 * dpi), qRound(a4mm.height() / 25.4 * dpi));
    const PrintedPage::Layout parts = page.layout(area, dpi);
    QVERIFY(area.contains(parts.heading));
    QVERIFY(area.contains(parts.scene));
    QVERIFY(parts.heading.bottom() < parts.scene.top());
    QVERIFY(parts.scene.bottom() < parts.caption.top());
    // Compares the proportions without dividing: for equal proportions the two products are equal.
    // A height rounded by one pixel changes the second product by one scene width, which is the
    // difference allowed.
    QVERIFY(qAbs(parts.scene.width() * scene.height() - parts.scene.height() * scene.width()) <= scene.width());
    QCOMPARE(parts.cells.size(), most.size());
    for (const QRect &cell : parts.cells) {
        QVERIFY2(area.contains(cell), qPrintable(QStringLiteral("%1 cells, one at %2, %3 outside %4 x %5")
                                                     .arg(most.size())
                                                     .arg(cell.x())
                                                     .arg(cell.y())
                                                     .arg(area.width())
                                                     .arg(area.height())));
        QVERIFY(parts.caption.bottom() < cell.top());
    }
    // The scene is painted where the layout puts it.
    QImage paper(area.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        // The inner block ends the painter before the paper's pixels are read.
        QPainter painter(&paper);
        page.paint(painter, area, dpi);
    }
    const QPoint inScene = inArea(lumidrom::kTubeAt, {2, 4});  // a pixel of the light source
    // Maps the middle of a scene pixel, not its corner, so rounding cannot reach the next pixel.
    // Pixel 10 of a scene 100 wide, printed 400 wide, gives 21 * 400 / 200 = 42, inside its
    // columns 40 to 43.
    const QPoint onPaper = parts.scene.topLeft()
                           + QPoint((inScene.x() * 2 + 1) * parts.scene.width() / (2 * scene.width()),
                                    (inScene.y() * 2 + 1) * parts.scene.height() / (2 * scene.height()));
    QCOMPARE(QColor(paper.pixel(onPaper)), QColor(scene.pixel(inScene)));
}

// Ctrl+P prints the page through the printer the user sets up; a cancelled
// dialog prints nothing.
void TestWindow::printGoesToThePrinter()
{
    Tphy3 &w = *m_window;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("seite.pdf"));
    QStringList messages;
    w.sceneExport()->setMessenger([&](QWidget *, const QString &message) { messages.append(message); });
    bool accept = false;
    // Starts with another size than the one expected, so A4 can only come from the printer handed
    // to the chooser.
    QPageSize::PageSizeId offered = QPageSize::Letter;
    // Takes the place of the print dialog. It turns the printer to a PDF file, so no device is
    // needed, and returns `accept` as the user's decision; being captured by reference, that can
    // be changed between the two key presses.
    w.sceneExport()->setPrinterChooser([&](QWidget *, QPrinter &printer) {
        offered = printer.pageLayout().pageSize().id();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return accept;
    });
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(offered, QPageSize::A4);
    QVERIFY(!QFile::exists(pdf));
    accept = true;
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    // A PDF file begins with these characters, so this shows that the accepted print was really
    // written and not just that a file exists.
    QVERIFY(contentsOf(pdf).startsWith("%PDF"));
    QCOMPARE(messages, QStringList());
}

// The window in English, whatever the tests run under: every text it shows or
// names is English, its list holds the English names sorted, the solid
// first, the names type ahead and choose their substance's lines, and its
// messages are English too.
void TestWindow::englishWindow()
{
    m_window.reset();
    Tphy3 w(lumidrom::Language::English);
    // A clock that stands at 0 sees no pause, so the letters typed further down join into one
    // search text.
    w.LB6->setClock([] { return qint64(0); });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto spoken = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    const std::pair<QString, const char *> shown[] = {
        {w.windowTitle(), "Lumidrom, Dispersion"},
        {w.windowIconText(), "Lumidrom"},
        {w.RG10->title(), "Kind of spectrum"},
        {w.RG10Item[0]->text(), "Continuum"},
        {w.RG10Item[1]->text(), "Absorption"},
        {w.RG10Item[2]->text(), "Emission"},
        {w.L82->text(), "Substance"},
        {w.L80->text(), "Wavelength in nm"},
        {spoken(w.LB6), "Substance"},
        {spoken(w.LB13), "Wavelength in nanometres"},
        {spoken(w.PB5), "Dispersion at the prism"},
        {w.LB6->item(0)->text(), " Solid"},
    };
    for (const auto &[text, expected] : shown)
        QCOMPARE(text, QString::fromUtf8(expected));

    const QStringList entries = texts(w.LB6);
    QCOMPARE(entries.size(), 41);
    // Leaves out entry 0, the solid, which stands first whatever its name. The rest is sorted
    // regardless of case and compared with the order shown.
    QStringList sorted = entries.mid(1);
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(entries.mid(1), sorted);
    for (const char *name : {"Sodium", "Potassium", "Mercury", "Hydrogen", "Fraunhofer lines"})
        QVERIFY2(entries.contains(QLatin1String(name)), name);
    // Matches whole German words or any letter or quotation mark that only the German texts use.
    // "Emission" and "Absorption" are not in it, since they are spelt the same in both languages.
    static const QRegularExpression german(QStringLiteral(
        "\\b(Spektralart|Stoffart|Wellenlänge|Nanometern?|Prisma|Kontinuum|Spektrum|Festkörper|"
        "Natrium|Kalium|Quecksilber|Wasserstoff|Linien?|und|von|bei)\\b|[äöüÄÖÜß„“]"));
    for (const QString &text : entries + QStringList{w.PB5->accessibleDescription()})
        QVERIFY2(!german.match(text).hasMatch(), qPrintable(text));

    // The names the list shows type ahead; the entry is its substance, its
    // lines and its description.
    QTest::mouseClick(w.RG10Item[2], Qt::LeftButton);
    w.LB6->setFocus();
    QTest::keyClicks(w.LB6, QStringLiteral("so"));
    QCOMPARE(w.LB6->currentItem()->text(), QStringLiteral("Sodium"));
    // The name shown is only a label: "Sodium" has to lead to the same substance as the identifier
    // "natrium", and to the lines the catalogue lists under its German name.
    QCOMPARE(w.chosenSubstance(), lumidrom::substanceFromId("natrium"));
    QCOMPARE(texts(w.LB13), expectedWavelengths(QStringLiteral("Natrium")));
    const QString description = w.PB5->accessibleDescription();
    QVERIFY2(description.startsWith(QStringLiteral("Emission spectrum of sodium"))
                 && !german.match(description).hasMatch(),
             qPrintable(description));
    QCOMPARE(w.LB13->item(0)->data(Qt::AccessibleTextRole).toString(),
             w.LB13->item(0)->text() + QStringLiteral(" nanometres"));

    // Where no font is installed, the notice has its English lines' runs.
    if (FontNotice::drawable()) {
        // Called directly, since a system that can run this test normally has fonts. The notice
        // must then be found below the drawing area.
        w.fontsMissing();
        QVERIFY(w.PB5->findChild<FontNotice *>());
    }

    QStringList messages;
    w.sceneExport()->setMessenger([&](QWidget *, const QString &message) { messages.append(message); });
    QString title;
    w.sceneExport()->setFileChooser([&](QWidget *, const QString &asked, const QString &) {
        title = asked;
        // The folder does not exist, so saving has to fail and produce the message whose language
        // is checked.
        return QStringLiteral("/nonexistent/folder/picture.png");
    });
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(title, QStringLiteral("Save picture"));
    QCOMPARE(messages.size(), 1);
    // Only the beginning is compared, because what follows the colon is the reason for the failure
    // and may be worded differently from system to system.
    QVERIFY2(messages.at(0).startsWith(
                 QStringLiteral("The picture could not be saved as “/nonexistent/folder/picture.png”: ")),
             qPrintable(messages.at(0)));
}

// Qt's own texts, the dialogs' buttons among them, follow the window: German
// where the system has Qt's German translations, English by themselves.
void TestWindow::qtTextsInTheWindowsLanguage()
{
    // A lambda, so the text is looked up anew at every check; a string kept from the first call
    // would not show a change of language.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const bool germanInstalled = QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                                   + QStringLiteral("/qtbase_de.qm"));
    QCOMPARE(cancel(), germanInstalled ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    m_window.reset();
    {
        // Built after the German window is gone and ended before the next one is made, so the
        // checks show the change in both directions, German to English and back.
        Tphy3 english(lumidrom::Language::English);
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
    }
    Tphy3 german(lumidrom::Language::German);
    QCOMPARE(cancel(), germanInstalled ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    // Comes after the checks, which also hold without the translations, since "Cancel" is expected
    // then. Skipping reports that the German texts themselves were not tested, where a plain pass
    // would hide it.
    if (!germanInstalled)
        QSKIP("Qt's German translations are not installed (qt6-translations-l10n)");
}

// TestWindow has Q_OBJECT in a .cpp file, so moc's output for it has to be included in this same
// file, after the class; without the include below, linking fails.
LUMIDROM_WINDOW_TEST_MAIN(TestWindow)

#include "tst_window.moc"
