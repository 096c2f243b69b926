#include "TestSupport.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"

#include <QCryptographicHash>
#include <QFile>

using namespace lumidrom;

// Every kind x substance scene and every wavelength list, compared with the
// recorded SHA-256 of the pixels and texts the program drew when the
// reference was taken. A difference means the drawing changed.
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

// One line per scene and per list: "<what> <hash>".
QStringList currentLines()
{
    QStringList lines;
    const QStringList &entries = substanceEntries();
    const ScenePictures pictures = builtInScenePictures();
    const StringListRows rows;
    for (int kind = kKontinuum; kind <= kEmission; ++kind) {
        for (const QString &entry : entries) {
            const QImage picture = composeScene(kDrawingAreaSize, kind, readLineSet(rows, entry), pictures);
            lines.append(QStringLiteral("scene %1 [%2] %3")
                             .arg(kind)
                             .arg(entry, QString::fromLatin1(sha256(picture.constBits(), picture.sizeInBytes()))));
        }
    }
    for (const QString &separator : {QStringLiteral(","), QStringLiteral(".")}) {
        for (const QString &entry : entries) {
            const QByteArray text = listedWavelengths(rows, entry, separator).join(QLatin1Char('\n')).toUtf8();
            lines.append(QStringLiteral("list %1 [%2] %3")
                             .arg(separator, entry, QString::fromLatin1(sha256(text.constData(), text.size()))));
        }
    }
    return lines;
}

} // namespace

class TestSceneReference : public QObject
{
    Q_OBJECT

private slots:
    void sameAsReference();
};

void TestSceneReference::sameAsReference()
{
    const QStringList lines = currentLines();
    QCOMPARE(lines.size(), 3 * 41 + 2 * 41);
    if (const QString target = qEnvironmentVariable("LUMIDROM_WRITE_REFERENCE"); !target.isEmpty()) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        QVERIFY(file.flush());
        return;
    }
    QFile file(referencePath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
}

LUMIDROM_GUI_TEST_MAIN(TestSceneReference)
#include "tst_scenereference.moc"
