#include "TestSupport.h"

#include "QtTextRuns.h"

#include "catalogue/CatalogueRows.h"
#include "render/BuiltInData.h"
#include "render/PaletteBitmap.h"
#include "render/Scene.h"
#include "render/SceneDescription.h"
#include "render/ScenePictures.h"
#include "render/SpectralScale.h"

using namespace lumidrom;

namespace {

QRgb spectral(int step)
{
    return toRgb(spectralColour(step));
}

const QRgb kBlackPixel = qRgb(0, 0, 0);
const QRgb kWhitePixel = qRgb(255, 255, 255);

QImage scene(SpectrumKind kind)
{
    static const QtTextRuns texts(sceneFont());
    return imageView(composeScene(kDrawingAreaWidth, kDrawingAreaHeight, kind, LineSet{},
                                  builtInScenePictures(), texts))
        .copy();
}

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

} // namespace

class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void fullFan_data();
    void fullFan();
    void lightSource_data();
    void lightSource();
    void gasCloudKeepsTheBulbVisible();
    void prismEdgeOverTheRays_data();
    void prismEdgeOverTheRays();
    void storedPictures();
    void bitmapsAsQtReadsThem_data();
    void bitmapsAsQtReadsThem();
    void bitmapFixtures();
    void malformedBitmaps_data();
    void malformedBitmaps();
    void description_data();
    void description();
};

void TestScene::fullFan_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::newRow("Kontinuum") << SpectrumKind::Kontinuum;
    QTest::newRow("Absorption without lines") << SpectrumKind::Absorption;
    QTest::newRow("Emission without lines") << SpectrumKind::Emission;
}

// Without lines every kind shows the full-colour fan on the black screen and
// the continuous spectrum bar.
void TestScene::fullFan()
{
    QFETCH(SpectrumKind, kind);
    const QImage image = scene(kind);
    QCOMPARE(image.size(), QSize(703, 563));
    QCOMPARE(image, scene(kind));  // nothing carries over between runs

    // The screen: black in columns 530-609, rows 110-339, except the stubs in
    // columns 540-599 of rows 130-325, one per step in its colour.
    for (int y = 110; y < 340; ++y) {
        for (int x = 530; x < 610; ++x) {
            const int step = y - 130;
            const bool stub = step >= 0 && step < kSpectralSteps && x >= 540 && x < 600;
            const QRgb expected = stub ? spectral(step) : kBlackPixel;
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("screen pixel (%1, %2)").arg(x).arg(y)));
        }
    }
    QCOMPARE(image.pixel(529, 109), kWhitePixel);
    QCOMPARE(image.pixel(610, 200), kWhitePixel);
    QCOMPARE(image.pixel(529, 200), spectral(70));  // a ray reaching the screen

    // The bar: three columns a step, rows 375-449.
    for (int x = 18; x <= 605; ++x) {
        const QRgb expected = spectral((x - 18) / 3);
        for (int y = 375; y < 450; ++y)
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("bar pixel (%1, %2)").arg(x).arg(y)));
    }
    QCOMPARE(image.pixel(18, 400), qRgb(175, 0, 0));
    for (int x = 42; x <= 47; ++x)
        QCOMPARE(image.pixel(x, 400), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(605, 400), qRgb(58, 0, 81));
    QCOMPARE(image.pixel(17, 400), kWhitePixel);
    QCOMPARE(image.pixel(606, 400), kWhitePixel);
    QCOMPARE(image.pixel(300, 374), kWhitePixel);

    // All rays start at the entry point; the last one drawn prevails there.
    QCOMPARE(image.pixel(182, 100), qRgb(58, 0, 81));
    // Outer segments end just before the screen's outline, which stays black.
    QCOMPARE(image.pixel(530, 200), kBlackPixel);
}

void TestScene::lightSource_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::addColumn<bool>("bulb");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<bool>("tube");
    QTest::newRow("Kontinuum: bulb") << SpectrumKind::Kontinuum << true << false << false;
    QTest::newRow("Absorption: bulb and cloud") << SpectrumKind::Absorption << true << true << false;
    QTest::newRow("Emission: tube") << SpectrumKind::Emission << false << false << true;
}

void TestScene::lightSource()
{
    QFETCH(SpectrumKind, kind);
    QFETCH(bool, bulb);
    QFETCH(bool, cloud);
    QFETCH(bool, tube);
    const QImage image = scene(kind);
    const ScenePictures &stored = builtInScenePictures();
    const struct
    {
        QImage bulb, tube, cloud;
    } pictures{imageView(stored.bulb), imageView(stored.tube), imageView(stored.cloud)};

    // The bulb's and the tube's pixels where no later drawing lies over them
    // (the incident beam starts at (30, 180)).
    // Columns 13 and 14 of the bulb lie under the cloud's left edge.
    const auto showsPicture = [&](const QImage &picture, QPoint at, int fromRow) {
        for (int y = fromRow; y < picture.height(); ++y)
            for (int x = 0; x < 13; ++x)
                if (image.pixel(at.x() + x, at.y() + y) != picture.pixel(x, y))
                    return false;
        return true;
    };
    QCOMPARE(showsPicture(pictures.bulb, QPoint(20, 175), 6), bulb);
    QCOMPARE(showsPicture(pictures.tube, QPoint(20, 170), 11), tube);

    // The word of the cloud, black, at rows 8-17 and columns 8-69 of the cloud.
    int wordPixels = 0;
    for (int y = 8; y < 18; ++y)
        for (int x = 8; x < 70; ++x)
            if (pictures.cloud.pixel(x, y) == kBlackPixel) {
                ++wordPixels;
                QCOMPARE(image.pixel(33 + x, 105 + y) == kBlackPixel, cloud);
            }
    QVERIFY(wordPixels > 100);

    // The light-source area is white where nothing is drawn on it.
    QCOMPARE(image.pixel(6, 168), kWhitePixel);
    QCOMPARE(image.pixel(104, 224), kWhitePixel);
    QCOMPARE(image.pixel(5, 224), kWhitePixel);
}

// The cloud is combined by AND: the bulb and its caption stay visible where
// it lies over them.
void TestScene::gasCloudKeepsTheBulbVisible()
{
    const QImage kontinuum = scene(SpectrumKind::Kontinuum);
    const QImage absorption = scene(SpectrumKind::Absorption);
    const QImage cloud = imageView(builtInScenePictures().cloud);
    const QRect cloudArea(33, 105, cloud.width(), cloud.height());
    for (int y = 168; y < 225; ++y) {
        for (int x = 6; x < 105; ++x) {
            const QRgb below = kontinuum.pixel(x, y);
            const QRgb over = cloudArea.contains(x, y) ? cloud.pixel(x - 33, y - 105) : kWhitePixel;
            QCOMPARE(absorption.pixel(x, y), below & over);
        }
    }
}

void TestScene::prismEdgeOverTheRays_data()
{
    fullFan_data();
}

// The right face from (210, 50) towards (310, 220) is black in every row, also
// where the rays cross it.
void TestScene::prismEdgeOverTheRays()
{
    QFETCH(SpectrumKind, kind);
    const QImage image = scene(kind);
    for (int y = 50; y < 220; ++y) {
        const int across = (y - 50) * 100;
        const int left = 210 + across / 170;
        const int right = 210 + (across + 169) / 170;
        QVERIFY2(image.pixel(left, y) == kBlackPixel || image.pixel(right, y) == kBlackPixel,
                 qPrintable(QStringLiteral("row %1").arg(y)));
    }
    QCOMPARE(image.pixel(210, 50), kBlackPixel);
    // Inside the prism, away from the rays, the fill.
    QCOMPARE(image.pixel(210, 200), toRgb(kPrismFill));
}

// The built-in pictures: sizes, white ground.
void TestScene::storedPictures()
{
    const ScenePictures &pictures = builtInScenePictures();
    const QImage bulb = imageView(pictures.bulb);
    const QImage tube = imageView(pictures.tube);
    const QImage cloud = imageView(pictures.cloud);
    QCOMPARE(bulb.size(), QSize(15, 20));
    QCOMPARE(tube.size(), QSize(15, 30));
    QCOMPARE(cloud.size(), QSize(99, 93));
    QCOMPARE(applicationIconPicture().width, 64);
    QCOMPARE(applicationIconPicture().height, 64);
    for (const QImage &picture : {bulb, tube}) {
        for (int x = 0; x < picture.width(); ++x) {
            QCOMPARE(picture.pixel(x, 0), kWhitePixel);
            QCOMPARE(picture.pixel(x, picture.height() - 1), kWhitePixel);
        }
        for (int y = 0; y < picture.height(); ++y) {
            QCOMPARE(picture.pixel(0, y), kWhitePixel);
            QCOMPARE(picture.pixel(picture.width() - 1, y), kWhitePixel);
        }
    }
    QCOMPARE(cloud.pixel(0, 92), kWhitePixel);
}

// The reader gives the pixels an image library reads from the same files.
void TestScene::bitmapsAsQtReadsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bulb, 8 bits") << "bulb";
    QTest::newRow("tube, 4 bits") << "tube";
    QTest::newRow("cloud, 4 bits, odd width") << "cloud";
    QTest::newRow("icon, 8 bits") << "icon";
}

void TestScene::bitmapsAsQtReadsThem()
{
    QFETCH(QString, name);
    const std::map<QString, std::span<const std::uint8_t>> files = {
        {"bulb", data::bulbBitmap()}, {"tube", data::tubeBitmap()},
        {"cloud", data::cloudBitmap()}, {"icon", data::iconBitmap()}};
    const std::span<const std::uint8_t> bytes = files.at(name);
    const QImage qt = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    QVERIFY(!qt.isNull());
    QCOMPARE(imageView(readPaletteBitmap(bytes, "x")), qt.convertToFormat(QImage::Format_RGB32));
}

// Small files in full: bottom-up and top-down rows, padding, both depths.
void TestScene::bitmapFixtures()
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

void TestScene::malformedBitmaps_data()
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
void TestScene::malformedBitmaps()
{
    QFETCH(int, damage);
    auto bytes = bitmap(3, 2, 8, {0, 0xFFFFFF}, {0, 1, 0, 0, 1, 0, 1, 0});
    switch (damage) {
    case 0: bytes[0] = 'X'; break;
    case 1: bytes.resize(bytes.size() - 3); break;
    case 2: bytes[28] = 24; break;
    case 3: bytes[30] = 1; break;
    case 4: bytes[bytes.size() - 1] = 7; bytes[bytes.size() - 2] = 7; break;
    case 5: bytes.resize(30); break;
    case 6: bytes[18] = 0; break;
    }
    try {
        readPaletteBitmap(bytes, "wolke.bmp");
        QFAIL("no failure");
    } catch (const std::runtime_error &failure) {
        QVERIFY2(std::string_view(failure.what()).find("wolke.bmp") != std::string_view::npos, failure.what());
    }
}

void TestScene::description_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");

    const QString allColours = QStringLiteral("alle Farben von Rot bei 700 Nanometer bis Violett bei 400 Nanometer");
    QTest::newRow("Kontinuum: the glowing solid, whatever the entry") << SpectrumKind::Kontinuum << "Natrium" << ","
        << "Kontinuierliches Spektrum eines glühenden Festkörpers: " + allColours + ", keine Linien";
    // Rays and marks as drawn: both D lines fall on the same mark, 314.9 nm
    // lies below the fan but has a mark, and 285 and 819 nm are nowhere.
    QTest::newRow("Emission, Natrium: how many of each colour") << SpectrumKind::Emission << "Natrium" << ","
        << "Emissionsspektrum von Natrium: 10 farbige Strahlen, 9 Striche auf dem Farbband; "
           "2 orange, 2 gelbe, 5 grüne und 3 ultraviolette Linien";
    // 517.3 and 516.7 nm both round to 517: a tenth tells them apart.
    QTest::newRow("Emission, three lines on one ray, decimal comma") << SpectrumKind::Emission << "Magnesium I" << ","
        << "Emissionsspektrum von Magnesium I: ein farbiger Strahl, 3 Striche auf dem Farbband; "
           "Grün 518, 517,3 und 516,7 Nanometer";
    QTest::newRow("Absorption, three lines on one ray, decimal point") << SpectrumKind::Absorption << "Magnesium I" << "."
        << "Absorptionsspektrum von Magnesium I: ein dunkler Strahl, 3 Striche auf dem Farbband; "
           "Grün 518, 517.3 und 516.7 Nanometer";
    QTest::newRow("Absorption, one of two lines in the picture") << SpectrumKind::Absorption << "Zink" << ","
        << "Absorptionsspektrum von Zink: ein dunkler Strahl, ein Strich auf dem Farbband; Orange 636 Nanometer";
    // 766 and 770 nm are listed but lie beyond the fan and the bar.
    QTest::newRow("Emission, lines only in the list") << SpectrumKind::Emission << "Kalium" << ","
        << "Emissionsspektrum von Kalium: 3 farbige Strahlen, 3 Striche auf dem Farbband; "
           "eine rote und 2 violette Linien; 2 weitere nur in der Liste";
    QTest::newRow("Absorption, the longest: only the colours") << SpectrumKind::Absorption << "Fraunhofer-Linien" << ","
        << "Absorptionsspektrum von Fraunhofer-Linien: 21 dunkle Strahlen, 23 Striche auf dem Farbband; "
           "Linien in Rot, Orange, Gelb, Grün, Blau, Violett und Ultraviolett; eine weitere nur in der Liste";
    QTest::newRow("Emission, glowing solid") << SpectrumKind::Emission << " Festkörper" << ","
        << "Emission eines glühenden Festkörpers: keine Linien, das Spektrum bleibt kontinuierlich, " + allColours;
    QTest::newRow("Absorption, glowing solid") << SpectrumKind::Absorption << " Festkörper" << ","
        << "Absorption eines glühenden Festkörpers: keine Linien, das Spektrum bleibt kontinuierlich, " + allColours;
    QTest::newRow("entry without a section") << SpectrumKind::Emission << "Xenon" << ","
        << "Emission von Xenon: keine Linien, das Spektrum bleibt kontinuierlich, " + allColours;
}

void TestScene::description()
{
    QFETCH(SpectrumKind, kind);
    QFETCH(QString, entry);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    const std::string name = toUtf8(entry);
    QCOMPARE(toQString(sceneDescription(kind, name, readLineSet(builtInCatalogue(), name), toUtf8(separator))), text);
}

LUMIDROM_GUI_TEST_MAIN(TestScene)
#include "tst_scene.moc"
