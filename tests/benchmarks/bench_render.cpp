// One redraw of the drawing area for each kind with "Natrium" and
// " Festkörper", beside its floors. Medians of many rounds; every figure is
// taken right after one untimed run of the same work, so that each finds the
// caches as the one before it left them (a user's redraws, one after the
// other, find them so too), and the cases are measured in turn round after
// round so that a slow phase of the machine affects them alike.
//
//  - floor: what a front end pays at least to show a picture of the drawing
//    area, QPainter::drawImage of one prepared picture onto the window's
//    image; beside it memset + memcpy of 703 x 563 x 4 bytes;
//  - picture: the core's Picture constructor alone (a white picture);
//  - redraw: what every front end does for a scene: the whole drawing area
//    drawn into a fresh picture (drawingArea) and put onto the window's
//    image with QPainter::drawImage; drawn alone, as lumidrom-render draws
//    each file, too.
//
//   bench_render [rounds]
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
#include <cstring>
#include <vector>

namespace {

template <typename Run>
double microseconds(Run &&run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                     times.end());
    return times[times.size() / 2];
}

// Keeps the compiler from dropping work whose result nobody reads.
void keep(const void *data)
{
    asm volatile("" : : "r"(data) : "memory");
}

}  // namespace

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

    // Each figure: one untimed run, then the timed one.
    const auto timedWarm = [](auto &&run) {
        run();
        return microseconds(run);
    };
    const std::size_t bytes = static_cast<std::size_t>(width) * height * sizeof(lumidrom::Pixel);
    std::vector<unsigned char> filled(bytes, 0);
    std::vector<unsigned char> copied(bytes, 0);
    const auto memoryRun = [&] {
        std::memset(filled.data(), 0xFF, bytes);
        keep(filled.data());
        std::memcpy(copied.data(), filled.data(), bytes);
        keep(copied.data());
    };
    const lumidrom::Picture prepared = lumidrom::drawingArea(
        lumidrom::SpectrumKind::Absorption, lumidrom::readLineSet(rows, "Natrium"), pictures, texts);
    const auto floorRun = [&] {
        QPainter painter(&target);
        painter.drawImage(0, 0, lumidrom::imageView(prepared));
    };
    const auto pictureRun = [&] {
        const lumidrom::Picture picture(width, height, 0xFFFFFFFFu);
        keep(picture.pixels().data());
    };
    struct Case
    {
        lumidrom::SpectrumKind kind;
        std::string entry;
        std::vector<double> redraw;
        std::vector<double> drawn;
    };
    std::vector<Case> cases;
    for (const char *entry : {"Natrium", " Festkörper"})
        for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
            cases.push_back({kind, entry, {}, {}});
    std::vector<double> floorTimes;
    std::vector<double> memoryTimes;
    std::vector<double> pictureTimes;
    for (int round = 0; round < repeats; ++round) {
        floorTimes.push_back(timedWarm(floorRun));
        memoryTimes.push_back(timedWarm(memoryRun));
        pictureTimes.push_back(timedWarm(pictureRun));
        for (Case &c : cases) {
            const auto drawn = [&] {
                const lumidrom::LineSet lines = lumidrom::readLineSet(rows, c.entry);
                const lumidrom::Picture area = lumidrom::drawingArea(c.kind, lines, pictures, texts);
                keep(area.pixels().data());
            };
            const auto redraw = [&] {
                const lumidrom::LineSet lines = lumidrom::readLineSet(rows, c.entry);
                const lumidrom::Picture area = lumidrom::drawingArea(c.kind, lines, pictures, texts);
                QPainter painter(&target);
                painter.drawImage(0, 0, lumidrom::imageView(area));
            };
            c.redraw.push_back(timedWarm(redraw));
            c.drawn.push_back(timedWarm(drawn));
        }
    }
    const double floor = median(floorTimes);
    std::printf("floor: drawImage of one prepared picture        %8.1f us\n", floor);
    std::printf("memory: memset + memcpy of 703 x 563 x 4 bytes  %8.1f us   ratio %.2f\n", median(memoryTimes),
                median(memoryTimes) / floor);
    std::printf("picture: Picture(703, 563, white)               %8.1f us   ratio %.2f\n", median(pictureTimes),
                median(pictureTimes) / floor);
    for (const Case &c : cases) {
        const double run = median(c.redraw);
        std::printf("redraw: %-10s %-13s                %8.1f us   ratio %.2f\n",
                    std::string(lumidrom::kindName(c.kind)).c_str(), c.entry.c_str(), run, run / floor);
    }
    for (const Case &c : cases) {
        const double run = median(c.drawn);
        std::printf("drawn: %-10s %-13s                 %8.1f us   ratio %.2f\n",
                    std::string(lumidrom::kindName(c.kind)).c_str(), c.entry.c_str(), run, run / floor);
    }
    return 0;
}
