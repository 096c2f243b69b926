#include "TestSupport.h"

#include "QtBridge.h"
#include "QtTextRuns.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/Canvas.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontInfo>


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

// One line per scene and per list: "<what> <hash>", in the reference's order.
QStringList currentLines(const TextRuns &texts)
{
    QStringList lines;
    const QStringList entries = substanceEntries();
    const CatalogueRows &rows = builtInCatalogue();
    for (SpectrumKind kind : kSpectrumKinds)
        for (const QString &entry : entries) {
            const Picture picture = lumidrom_test::scenePicture(kind, readLineSet(rows, toUtf8(entry)), texts);
            const auto size = static_cast<qsizetype>(picture.pixels().size_bytes());
            lines.append(QStringLiteral("scene %1 [%2] %3")
                             .arg(kindNumber(kind))
                             .arg(entry, QString::fromLatin1(sha256(picture.pixels().data(), size))));
        }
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

}  // namespace

class TestSceneReference : public QObject
{
    Q_OBJECT

private slots:
    void sameAsReference_data();
    void sameAsReference();
    void drawingAreaIsTheScenePlaced();
};

// What every front end shows, the drawing area drawn afresh, is the scene's
// own picture placed at (40, 10) and cut off at the area's edges, for every
// scene: so the reference's scenes are the front ends' scenes.
void TestSceneReference::drawingAreaIsTheScenePlaced()
{
    const ScenePictures &pictures = builtInScenePictures();
    const TextRuns &texts = builtInTextRuns();
    for (SpectrumKind kind : kSpectrumKinds)
        for (const QString &entry : substanceEntries()) {
            const LineSet lines = readLineSet(builtInCatalogue(), toUtf8(entry));
            Picture placed(kDrawingAreaWidth, kDrawingAreaHeight, toRgb(kWhite));
            Canvas canvas(placed);
            canvas.draw({kSceneLeft, kSceneTop}, lumidrom_test::scenePicture(kind, lines, texts));
            QVERIFY2(drawingArea(kind, lines, pictures, texts) == placed,
                     qPrintable(toQString(kindName(kind)) + QLatin1Char(' ') + entry));
        }
}

void TestSceneReference::sameAsReference_data()
{
    QTest::addColumn<bool>("builtIn");
    QTest::newRow("scene font") << false;
    QTest::newRow("built-in text runs") << true;
}

void TestSceneReference::sameAsReference()
{
    QFETCH(bool, builtIn);
    if (!builtIn && QFontInfo(sceneFont()).family() != QLatin1String("DejaVu Sans"))
        QSKIP("the scene font is not DejaVu Sans here; the reference was drawn with it");
    const QtTextRuns sceneTexts(sceneFont());
    const QStringList lines
        = currentLines(builtIn ? builtInTextRuns() : static_cast<const TextRuns &>(sceneTexts));
    QCOMPARE(lines.size(), 3 * 41 + 2 * 41);
    if (const QString target = qEnvironmentVariable("LUMIDROM_WRITE_REFERENCE");
        !target.isEmpty() && !builtIn) {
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
