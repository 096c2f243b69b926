#pragma once

#include "ScenePictures.h"
#include "catalogue/LineCatalogue.h"

#include <QFont>
#include <QImage>
#include <QSize>

namespace lumidrom {

class Canvas;

// Spectrum kinds: the index of the selected kind item plus one.
inline constexpr int kKontinuum = 1;
inline constexpr int kAbsorption = 2;
inline constexpr int kEmission = 3;

// The size of the drawing area and where the scene is placed on it.
inline constexpr QSize kDrawingAreaSize(703, 563);
inline constexpr int kSceneLeft = 40;
inline constexpr int kSceneTop = 10;

// Moves the pen to (x1, y1) and draws a line with the current pen to (x2, y2).
void DrawLine(Canvas &canvas, int x1, int y1, int x2, int y2);

// The ray of step c: inner segment from the prism entry point, outer segment
// on to the screen, and the stub on the screen.
void drawRay(Canvas &canvas, int step);

// The scene font: "Verdana" 13 pixels (10 point), without smoothing so that
// the texts have exact pixels.
QFont sceneFont();

// Draws the whole scene onto a white canvas of the drawing area's size.
void drawScene(Canvas &canvas, int kind, const LineSet &lines, const ScenePictures &pictures);

// A fresh white 32-bit picture of the given size with the scene drawn on it.
QImage composeScene(QSize size, int kind, const LineSet &lines, const ScenePictures &pictures);

} // namespace lumidrom

namespace lumidrom {

// Where "Verdana" is not installed, a similar sans-serif face of the same
// pixel size takes its place.
void installFontSubstitutes();

} // namespace lumidrom
