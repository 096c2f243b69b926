#pragma once

#include "Geometry.h"

#include <array>

namespace lumidrom {

// Where the parts of the scene lie on its picture, shared by what computes
// them (the line spectrum's marker columns) and what draws them (the scene).

// The spectrum bar: step c owns columns 3c + 18 to 3c + 20 of rows 375 to 449.
inline constexpr int kBarLeft = 18;
inline constexpr int kBarColumnsPerStep = 3;
inline constexpr int kBarTop = 375;
inline constexpr int kBarBottom = 450;  // the first row below the bar

// The black marks of a line spectrum on the bar: rows 400 to 449.
inline constexpr int kMarkerTop = 400;

// The prism: apex, left and right corner of its base. The right face runs from
// the apex to the right corner.
inline constexpr std::array<Point, 3> kPrism{Point{210, 50}, Point{110, 220}, Point{310, 220}};

// The point where the incident beam enters the prism; every ray starts there.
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
    return Ray{kPrismEntry, Point{238 + step / 20, 100 + step / 10}, Point{530, 130 + step},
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
