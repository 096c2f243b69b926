// The renderer's run (create the picture, draw the scene, release it) for each
// kind with "Natrium" and " Festkörper", beside the floor: creating a white
// picture of the same size and copying it once. Medians of many runs.
#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double medianMicroseconds(const std::function<void()> &run, int repeats)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(repeats));
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + repeats / 2, times.end());
    return times[static_cast<std::size_t>(repeats / 2)];
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lumidrom::installFontSubstitutes();
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    const lumidrom::StringListRows rows;
    const lumidrom::ScenePictures pictures = lumidrom::builtInScenePictures();
    QImage target(lumidrom::kDrawingAreaSize, QImage::Format_RGB32);
    target.fill(Qt::white);

    const double floor = medianMicroseconds([&] {
        QImage picture(lumidrom::kDrawingAreaSize, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&target);
        painter.drawImage(lumidrom::kSceneLeft, lumidrom::kSceneTop, picture);
    }, repeats);
    std::printf("floor (white 703 x 563 picture, copied once): %8.1f us\n", floor);

    const char *kinds[] = {"", "Kontinuum", "Absorption", "Emission"};
    for (const char *entry : {"Natrium", " Festkörper"}) {
        for (int kind = 1; kind <= 3; ++kind) {
            const QString name = QString::fromUtf8(entry);
            const double run = medianMicroseconds([&] {
                const lumidrom::LineSet lines = lumidrom::readLineSet(rows, name);
                const QImage picture = lumidrom::composeScene(lumidrom::kDrawingAreaSize, kind, lines, pictures);
                QPainter painter(&target);
                painter.drawImage(lumidrom::kSceneLeft, lumidrom::kSceneTop, picture);
            }, repeats);
            std::printf("renderer %-10s %-13s %8.1f us   ratio %.2f\n", kinds[kind], entry, run, run / floor);
        }
    }
    return 0;
}
