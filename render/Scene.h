#pragma once

#include "Picture.h"
#include "ScenePictures.h"
#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"

#include <array>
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
void drawKindBackground(Canvas &canvas, SpectrumKind kind, const ScenePictures &pictures,
                        const TextRuns &texts);

// Columns [left, right) of rows [top, bottom) of the scene.
struct SceneRegion
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the substance's layer can draw: the fan with the prism's right face
// (rays from (182, 100) to the screen's stubs, which end at column 600 in rows
// 130 to 325; the face from (210, 50) to (310, 220)), and the bar's marks
// (columns 17 to 603 of rows 400 to 449). Everything else is the kind's
// background.
inline constexpr std::array kSubstanceLayerRegions{SceneRegion{182, 50, 601, 326},
                                                   SceneRegion{17, 400, 604, 450}};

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
// The same onto `area`, a picture of the drawing area's size kept from one
// scene to the next: the scene is drawn right where it lies, without a
// picture of its own. Throws std::invalid_argument for another size.
void drawDrawingArea(Picture &area, SpectrumKind kind, const LineSet &lines, const ScenePictures &pictures,
                     const TextRuns &texts);

}  // namespace lumidrom
