// The renderer's run (create the picture, draw the scene, release it) for each
// kind with "Natrium" and " Festkörper", beside the floor: creating a white
// picture of the same size and copying it once. Medians of many runs.
#include "QtBridge.h"
#include "QtTextRuns.h"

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

double microseconds(const std::function<void()> &run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lumidrom::installFontSubstitutes();
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    const lumidrom::CatalogueRows &rows = lumidrom::builtInCatalogue();
    const lumidrom::ScenePictures &pictures = lumidrom::builtInScenePictures();
    const QtTextRuns texts(lumidrom::sceneFont());
    const int width = lumidrom::kDrawingAreaWidth;
    const int height = lumidrom::kDrawingAreaHeight;
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(Qt::white);

    // The floor and the six scenes are measured in turn, round after round,
    // so that a slow phase of the machine affects them alike.
    const auto floorRun = [&] {
        const lumidrom::Picture picture(width, height, 0xFFFFFFFFu);
        QPainter painter(&target);
        painter.drawImage(lumidrom::kSceneLeft, lumidrom::kSceneTop, lumidrom::imageView(picture));
    };
    struct Case
    {
        lumidrom::SpectrumKind kind;
        std::string entry;
        std::vector<double> times;
    };
    std::vector<Case> cases;
    for (const char *entry : {"Natrium", " Festkörper"})
        for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
            cases.push_back({kind, entry, {}});
    std::vector<double> floorTimes;
    for (int round = 0; round < repeats; ++round) {
        floorTimes.push_back(microseconds(floorRun));
        for (Case &c : cases) {
            c.times.push_back(microseconds([&] {
                const lumidrom::LineSet lines = lumidrom::readLineSet(rows, c.entry);
                const lumidrom::Picture picture =
                    lumidrom::composeScene(width, height, c.kind, lines, pictures, texts);
                QPainter painter(&target);
                painter.drawImage(lumidrom::kSceneLeft, lumidrom::kSceneTop, lumidrom::imageView(picture));
            }));
        }
    }
    const double floor = median(floorTimes);
    std::printf("floor: white 703 x 563 picture, copied once   %8.1f us\n", floor);
    for (const Case &c : cases) {
        const double run = median(c.times);
        std::printf("renderer: %-10s %-13s          %8.1f us   ratio %.2f\n",
                    std::string(lumidrom::kindName(c.kind)).c_str(),
                    c.entry.c_str(), run, run / floor);
    }
    return 0;
}
