#include "Scene.h"

#include "Canvas.h"
#include "LineSpectrum.h"
#include "SceneGeometry.h"
#include "TextRuns.h"
#include "SpectralScale.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstring>

namespace lumidrom {

namespace {

// How a text lies at its place in a language other than German, where it may
// be wider or narrower: its cell starts where the German one does, or keeps
// the German cell's centre.
enum class Align { Left, Centre };

struct SceneText
{
    MessageId text;
    Point at;  // the top left of the German text's first character cell
    Align align;
};

// Every text the scene writes, and where.
constexpr auto kSceneTexts = std::to_array<SceneText>({
    {msg("scene.solid"), kSolidCaptionAt, Align::Centre},     // the glowing solid's caption
    {msg("scene.gas"), kGasCaptionAt, Align::Centre},         // the gas tube's caption
    {msg("scene.bar"), kBarCaptionAt, Align::Left},           // the bar's caption
    {msg("scene.scale.700"), kScaleTextsAt[0], Align::Left},  // the bar's scale
    {msg("scene.scale.600"), kScaleTextsAt[1], Align::Left},
    {msg("scene.scale.500"), kScaleTextsAt[2], Align::Left},
    {msg("scene.scale.400"), kScaleTextsAt[3], Align::Left},
    // The gas cloud's word: in German part of the cloud's picture, so written
    // only in the other languages, over the cloud without its word
    // (cloudWithoutWord), centred where the German word's letters lie and on
    // its baseline (DejaVu Sans at 13 pixels has its baseline in cell row 11).
    {msg("scene.cloud"), {kCloudAt.x + kCloudWord.from.x, kCloudAt.y + kCloudWord.to.y - 12}, Align::Centre},
});
enum SceneTextIndex : std::size_t {
    kSolidCaption,
    kGasCaption,
    kBarCaption,
    kFirstScaleText,
    kLastScaleText = kFirstScaleText + 3,
    kCloudWordText
};
static_assert(kCloudWordText + 1 == kSceneTexts.size());

// The texts of every language, each once: German first, in the order of
// kSceneTexts (the cloud's word excepted, the picture holds it), then the
// other languages' texts German lacks.
struct CollectedTexts
{
    std::array<std::string_view, kSceneTexts.size() * kLanguageCount> texts{};
    std::size_t count = 0;
};

constexpr CollectedTexts kCollectedTexts = [] {
    CollectedTexts collected;
    const auto add = [&](std::string_view added) {
        for (std::size_t i = 0; i < collected.count; ++i)
            if (collected.texts[i] == added)
                return;
        collected.texts[collected.count++] = added;
    };
    for (std::size_t i = 0; i < kSceneTexts.size(); ++i)
        if (i != kCloudWordText)
            add(text(kSceneTexts[i].text, Language::German));
    for (Language language : kLanguages)
        for (const SceneText &sceneText : kSceneTexts)
            if (language != Language::German)
                add(text(sceneText.text, language));
    return collected;
}();

constexpr auto kSceneTextTexts = [] {
    std::array<std::string_view, kCollectedTexts.count> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = kCollectedTexts.texts[i];
    return texts;
}();

// Where the text's cell lies in the language.
Rect placeOf(SceneTextIndex index, Language language, const TextRuns &texts)
{
    const SceneText &sceneText = kSceneTexts[index];
    const TextRun &run = texts.run(text(sceneText.text, language));
    Point at = sceneText.at;
    if (sceneText.align == Align::Centre) {
        const int germanWidth = index == kCloudWordText
                                    ? kCloudWord.to.x - kCloudWord.from.x
                                    : texts.run(text(sceneText.text, Language::German)).cellWidth;
        at.x = std::max(0, at.x + (germanWidth - run.cellWidth) / 2);
    }
    return {at, {at.x + run.cellWidth, at.y + run.cellHeight}};
}

void write(Canvas &canvas, SceneTextIndex index, Language language, const TextRuns &texts)
{
    canvas.textOut(placeOf(index, language, texts).from, text(kSceneTexts[index].text, language));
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

bool sameLine(Segment a, Segment b)
{
    return a.from == b.from && a.to == b.to;
}

// The rays of the steps marked in `drawn`, in the order of the steps, each
// in the colour colourOf(step) gives. Rays that leave the prism at the same
// point (ten neighbouring steps do) have one line as their inner segment,
// and the next drawn ray's covers it whole: such a ray's inner segment is
// left out, and only the last one's is drawn. The pixels are those of
// every segment drawn.
template <typename ColourOf>
void drawRays(Canvas &canvas, const std::bitset<kSpectralSteps> &drawn, ColourOf &&colourOf)
{
    int step = 0;
    while (step < kSpectralSteps && !drawn[static_cast<std::size_t>(step)])
        ++step;
    while (step < kSpectralSteps) {
        int next = step + 1;
        while (next < kSpectralSteps && !drawn[static_cast<std::size_t>(next)])
            ++next;
        const std::array<Segment, 3> segments = raySegments(step);
        canvas.setPenColour(colourOf(step));
        if (next == kSpectralSteps || !sameLine(raySegments(next)[0], segments[0]))
            drawSegment(canvas, segments[0]);
        drawSegment(canvas, segments[1]);
        drawSegment(canvas, segments[2]);
        step = next;
    }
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
    if (kind == SpectrumKind::Absorption)
        drawRays(canvas, std::bitset<kSpectralSteps>().set(), [&](int step) {
            return matched[static_cast<std::size_t>(step)] ? kBlack : spectralColour(step);
        });
    else if (kind == SpectrumKind::Emission)
        drawRays(canvas, matched, spectralColour);
    canvas.setPenColour(kBlack);
}

// The part of the scene that is the same for every substance of a kind: the
// screen, the light source, the prism with the incident beam, the spectrum
// bar, the captions and the scale.
void drawKindBackground(Canvas &canvas, SpectrumKind kind, const ScenePictures &pictures,
                        const TextRuns &texts, Language language)
{
    canvas.setFont(texts);

    // The screen, black with a black outline.
    canvas.setBrushColour(kBlack);
    canvas.rectangle(kScreen);

    // The light-source area: white, without border.
    canvas.setPenStyle(Canvas::Style::Clear);
    canvas.setBrushColour(kWhite);
    canvas.rectangle(kSourceArea);
    canvas.rectangle(kCloudArea);

    // The light source; the captions go on white cells.
    if (kind == SpectrumKind::Kontinuum || kind == SpectrumKind::Absorption) {
        canvas.draw(kBulbAt, pictures.bulb);
        write(canvas, kSolidCaption, language, texts);
    }
    if (kind == SpectrumKind::Absorption) {
        canvas.setCopyMode(Canvas::CopyMode::And);
        if (language == Language::German) {
            canvas.draw(kCloudAt, pictures.cloud);
        } else {
            canvas.draw(kCloudAt, cloudWithoutWord(pictures.cloud));
            canvas.setBrushStyle(Canvas::Style::Clear);
            write(canvas, kCloudWordText, language, texts);
            canvas.setBrushStyle(Canvas::Style::Solid);
        }
        canvas.setCopyMode(Canvas::CopyMode::Copy);
    }
    if (kind == SpectrumKind::Emission) {
        canvas.draw(kTubeAt, pictures.tube);
        write(canvas, kGasCaption, language, texts);
    }

    // The prism and the incident beam.
    canvas.setPenColour(kBlack);
    canvas.setPenStyle(Canvas::Style::Solid);
    canvas.setBrushColour(kPrismFill);
    canvas.polygon(kPrism);
    canvas.moveTo(kBeamStart);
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
    write(canvas, kBarCaption, language, texts);
    for (std::size_t i = kFirstScaleText; i <= kLastScaleText; ++i)
        write(canvas, static_cast<SceneTextIndex>(i), language, texts);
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
        drawRays(canvas, std::bitset<kSpectralSteps>().set(), spectralColour);
    }

    canvas.setPenColour(kBlack);
    drawSegment(canvas, kPrismRightFace);
}

}  // namespace

std::span<const std::string_view> sceneTexts()
{
    return kSceneTextTexts;
}

std::vector<PlacedSceneText> sceneTextPlaces(SpectrumKind kind, Language language, const TextRuns &texts)
{
    std::vector<SceneTextIndex> shown;
    if (kind == SpectrumKind::Kontinuum || kind == SpectrumKind::Absorption)
        shown.push_back(kSolidCaption);
    if (kind == SpectrumKind::Absorption && language != Language::German)
        shown.push_back(kCloudWordText);
    if (kind == SpectrumKind::Emission)
        shown.push_back(kGasCaption);
    for (std::size_t i = kBarCaption; i <= kLastScaleText; ++i)
        shown.push_back(static_cast<SceneTextIndex>(i));
    std::vector<PlacedSceneText> placed;
    for (SceneTextIndex index : shown)
        placed.push_back({kSceneTexts[index].text, placeOf(index, language, texts)});
    return placed;
}

void drawScene(Canvas &canvas, SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
               const TextRuns &texts, Language language)
{
    drawKindBackground(canvas, kind, pictures, texts, language);
    drawSubstanceLayer(canvas, kind, lines);
}

Picture drawingArea(SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
                    const TextRuns &texts, Language language)
{
    Picture area(kDrawingAreaWidth, kDrawingAreaHeight, toRgb(kWhite));
    // The scene's own white picture would lie here; drawing on the area cut
    // to it gives the same pixels.
    Canvas canvas(area, Rect::sized({kSceneLeft, kSceneTop}, kDrawingAreaWidth, kDrawingAreaHeight));
    drawScene(canvas, kind, lines, pictures, texts, language);
    return area;
}

void drawDrawingArea(PixelRows area, SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
                     const TextRuns &texts, Language language)
{
    area.width = std::clamp(area.width, 0, kDrawingAreaWidth);
    area.height = std::clamp(area.height, 0, kDrawingAreaHeight);
    fillRows(area, toRgb(kWhite));
    Canvas canvas(area, Rect::sized({kSceneLeft, kSceneTop}, kDrawingAreaWidth, kDrawingAreaHeight));
    drawScene(canvas, kind, lines, pictures, texts, language);
}

}  // namespace lumidrom
