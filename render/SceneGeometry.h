#pragma once

#include "Geometry.h"
#include "SpectralScale.h"

#include <array>

namespace lumidrom {

// Where the parts of the scene lie on its picture, shared by what computes
// them (the line spectrum's marker columns), what draws them (the scene) and
// the front ends that show them: the one place of these figures.

// The drawing area every front end shows, and the scene's top left on it.
inline constexpr int kDrawingAreaWidth = 703;
inline constexpr int kDrawingAreaHeight = 563;
inline constexpr int kSceneLeft = 40;
inline constexpr int kSceneTop = 10;

// The screen the rays fall on: black with a black outline.
inline constexpr Rect kScreen{{530, 110}, {610, 340}};

// The light source's area, white without border: where the bulb or the tube
// with its caption stands, and where the gas cloud lies before it.
inline constexpr Rect kSourceArea{{6, 168}, {105, 225}};
inline constexpr Rect kCloudArea{{32, 104}, {133, 200}};

// The top left of the light source's pictures.
inline constexpr Point kBulbAt{20, 175};
inline constexpr Point kTubeAt{20, 170};
inline constexpr Point kCloudAt{33, 105};

// The top left of the first character cell of the scene's texts: the light
// source's captions, the bar's caption and its scale (700, 600, 500 and 400 nm).
inline constexpr Point kSolidCaptionAt{10, 196};
inline constexpr Point kGasCaptionAt{7, 199};
inline constexpr Point kBarCaptionAt{16, 354};
inline constexpr std::array<Point, 4> kScaleTextsAt{Point{0, 452}, Point{136, 452}, Point{296, 452},
                                                    Point{456, 452}};

// The spectrum bar: step c owns columns 3c + 18 to 3c + 20 of rows 375 to 449.
inline constexpr int kBarLeft = 18;
inline constexpr int kBarColumnsPerStep = 3;
inline constexpr int kBarTop = 375;
inline constexpr int kBarBottom = 450;  // the first row below the bar

// The black marks of a line spectrum on the bar: rows 400 to 449, from the
// column of 720 nm (kBarLeft) over kMarkerSpan columns to that of 300 nm.
inline constexpr int kMarkerTop = 400;
inline constexpr int kMarkerSpan = kBarColumnsPerStep * (kSpectralSteps - 1);

// The prism: apex, left and right corner of its base. The right face runs from
// the apex to the right corner.
inline constexpr std::array<Point, 3> kPrism{Point{210, 50}, Point{110, 220}, Point{310, 220}};

// The incident beam from the light source to the point where it enters the
// prism; every ray starts there.
inline constexpr Point kBeamStart{30, 180};
inline constexpr Point kPrismEntry{182, 100};

// The ray of step c: the inner segment from the prism entry to its exit
// point, the outer segment on to the screen, and the stub on the screen.
struct Ray
{
    Point entry;
    Point exit;
    Point screen;
    Point stubStart;
    Point stubEnd;
};

[[nodiscard]] constexpr Ray rayOf(int step)
{
    return Ray{kPrismEntry, Point{238 + step / 20, 100 + step / 10}, Point{kScreen.left(), 130 + step},
               Point{540, 130 + step}, Point{600, 130 + step}};
}

// A line from one point to another, drawn as Canvas::lineTo draws it.
struct Segment
{
    Point from;
    Point to;
};

// The ray of step c as the lines that draw it, in drawing order.
[[nodiscard]] constexpr std::array<Segment, 3> raySegments(int step)
{
    const Ray ray = rayOf(step);
    return {Segment{ray.entry, ray.exit}, Segment{ray.exit, ray.screen}, Segment{ray.stubStart, ray.stubEnd}};
}

// The prism's right face, drawn over the rays that cross it.
inline constexpr Segment kPrismRightFace{kPrism[0], kPrism[2]};

}  // namespace lumidrom
