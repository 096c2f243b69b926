#include "Scene.h"

#include "Canvas.h"
#include "LineSpectrum.h"
#include "SceneGeometry.h"
#include "SpectralScale.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>

namespace lumidrom {

namespace {

struct SceneText
{
    std::string_view text;
    Point at;  // the top left of its first character cell
};

// Every text the scene writes, and where.
constexpr auto kSceneTexts = std::to_array<SceneText>({
    {"Festkörper", {10, 196}},                 // the glowing solid's caption
    {"glühendes Gas", {7, 199}},               // the gas tube's caption
    {"Kontinuierliches Spektrum", {16, 354}},  // the bar's caption
    {"700 nm", {0, 452}},                      // the bar's scale
    {"600 nm", {136, 452}},
    {"500 nm", {296, 452}},
    {"400 nm", {456, 452}},
});
enum SceneTextIndex : std::size_t { kSolidCaption, kGasCaption, kBarCaption, kFirstScaleText };

constexpr auto kSceneTextTexts = [] {
    std::array<std::string_view, kSceneTexts.size()> texts{};
    for (std::size_t i = 0; i < kSceneTexts.size(); ++i)
        texts[i] = kSceneTexts[i].text;
    return texts;
}();

void write(Canvas &canvas, SceneTextIndex index)
{
    canvas.textOut(kSceneTexts[index].at, kSceneTexts[index].text);
}

// Moves the pen to (x1, y1) and draws a line with the current pen to (x2, y2).
void DrawLine(Canvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.moveTo({x1, y1});
    canvas.lineTo({x2, y2});
}

void drawSegment(Canvas &canvas, Segment segment)
{
    DrawLine(canvas, segment.from.x, segment.from.y, segment.to.x, segment.to.y);
}

void drawRay(Canvas &canvas, int step)
{
    for (const Segment &segment : raySegments(step))
        drawSegment(canvas, segment);
}

// Black marks on the bar, one per value with a marker column.
void drawBarMarkers(Canvas &canvas, const LineSet &lines)
{
    for (double value : lines) {
        if (const std::optional<int> x = markerColumn(value))
            DrawLine(canvas, *x, kMarkerTop, *x, kBarBottom);
    }
}

// Absorption: the full fan with the matched rays black. Emission: only the
// matched rays, each in its spectral colour.
void drawLineFan(Canvas &canvas, const LineSet &lines, SpectrumKind kind)
{
    const std::bitset<kSpectralSteps> matched = matchedSteps(lines);
    canvas.setPenStyle(Canvas::Style::Solid);
    for (int c = 0; c < kSpectralSteps; ++c) {
        const bool isMatched = matched[static_cast<std::size_t>(c)];
        if (kind == SpectrumKind::Absorption) {
            canvas.setPenColour(isMatched ? kBlack : spectralColour(c));
            drawRay(canvas, c);
        } else if (kind == SpectrumKind::Emission && isMatched) {
            canvas.setPenColour(spectralColour(c));
            drawRay(canvas, c);
        }
        canvas.setPenColour(kBlack);
    }
}

// The part of the scene that is the same for every substance of a kind: the
// screen, the light source, the prism with the incident beam, the spectrum
// bar, the captions and the scale.
void drawKindBackground(Canvas &canvas, SpectrumKind kind, const ScenePictures &pictures,
                        const TextRuns &texts)
{
    canvas.setFont(texts);

    // The screen, black with a black outline.
    canvas.setBrushColour(kBlack);
    canvas.rectangle({{530, 110}, {610, 340}});

    // The light-source area: white, without border.
    canvas.setPenStyle(Canvas::Style::Clear);
    canvas.setBrushColour(kWhite);
    canvas.rectangle({{6, 168}, {105, 225}});
    canvas.rectangle({{32, 104}, {133, 200}});

    // The light source; the captions go on white cells.
    if (kind == SpectrumKind::Kontinuum || kind == SpectrumKind::Absorption) {
        canvas.draw({20, 175}, pictures.bulb);
        write(canvas, kSolidCaption);
    }
    if (kind == SpectrumKind::Absorption) {
        canvas.setCopyMode(Canvas::CopyMode::And);
        canvas.draw({33, 105}, pictures.cloud);
        canvas.setCopyMode(Canvas::CopyMode::Copy);
    }
    if (kind == SpectrumKind::Emission) {
        canvas.draw({20, 170}, pictures.tube);
        write(canvas, kGasCaption);
    }

    // The prism and the incident beam.
    canvas.setPenColour(kBlack);
    canvas.setPenStyle(Canvas::Style::Solid);
    canvas.setBrushColour(kPrismFill);
    canvas.polygon(kPrism);
    canvas.moveTo({30, 180});
    canvas.lineTo(kPrismEntry);

    // The spectrum bar. Nothing else lies in its rows, so it is laid row by
    // row from one prepared row instead of as 588 vertical lines: the same
    // pixels, written in memory order.
    Picture barRow(kBarColumnsPerStep * kSpectralSteps, 1, 0);
    const std::span<Pixel> bar = barRow.row(0);
    for (int step = 0; step < kSpectralSteps; ++step)
        std::fill_n(bar.begin() + step * kBarColumnsPerStep, kBarColumnsPerStep, toRgb(spectralColour(step)));
    for (int y = kBarTop; y < kBarBottom; ++y)
        canvas.draw({kBarLeft, y}, barRow);

    canvas.setBrushStyle(Canvas::Style::Clear);
    write(canvas, kBarCaption);
    for (std::size_t i = kFirstScaleText; i < kSceneTexts.size(); ++i)
        write(canvas, static_cast<SceneTextIndex>(i));
}

// What the substance adds: the fan (whole, or the line spectrum's rays and the
// bar's marks) and the prism's right face over the rays that cross it.
void drawSubstanceLayer(Canvas &canvas, SpectrumKind kind, const LineSet &lines)
{
    canvas.setPenStyle(Canvas::Style::Solid);
    if (lineSpectrumShown(kind, lines)) {
        canvas.setPenColour(kBlack);
        drawBarMarkers(canvas, lines);
        drawLineFan(canvas, lines, kind);
    } else {
        for (int c = 0; c < kSpectralSteps; ++c) {
            canvas.setPenColour(spectralColour(c));
            drawRay(canvas, c);
        }
    }

    canvas.setPenColour(kBlack);
    drawSegment(canvas, kPrismRightFace);
}

}  // namespace

std::span<const std::string_view> sceneTexts()
{
    return kSceneTextTexts;
}

void drawScene(Canvas &canvas, SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
               const TextRuns &texts, Language /*language*/)
{
    drawKindBackground(canvas, kind, pictures, texts);
    drawSubstanceLayer(canvas, kind, lines);
}

Picture drawingArea(SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
                    const TextRuns &texts, Language language)
{
    Picture area(kDrawingAreaWidth, kDrawingAreaHeight, toRgb(kWhite));
    // The scene's own white picture would lie here; drawing on the area cut
    // to it gives the same pixels.
    Canvas canvas(area, Rect{{kSceneLeft, kSceneTop},
                             {kSceneLeft + kDrawingAreaWidth, kSceneTop + kDrawingAreaHeight}});
    drawScene(canvas, kind, lines, pictures, texts, language);
    return area;
}

}  // namespace lumidrom
