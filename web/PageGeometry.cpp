// Writes the window's places as the page's build needs them: one JSON object
// on standard output, each member a size in CSS pixels named as the custom
// property the page's styles use (without its leading "--"). assemble.cmake
// turns it into the styles' custom properties and the script's constants.
// Run under Node when the page is built, so that the page has the very
// figures the core and the desktop window have.

#include "render/SpectrumKind.h"
#include "render/WindowGeometry.h"

#include <cstddef>
#include <cstdio>

namespace {

struct Figure
{
    const char *name;
    int value;
};

}  // namespace

int main()
{
    using namespace lumidrom;
    using namespace lumidrom::window;
    const Figure figures[] = {
        {"window-width", kWindow.width()},
        {"window-height", kWindow.height()},
        // Half the window, rounded up: its centre before the script places it.
        {"window-half-width", (kWindow.width() + 1) / 2},
        {"window-half-height", (kWindow.height() + 1) / 2},
        {"drawing-left", kDrawingArea.left()},
        {"drawing-top", kDrawingArea.top()},
        {"drawing-width", kDrawingArea.width()},
        {"drawing-height", kDrawingArea.height()},
        {"column-left", kControlColumn.left()},
        {"column-top", kControlColumn.top()},
        {"column-width", kControlColumn.width()},
        {"column-height", kControlColumn.height()},
        {"kind-selector-left", kKindSelector.left()},
        {"kind-selector-top", kKindSelector.top()},
        {"kind-selector-width", kKindSelector.width()},
        {"kind-selector-height", kKindSelector.height()},
        {"kind-item-left", kFirstKindItem.left()},
        {"kind-item-width", kFirstKindItem.width()},
        {"kind-item-height", kFirstKindItem.height()},
        {"caption-height", kCaptionHeight},
        {"substance-caption-left", kSubstanceCaption.x},
        {"substance-caption-top", kSubstanceCaption.y},
        {"wavelength-caption-left", kWavelengthCaption.x},
        {"wavelength-caption-top", kWavelengthCaption.y},
        {"list-border", kListBorder},
        {"list-row-height", kListRowHeight},
        {"substance-list-left", kSubstanceList.left()},
        {"substance-list-top", kSubstanceList.top()},
        {"substance-list-width", kSubstanceList.width()},
        {"substance-list-height", kSubstanceList.height()},
        {"wavelength-list-left", kWavelengthList.left()},
        {"wavelength-list-top", kWavelengthList.top()},
        {"wavelength-list-width", kWavelengthList.width()},
        {"wavelength-list-height", kWavelengthList.height()},
    };
    std::printf("{");
    const char *separator = "\n";
    for (const Figure &figure : figures) {
        std::printf("%s  \"%s\": %d", separator, figure.name, figure.value);
        separator = ",\n";
    }
    // Each kind item's top, "kind-item-1-top" for the first.
    for (std::size_t i = 0; i < kSpectrumKinds.size(); ++i)
        std::printf(",\n  \"kind-item-%zu-top\": %d", i + 1,
                    kFirstKindItem.top() + kKindItemStep * static_cast<int>(i));
    std::printf("\n}\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
