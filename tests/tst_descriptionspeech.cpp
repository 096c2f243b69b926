#include "TestSupport.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/Scene.h"
#include "render/SceneDescription.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace lumidrom;

// Every scene description as a screen reader speaks it: synthesised with
// espeak-ng's German voice at speech-dispatcher's normal rate, which Orca's
// default rate selects (170 words a minute in Debian's module configuration),
// and measured by the length of the sound, not by a clock.
namespace {

constexpr double kLongestSpeechSeconds = 14.0;
constexpr int kNormalRate = 176;

// Seconds of sound in a PCM WAV file: the data chunk's size over the byte rate.
double wavSeconds(const QByteArray &wav)
{
    const auto word = [&](qsizetype at) {
        return static_cast<quint32>(static_cast<quint8>(wav[at]))
               | static_cast<quint32>(static_cast<quint8>(wav[at + 1])) << 8
               | static_cast<quint32>(static_cast<quint8>(wav[at + 2])) << 16
               | static_cast<quint32>(static_cast<quint8>(wav[at + 3])) << 24;
    };
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        quint32 size = word(at + 4);
        if (id == "fmt " && at + 16 <= wav.size())
            byteRate = word(at + 16);
        if (id == "data") {
            // espeak-ng writing to a file it cannot seek back in leaves the size open.
            if (size == 0 || size == 0xFFFFFFFFu
                || static_cast<quint64>(at) + 8 + size > static_cast<quint64>(wav.size()))
                size = static_cast<quint32>(wav.size() - at - 8);
            return byteRate == 0 ? -1 : static_cast<double>(size) / byteRate;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

}  // namespace

class TestDescriptionSpeech : public QObject
{
    Q_OBJECT

private slots:
    void longestSceneIsShort();
};

void TestDescriptionSpeech::longestSceneIsShort()
{
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    QVERIFY2(!espeak.isEmpty(), "espeak-ng is not installed (bash tools/setup.sh installs it)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString wavPath = dir.filePath(QStringLiteral("scene.wav"));
    const int wait = qEnvironmentVariableIntValue("LUMIDROM_E2E_WAIT") > 0
                         ? qEnvironmentVariableIntValue("LUMIDROM_E2E_WAIT") * 1000
                         : 60000;
    double longest = 0;
    QString longestScene;
    const CatalogueRows &rows = builtInCatalogue();
    for (const SpectrumKind kind : kSpectrumKinds) {
        for (const QString &entry : substanceEntries()) {
            const std::string name = toUtf8(entry);
            const QString text = toQString(sceneDescription(kind, name, readLineSet(rows, name), ","));
            QProcess speak;
            speak.start(espeak, {QStringLiteral("-v"), QStringLiteral("de"), QStringLiteral("-s"),
                                 QString::number(kNormalRate), QStringLiteral("-w"), wavPath, text});
            QVERIFY2(speak.waitForFinished(wait), qPrintable(entry));
            QCOMPARE(speak.exitCode(), 0);
            QFile wav(wavPath);
            QVERIFY(wav.open(QIODevice::ReadOnly));
            const double seconds = wavSeconds(wav.readAll());
            QVERIFY2(seconds > 0, qPrintable(QStringLiteral("no sound for %1").arg(text)));
            if (qEnvironmentVariableIsSet("LUMIDROM_SPEECH_LOG"))
                qInfo("%.1f s: %s", seconds, qPrintable(text));
            if (seconds > longest) {
                longest = seconds;
                longestScene = QStringLiteral("%1 s: %2").arg(seconds, 0, 'f', 1).arg(text);
            }
        }
    }
    qInfo("longest: %s", qPrintable(longestScene));
    QVERIFY2(longest <= kLongestSpeechSeconds, qPrintable(longestScene));
}

LUMIDROM_GUI_TEST_MAIN(TestDescriptionSpeech)
#include "tst_descriptionspeech.moc"
