#pragma once

#include "SpectrumAxis.h"
#include "render/SpectrumKind.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace lumidrom {

// One spectrum of the spectrometer: Emission (the lines in their colours on
// black) or Absorption (dark lines in the continuous spectrum) of a
// substance, its place in substances().
struct Strip
{
    SpectrumKind kind = SpectrumKind::Emission;
    std::size_t substance = 0;
    bool operator==(const Strip &) const = default;
};

inline constexpr std::size_t kMostStrips = 4;
// Lines of neighbouring strips this close count as one, in nanometres.
inline constexpr double kCoincidenceTolerance = 0.5;

// The strips shown, top to bottom: one to four.
class StripStack
{
public:
    // The Fraunhofer lines (Absorption) above, Natrium (Emission) below.
    StripStack();

    [[nodiscard]] const std::vector<Strip> &strips() const { return m_strips; }
    // Adds a strip below the others; false when four are shown already or
    // the substance is not in the list.
    bool add(Strip strip);
    // Removes the strip; false when it is the only one or not there.
    bool remove(std::size_t index);

private:
    std::vector<Strip> m_strips;
};

// The place of the Fraunhofer lines and of Natrium in substances().
[[nodiscard]] std::size_t fraunhoferSubstance();
[[nodiscard]] std::size_t natriumSubstance();

// The substance's lines in nanometres, as the window draws them (its
// catalogue section's LineSet), in catalogue order. Throws
// std::out_of_range for a place beyond the list.
[[nodiscard]] std::vector<double> substanceLines(std::size_t substance);

// Where a line of one strip and a line of the strip below it agree within the
// tolerance: the strip above (its index), and the two wavelengths.
struct Coincidence
{
    std::size_t upperStrip = 0;
    double upper = 0;
    double lower = 0;
    bool operator==(const Coincidence &) const = default;
};

// Every pair of lines of neighbouring strips within the tolerance that both
// lie in the range, strip by strip, in the upper strip's catalogue order,
// then the lower's.
[[nodiscard]] std::vector<Coincidence> coincidences(const std::vector<Strip> &strips, WavelengthRange shown,
                                                    double tolerance = kCoincidenceTolerance);

// A substance's lines in the shown range that agree with a line of the
// reference within the tolerance: each as (its line, the nearest reference
// line).
struct SubstanceMatch
{
    std::size_t substance = 0;
    struct Pair
    {
        double line = 0;
        double reference = 0;
        bool operator==(const Pair &) const = default;
    };
    std::vector<Pair> lines;
    bool operator==(const SubstanceMatch &) const = default;
};

// For the reference substance (the Fraunhofer lines, say): every other
// substance with the lines of it in the shown range that coincide with a
// reference line in the range, the most coinciding first, equal counts in
// the order of substances().
[[nodiscard]] std::vector<SubstanceMatch> rankSubstances(std::size_t reference, WavelengthRange shown,
                                                         double tolerance = kCoincidenceTolerance);

}  // namespace lumidrom
