#pragma once

#include "Picture.h"
#include "ScenePictures.h"
#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"

#include <span>
#include <string_view>

namespace lumidrom {

class Canvas;
class TextRuns;

// The size of the drawing area and where the scene is placed on it.
inline constexpr int kDrawingAreaWidth = 703;
inline constexpr int kDrawingAreaHeight = 563;
inline constexpr int kSceneLeft = 40;
inline constexpr int kSceneTop = 10;

// The texts the scene writes, in the scene font: every text drawScene draws
// and no other, so that a font's runs made from them cover the scene.
[[nodiscard]] std::span<const std::string_view> sceneTexts();

// The part of the scene that is the same for every substance of a kind: the
// screen, the light source, the prism with the incident beam, the spectrum
// bar, the captions and the scale. Nothing of it lies where the substance's
// layer draws, except the prism's right face, which that layer draws again.
void drawKindBackground(Canvas &canvas, SpectrumKind kind, const ScenePictures &pictures, const TextRuns &texts);

// What the substance adds over its kind's background: the fan (whole, or the
// line spectrum's rays and the bar's marks) and the prism's right face over
// the rays.
void drawSubstanceLayer(Canvas &canvas, SpectrumKind kind, const LineSet &lines);

// Draws the whole scene onto a white canvas of the drawing area's size; the
// texts come from `texts`, the scene font's runs.
void drawScene(Canvas &canvas, SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
               const TextRuns &texts);

// A fresh white picture of the given size with the scene drawn on it.
[[nodiscard]] Picture composeScene(int width, int height, SpectrumKind kind, const LineSet &lines,
                     const ScenePictures &pictures, const TextRuns &texts);

// The drawing area as the window shows it: white, with the scene's picture
// placed at (40, 10) and cut off at the area's edges.
[[nodiscard]] Picture drawingArea(SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
                    const TextRuns &texts);

} // namespace lumidrom
