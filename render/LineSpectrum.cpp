#include "LineSpectrum.h"

#include "SceneGeometry.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace lumidrom {

namespace {

// Line values are decimals with at most nine fraction digits. The double read
// from a row is the nearest to that decimal, so rounding it to units of 1e-9
// gives the decimal back exactly, and all comparisons below are made in
// integers: no rounding of binary fractions can move a line across a bound
// (46.68 lies exactly 1.2 nm from the fan wavelength of step 127).
constexpr std::int64_t kUnit = 1'000'000'000;

std::optional<std::int64_t> exactUnits(double value)
{
    if (!(value > -1.0e6 && value < 1.0e6))  // also refuses NaN
        return std::nullopt;
    return std::llround(value * static_cast<double>(kUnit));
}

bool matches(int step, std::int64_t units)
{
    // |10 v - (720 - (c - 10) 420 / 195)| < 1.2, multiplied by 195 * kUnit.
    const std::int64_t line = 1950 * units;
    const std::int64_t fan = (140400 - 420 * static_cast<std::int64_t>(step - 10)) * kUnit;
    const std::int64_t difference = line > fan ? line - fan : fan - line;
    return difference < 234 * kUnit;
}

}  // namespace

bool lineSpectrumShown(SpectrumKind kind, const LineSet &lines)
{
    return (kind == SpectrumKind::Absorption || kind == SpectrumKind::Emission) && !lines.empty();
}

bool isMatchedStep(int step, double value)
{
    const std::optional<std::int64_t> units = exactUnits(value);
    return units && matches(step, *units);
}

std::optional<int> markerColumn(double value)
{
    const std::optional<std::int64_t> units = exactUnits(value);
    if (!units || *units <= 30 * kUnit || *units >= 721 * kUnit / 10)
        return std::nullopt;
    // Round((720 - 10 v) * kMarkerSpan / 420) + kBarLeft, an exact half going
    // to the even side.
    const std::int64_t numerator = (720 * kUnit - 10 * *units) * kMarkerSpan;
    const std::int64_t denominator = 420 * kUnit;
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return static_cast<int>(quotient) + kBarLeft;
}

std::bitset<kSpectralSteps> matchedSteps(const LineSet &lines)
{
    std::array<std::int64_t, LineSet::kCapacity> units{};
    std::size_t count = 0;
    for (double value : lines)
        if (const std::optional<std::int64_t> u = exactUnits(value))
            units[count++] = *u;
    std::bitset<kSpectralSteps> matched;
    for (std::size_t i = 0; i < count; ++i) {
        // A line lies within 1.2 nm of at most two neighbouring steps, around
        // c = 10 + (14040 - 195 v) / 42; the steps beside those are tried too,
        // and matches() decides.
        const std::int64_t numerator = 140400 * kUnit - 1950 * units[i];
        const std::int64_t denominator = 420 * kUnit;
        std::int64_t near = numerator / denominator;
        if (numerator % denominator < 0)
            --near;
        for (std::int64_t c = near + 9; c <= near + 12; ++c)
            if (c >= 0 && c < kSpectralSteps && matches(static_cast<int>(c), units[i]))
                matched[static_cast<std::size_t>(c)] = true;
    }
    return matched;
}

}  // namespace lumidrom
