/*
 * Writes numbers by way of whole numbers, so no locale takes part: decimalText() puts the
 * separator into the digits of the scaled value, and wavelengthText() only chooses the decimals
 * for it.
 */
#include "NumberText.h"

#include <cmath>
#include <cstdint>

namespace lumidrom {

std::string decimalText(double value, int decimals, std::string_view decimalSeparator)
{
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    // The sign is taken after rounding, so -0.04 with one decimal becomes "0,0", not "-0,0".
    const long long scaled = std::llround(value * scale);
    const bool negative = scaled < 0;
    const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(scaled)
                                                  : static_cast<unsigned long long>(scaled);
    std::string digits = std::to_string(magnitude);
    // Leaves a digit before the separator: 0.05 with two decimals is "5", padded to "005", then
    // "0,05".
    if (decimals > 0 && digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string text = negative ? "-" : "";
    if (decimals <= 0)
        return text + digits;
    const std::size_t whole = digits.size() - static_cast<std::size_t>(decimals);
    text += digits.substr(0, whole);
    text += decimalSeparator;
    text += digits.substr(whole);
    return text;
}

std::string wavelengthText(double nanometres, std::string_view decimalSeparator)
{
    int decimals = 1;
    double scale = 10.0;
    // The tolerance absorbs binary rounding. 656.281 stops at three decimals; four are taken
    // untested.
    for (; decimals < 4; ++decimals, scale *= 10.0)
        if (std::abs(std::round(nanometres * scale) - nanometres * scale) < 1e-6)
            break;
    return decimalText(nanometres, decimals, decimalSeparator);
}

}  // namespace lumidrom
