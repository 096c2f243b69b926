#pragma once

#include <algorithm>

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
// rectangle; equal coordinates on either axis make it empty. The one
// rectangle of the core: the scene's parts, the window's places and what a
// canvas draws on.
struct Rect
{
    Point from;
    Point to;
    bool operator==(const Rect &) const = default;

    // The rectangle of the given size with its top left at `topLeft`.
    [[nodiscard]] static constexpr Rect sized(Point topLeft, int width, int height)
    {
        return Rect{topLeft, Point{topLeft.x + width, topLeft.y + height}};
    }

    [[nodiscard]] constexpr int left() const { return std::min(from.x, to.x); }
    [[nodiscard]] constexpr int top() const { return std::min(from.y, to.y); }
    // The first column to the right of it and the first row below it.
    [[nodiscard]] constexpr int right() const { return std::max(from.x, to.x); }
    [[nodiscard]] constexpr int bottom() const { return std::max(from.y, to.y); }
    [[nodiscard]] constexpr int width() const { return right() - left(); }
    [[nodiscard]] constexpr int height() const { return bottom() - top(); }
    [[nodiscard]] constexpr Point topLeft() const { return {left(), top()}; }
    [[nodiscard]] constexpr bool isEmpty() const { return width() == 0 || height() == 0; }

    // The same rectangle with `from` at its top left and `to` at its bottom right.
    [[nodiscard]] constexpr Rect normalized() const { return Rect{topLeft(), Point{right(), bottom()}}; }
    [[nodiscard]] constexpr bool contains(Point p) const
    {
        return p.x >= left() && p.x < right() && p.y >= top() && p.y < bottom();
    }
    [[nodiscard]] constexpr Rect translated(Point by) const
    {
        return Rect{Point{from.x + by.x, from.y + by.y}, Point{to.x + by.x, to.y + by.y}};
    }
    // The part both cover, normalized; empty (at this one's top left) where
    // they do not meet.
    [[nodiscard]] constexpr Rect intersected(Rect other) const
    {
        const int l = std::max(left(), other.left());
        const int t = std::max(top(), other.top());
        const int r = std::min(right(), other.right());
        const int b = std::min(bottom(), other.bottom());
        if (l >= r || t >= b)
            return Rect{topLeft(), topLeft()};
        return Rect{Point{l, t}, Point{r, b}};
    }
};

}  // namespace lumidrom
