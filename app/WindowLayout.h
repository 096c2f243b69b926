#pragma once

#include "render/WindowGeometry.h"

#include <QPoint>
#include <QRect>

// Where the window's controls lie, each within its parent, as Qt's
// rectangles: the core's places (render/WindowGeometry.h), which the window
// is built from and its tests check against.
namespace WindowLayout {

[[nodiscard]] constexpr QRect toQRect(lumidrom::Rect rect)
{
    return QRect(rect.left(), rect.top(), rect.width(), rect.height());
}
[[nodiscard]] constexpr QPoint toQPoint(lumidrom::Point point)
{
    return QPoint(point.x, point.y);
}

inline constexpr QRect kWindow = toQRect(lumidrom::window::kWindow);
inline constexpr QRect kDrawingArea = toQRect(lumidrom::window::kDrawingArea);
inline constexpr QRect kControlColumn = toQRect(lumidrom::window::kControlColumn);

// Within the control column.
inline constexpr QRect kKindSelector = toQRect(lumidrom::window::kKindSelector);
inline constexpr QPoint kSubstanceCaption = toQPoint(lumidrom::window::kSubstanceCaption);
inline constexpr QPoint kWavelengthCaption = toQPoint(lumidrom::window::kWavelengthCaption);
inline constexpr int kCaptionHeight = lumidrom::window::kCaptionHeight;

// A list box: whole rows inside a border of kListBorder pixels.
inline constexpr int kListBorder = lumidrom::window::kListBorder;
inline constexpr QRect kSubstanceList = toQRect(lumidrom::window::kSubstanceList);
inline constexpr QRect kWavelengthList = toQRect(lumidrom::window::kWavelengthList);

// Within the kind selector: the first item, the others each kKindItemStep
// pixels lower.
inline constexpr QRect kFirstKindItem = toQRect(lumidrom::window::kFirstKindItem);
inline constexpr int kKindItemStep = lumidrom::window::kKindItemStep;

}  // namespace WindowLayout
