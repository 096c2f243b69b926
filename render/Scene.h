#pragma once

#include "Picture.h"
#include "SceneGeometry.h"
#include "ScenePictures.h"
#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"
#include "Geometry.h"
#include "text/Language.h"
#include "text/Messages.h"

#include <span>
#include <string_view>
#include <vector>

namespace lumidrom {

class Canvas;
class TextRuns;

// The texts the scene writes, in the scene font: every text drawScene draws
// and no other, so that a font's runs made from them cover the scene.
// Every language's texts, each once: German's first, in the order
// drawScene writes them.
[[nodiscard]] std::span<const std::string_view> sceneTexts();

// A text the scene writes and the cell it covers.
struct PlacedSceneText
{
    MessageId text;
    Rect cell;
};

// The texts drawScene writes for the kind in the language, and where, with
// the cells the runs give them: each in the language's length, placed by the
// German text's rule (the light source's captions keep their centre, the
// others their left edge).
[[nodiscard]] std::vector<PlacedSceneText> sceneTextPlaces(SpectrumKind kind, Language language,
                                                           const TextRuns &texts);

// Draws the whole scene onto a white canvas of the drawing area's size, in
// the scene's own coordinates; the texts come from `texts`, the scene font's
// runs.
void drawScene(Canvas &canvas, SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
               const TextRuns &texts, Language language = Language::German);

// The drawing area as every front end shows it: a fresh white picture of
// kDrawingAreaWidth x kDrawingAreaHeight with the whole scene placed at
// (kSceneLeft, kSceneTop) and cut off at the area's edges. Each redraw draws
// it anew; nothing is kept from one scene to the next.
[[nodiscard]] Picture drawingArea(SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
                                  const TextRuns &texts, Language language = Language::German);

// The same drawing area drawn anew onto rows held elsewhere (a window's own
// image), from their top left and cut to them: white, then the whole scene,
// the very pixels drawingArea gives, with no picture between.
void drawDrawingArea(PixelRows area, SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
                     const TextRuns &texts, Language language = Language::German);

}  // namespace lumidrom
