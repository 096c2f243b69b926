#include "TestSupport.h"

#include "QtTextRuns.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/Canvas.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"
#include "render/SpectralScale.h"
#include "render/TextRuns.h"
#include "text/Messages.h"

#include <set>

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
    return imageView(lumidrom_test::scenePicture(kind, LineSet{}, texts)).copy();
}

}  // namespace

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
    void cloudWithoutItsWord();
    void textsInEveryLanguage_data();
    void textsInEveryLanguage();
    void drawnOntoRowsHeldElsewhere_data();
    void drawnOntoRowsHeldElsewhere();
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
    QCOMPARE(applicationIconPicture().width(), 64);
    QCOMPARE(applicationIconPicture().height(), 64);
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

// The cloud for the languages that write its word themselves: the letters
// gone, the cloud's dither running on through them, nothing else changed.
void TestScene::cloudWithoutItsWord()
{
    const Picture &cloud = builtInScenePictures().cloud;
    const Picture plain = cloudWithoutWord(cloud);
    QCOMPARE(plain.width(), cloud.width());
    QCOMPARE(plain.height(), cloud.height());
    const Pixel black = toRgb(kBlack);
    std::set<Pixel> colours;  // the cloud's colours outside its word
    int letters = 0;
    for (int y = 0; y < cloud.height(); ++y) {
        for (int x = 0; x < cloud.width(); ++x) {
            const bool inWord = x >= kCloudWord.from.x && x < kCloudWord.to.x && y >= kCloudWord.from.y
                                && y < kCloudWord.to.y;
            QVERIFY2(inWord || cloud.pixel(x, y) != black, "black only in the word's box");
            QVERIFY(plain.pixel(x, y) != black);
            if (cloud.pixel(x, y) == black) {
                ++letters;
                // The dither's pattern repeats every second column.
                const bool dither = (x >= 2 && plain.pixel(x - 2, y) == plain.pixel(x, y))
                                    || (x + 2 < plain.width() && plain.pixel(x + 2, y) == plain.pixel(x, y));
                QVERIFY2(dither, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            } else {
                QCOMPARE(plain.pixel(x, y), cloud.pixel(x, y));
            }
            if (!inWord)
                colours.insert(cloud.pixel(x, y));
        }
    }
    QVERIFY(letters > 100);
    for (int y = kCloudWord.from.y; y < kCloudWord.to.y; ++y)
        for (int x = kCloudWord.from.x; x < kCloudWord.to.x; ++x)
            QVERIFY(colours.contains(plain.pixel(x, y)));
}

void TestScene::textsInEveryLanguage_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::newRow("Kontinuum") << SpectrumKind::Kontinuum;
    QTest::newRow("Absorption") << SpectrumKind::Absorption;
    QTest::newRow("Emission") << SpectrumKind::Emission;
}

// In another language the scene is the German one but for its texts: each in
// the language, where the German text was or on free white space beside it,
// apart from the others and inside the picture. The cloud's word lies on the
// cloud, where the German picture has its own.
void TestScene::textsInEveryLanguage()
{
    QFETCH(SpectrumKind, kind);
    const TextRuns &runs = builtInTextRuns();
    const auto draw = [&](Language language) {
        Picture picture(kDrawingAreaWidth, kDrawingAreaHeight, toRgb(kWhite));
        Canvas canvas(picture);
        drawScene(canvas, kind, LineSet{}, builtInScenePictures(), runs, language);
        return picture;
    };
    const Picture german = draw(Language::German);
    const std::vector<PlacedSceneText> germanTexts = sceneTextPlaces(kind, Language::German, runs);
    const auto inside = [](Rect cell, int x, int y) {
        return x >= cell.from.x && x < cell.to.x && y >= cell.from.y && y < cell.to.y;
    };
    const auto inAny = [&](const std::vector<PlacedSceneText> &texts, int x, int y) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const PlacedSceneText &placed) { return inside(placed.cell, x, y); });
    };
    for (Language language : kLanguages) {
        const Picture picture = draw(language);
        const std::vector<PlacedSceneText> texts = sceneTextPlaces(kind, language, runs);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Rect cell = texts[i].cell;
            const QString name = toQString(text(texts[i].text, language));
            QVERIFY2(cell.from.x >= 0 && cell.from.y >= 0 && cell.to.x <= kDrawingAreaWidth
                         && cell.to.y <= kDrawingAreaHeight,
                     qPrintable(name));
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY2(cell.to.x <= texts[j].cell.from.x || texts[j].cell.to.x <= cell.from.x
                             || cell.to.y <= texts[j].cell.from.y || texts[j].cell.to.y <= cell.from.y,
                         qPrintable(name));
            if (texts[i].text == msg("scene.cloud"))
                continue;
            for (int y = cell.from.y; y < cell.to.y; ++y)
                for (int x = cell.from.x; x < cell.to.x; ++x)
                    QVERIFY2(inAny(germanTexts, x, y) || german.pixel(x, y) == toRgb(kWhite),
                             qPrintable(QStringLiteral("%1 covers (%2, %3)").arg(name).arg(x).arg(y)));
        }
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != german.pixel(x, y))
                    QVERIFY2(inAny(texts, x, y) || inAny(germanTexts, x, y),
                             qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }
}

void TestScene::drawnOntoRowsHeldElsewhere_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("Kontinuum, the whole area") << SpectrumKind::Kontinuum << QString() << 703 << 563;
    QTest::newRow("Absorption of Natrium, the whole area")
        << SpectrumKind::Absorption << QStringLiteral("Natrium") << 703 << 563;
    QTest::newRow("Emission of Natrium, rows cut to a corner")
        << SpectrumKind::Emission << QStringLiteral("Natrium") << 300 << 120;
    QTest::newRow("no rows at all") << SpectrumKind::Emission << QStringLiteral("Natrium") << 0 << 0;
}

// Rows inside a larger image, as a window's own image holds the drawing area:
// they get drawingArea's pixels (cut to them), and not a pixel beside them
// changes.
void TestScene::drawnOntoRowsHeldElsewhere()
{
    QFETCH(SpectrumKind, kind);
    QFETCH(QString, section);
    QFETCH(int, width);
    QFETCH(int, height);
    static const QtTextRuns texts(sceneFont());
    const LineSet lines
        = section.isEmpty() ? LineSet{} : readLineSet(builtInCatalogue(), section.toStdString());
    const Picture expected = drawingArea(kind, lines, builtInScenePictures(), texts);

    constexpr Pixel kBeside = 0x12345678u;
    constexpr int kLeft = 3;
    constexpr int kTop = 2;
    const int stride = width + 2 * kLeft + 1;
    std::vector<Pixel> held(static_cast<std::size_t>(stride * (height + 2 * kTop)), kBeside);
    drawDrawingArea(PixelRows{held.data() + kTop * stride + kLeft, width, height, stride}, kind, lines,
                    builtInScenePictures(), texts);
    for (int y = 0; y < height + 2 * kTop; ++y) {
        for (int x = 0; x < stride; ++x) {
            const bool inside = x >= kLeft && x < kLeft + width && y >= kTop && y < kTop + height;
            const Pixel want = inside ? expected.pixel(x - kLeft, y - kTop) : kBeside;
            if (held[static_cast<std::size_t>(y * stride + x)] != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) of the held rows").arg(x).arg(y)));
        }
    }
}

LUMIDROM_GUI_TEST_MAIN(TestScene)
#include "tst_scene.moc"
