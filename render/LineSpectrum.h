#pragma once

#include "SpectralScale.h"
#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"

#include <bitset>
#include <optional>

namespace lumidrom {

// What a substance's lines change in the scene; the scene draws it.

// The line spectrum is shown in kinds Absorption and Emission when the
// substance has lines.
[[nodiscard]] bool lineSpectrumShown(SpectrumKind kind, const LineSet &lines);

// Step c is matched when a line lies less than 1.2 nm from its fan
// wavelength, 720 - (c - 10) * 420 / 195 nm.
[[nodiscard]] bool isMatchedStep(int step, double value);

// The matched steps of all 196 at once, each value converted a single time.
// Absorption draws the matched rays black, Emission only the matched rays.
[[nodiscard]] std::bitset<kSpectralSteps> matchedSteps(const LineSet &lines);

// Column of the black marker of a value on the spectrum bar (720 nm at column
// kBarLeft, 300 nm kMarkerSpan columns further right), for 30 < value < 72.1;
// nothing outside.
[[nodiscard]] std::optional<int> markerColumn(double value);

}  // namespace lumidrom
