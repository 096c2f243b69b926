#include "TestSupport.h"

#include "render/Picture.h"
#include "render/PictureScaling.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <vector>

using namespace lumidrom;

namespace lumidrom {

// A failed comparison shows both pictures, a row a line, as grey levels
// where the channels agree.
char *toString(const Picture &picture)
{
    QByteArray text = QByteArray::number(picture.width()) + " x " + QByteArray::number(picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        text += "\n ";
        for (const Pixel p : picture.row(y)) {
            text += ' ';
            if (redOfPixel(p) == greenOfPixel(p) && greenOfPixel(p) == blueOfPixel(p))
                text += QByteArray::number(redOfPixel(p));
            else
                text += '(' + QByteArray::number(redOfPixel(p)) + ',' + QByteArray::number(greenOfPixel(p))
                        + ',' + QByteArray::number(blueOfPixel(p)) + ')';
        }
    }
    return qstrdup(text.constData());
}

}  // namespace lumidrom

Q_DECLARE_METATYPE(lumidrom::Picture)

namespace {

Pixel grey(std::uint32_t level)
{
    return pixelOf(level, level, level);
}

// A picture of grey levels, a list a row.
Picture greys(std::initializer_list<std::initializer_list<int>> rows)
{
    const auto height = static_cast<int>(rows.size());
    const auto width = static_cast<int>(rows.begin()->size());
    Picture picture(width, height, 0);
    int y = 0;
    for (const auto &row : rows) {
        int x = 0;
        for (const int level : row)
            picture.setPixel(x++, y, grey(static_cast<std::uint32_t>(level)));
        ++y;
    }
    return picture;
}

// One row, `width` pixels, black but for a white one at `lit`.
Picture oneLit(int width, int lit)
{
    Picture picture(width, 1, grey(0));
    picture.setPixel(lit, 0, grey(255));
    return picture;
}

}  // namespace

class TestPictureScaling : public QObject
{
    Q_OBJECT

private slots:
    void inFull_data();
    void inFull();
    void enlargedEvenly_data();
    void enlargedEvenly();
    void reductionAverages();
    void sizes_data();
    void sizes();
};

void TestPictureScaling::inFull_data()
{
    QTest::addColumn<Picture>("source");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<Picture>("expected");

    const Picture square = greys({{0, 255}, {100, 50}});
    QTest::newRow("the same size") << square << 2 << 2 << square;
    QTest::newRow("whole factor 3: every pixel a 3 x 3 square") << square << 6 << 6
                                                                << greys({{0, 0, 0, 255, 255, 255},
                                                                          {0, 0, 0, 255, 255, 255},
                                                                          {0, 0, 0, 255, 255, 255},
                                                                          {100, 100, 100, 50, 50, 50},
                                                                          {100, 100, 100, 50, 50, 50},
                                                                          {100, 100, 100, 50, 50, 50}});
    QTest::newRow("whole factors 2 across and 1 down")
        << square << 4 << 2 << greys({{0, 0, 255, 255}, {100, 100, 50, 50}});
    // 1.5: doubled, then 8 positions down to 6; each source column is one
    // whole pixel and half of the one between, all alike.
    QTest::newRow("1.5 across: every column as wide, one mixed pixel between")
        << greys({{0, 255, 0, 255}}) << 6 << 1 << greys({{0, 128, 255, 0, 128, 255}});
    QTest::newRow("2 to 3 down: the edges kept, the middle mixed")
        << greys({{10}, {30}}) << 1 << 3 << greys({{10}, {20}, {30}});
    QTest::newRow("halved: each 2 x 2 block averaged")
        << greys({{0, 10, 20, 30}, {40, 50, 60, 70}}) << 2 << 1 << greys({{25, 45}});
    QTest::newRow("3 to 2: the middle pixel shared by its area")
        << greys({{0, 255, 90}}) << 2 << 1 << greys({{85, 145}});
    QTest::newRow("halves round up") << greys({{0, 1}, {254, 255}}) << 1 << 2 << greys({{1}, {255}});
    QTest::newRow("2 to 3 across and 2 to 1 down")
        << greys({{0, 200}, {100, 0}}) << 3 << 1 << greys({{50, 75, 100}});
    Picture redBlue(2, 1, pixelOf(255, 0, 0));
    redBlue.setPixel(1, 0, pixelOf(0, 0, 255));
    Picture purple(1, 1, pixelOf(128, 0, 128));
    QTest::newRow("channels apart, reduced") << redBlue << 1 << 1 << purple;
    Picture mixed(3, 1, pixelOf(255, 0, 0));
    mixed.setPixel(1, 0, pixelOf(128, 0, 128));
    mixed.setPixel(2, 0, pixelOf(0, 0, 255));
    QTest::newRow("channels apart, enlarged") << redBlue << 3 << 1 << mixed;
    QTest::newRow("one pixel to 3 x 2") << greys({{77}}) << 3 << 2 << greys({{77, 77, 77}, {77, 77, 77}});
    QTest::newRow("a row to one pixel") << greys({{0, 0, 0, 0, 255}}) << 1 << 1 << greys({{51}});
    QTest::newRow("a column to one pixel") << greys({{9}, {10}}) << 1 << 1 << greys({{10}});
}

void TestPictureScaling::inFull()
{
    QFETCH(Picture, source);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Picture, expected);
    QCOMPARE(resampled(source, width, height), expected);
}

void TestPictureScaling::enlargedEvenly_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The drawing area's and the window's sides on the common projectors'
    // limiting sides, and small odd fractions.
    QTest::newRow("563 to 1080 (1.92)") << 563 << 1080;
    QTest::newRow("703 to 1349 (1.92)") << 703 << 1349;
    QTest::newRow("563 to 768 (1.36)") << 563 << 768;
    QTest::newRow("888 to 1208 (1.36)") << 888 << 1208;
    QTest::newRow("563 to 2160 (3.84)") << 563 << 2160;
    QTest::newRow("3 to 7") << 3 << 7;
    QTest::newRow("5 to 6") << 5 << 6;
}

// Enlarged by a fraction, a line one pixel wide becomes a run of whole
// pixels with at most one mixed pixel at each edge (crisp), and every line
// as wide as every other to within a pixel, with the same light (even).
void TestPictureScaling::enlargedEvenly()
{
    QFETCH(int, from);
    QFETCH(int, to);
    int fewestWhole = to;
    int mostWhole = 0;
    for (int lit = 0; lit < from; ++lit) {
        const Picture target = resampled(oneLit(from, lit), to, 1);
        const auto row = target.row(0);
        const auto isLit = [](Pixel p) { return p != grey(0); };
        const auto begin = std::find_if(row.begin(), row.end(), isLit);
        const auto end = std::find_if(row.rbegin(), row.rend(), isLit).base();
        QVERIFY2(begin < end, qPrintable(QStringLiteral("column %1 vanished").arg(lit)));
        QVERIFY2(std::all_of(begin, end, isLit), qPrintable(QStringLiteral("column %1 split").arg(lit)));
        QVERIFY2(std::all_of(begin + 1, end - 1, [](Pixel p) { return p == grey(255); }),
                 qPrintable(QStringLiteral("column %1 blurred inside").arg(lit)));
        const auto whole = static_cast<int>(std::count(begin, end, grey(255)));
        fewestWhole = std::min(fewestWhole, whole);
        mostWhole = std::max(mostWhole, whole);
        int light = 0;
        for (auto p = begin; p != end; ++p)
            light += static_cast<int>(redOfPixel(*p));
        // Its light what the factor gives it, to within half a pixel (a
        // choice of whole pixels alone is off by more at these factors).
        QVERIFY2(2 * std::abs(light * from - 255 * to) <= 255 * from,
                 qPrintable(QStringLiteral("column %1: light %2").arg(lit).arg(light)));
    }
    QVERIFY2(mostWhole - fewestWhole <= 1,
             qPrintable(QStringLiteral("%1 to %2 whole pixels a line").arg(fewestWhole).arg(mostWhole)));
}

// Reduced, detail finer than a pixel turns into its average instead of
// into a choice of its pixels: a checkerboard at the window's size, shrunk
// to 640 x 480, is grey throughout.
void TestPictureScaling::reductionAverages()
{
    Picture board(888, 563, grey(0));
    for (int y = 0; y < board.height(); ++y)
        for (int x = (y % 2); x < board.width(); x += 2)
            board.setPixel(x, y, grey(255));
    const Picture small = resampled(board, 640, 480);
    QCOMPARE(small.width(), 640);
    QCOMPARE(small.height(), 480);
    const auto [darkest, lightest]
        = std::minmax_element(small.pixels().begin(), small.pixels().end(),
                              [](Pixel a, Pixel b) { return redOfPixel(a) < redOfPixel(b); });
    QVERIFY2(redOfPixel(*darkest) >= 80 && redOfPixel(*lightest) <= 175,
             qPrintable(QStringLiteral("%1 to %2").arg(redOfPixel(*darkest)).arg(redOfPixel(*lightest))));
}

void TestPictureScaling::sizes_data()
{
    QTest::addColumn<Picture>("source");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("failure");  // empty: an empty picture of that size
    const Picture some = greys({{1, 2}, {3, 4}});
    QTest::newRow("no width") << some << 0 << 3 << QString();
    QTest::newRow("no height") << some << 3 << 0 << QString();
    QTest::newRow("nothing from nothing") << Picture() << 0 << 0 << QString();
    QTest::newRow("negative width") << some << -1 << 3 << QStringLiteral("runtime_error");
    QTest::newRow("negative height") << some << 3 << -2 << QStringLiteral("runtime_error");
    QTest::newRow("gigapixels") << some << 100000 << 100000 << QStringLiteral("runtime_error");
    QTest::newRow("something from nothing") << Picture() << 2 << 2 << QStringLiteral("invalid_argument");
}

// Sizes that hold no pixel give an empty picture; sizes no picture can
// have, and a picture made from none, fail with the core's message.
void TestPictureScaling::sizes()
{
    QFETCH(Picture, source);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, failure);
    try {
        const Picture result = resampled(source, width, height);
        QVERIFY2(failure.isEmpty(), "no failure");
        QVERIFY(result.isEmpty());
        QCOMPARE(result.width(), width);
        QCOMPARE(result.height(), height);
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QStringLiteral("invalid_argument"), failure);
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Ein leeres Bild lässt sich nicht auf 2 × 2 Pixel bringen."));
    } catch (const std::runtime_error &error) {
        QCOMPARE(QStringLiteral("runtime_error"), failure);
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Ein Bild von ")), error.what());
    }
}

LUMIDROM_GUI_TEST_MAIN(TestPictureScaling)
#include "tst_picturescaling.moc"
