#pragma once

#include "Geometry.h"
#include "SceneGeometry.h"
#include "catalogue/ListNavigation.h"

// Where the window's controls lie, each within its parent, in pixels: the one
// place of these figures for every front end that shows the window (the
// desktop window is built from them, the page's styles are written from them
// when the page is built).
namespace lumidrom::window {

inline constexpr Rect kWindow = Rect::sized({0, 0}, 888, 563);
// The drawing area fills what the control column leaves at the left.
inline constexpr Rect kDrawingArea = Rect::sized({0, 0}, kDrawingAreaWidth, kDrawingAreaHeight);
inline constexpr Rect kControlColumn{{kDrawingArea.right(), 0}, {kWindow.right(), kWindow.bottom()}};

// Within the control column.
inline constexpr Rect kKindSelector = Rect::sized({16, 16}, 153, 81);
inline constexpr Point kSubstanceCaption{16, 108};
inline constexpr Point kWavelengthCaption{16, 300};
inline constexpr int kCaptionHeight = 14;

// A list box: whole rows of kListRowHeight inside a border of kListBorder
// pixels.
inline constexpr int kListBorder = 2;
[[nodiscard]] constexpr int listHeight(int rows)
{
    return rows * kListRowHeight + 2 * kListBorder;
}
inline constexpr Rect kSubstanceList = Rect::sized({16, 128}, 153, listHeight(kSubstanceListRows));
inline constexpr Rect kWavelengthList = Rect::sized({16, 320}, 153, listHeight(kWavelengthListRows));

// Within the kind selector: the first item, the others each kKindItemStep
// pixels lower.
inline constexpr Rect kFirstKindItem = Rect::sized({8, 18}, 137, 18);
inline constexpr int kKindItemStep = 20;

static_assert(kControlColumn.width() > 0 && kDrawingArea.height() == kWindow.height(),
              "the drawing area and the control column share the window");

}  // namespace lumidrom::window
