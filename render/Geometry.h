#pragma once

namespace lumidrom {

// A pixel position: x to the right, y downwards from the top left.
struct Point
{
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

// The rectangle between two corners: columns from.x to to.x - 1 and rows
// from.y to to.y - 1. Corners given the other way round name the same
// rectangle; equal coordinates on either axis make it empty.
struct Rect
{
    Point from;
    Point to;
    bool operator==(const Rect &) const = default;
};

}  // namespace lumidrom
