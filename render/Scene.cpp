#include "Scene.h"

#include "Canvas.h"
#include "LineSpectrum.h"
#include "SpectralScale.h"

#include <array>

namespace lumidrom {

std::span<const std::string_view> sceneTexts()
{
    static constexpr std::array<std::string_view, 7> kTexts = {
        "Festkörper", "glühendes Gas", "Kontinuierliches Spektrum",
        "700 nm",     "600 nm",        "500 nm", "400 nm",
    };
    return kTexts;
}

void DrawLine(Canvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
}

void drawRay(Canvas &canvas, int c)
{
    DrawLine(canvas, 182, 100, 238 + c / 20, 100 + c / 10);
    canvas.lineTo(530, 130 + c);
    DrawLine(canvas, 540, 130 + c, 600, 130 + c);
}

void drawKindBackground(Canvas &canvas, SpectrumKind kind, const ScenePictures &pictures, const TextRuns &texts)
{
    canvas.setFont(texts);

    // The screen, black with a black outline.
    canvas.setBrushColour(kBlack);
    canvas.rectangle(530, 110, 610, 340);

    // The light-source area: white, without border.
    canvas.setPenStyle(Canvas::Style::Clear);
    canvas.setBrushColour(kWhite);
    canvas.rectangle(6, 168, 105, 225);
    canvas.rectangle(32, 104, 133, 200);

    // The light source; the captions go on white cells.
    if (kind == SpectrumKind::Kontinuum || kind == SpectrumKind::Absorption) {
        canvas.draw(20, 175, pictures.bulb);
        canvas.textOut(10, 196, ("Festkörper"));
    }
    if (kind == SpectrumKind::Absorption) {
        canvas.setCopyMode(Canvas::CopyMode::And);
        canvas.draw(33, 105, pictures.cloud);
        canvas.setCopyMode(Canvas::CopyMode::Copy);
    }
    if (kind == SpectrumKind::Emission) {
        canvas.draw(20, 170, pictures.tube);
        canvas.textOut(7, 199, ("glühendes Gas"));
    }

    // The prism and the incident beam.
    canvas.setPenColour(kBlack);
    canvas.setPenStyle(Canvas::Style::Solid);
    canvas.setBrushColour(kPrismFill);
    const std::array prism{Point{210, 50}, Point{110, 220}, Point{310, 220}};
    canvas.polygon(prism);
    canvas.moveTo(30, 180);
    canvas.lineTo(182, 100);

    // The spectrum bar: step c owns columns 3c + 18 to 3c + 20 of rows 375 to
    // 449. Nothing else lies in those rows, so the bar is laid row by row from
    // one prepared row instead of as 588 vertical lines: the same pixels,
    // written in memory order.
    Picture barRow(3 * kSpectralSteps, 1, 0);
    for (int x = 0; x < 3 * kSpectralSteps; ++x)
        barRow.pixels[static_cast<std::size_t>(x)] = toRgb(spectralColour(x / 3));
    for (int y = 375; y < 450; ++y)
        canvas.draw(18, y, barRow);

    canvas.setBrushStyle(Canvas::Style::Clear);
    canvas.textOut(16, 354, ("Kontinuierliches Spektrum"));
    canvas.textOut(0, 452, ("700 nm"));
    canvas.textOut(136, 452, ("600 nm"));
    canvas.textOut(296, 452, ("500 nm"));
    canvas.textOut(456, 452, ("400 nm"));

    // The prism's right face.
    canvas.setPenColour(kBlack);
    canvas.setPenStyle(Canvas::Style::Solid);
    DrawLine(canvas, 210, 50, 310, 220);
}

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

    // The prism's right face, over the rays that cross it.
    canvas.setPenColour(kBlack);
    DrawLine(canvas, 210, 50, 310, 220);
}

void drawScene(Canvas &canvas, SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
               const TextRuns &texts)
{
    drawKindBackground(canvas, kind, pictures, texts);
    drawSubstanceLayer(canvas, kind, lines);
}

Picture composeScene(int width, int height, SpectrumKind kind, const LineSet &lines,
                     const ScenePictures &pictures, const TextRuns &texts)
{
    Picture picture(width, height, toRgb(kWhite));
    Canvas canvas(picture);
    drawScene(canvas, kind, lines, pictures, texts);
    return picture;
}

Picture drawingArea(SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
                    const TextRuns &texts)
{
    Picture area(kDrawingAreaWidth, kDrawingAreaHeight, toRgb(kWhite));
    Canvas canvas(area);
    canvas.draw(kSceneLeft, kSceneTop,
                composeScene(kDrawingAreaWidth, kDrawingAreaHeight, kind, lines, pictures, texts));
    return area;
}

} // namespace lumidrom
