#pragma once

#include "catalogue/ListNavigation.h"
#include "render/Scene.h"

#include <QPoint>
#include <QRect>

// Where the window's controls lie, each within its parent, in pixels: the
// one place of these figures (the window is built from them, its tests
// check against them).
namespace WindowLayout {

inline constexpr QRect kWindow{0, 0, 888, 563};
// The drawing area fills what the control column leaves at the left.
inline constexpr QRect kDrawingArea{0, 0, lumidrom::kDrawingAreaWidth, lumidrom::kDrawingAreaHeight};
inline constexpr QRect kControlColumn{kDrawingArea.width(), 0, kWindow.width() - kDrawingArea.width(),
                                      kWindow.height()};

// Within the control column.
inline constexpr QRect kKindSelector{16, 16, 153, 81};
inline constexpr QPoint kSubstanceCaption{16, 108};
inline constexpr QPoint kWavelengthCaption{16, 300};
inline constexpr int kCaptionHeight = 14;

// A list box: whole rows inside a border of kListBorder pixels.
inline constexpr int kListBorder = 2;
[[nodiscard]] constexpr int listHeight(int rows)
{
    return rows * lumidrom::kListRowHeight + 2 * kListBorder;
}
inline constexpr QRect kSubstanceList{16, 128, 153, listHeight(lumidrom::kSubstanceListRows)};
inline constexpr QRect kWavelengthList{16, 320, 153, listHeight(lumidrom::kWavelengthListRows)};

// Within the kind selector: the first item, the others each kKindItemStep
// pixels lower.
inline constexpr QRect kFirstKindItem{8, 18, 137, 18};
inline constexpr int kKindItemStep = 20;

}  // namespace WindowLayout
