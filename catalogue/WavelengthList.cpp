#include "WavelengthList.h"

#include "LineCatalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lumidrom {

bool isListedValue(double value)
{
    return value > 32.0 && value < 79.0;
}

namespace {

// The exact decimal digits of a finite positive double and the number of
// digits before the point: value = 0.d1d2d3... * 10^exponent. A double is
// mantissa * 2^e with an integer mantissa; for e < 0 that is
// mantissa * 5^-e / 10^-e, so the digits come from one big integer, held in
// base 10^9 limbs, least significant first.
void exactDigits(double value, std::string &digits, int &exponent)
{
    int e = 0;
    const double fraction = std::frexp(value, &e);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    e -= 53;

    // The largest such integer: below 2^53 * 5^1126 (frexp gives the
    // smallest subnormal as 2^52 * 2^-1126), 804 digits at most: 90 limbs.
    constexpr std::uint64_t kBase = 1'000'000'000;
    constexpr std::size_t kMostLimbs = 90;
    std::array<std::uint64_t, kMostLimbs> limbs{};
    std::size_t count = 0;
    for (; mantissa != 0; mantissa /= kBase)
        limbs[count++] = mantissa % kBase;
    const auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t product = limbs[i] * factor + carry;
            limbs[i] = product % kBase;
            carry = product / kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs[count++] = carry % kBase;
    };
    // Factors below 2^31 keep every product within 64 bits.
    constexpr std::array<std::uint64_t, 14> kPowersOfFive
        = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};
    for (int k = e; k > 0; k -= std::min(k, 30))
        multiply(std::uint64_t{1} << std::min(k, 30));
    for (int k = -e; k > 0; k -= std::min(k, 13))
        multiply(kPowersOfFive[static_cast<std::size_t>(std::min(k, 13))]);

    // The most significant limb without leading zeros, every other one with nine digits.
    std::array<char, kMostLimbs * 9> text{};
    char *end = std::to_chars(text.data(), text.data() + 9, limbs[count - 1]).ptr;
    for (std::size_t i = count - 1; i-- > 0;) {
        std::uint64_t limb = limbs[i];
        for (char *digit = end + 8; digit >= end; --digit, limb /= 10)
            *digit = static_cast<char>('0' + limb % 10);
        end += 9;
    }
    const auto length = static_cast<std::size_t>(end - text.data());
    exponent = static_cast<int>(length) + std::min(e, 0);
    digits.assign(text.data(), length);
}

}  // namespace

std::string generalNumberText(double number, std::string_view separator)
{
    constexpr std::size_t kDigits = 15;
    if (!std::isfinite(number))
        return std::isnan(number) ? "NAN" : (number < 0 ? "-INF" : "INF");
    if (number == 0.0)
        return "0";

    // The exact decimal expansion, so that the rounding below sees the true value.
    std::string digits;
    int exponent = 0;
    exactDigits(std::fabs(number), digits, exponent);

    // Round to 15 significant digits, halves away from zero.
    const bool up = digits.size() > kDigits && digits[kDigits] >= '5';
    digits.resize(std::min(digits.size(), kDigits));
    if (up) {
        int k = static_cast<int>(digits.size()) - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
            digits[static_cast<std::size_t>(k--)] = '0';
        if (k < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(k)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = number < 0 ? "-" : "";
    if (exponent > static_cast<int>(kDigits) || std::fabs(number) < 0.00001) {
        text += digits[0];
        if (digits.size() > 1)
            text.append(separator).append(digits, 1);
        text.append(1, 'E').append(std::to_string(exponent - 1));
        return text;
    }
    if (exponent <= 0)
        return text.append(1, '0')
            .append(separator)
            .append(static_cast<std::size_t>(-exponent), '0')
            .append(digits);
    const auto integerDigits = static_cast<std::size_t>(exponent);
    if (digits.size() <= integerDigits)
        return text.append(digits).append(integerDigits - digits.size(), '0');
    return text.append(digits, 0, integerDigits).append(separator).append(digits, integerDigits);
}

std::vector<std::string> listedWavelengths(const CatalogueRows &rows, std::string_view entry,
                                           std::string_view separator)
{
    std::vector<std::string> texts;
    walkSection(rows, entry, [&](double value) {
        if (isListedValue(value))
            texts.push_back(generalNumberText(10.0 * value, separator));
        return true;
    });
    return texts;
}

}  // namespace lumidrom
