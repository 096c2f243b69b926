// Writes the font notice's lines in every language as text runs drawn from DejaVu Sans, 13
// pixels, without smoothing, as a C++ string literal for FontNotice.cpp:
//
//   lumidrom-notice-runs OUTPUT
//
// Where the build machine has no DejaVu Sans the file holds no runs, and
// the window says what is missing on standard error only.
#include "FontNoticeLines.h"
#include "QtBridge.h"
#include "QtTextRuns.h"

#include "render/TextRuns.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: lumidrom-notice-runs DATEI\n");
        return 2;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    std::string runs;
    if (QFontInfo(font).family() == QLatin1String("DejaVu Sans")) {
        for (lumidrom::Language language : lumidrom::kLanguages) {
            for (lumidrom::MessageId line : kFontNoticeLines) {
                const std::string_view text = lumidrom::text(line, language);
                runs += lumidrom::storedTextRun(text, QtTextRuns::drawRun(font, lumidrom::toQString(text)))
                        + "\n";
            }
        }
    } else {
        std::fprintf(stderr, "lumidrom-notice-runs: DejaVu Sans fehlt, der Hinweis ohne Schrift bleibt leer\n");
    }
    const std::string text = "R\"runs(" + runs + ")runs\"\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.flush()) {
        std::fprintf(stderr, "lumidrom-notice-runs: kann %s nicht schreiben\n", argv[1]);
        return 1;
    }
    return 0;
}
