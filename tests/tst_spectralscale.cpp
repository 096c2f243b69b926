/*
 * Checks the spectral scale, which gives each step number a colour word, and the helpers that pack
 * and unpack such words. A table of chosen steps pins exact colours, while loops over the scale
 * check rules that hold between the rows. Qt Test pairs colours_data() with colours() by name and
 * runs colours() once for each row.
 */
#include "TestSupport.h"

#include "render/Scene.h"
#include "render/SpectralScale.h"

using namespace lumidrom;

class TestSpectralScale : public QObject
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void everyStepIsAPlainColourWord();
    void blueRampSkipsToPureBlue();
    void packing();
};

void TestSpectralScale::colours_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<uint>("word");

    // First and last step of every ramp, and the telling steps between.
    QTest::newRow("0 deep red, not pure") << 0 << 175 << 0 << 0 << 0x0000AFu;
    QTest::newRow("1 red ramp") << 1 << 185 << 0 << 0 << 0x0000B9u;
    QTest::newRow("8 red ramp ends pure red") << 8 << 255 << 0 << 0 << 0x0000FFu;
    QTest::newRow("9 orange ramp starts pure red") << 9 << 255 << 0 << 0 << 0x0000FFu;
    // The orange ramp adds 4 to green a step from 0 at step 9: step 40 is 31 steps on, so 31 * 4 =
    // 124, or 0x7C in the middle byte.
    QTest::newRow("40 orange") << 40 << 255 << 124 << 0 << 0x007CFFu;
    QTest::newRow("70 orange ramp ends") << 70 << 255 << 244 << 0 << 0x00F4FFu;
    QTest::newRow("71 yellow") << 71 << 255 << 255 << 0 << 0x00FFFFu;
    QTest::newRow("102 yellow ramp ends") << 102 << 7 << 255 << 0 << 0x00FF07u;
    QTest::newRow("103 green") << 103 << 0 << 255 << 0 << 0x00FF00u;
    QTest::newRow("134 green ramp ends") << 134 << 0 << 255 << 248 << 0xF8FF00u;
    QTest::newRow("135 cyan") << 135 << 0 << 255 << 255 << 0xFFFF00u;
    QTest::newRow("165 cyan ramp ends") << 165 << 0 << 15 << 255 << 0xFF0F00u;
    QTest::newRow("166 pure blue") << 166 << 0 << 0 << 255 << 0xFF0000u;
    QTest::newRow("195 dark violet") << 195 << 58 << 0 << 81 << 0x51003Au;
}

void TestSpectralScale::colours()
{
    QFETCH(int, step);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(uint, word);

    const ColourWord colour = spectralColour(step);
    QCOMPARE(colour, word);
    QCOMPARE(redOf(colour), red);
    QCOMPARE(greenOf(colour), green);
    QCOMPARE(blueOf(colour), blue);
    QCOMPARE(toRgb(colour), qRgb(red, green, blue));
}

void TestSpectralScale::everyStepIsAPlainColourWord()
{
    for (int c = 0; c < kSpectralSteps; ++c)
        QVERIFY2((spectralColour(c) & 0xFF000000u) == 0, qPrintable(QString::number(c)));
}

void TestSpectralScale::blueRampSkipsToPureBlue()
{
    // Green falls by 8 a step down to 15 at step 165, then to 0 at once.
    for (int c = 136; c <= 165; ++c)
        QCOMPARE(greenOf(spectralColour(c - 1)) - greenOf(spectralColour(c)), 8);
    // One more fall of 8 would leave green at 7; the scale goes from 15 straight to 0, so the loop
    // below looks for (0, 7, 255) at every step.
    QCOMPARE(greenOf(spectralColour(165)) - greenOf(spectralColour(166)), 15);
    for (int c = 0; c < kSpectralSteps; ++c)
        QVERIFY(spectralColour(c) != colourWord(0, 7, 255));
}

void TestSpectralScale::packing()
{
    // Yellow tells the byte order: red in the lowest byte gives 0x00FFFF, while red in the highest
    // of the three would give 0xFFFF00.
    QCOMPARE(colourWord(255, 255, 0), 0x00FFFFu);
    QCOMPARE(toRgb(colourWord(1, 2, 3)), qRgb(1, 2, 3));
}

LUMIDROM_GUI_TEST_MAIN(TestSpectralScale)
#include "tst_spectralscale.moc"
