#pragma once

#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"

#include <string>
#include <string_view>

namespace lumidrom {

// A German sentence saying what the scene shows, for screen readers: the
// spectrum kind, the substance, how many lines the picture shows and their
// wavelengths in nm, written with the given decimal separator.
[[nodiscard]] std::string sceneDescription(SpectrumKind kind, std::string_view entry, const LineSet &lines,
                             std::string_view decimalSeparator);

} // namespace lumidrom
