#pragma once

#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"

#include <string>
#include <string_view>

namespace lumidrom {

// A German sentence saying what the scene shows, for screen readers: the
// spectrum kind, the substance, how many rays the fan and how many marks the
// bar show, and the lines red to violet by colour, with their wavelengths in
// whole nanometres as far as a short sentence allows (a tenth, written with
// the given decimal separator, only where two would sound alike).
[[nodiscard]] std::string sceneDescription(SpectrumKind kind, std::string_view entry, const LineSet &lines,
                                           std::string_view decimalSeparator);

}  // namespace lumidrom
