#pragma once

#include "SpectrumAxis.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lumidrom {

// A line of the solar spectrum as Fraunhofer designated it, with its
// wavelength (nanometres, in air) and how much a lesson needs its letter:
// 1 the lines every book names (C, D, F, H, K), up to 5 for those few do.
struct FraunhoferLetter
{
    std::string_view letter;  // UTF-8: "D1", "G′"
    double wavelength = 0;
    int rank = 0;
};

// The standard table of Fraunhofer's designations, longest wavelength first.
[[nodiscard]] std::span<const FraunhoferLetter> fraunhoferLetters();

// The letter of a line of the Fraunhofer strip: the table's entry nearest to
// it within 1 nm (the catalogue gives the lines to a tenth of a nanometre,
// G′ a nanometre off); nothing for a line the table does not designate.
[[nodiscard]] std::optional<FraunhoferLetter> letterOfLine(double wavelength);

// A letter placed over the strip: the column of its line and the left edge
// of its text.
struct PlacedLetter
{
    std::string_view letter;
    int column = 0;
    int left = 0;
    bool operator==(const PlacedLetter &) const = default;
};

// The letters of the Fraunhofer strip's lines in the shown range, each
// centred over its line on a strip `width` pixels wide; where two would come
// closer than `gap` pixels, the less important one gives way (at equal rank
// the one later in the table). `textWidth` gives a letter's width in pixels.
// Left to right.
[[nodiscard]] std::vector<PlacedLetter> placeLetters(const SpectrumAxis &axis, int width, int gap,
                                                     const std::function<int(std::string_view)> &textWidth);

}  // namespace lumidrom
