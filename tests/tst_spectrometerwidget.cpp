#include "TestSupport.h"

#include "QtBridge.h"
#include "SpectrometerWidget.h"

#include <QApplication>
#include <QWheelEvent>

using namespace lumidrom;

class TestSpectrometerWidget : public QObject
{
    Q_OBJECT

private slots:
    void keys();
    void wheelZoomsAboutTheMouse();
    void showsTheCorePicture();
};

namespace {

void expectRange(const SpectrometerWidget &widget, double from, double to)
{
    const WavelengthRange range = widget.view().axis.range();
    QVERIFY2(qAbs(range.from - from) < 1e-9 && qAbs(range.to - to) < 1e-9,
             qPrintable(QStringLiteral("%1 to %2").arg(range.from, 0, 'g', 12).arg(range.to, 0, 'g', 12)));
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

int main(int argc, char **argv)
{
    lumidrom_test::useOffscreenPlatform();
    QApplication app(argc, argv);
    lumidrom::installFontSubstitutes();
    TestSpectrometerWidget test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_spectrometerwidget.moc"
