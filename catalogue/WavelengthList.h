#pragma once

#include "CatalogueRows.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumidrom {

// A value v is listed when 32 < v < 79, that is between 320 nm and 790 nm.
[[nodiscard]] bool isListedValue(double value);

// A number in the general format with 15 significant digits: rounded to the
// nearest, halves away from zero; fixed-point with the fraction only when a
// non-zero one remains, written with the given decimal separator; scientific
// ("1.5E20") only for numbers below 0.00001 or with more than 15 integer digits.
[[nodiscard]] std::string generalNumberText(double number, std::string_view decimalSeparator);

// The wavelength texts, in nm and catalogue order, of the listed values of the
// entry's section (walkSection). A missing section lists nothing.
[[nodiscard]] std::vector<std::string> listedWavelengths(const CatalogueRows &rows, std::string_view entry,
                                                         std::string_view decimalSeparator);

}  // namespace lumidrom
