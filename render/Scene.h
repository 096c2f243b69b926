#pragma once

#include "Picture.h"
#include "SceneGeometry.h"
#include "ScenePictures.h"
#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"
#include "text/Language.h"

#include <span>
#include <string_view>

namespace lumidrom {

class Canvas;
class TextRuns;

// The texts the scene writes, in the scene font: every text drawScene draws
// and no other, so that a font's runs made from them cover the scene.
[[nodiscard]] std::span<const std::string_view> sceneTexts();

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

}  // namespace lumidrom
