#pragma once

#include "SpectrumAxis.h"
#include "Strips.h"
#include "text/Language.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumidrom {

// What a screen reader says of a strip: its name and kind, then its lines in
// the shown range as drawn on a strip `width` pixels wide (lines that fall
// into one column count once, named by the first of them in the catalogue),
// red to violet, grouped by the colour words of a physics lesson, each with
// its wavelength to a tenth of a nanometre (to a hundredth where a column
// is narrower than a tenth): "Natrium, Emission: 2 Linien: Gelb 589,6 und
// 589,0 Nanometer". A hidden strip (the exercise's unknown spectrum) is the
// unknown substance: its lines are named, its substance never.
[[nodiscard]] std::string stripDescription(const std::vector<Strip> &strips, std::size_t strip,
                                           const SpectrumAxis &axis, int width, Language language,
                                           std::string_view decimalSeparator,
                                           std::optional<std::size_t> hiddenStrip = std::nullopt);

}  // namespace lumidrom
