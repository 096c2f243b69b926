#include "TestSupport.h"

#include "spectrometer/TrueColour.h"

#include <QFile>

using namespace lumidrom;

class TestSpectrometerColours : public QObject
{
    Q_OBJECT

private slots:
    void agreeWithArgyll();
    void gamutRule_data();
    void gamutRule();
    void invisibleLightIsGrey();
};

namespace {

QString describe(ColourWord c)
{
    return QStringLiteral("(%1, %2, %3)").arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c));
}

}  // namespace

// tests/data/band-colours.txt holds Argyll's tristimulus values of a 1 nm
// band every 10 nm and 3 nm past each (written by
// tests/data/make_band_colours.py). Argyll integrates the observer's table
// at 1 nm; between the 5 nm rows the view interpolates linearly. The
// colours may differ by at most 4 of 255 in a channel and their
// chromaticity by at most 0.005 (the largest seen: 3 at 613 nm and 0.0032 at
// 513 nm, both between the table's rows).
void TestSpectrometerColours::agreeWithArgyll()
{
    QFile file(QStringLiteral(LUMIDROM_SOURCE_DIR "/tests/data/band-colours.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int bands = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u' ');
        QCOMPARE(fields.size(), 4);
        const double wavelength = fields[0].toDouble();
        const Tristimulus argyll{fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble()};
        const Tristimulus table = colourMatching(wavelength);
        const double argyllSum = argyll.x + argyll.y + argyll.z;
        const double tableSum = table.x + table.y + table.z;
        QVERIFY2(qAbs(argyll.x / argyllSum - table.x / tableSum) <= 0.005, qPrintable(fields[0]));
        QVERIFY2(qAbs(argyll.y / argyllSum - table.y / tableSum) <= 0.005, qPrintable(fields[0]));
        const ColourWord expected = srgbColour(argyll);
        const ColourWord got = trueColour(wavelength);
        const QString message = fields[0] + QStringLiteral(" nm: ") + describe(got) + QStringLiteral(" instead of ")
                                + describe(expected);
        QVERIFY2(qAbs(redOf(got) - redOf(expected)) <= 4, qPrintable(message));
        QVERIFY2(qAbs(greenOf(got) - greenOf(expected)) <= 4, qPrintable(message));
        QVERIFY2(qAbs(blueOf(got) - blueOf(expected)) <= 4, qPrintable(message));
        ++bands;
    }
    QCOMPARE(bands, 81);
}

void TestSpectrometerColours::gamutRule_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<uint>("colour");

    // D65's white: every channel 1 at once.
    QTest::newRow("white") << 0.95047 << 1.0 << 1.08883 << uint(colourWord(255, 255, 255));
    // Dimmer light of the same colour gives the same colour at full brightness.
    QTest::newRow("grey is white") << 0.095047 << 0.1 << 0.108883 << uint(colourWord(255, 255, 255));
    // sRGB's red primary at half its light.
    QTest::newRow("red primary") << 0.5 * 0.4124 << 0.5 * 0.2126 << 0.5 * 0.0193 << uint(colourWord(255, 0, 0));
    // Linear sRGB (-0.5, 1, 0.1), outside the gamut: with 0.5 of white
    // (0, 1.5, 0.6), scaled (0, 1, 0.4), blue on sRGB's curve 0.665.
    QTest::newRow("outside the gamut") << 0.16945 << 0.61612 << 0.2046 << uint(colourWord(0, 255, 170));
    QTest::newRow("no light") << 0.0 << 0.0 << 0.0 << uint(kBlack);
}

void TestSpectrometerColours::gamutRule()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(uint, colour);
    const ColourWord got = srgbColour({x, y, z});
    QVERIFY2(got == colour, qPrintable(describe(got)));
}

void TestSpectrometerColours::invisibleLightIsGrey()
{
    for (double wavelength : {200.0, 379.9, 780.1, 830.0})
        QCOMPARE(trueColour(wavelength), kInvisibleGrey);
    QVERIFY(trueColour(380.0) != kInvisibleGrey);
    QVERIFY(trueColour(780.0) != kInvisibleGrey);
}

LUMIDROM_GUI_TEST_MAIN(TestSpectrometerColours)
#include "tst_spectrometercolours.moc"
