// Writes the scene's texts as text runs drawn from DejaVu Sans, 13 pixels,
// without smoothing: the file assets/scene-text-runs.txt that front ends
// without a font engine (the page in the browser) draw their texts from.
//
//   lumidrom-text-runs assets/scene-text-runs.txt
//
// With --glyphs it writes a run for each character the spectrometer's texts
// use instead, which the spectrometer composes into any of its texts:
//
//   lumidrom-text-runs --glyphs assets/spectrometer-glyph-runs.txt
#include "QtBridge.h"
#include "QtTextRuns.h"

#include "render/Scene.h"
#include "spectrometer/GlyphFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool glyphs = argc == 3 && std::string_view(argv[1]) == "--glyphs";
    if (argc != 2 && !glyphs) {
        std::fprintf(stderr, "Aufruf: lumidrom-text-runs [--glyphs] DATEI\n");
        return 2;
    }
    const char *path = argv[argc - 1];
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    if (QFontInfo(font).family() != QLatin1String("DejaVu Sans")) {
        std::fprintf(stderr, "lumidrom-text-runs: die Schrift DejaVu Sans fehlt (Paket fonts-dejavu-core)\n");
        return 1;
    }
    std::string text = glyphs ? "# The characters of the spectrometer's texts" : "# The scene's texts";
    text += " as drawn from DejaVu Sans, 13 pixels, without smoothing,\n"
            "# written by tools/make_text_runs.cpp.\n"
            "#\n"
            "# The glyph shapes come from the DejaVu fonts: Copyright (c) 2003 by Bitstream,\n"
            "# Inc. All Rights Reserved. Bitstream Vera is a trademark of Bitstream, Inc.\n"
            "# DejaVu changes are in public domain. Licence: the Bitstream Vera font\n"
            "# licence with the DejaVu extensions, /usr/share/doc/fonts-dejavu-core/copyright\n"
            "# on Debian, and assets/LICENSE-DejaVu.txt.\n";
    std::vector<std::string> texts;
    if (glyphs)
        texts = lumidrom::spectrometerCharacters();
    else
        texts.assign(lumidrom::sceneTexts().begin(), lumidrom::sceneTexts().end());
    for (const std::string &written : texts)
        text += "\n" + lumidrom::storedTextRun(written, QtTextRuns::drawRun(font, lumidrom::toQString(written)));
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.flush()) {
        std::fprintf(stderr, "lumidrom-text-runs: kann %s nicht schreiben\n", path);
        return 1;
    }
    return 0;
}
