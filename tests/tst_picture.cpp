#include "TestSupport.h"

#include "render/Picture.h"

#include <algorithm>
#include <stdexcept>

using namespace lumidrom;

class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndPixels();
    void filled_data();
    void filled();
    void outside_data();
    void outside();
    void impossibleSizes_data();
    void impossibleSizes();
};

// Rows lie top to bottom without padding; a row is the picture's width.
void TestPicture::rowsAndPixels()
{
    Picture picture(3, 2, 0xFF000000u);
    picture.setPixel(2, 0, 0xFF0000FFu);
    picture.row(1)[0] = 0xFFFF0000u;
    QCOMPARE(picture.width(), 3);
    QCOMPARE(picture.height(), 2);
    QCOMPARE(picture.row(0).size(), std::size_t{3});
    QCOMPARE(picture.pixel(2, 0), 0xFF0000FFu);
    QCOMPARE(picture.pixel(0, 1), 0xFFFF0000u);
    QCOMPARE(picture.pixels()[2], 0xFF0000FFu);
    QCOMPARE(picture.pixels()[3], 0xFFFF0000u);
    QVERIFY(Picture().isEmpty());
    QVERIFY(Picture(0, 4, 0).isEmpty());
    QCOMPARE(Picture(0, 4, 0).row(3).size(), std::size_t{0});
}

void TestPicture::filled_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<Pixel>("fill");
    // Fills of four like bytes and of unlike ones, at sizes that are and are
    // not powers of two, down to one pixel.
    QTest::newRow("white, the drawing area") << 703 << 563 << Pixel{0xFFFFFFFFu};
    QTest::newRow("nothing, 5 x 3") << 5 << 3 << Pixel{0};
    QTest::newRow("black, the drawing area") << 703 << 563 << Pixel{0xFF000000u};
    QTest::newRow("a colour, one pixel") << 1 << 1 << Pixel{0xFF123456u};
    QTest::newRow("a colour, 4 x 4") << 4 << 4 << Pixel{0xFF123456u};
    QTest::newRow("a colour, 7 x 9") << 7 << 9 << Pixel{0xFF654321u};
}

// Every pixel holds the fill, also where the fill's last block is shorter
// than the ones before it.
void TestPicture::filled()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Pixel, fill);
    const Picture picture(width, height, fill);
    QCOMPARE(picture.pixels().size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto wrong = std::find_if(picture.pixels().begin(), picture.pixels().end(),
                                    [fill](Pixel p) { return p != fill; });
    QCOMPARE(wrong - picture.pixels().begin(), picture.pixels().end() - picture.pixels().begin());
}

void TestPicture::outside_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("above") << 0 << -1;
    QTest::newRow("below") << 0 << 2;
    QTest::newRow("left") << -1 << 0;
    QTest::newRow("right") << 3 << 0;
    QTest::newRow("right of the last row's end") << 3 << 1;
}

// A row or pixel outside the picture throws instead of reaching another
// row's pixels or memory that is not the picture's.
void TestPicture::outside()
{
    QFETCH(int, x);
    QFETCH(int, y);
    Picture picture(3, 2, 0);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, std::ignore = picture.pixel(x, y));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, picture.setPixel(x, y, 1));
    if (y < 0 || y >= 2) {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, std::ignore = picture.row(y));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, std::ignore = std::as_const(picture).row(y));
    }
    QCOMPARE(picture, Picture(3, 2, 0));
}

void TestPicture::impossibleSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("negative width") << -1 << 5;
    QTest::newRow("negative height") << 5 << -1;
    QTest::newRow("gigapixels") << 100000 << 100000;
}

void TestPicture::impossibleSizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Picture(width, height, 0));
}

LUMIDROM_GUI_TEST_MAIN(TestPicture)
#include "tst_picture.moc"
