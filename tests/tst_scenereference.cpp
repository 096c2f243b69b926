#include "TestSupport.h"

#include "QtBridge.h"
#include "QtTextRuns.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/Canvas.h"
#include "render/Scene.h"
#include "render/SceneComposer.h"
#include "render/ScenePictures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontInfo>

#include <algorithm>
#include <array>
#include <vector>

using namespace lumidrom;

// Every kind x substance scene and every wavelength list, compared with the
// recorded SHA-256 of the pixels and texts the program drew when the
// reference was taken. A difference means the drawing changed.
//
// The reference was drawn with the scene font resolved to DejaVu Sans (Debian's
// default; Verdana not installed), and the browser's built-in text runs are
// drawn from the same font, so they must give the same pixels too.
//
// LUMIDROM_WRITE_REFERENCE=<file> writes the reference instead of comparing.
namespace {

QString referencePath()
{
    return QStringLiteral(LUMIDROM_SOURCE_DIR "/tests/data/scene-reference.txt");
}

QByteArray sha256(const void *data, qsizetype size)
{
    return QCryptographicHash::hash(QByteArrayView(static_cast<const char *>(data), size),
                                    QCryptographicHash::Sha256)
        .toHex();
}

// How the scenes are drawn: each from a fresh picture, or redrawn one after
// the other by one SceneComposer as a front end redraws (what one scene
// leaves behind must not show in the next), kind after kind or with the kind
// changing on every scene.
enum class Drawing { Fresh, KindAfterKind, KindChangingEachTime };

// One line per scene and per list: "<what> <hash>", in the reference's order.
QStringList currentLines(const TextRuns &texts, Drawing drawing)
{
    QStringList lines;
    const QStringList entries = substanceEntries();
    const ScenePictures &pictures = builtInScenePictures();
    const CatalogueRows &rows = builtInCatalogue();
    SceneComposer redraws(pictures, texts);
    std::array<QStringList, kSpectrumKinds.size()> hashes;
    for (QStringList &ofKind : hashes)
        ofKind.resize(entries.size());
    const auto draw = [&](SpectrumKind kind, qsizetype entry) {
        const LineSet set = readLineSet(rows, toUtf8(entries.at(entry)));
        const Picture picture
            = drawing == Drawing::Fresh
                  ? composeScene(kDrawingAreaWidth, kDrawingAreaHeight, kind, set, pictures, texts)
                  : redraws.compose(kDrawingAreaWidth, kDrawingAreaHeight, kind, set);
        const auto size = static_cast<qsizetype>(picture.pixels().size_bytes());
        hashes.at(kindIndex(kind))[entry] = QString::fromLatin1(sha256(picture.pixels().data(), size));
    };
    if (drawing == Drawing::KindChangingEachTime) {
        for (qsizetype entry = 0; entry < entries.size(); ++entry)
            for (SpectrumKind kind : kSpectrumKinds)
                draw(kind, entry);
    } else {
        for (SpectrumKind kind : kSpectrumKinds)
            for (qsizetype entry = 0; entry < entries.size(); ++entry)
                draw(kind, entry);
    }
    for (SpectrumKind kind : kSpectrumKinds)
        for (qsizetype entry = 0; entry < entries.size(); ++entry)
            lines.append(QStringLiteral("scene %1 [%2] %3")
                             .arg(kindNumber(kind))
                             .arg(entries.at(entry), hashes.at(kindIndex(kind)).at(entry)));
    for (const QString &separator : {QStringLiteral(","), QStringLiteral(".")}) {
        for (const QString &entry : entries) {
            const QByteArray text
                = listedWavelengths(rows, entry, separator).join(QLatin1Char('\n')).toUtf8();
            lines.append(
                QStringLiteral("list %1 [%2] %3")
                    .arg(separator, entry, QString::fromLatin1(sha256(text.constData(), text.size()))));
        }
    }
    return lines;
}

// One redraw of a sequence: the scene, and what it must rewrite.
struct Redraw
{
    SpectrumKind kind;
    const char *entry;
    SceneComposer::Redrawn redrawn;
};

}  // namespace

using Redraws = std::vector<Redraw>;
Q_DECLARE_METATYPE(Drawing)
Q_DECLARE_METATYPE(Redraws)
Q_DECLARE_METATYPE(lumidrom::SpectrumKind)

class TestSceneReference : public QObject
{
    Q_OBJECT

private slots:
    void sameAsReference_data();
    void sameAsReference();
    void substanceLayerStaysInItsRegions();
    void redrawsOnlyWhatChanges_data();
    void redrawsOnlyWhatChanges();
    void everySubstanceAfterEveryOther_data();
    void everySubstanceAfterEveryOther();
    void drawingAreaIsTheScenePlaced();
};

// Redraws rewrite only kSubstanceLayerRegions of a scene of the same kind:
// no scene may differ from its kind's background anywhere else.
void TestSceneReference::substanceLayerStaysInItsRegions()
{
    const ScenePictures &pictures = builtInScenePictures();
    const TextRuns &texts = builtInTextRuns();
    const auto inRegion = [](int x, int y) {
        return std::any_of(
            kSubstanceLayerRegions.begin(), kSubstanceLayerRegions.end(),
            [&](const SceneRegion &r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
    };
    for (SpectrumKind kind : kSpectrumKinds) {
        Picture background(kDrawingAreaWidth, kDrawingAreaHeight, toRgb(kWhite));
        Canvas canvas(background);
        drawKindBackground(canvas, kind, pictures, texts);
        for (const QString &entry : substanceEntries()) {
            const Picture scene
                = composeScene(kDrawingAreaWidth, kDrawingAreaHeight, kind,
                               readLineSet(builtInCatalogue(), toUtf8(entry)), pictures, texts);
            for (int y = 0; y < scene.height(); ++y)
                for (int x = 0; x < scene.width(); ++x)
                    if (scene.pixel(x, y) != background.pixel(x, y) && !inRegion(x, y))
                        QFAIL(qPrintable(QStringLiteral("%1 %2: (%3, %4) lies outside the layer's regions")
                                             .arg(toQString(kindName(kind)), entry)
                                             .arg(x)
                                             .arg(y)));
        }
    }
}

void TestSceneReference::redrawsOnlyWhatChanges_data()
{
    using R = SceneComposer::Redrawn;
    constexpr SpectrumKind K = SpectrumKind::Kontinuum, A = SpectrumKind::Absorption, E = SpectrumKind::Emission;
    QTest::addColumn<Redraws>("redraws");
    QTest::newRow("Kontinuum shows the same fan for every substance")
        << Redraws{{K, "Natrium", R::Whole}, {K, " Festkörper", R::Nothing}, {K, "Helium I", R::Nothing}};
    QTest::newRow("line spectra change the layer")
        << Redraws{{E, "Natrium", R::Whole}, {E, "Helium I", R::Layer}, {E, "Helium I", R::Nothing},
                   {E, " Festkörper", R::Layer}, {E, " Festkörper", R::Nothing}, {E, "Natrium", R::Layer}};
    QTest::newRow("a change of kind draws it all, also back")
        << Redraws{{A, "Natrium", R::Whole}, {E, "Natrium", R::Whole}, {A, "Natrium", R::Whole},
                   {A, "Natrium", R::Nothing}};
}

// A redraw draws nothing where the scene would come out as it is, and
// whatever it draws is the reference's scene.
void TestSceneReference::redrawsOnlyWhatChanges()
{
    QFETCH(Redraws, redraws);
    const ScenePictures &pictures = builtInScenePictures();
    const TextRuns &texts = builtInTextRuns();
    SceneComposer composer(pictures, texts);
    for (const Redraw &r : redraws) {
        const LineSet lines = readLineSet(builtInCatalogue(), r.entry);
        const Picture &scene = composer.compose(kDrawingAreaWidth, kDrawingAreaHeight, r.kind, lines);
        QVERIFY2(composer.redrawn() == r.redrawn, r.entry);
        QVERIFY2(scene == composeScene(kDrawingAreaWidth, kDrawingAreaHeight, r.kind, lines, pictures, texts),
                 r.entry);
    }
}

void TestSceneReference::everySubstanceAfterEveryOther_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (SpectrumKind kind : kSpectrumKinds) {
        const QByteArray name = toQString(kindName(kind)).toUtf8();
        QTest::newRow(name + ", the drawing area") << kind << kDrawingAreaWidth << kDrawingAreaHeight;
        // Cuts through the fan and leaves out the bar.
        QTest::newRow(name + ", a smaller picture") << kind << 450 << 240;
    }
}

// Each substance's scene redrawn right after each other substance of the
// same kind is the scene drawn afresh, and the redraw changed nothing outside
// the rectangles it names.
void TestSceneReference::everySubstanceAfterEveryOther()
{
    QFETCH(SpectrumKind, kind);
    QFETCH(int, width);
    QFETCH(int, height);
    const ScenePictures &pictures = builtInScenePictures();
    const TextRuns &texts = builtInTextRuns();
    const QStringList entries = substanceEntries();
    std::vector<LineSet> lines;
    for (const QString &entry : entries)
        lines.push_back(readLineSet(builtInCatalogue(), toUtf8(entry)));
    SceneComposer composer(pictures, texts);
    // Kept from one redraw to the next, so that copying into them reuses
    // their memory.
    Picture before;
    Picture unchanged;
    for (std::size_t to = 0; to < lines.size(); ++to) {
        const Picture fresh = composeScene(width, height, kind, lines[to], pictures, texts);
        for (std::size_t from = 0; from < lines.size(); ++from) {
            if (from == to)
                continue;
            before = composer.compose(width, height, kind, lines[from]);
            const Picture &after = composer.compose(width, height, kind, lines[to]);
            const QString what = entries.at(static_cast<qsizetype>(from)) + QStringLiteral(" -> ")
                                 + entries.at(static_cast<qsizetype>(to));
            QVERIFY2(after == fresh, qPrintable(what));
            // The redraw's rectangles taken from `before`: nothing else may differ.
            unchanged = after;
            for (const SceneRegion &r : composer.changedRegions()) {
                QVERIFY2(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height && r.left < r.right
                             && r.top < r.bottom,
                         qPrintable(what));
                const auto left = static_cast<std::size_t>(r.left);
                const auto count = static_cast<std::size_t>(r.right - r.left);
                for (int y = r.top; y < r.bottom; ++y) {
                    const std::span<const Pixel> kept = before.row(y).subspan(left, count);
                    std::copy(kept.begin(), kept.end(), unchanged.row(y).subspan(left, count).begin());
                }
            }
            QVERIFY2(unchanged == before, qPrintable(what));
        }
    }
}

// The drawing area drawn in one picture kept from scene to scene, the scene
// drawn right where it lies, is the scene's own picture placed at (40, 10)
// and cut off, for every scene.
void TestSceneReference::drawingAreaIsTheScenePlaced()
{
    const ScenePictures &pictures = builtInScenePictures();
    const TextRuns &texts = builtInTextRuns();
    Picture kept(kDrawingAreaWidth, kDrawingAreaHeight, toRgb(kBlack));
    for (SpectrumKind kind : kSpectrumKinds)
        for (const QString &entry : substanceEntries()) {
            const LineSet lines = readLineSet(builtInCatalogue(), toUtf8(entry));
            Picture placed(kDrawingAreaWidth, kDrawingAreaHeight, toRgb(kWhite));
            Canvas canvas(placed);
            canvas.draw({kSceneLeft, kSceneTop},
                        composeScene(kDrawingAreaWidth, kDrawingAreaHeight, kind, lines, pictures, texts));
            drawDrawingArea(kept, kind, lines, pictures, texts);
            QVERIFY2(kept == placed, qPrintable(toQString(kindName(kind)) + QLatin1Char(' ') + entry));
        }
    Picture otherSize(10, 10, toRgb(kWhite));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             drawDrawingArea(otherSize, SpectrumKind::Kontinuum, LineSet{}, pictures, texts));
}

void TestSceneReference::sameAsReference_data()
{
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<Drawing>("drawing");
    QTest::newRow("scene font") << false << Drawing::Fresh;
    QTest::newRow("built-in text runs") << true << Drawing::Fresh;
    QTest::newRow("scene font, redrawn kind after kind") << false << Drawing::KindAfterKind;
    QTest::newRow("built-in text runs, redrawn kind after kind") << true << Drawing::KindAfterKind;
    QTest::newRow("built-in text runs, the kind changing each time") << true << Drawing::KindChangingEachTime;
}

void TestSceneReference::sameAsReference()
{
    QFETCH(bool, builtIn);
    QFETCH(Drawing, drawing);
    if (!builtIn && QFontInfo(sceneFont()).family() != QLatin1String("DejaVu Sans"))
        QSKIP("the scene font is not DejaVu Sans here; the reference was drawn with it");
    const QtTextRuns sceneTexts(sceneFont());
    const QStringList lines
        = currentLines(builtIn ? builtInTextRuns() : static_cast<const TextRuns &>(sceneTexts), drawing);
    QCOMPARE(lines.size(), 3 * 41 + 2 * 41);
    if (const QString target = qEnvironmentVariable("LUMIDROM_WRITE_REFERENCE");
        !target.isEmpty() && !builtIn && drawing == Drawing::Fresh) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        QVERIFY(file.flush());
        return;
    }
    QFile file(referencePath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QStringList expected
        = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
}

LUMIDROM_GUI_TEST_MAIN(TestSceneReference)
#include "tst_scenereference.moc"
