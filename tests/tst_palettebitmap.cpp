#include "TestSupport.h"

#include "render/BuiltInData.h"
#include "render/PaletteBitmap.h"

#include <map>
#include <span>

using namespace lumidrom;

namespace {

const QRgb kWhitePixel = qRgb(255, 255, 255);

// A BMP file in bytes: the 14-byte file header, the 40-byte information
// header, the palette and the rows as given.
std::vector<std::uint8_t> bitmap(int width, int height, int bits, std::vector<std::uint32_t> palette,
                                 const std::vector<std::uint8_t> &rows)
{
    std::vector<std::uint8_t> b;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto offset = static_cast<std::uint32_t>(54 + 4 * palette.size());
    b.push_back('B');
    b.push_back('M');
    put(offset + static_cast<std::uint32_t>(rows.size()), 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    put(0, 4);
    put(static_cast<std::uint32_t>(rows.size()), 4);
    put(3780, 4);
    put(3780, 4);
    put(static_cast<std::uint32_t>(palette.size()), 4);
    put(0, 4);
    for (std::uint32_t colour : palette)
        put(colour, 4);  // blue, green, red, 0
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

}  // namespace

class TestPaletteBitmap : public QObject
{
    Q_OBJECT

private slots:
    void bitmapsAsQtReadsThem_data();
    void bitmapsAsQtReadsThem();
    void bitmapFixtures();
    void malformedBitmaps_data();
    void malformedBitmaps();
};

// The reader gives the pixels an image library reads from the same files.
void TestPaletteBitmap::bitmapsAsQtReadsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bulb, 8 bits") << "bulb";
    QTest::newRow("tube, 4 bits") << "tube";
    QTest::newRow("cloud, 4 bits, odd width") << "cloud";
    QTest::newRow("icon, 8 bits") << "icon";
}

void TestPaletteBitmap::bitmapsAsQtReadsThem()
{
    QFETCH(QString, name);
    const std::map<QString, std::span<const std::uint8_t>> files = {{"bulb", data::bulbBitmap()},
                                                                    {"tube", data::tubeBitmap()},
                                                                    {"cloud", data::cloudBitmap()},
                                                                    {"icon", data::iconBitmap()}};
    const std::span<const std::uint8_t> bytes = files.at(name);
    const QImage qt = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    QVERIFY(!qt.isNull());
    QCOMPARE(imageView(readPaletteBitmap(bytes, "x")), qt.convertToFormat(QImage::Format_RGB32));
}

// Small files in full: bottom-up and top-down rows, padding, both depths.
void TestPaletteBitmap::bitmapFixtures()
{
    const std::uint32_t red = 0x00FF0000, blue = 0x000000FF, white = 0x00FFFFFF;
    const QImage expected = lumidrom_test::imageFromArt(
        {"rb.", "..r"}, {{'r', qRgb(255, 0, 0)}, {'b', qRgb(0, 0, 255)}, {'.', kWhitePixel}});
    // 8 bits: 3 bytes a row and one of padding; the bottom row first.
    const auto eight = bitmap(3, 2, 8, {red, blue, white}, {2, 2, 0, 9, 0, 1, 2, 9});
    QCOMPARE(imageView(readPaletteBitmap(eight, "x")), expected);
    // 4 bits: two pixels a byte, high nibble first, padded to four bytes.
    const auto four = bitmap(3, 2, 4, {red, blue, white}, {0x22, 0x00, 0, 0, 0x01, 0x20, 0, 0});
    QCOMPARE(imageView(readPaletteBitmap(four, "x")), expected);
    // A negative height stores the rows top-down.
    const auto topDown = bitmap(3, -2, 8, {red, blue, white}, {0, 1, 2, 9, 2, 2, 0, 9});
    QCOMPARE(imageView(readPaletteBitmap(topDown, "x")), expected);
}

void TestPaletteBitmap::malformedBitmaps_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("not a BMP") << 0;
    QTest::newRow("cut off in the rows") << 1;
    QTest::newRow("24 bits a pixel") << 2;
    QTest::newRow("compressed") << 3;
    QTest::newRow("index beyond the palette") << 4;
    QTest::newRow("cut off in the header") << 5;
    QTest::newRow("zero width") << 6;
}

// A damaged file gives a clear failure naming the picture, never a read past
// the end.
void TestPaletteBitmap::malformedBitmaps()
{
    QFETCH(int, damage);
    auto bytes = bitmap(3, 2, 8, {0, 0xFFFFFF}, {0, 1, 0, 0, 1, 0, 1, 0});
    switch (damage) {
    case 0:
        bytes[0] = 'X';
        break;
    case 1:
        bytes.resize(bytes.size() - 3);
        break;
    case 2:
        bytes[28] = 24;
        break;
    case 3:
        bytes[30] = 1;
        break;
    case 4:
        bytes[bytes.size() - 1] = 7;
        bytes[bytes.size() - 2] = 7;
        break;
    case 5:
        bytes.resize(30);
        break;
    case 6:
        bytes[18] = 0;
        break;
    }
    try {
        readPaletteBitmap(bytes, "wolke.bmp");
        QFAIL("no failure");
    } catch (const std::runtime_error &failure) {
        QVERIFY2(std::string_view(failure.what()).find("wolke.bmp") != std::string_view::npos,
                 failure.what());
    }
}

LUMIDROM_GUI_TEST_MAIN(TestPaletteBitmap)
#include "tst_palettebitmap.moc"
