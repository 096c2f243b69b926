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

// How near a line must be to the cursor, in pixels, to be snapped to and
// named.
inline constexpr int kSnapReach = 4;

// How long the cursor stands still, in milliseconds, before its read-out is
// spoken: the steps on the way are not read out one by one.
inline constexpr int kReadoutPauseMs = 400;

// A line of a strip named by the cursor.
struct CursorLine
{
    std::size_t strip = 0;
    double wavelength = 0;
    bool operator==(const CursorLine &) const = default;
};

// Where the cursor stands and the lines it names.
struct CursorReading
{
    double wavelength = 0;
    std::vector<CursorLine> lines;  // at most one per strip, top to bottom
};

// The cursor put at the wavelength on strips `width` pixels wide: moved to
// the nearest line of any strip within kSnapReach pixels (the upper strip's
// at equal distance), then, for every strip, its line nearest to the cursor
// within kSnapReach pixels. Lines outside the shown range are not reached.
[[nodiscard]] CursorReading readCursor(double wavelength, const std::vector<Strip> &strips,
                                       const SpectrumAxis &axis, int width);

// The read-out: the cursor's wavelength to a tenth of a nanometre, then each
// named line with its strip's name and its catalogue wavelength: "589,0 nm:
// Natrium 588,9965 nm; Fraunhofer D2 589,0 nm". A line of the Fraunhofer
// strip goes by its letter where it has one; a strip whose name is hidden
// (the exercise's unknown spectrum) is the unknown substance.
[[nodiscard]] std::string readoutText(const CursorReading &reading, const std::vector<Strip> &strips,
                                      Language language, std::string_view decimalSeparator,
                                      std::optional<std::size_t> hiddenStrip = std::nullopt);

// The read-out for the ear: as readoutText, with the unit written out, for
// speech synthesizers spell "nm": "589,0 Nanometer: Fraunhofer D2 589,0
// Nanometer; Natrium 588,9965 Nanometer".
[[nodiscard]] std::string spokenReadoutText(const CursorReading &reading, const std::vector<Strip> &strips,
                                            Language language, std::string_view decimalSeparator,
                                            std::optional<std::size_t> hiddenStrip = std::nullopt);

// The name a strip goes by in the view: its substance's name, or the unknown
// substance when it is hidden.
[[nodiscard]] std::string_view stripName(const std::vector<Strip> &strips, std::size_t strip, Language language,
                                         std::optional<std::size_t> hiddenStrip);

}  // namespace lumidrom
