/*
 * Tests the axis that maps wavelengths in nanometres to columns of a strip and back. The column
 * formula is checked against integer arithmetic on random ranges; tables then fix the ticks with
 * their labels and the limits on zooming and panning. The last tests cover the spans beyond
 * visible light and input far outside the strip. Every test builds its own axis, so no state
 * passes between them.
 */
#include "TestSupport.h"

#include "spectrometer/SpectrumAxis.h"

#include <cstdint>
#include <random>

using namespace lumidrom;

class TestSpectrometerAxis : public QObject
{
    Q_OBJECT

private slots:
    void columnsAgreeWithExactArithmetic();
    void ticks_data();
    void ticks();
    void zoomAndPanStayInside_data();
    void zoomAndPanStayInside();
    void invisibleParts();
    void farOffColumns();
};

// The axis's formula, column = ⌊(λ − from)(width − 1)/(to − from) + ½⌋, in
// whole numbers: λ, from and to in units of 0.0001 nm. Exact halves, where
// the two roundings may part by the last bit of a double, are left out.
void TestSpectrometerAxis::columnsAgreeWithExactArithmetic()
{
    // The fixed seed draws the same cases on every run, so a failure can be repeated.
    std::mt19937_64 random(20261217);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t from = std::uniform_int_distribution<std::int64_t>(2000000, 8280000)(random);
        // The start lies between 200 and 828 nm, so a range at least 2 nm wide fits below 830 nm
        // and the distribution's bounds stay in order.
        const std::int64_t to = std::uniform_int_distribution<std::int64_t>(from + 20000, 8300000)(random);
        const std::int64_t width = std::uniform_int_distribution<std::int64_t>(2, 4000)(random);
        const std::int64_t line = std::uniform_int_distribution<std::int64_t>(from - 100000, to + 100000)(random);
        // Both terms over the common denominator 2(to − from): 589 nm on 588 to 590 nm at 801
        // columns gives 2 * 10000 * 800 + 20000 = 16020000 over 40000, that is 400.5, so column
        // 400. The products can pass 32 bits.
        const std::int64_t twice = 2 * (line - from) * (width - 1) + (to - from);
        const std::int64_t denominator = 2 * (to - from);
        if (twice % denominator == 0)
            continue;  // an exact half
        // Integer division cuts towards zero, so a negative value is rounded up in size first:
        // -50000 over 40000 gives -2, where plain division would give -1.
        const std::int64_t expected = twice >= 0 ? twice / denominator : -((-twice + denominator - 1) / denominator);
        const SpectrumAxis axis({static_cast<double>(from) / 10000, static_cast<double>(to) / 10000});
        QCOMPARE(axis.range().from, static_cast<double>(from) / 10000);
        QCOMPARE(axis.column(static_cast<double>(line) / 10000, static_cast<int>(width)), expected);
        ++compared;
    }
    // Guards the skip above: were nearly every case an exact half, the loop would pass without
    // testing much.
    QVERIFY(compared > 19000);
}

void TestSpectrometerAxis::ticks_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("tickCount");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("visible light") << 380.0 << 780.0 << "," << 41
                                   << QStringList{"400", "450", "500", "550", "600", "650", "700", "750"};
    QTest::newRow("ends on ticks") << 400.0 << 500.0 << "," << 11 << QStringList{"400", "450", "500"};
    // A tick every 1 nm makes 21 with both ends counted; the labels fall on every fifth.
    QTest::newRow("too narrow for two labels of 50 nm") << 580.0 << 600.0 << "," << 21
                                                        << QStringList{"580", "585", "590", "595", "600"};
    QTest::newRow("the sodium doublet, German") << 588.0 << 590.0 << "," << 21
                                                << QStringList{"588,0", "588,5", "589,0", "589,5", "590,0"};
    QTest::newRow("the sodium doublet, English") << 588.2 << 590.2 << "." << 21
                                                 << QStringList{"588.5", "589.0", "589.5", "590.0"};
}

void TestSpectrometerAxis::ticks()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, separator);
    QFETCH(int, tickCount);
    QFETCH(QStringList, labels);

    const SpectrumAxis axis({from, to});
    const int width = 801;
    const std::vector<AxisTick> ticks = axis.ticks(width, separator.toStdString());
    QCOMPARE(static_cast<int>(ticks.size()), tickCount);
    QStringList written;
    for (const AxisTick &tick : ticks) {
        QCOMPARE(tick.column, axis.column(tick.wavelength, width));
        QVERIFY(tick.wavelength >= from && tick.wavelength <= to);
        if (!tick.label.empty())
            written << QString::fromStdString(tick.label);
    }
    QCOMPARE(written, labels);
}

void TestSpectrometerAxis::zoomAndPanStayInside_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("about");
    QTest::addColumn<double>("pan");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");

    QTest::newRow("twice about the centre") << 2.0 << 580.0 << 0.0 << 480.0 << 680.0;
    // 480 lies a quarter into 380 to 780. Four times narrower is 100 nm, and a quarter of that, 25
    // nm, stays left of 480: 455 to 555.
    QTest::newRow("about a point keeps it in place") << 4.0 << 480.0 << 0.0 << 455.0 << 555.0;
    // A width of 0.4 nm is raised to 2. 589 lies at 0.5225 of the old range, so 0.5225 * 2 = 1.045
    // nm stay left of it.
    QTest::newRow("no narrower than 2 nm") << 1000.0 << 589.0 << 0.0 << 587.955 << 589.955;
    QTest::newRow("no wider than 200 to 830 nm") << 0.01 << 580.0 << 0.0 << 200.0 << 830.0;
    QTest::newRow("pan stops at 200 nm") << 1.0 << 580.0 << -500.0 << 200.0 << 600.0;
    QTest::newRow("pan stops at 830 nm") << 1.0 << 580.0 << 500.0 << 430.0 << 830.0;
    QTest::newRow("a factor that is no number changes nothing") << qQNaN() << 580.0 << 0.0 << 380.0 << 780.0;
}

void TestSpectrometerAxis::zoomAndPanStayInside()
{
    QFETCH(double, factor);
    QFETCH(double, about);
    QFETCH(double, pan);
    QFETCH(double, from);
    QFETCH(double, to);

    SpectrumAxis axis;
    axis.zoom(factor, about);
    axis.pan(pan);
    QVERIFY2(qAbs(axis.range().from - from) < 1e-9, qPrintable(QString::number(axis.range().from)));
    QVERIFY2(qAbs(axis.range().to - to) < 1e-9, qPrintable(QString::number(axis.range().to)));
    axis.showVisible();
    QCOMPARE(axis.range(), WavelengthRange{});
}

void TestSpectrometerAxis::invisibleParts()
{
    const int width = 631;  // one column per nanometre
    QVERIFY(!SpectrumAxis().ultraviolet(width));
    QVERIFY(!SpectrumAxis().infrared(width));
    const SpectrumAxis all({200, 830});
    // Spans exclude their second column: 180 is 380 nm and 580 is 780 nm, both visible, so
    // ultraviolet ends before 180 and infrared starts at 581.
    QCOMPARE(all.ultraviolet(width), (ColumnSpan{0, 180}));
    QCOMPARE(all.infrared(width), (ColumnSpan{581, 631}));
    QCOMPARE(all.wavelengthAt(180, width), 380.0);
    QCOMPARE(all.wavelengthAt(580, width), 780.0);
}

// Far outside the strip, even beyond what an int holds, a column stays far
// off it on its side.
void TestSpectrometerAxis::farOffColumns()
{
    const SpectrumAxis narrow({588, 590});
    QCOMPARE(narrow.column(1e300, 4000), 1 << 30);
    QCOMPARE(narrow.column(-1e300, 4000), -(1 << 30));
    // A NaN lies on neither side; it is expected at the left limit.
    QCOMPARE(narrow.column(qQNaN(), 4000), -(1 << 30));
}

LUMIDROM_GUI_TEST_MAIN(TestSpectrometerAxis)
#include "tst_spectrometeraxis.moc"
