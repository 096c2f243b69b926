#pragma once

#include <string>
#include <string_view>

namespace lumidrom {

// A number as the view writes it: rounded to the given number of decimals
// (halves away from zero), with the given decimal separator ("," in German,
// "." in English), no group separators: "589,0", "656,281", "-2".
[[nodiscard]] std::string decimalText(double value, int decimals, std::string_view decimalSeparator);

// A catalogue wavelength in nanometres with as few decimals as give it back
// exactly, at least one and at most four: 589.0 is "589,0", 588.9965 is
// "588,9965".
[[nodiscard]] std::string wavelengthText(double nanometres, std::string_view decimalSeparator);

}  // namespace lumidrom
