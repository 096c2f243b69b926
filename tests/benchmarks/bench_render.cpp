// One redraw of the drawing area for each kind with "Natrium" and
// " Festkörper", beside its floor. Medians of many rounds, the cases measured
// in turn round after round so that a slow phase of the machine affects them
// alike.
//
//  - floor: what any redraw of a 703 x 563 picture pays at least, filling one
//    buffer (memset) and copying it into another (memcpy), both kept warm;
//  - picture: the core's Picture constructor alone (a white picture);
//  - redraw: what the window does when the user picks another substance: the
//    scene drawn off screen by its SceneComposer right after the other
//    substance of the same kind, and copied onto the drawing area;
//  - kind change: the same right after a scene of another kind;
//  - whole scene: what lumidrom-render draws for each file, the whole
//    drawing area drawn anew onto one picture kept from scene to scene
//    (drawDrawingArea).
//
//   bench_render [rounds]
#include "QtBridge.h"
#include "QtTextRuns.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/Scene.h"
#include "render/SceneComposer.h"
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
    lumidrom::SceneComposer composer(pictures, texts);
    const int width = lumidrom::kDrawingAreaWidth;
    const int height = lumidrom::kDrawingAreaHeight;
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(Qt::white);

    const std::size_t bytes = static_cast<std::size_t>(width) * height * sizeof(lumidrom::Pixel);
    std::vector<unsigned char> filled(bytes, 0);
    std::vector<unsigned char> copied(bytes, 0);
    const auto floorRun = [&] {
        std::memset(filled.data(), 0xFF, bytes);
        keep(filled.data());
        std::memcpy(copied.data(), filled.data(), bytes);
        keep(copied.data());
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
        std::vector<double> kindChange;
        std::vector<double> whole;
    };
    std::vector<Case> cases;
    for (const char *entry : {"Natrium", " Festkörper"})
        for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
            cases.push_back({kind, entry, {}, {}, {}});
    lumidrom::Picture area(width, height, 0xFFFFFFFFu);
    std::vector<double> floorTimes;
    std::vector<double> pictureTimes;
    for (int round = 0; round < repeats; ++round) {
        floorTimes.push_back(microseconds(floorRun));
        pictureTimes.push_back(microseconds(pictureRun));
        for (Case &c : cases) {
            const auto redraw = [&](lumidrom::SpectrumKind kind, const std::string &entry) {
                const lumidrom::LineSet lines = lumidrom::readLineSet(rows, entry);
                const lumidrom::Picture &picture = composer.compose(width, height, kind, lines);
                QPainter painter(&target);
                painter.drawImage(lumidrom::kSceneLeft, lumidrom::kSceneTop, lumidrom::imageView(picture));
            };
            const lumidrom::SpectrumKind otherKind
                = c.kind == lumidrom::SpectrumKind::Emission ? lumidrom::SpectrumKind::Kontinuum
                                                             : lumidrom::SpectrumKind::Emission;
            redraw(otherKind, c.entry);
            c.kindChange.push_back(microseconds([&] { redraw(c.kind, c.entry); }));
            redraw(c.kind, c.entry == "Natrium" ? " Festkörper" : "Natrium");
            c.redraw.push_back(microseconds([&] { redraw(c.kind, c.entry); }));
            c.whole.push_back(microseconds([&] {
                const lumidrom::LineSet lines = lumidrom::readLineSet(rows, c.entry);
                lumidrom::drawDrawingArea(area, c.kind, lines, pictures, texts);
                keep(area.pixels().data());
            }));
        }
    }
    const double floor = median(floorTimes);
    std::printf("floor: memset + memcpy of 703 x 563 x 4 bytes %8.1f us\n", floor);
    std::printf("picture: Picture(703, 563, white)             %8.1f us   ratio %.2f\n", median(pictureTimes),
                median(pictureTimes) / floor);
    for (const Case &c : cases) {
        const double run = median(c.redraw);
        std::printf("renderer: %-10s %-13s          %8.1f us   ratio %.2f\n",
                    std::string(lumidrom::kindName(c.kind)).c_str(), c.entry.c_str(), run, run / floor);
    }
    for (const Case &c : cases) {
        const double run = median(c.kindChange);
        std::printf("kind change: %-10s %-13s       %8.1f us   ratio %.2f\n",
                    std::string(lumidrom::kindName(c.kind)).c_str(), c.entry.c_str(), run, run / floor);
    }
    for (const Case &c : cases) {
        const double run = median(c.whole);
        std::printf("whole scene: %-10s %-13s       %8.1f us   ratio %.2f\n",
                    std::string(lumidrom::kindName(c.kind)).c_str(), c.entry.c_str(), run, run / floor);
    }
    return 0;
}
