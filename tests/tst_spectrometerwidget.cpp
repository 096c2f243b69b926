#include "TestSupport.h"

#include "QtBridge.h"
#include "SpectrometerWidget.h"
#include "SpectrometerWindow.h"
#include "catalogue/SubstanceEntries.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QWheelEvent>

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
    const QList<QComboBox *> boxes = window.findChildren<QComboBox *>();
    QCOMPARE(boxes.size(), 3);
    QComboBox *kind = boxes[0];
    QComboBox *substance = boxes[1];
    QComboBox *strip = boxes[2];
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

// English controls, read-out and strips; Tab leads from the view through
// every control from left to right.
void TestSpectrometerWidget::speaksTheLanguageAndIsReachedByTab()
{
    SpectrometerWindow window(Language::English);
    QCOMPARE(window.windowTitle(), QStringLiteral("Lumidrom Spectrometer"));
    QPushButton *add = button(window, QStringLiteral("Add"));
    QPushButton *remove = button(window, QStringLiteral("Remove"));
    QPushButton *whole = button(window, QStringLiteral("Whole range"));
    QVERIFY(add && remove && whole);
    QCOMPARE(window.spectrometer()->view().language, Language::English);
    const QList<QComboBox *> boxes = window.findChildren<QComboBox *>();
    QCOMPARE(items(*boxes[2]).last(), QStringLiteral("2. Sodium, Emission"));
    QVERIFY(window.spectrometer()->readout().contains(QStringLiteral("Sodium")));

    const QList<QWidget *> order{window.spectrometer(), boxes[0], boxes[1], add, boxes[2], remove, whole};
    QWidget *at = order.first();
    for (qsizetype i = 1; i < order.size(); ++i) {
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus)
            at = at->nextInFocusChain();
        QCOMPARE(at, order[i]);
    }
    for (QWidget *control : order)
        QVERIFY(control->focusPolicy() & Qt::TabFocus);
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
