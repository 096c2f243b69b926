#pragma once

#include "GlyphFont.h"
#include "SpectrumAxis.h"
#include "Strips.h"
#include "render/Geometry.h"
#include "render/Picture.h"
#include "text/Language.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lumidrom {

// What the spectrometer shows: its strips on one axis, the measuring cursor,
// and the strip whose name the exercise hides.
struct SpectrometerView
{
    std::vector<Strip> strips = StripStack().strips();
    SpectrumAxis axis;
    std::optional<double> cursor;  // wavelength; snapped when drawn (readCursor)
    std::optional<std::size_t> hiddenStrip;
    Language language = Language::German;
    std::string decimalSeparator = ",";
    double tolerance = kCoincidenceTolerance;
};

// Where the view's parts lie in a picture of the given size, top to bottom:
// the cursor's read-out, then for each strip its name, the Fraunhofer
// letters above the Fraunhofer strip, and its body, then the axis with its
// ticks, its labels and the names of the invisible parts. Every strip's body
// spans the columns [stripLeft, stripLeft + stripWidth), on which the axis
// lays its range.
struct SpectrometerLayout
{
    int stripLeft = 0;
    int stripWidth = 0;
    int readoutTop = 0;
    std::vector<int> nameTops;
    std::vector<std::optional<int>> letterTops;
    std::vector<Rect> bodies;
    int axisTop = 0;
    int labelTop = 0;
    int regionTop = 0;
};

[[nodiscard]] SpectrometerLayout spectrometerLayout(const SpectrometerView &view, int width, int height,
                                                    const GlyphTextRuns &font = spectrometerFont());

// The whole view drawn into a fresh picture of the given size: on white, the
// parts beyond the visible light shaded grey and named; each strip (Emission:
// its lines in their true colours on black; Absorption: black lines in the
// continuous spectrum), its name and kind above it; a mark joining the lines
// of neighbouring strips that coincide; the Fraunhofer letters as they fit;
// the axis with its ticks and labels; the cursor, a magenta line, and its
// read-out. Lines beyond the visible light are grey.
[[nodiscard]] Picture spectrometerPicture(const SpectrometerView &view, int width, int height,
                                          const GlyphTextRuns &font = spectrometerFont());

}  // namespace lumidrom
