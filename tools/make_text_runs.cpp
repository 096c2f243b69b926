// Writes the scene's texts as text runs drawn from DejaVu Sans, 13 pixels,
// without smoothing: the file assets/scene-text-runs.txt that front ends
// without a font engine (the page in the browser) draw their texts from.
//
//   lumidrom-text-runs assets/scene-text-runs.txt
#include "QtBridge.h"
#include "QtTextRuns.h"

#include "render/Scene.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: lumidrom-text-runs DATEI\n");
        return 2;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    if (QFontInfo(font).family() != QLatin1String("DejaVu Sans")) {
        std::fprintf(stderr, "lumidrom-text-runs: die Schrift DejaVu Sans fehlt (Paket fonts-dejavu-core)\n");
        return 1;
    }
    std::string text = "# The scene's texts as drawn from DejaVu Sans, 13 pixels, without smoothing,\n"
                       "# written by tools/make_text_runs.cpp.\n"
                       "#\n"
                       "# The glyph shapes come from the DejaVu fonts: Copyright (c) 2003 by Bitstream,\n"
                       "# Inc. All Rights Reserved. Bitstream Vera is a trademark of Bitstream, Inc.\n"
                       "# DejaVu changes are in public domain. Licence: the Bitstream Vera font\n"
                       "# licence with the DejaVu extensions, /usr/share/doc/fonts-dejavu-core/copyright\n"
                       "# on Debian, and assets/LICENSE-DejaVu.txt.\n";
    for (std::string_view sceneText : lumidrom::sceneTexts())
        text += "\n"
                + lumidrom::storedTextRun(sceneText,
                                          QtTextRuns::drawRun(font, lumidrom::toQString(sceneText)));
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.flush()) {
        std::fprintf(stderr, "lumidrom-text-runs: kann %s nicht schreiben\n", argv[1]);
        return 1;
    }
    return 0;
}
