#pragma once

#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"
#include "text/Language.h"

#include <string>
#include <string_view>

namespace lumidrom {

// A German sentence saying what the scene shows, for screen readers: the
// spectrum kind, the substance, how many rays the fan and how many marks the
// bar show, and the lines red to violet by colour, with their wavelengths in
// whole nanometres as far as a short sentence allows (a tenth, written with
// the given decimal separator, only where two would sound alike). Where the
// sentence has no room for the wavelengths, it counts the lines of each colour
// and names the lines a physics book names first for the substance
// (`notableLines`), those less than a nanometre apart with a tenth; where both
// do not fit, the notable lines stay.
[[nodiscard]] std::string sceneDescription(SpectrumKind kind, std::string_view entry, const LineSet &lines,
                                           std::string_view decimalSeparator,
                                           Language language = Language::German);

// The name screen readers speak for the wavelength list; its caption's "nm"
// would be spelt out letter by letter.
inline constexpr std::string_view kWavelengthListSpokenName = "Wellenlänge in Nanometer";

// A wavelength list entry as screen readers speak it: the entry's text as
// the list shows it, decimal separator included, with its unit:
// "589,5932" is "589,5932 Nanometer".
[[nodiscard]] std::string spokenWavelength(std::string_view listedText);

}  // namespace lumidrom
