#include "FraunhoferLetters.h"

#include "Strips.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumidrom {

namespace {

// Fraunhofer's designations and the lines they are given to today, after
// the table "Major Fraunhofer lines" in the Wikipedia article "Fraunhofer
// lines" (values from the NIST Atomic Spectra Database and the solar atlas
// of Moore, Minnaert and Houtgast, 1966), wavelengths in nanometres in air.
// The element is what causes the line (O₂: the Earth's atmosphere).
constexpr auto kLetters = std::to_array<FraunhoferLetter>({
    {"Z", 822.696, 4},    // O₂
    {"A", 759.370, 2},    // O₂
    {"B", 686.719, 2},    // O₂
    {"C", 656.281, 1},    // Hα
    {"a", 627.661, 4},    // O₂
    {"D1", 589.592, 1},   // Na
    {"D2", 588.995, 1},   // Na
    {"D3", 587.5618, 3},  // He
    {"E2", 527.039, 2},   // Fe
    {"b1", 518.362, 2},   // Mg
    {"b2", 517.270, 3},   // Mg
    {"b3", 516.891, 4},   // Fe
    {"b4", 516.733, 4},   // Mg
    {"c", 495.761, 4},    // Fe
    {"F", 486.134, 1},    // Hβ
    {"d", 466.814, 4},    // Fe
    {"e", 438.355, 4},    // Fe
    {"G′", 434.047, 3},   // Hγ
    {"G", 430.790, 2},    // Fe, Ca
    {"h", 410.175, 3},    // Hδ
    {"H", 396.847, 1},    // Ca⁺
    {"K", 393.366, 1},    // Ca⁺
    {"L", 382.044, 4},    // Fe
    {"N", 358.121, 5},    // Fe
    {"P", 336.112, 5},    // Ti⁺
    {"T", 302.108, 5},    // Fe
    {"t", 299.444, 5},    // Ni
});

constexpr double kLetterReach = 1.0;

// The place in the table of the letter nearest to the line within reach.
std::optional<std::size_t> letterIndex(double wavelength)
{
    std::optional<std::size_t> nearest;
    for (std::size_t i = 0; i < kLetters.size(); ++i)
        if (std::abs(kLetters[i].wavelength - wavelength) <= kLetterReach
            && (!nearest || std::abs(kLetters[i].wavelength - wavelength)
                                < std::abs(kLetters[*nearest].wavelength - wavelength)))
            nearest = i;
    return nearest;
}

}  // namespace

std::span<const FraunhoferLetter> fraunhoferLetters()
{
    return kLetters;
}

std::optional<FraunhoferLetter> letterOfLine(double wavelength)
{
    if (const std::optional<std::size_t> index = letterIndex(wavelength))
        return kLetters[*index];
    return std::nullopt;
}

std::vector<PlacedLetter> placeLetters(const SpectrumAxis &axis, int width, int gap,
                                       const std::function<int(std::string_view)> &textWidth)
{
    struct Candidate
    {
        PlacedLetter placed;
        int right;
        int rank;
        std::size_t order;
    };
    std::vector<Candidate> candidates;
    for (double line : substanceLines(fraunhoferSubstance())) {
        if (!axis.range().contains(line))
            continue;
        const std::optional<std::size_t> index = letterIndex(line);
        if (!index)
            continue;
        const FraunhoferLetter &letter = kLetters[*index];
        const int column = axis.column(line, width);
        const int textW = textWidth(letter.letter);
        const int left = column - textW / 2;
        candidates.push_back({{letter.letter, column, left}, left + textW, letter.rank, *index});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    std::vector<Candidate> placed;
    for (const Candidate &candidate : candidates) {
        const bool collides = std::any_of(placed.begin(), placed.end(), [&](const Candidate &other) {
            return candidate.placed.left < other.right + gap && other.placed.left < candidate.right + gap;
        });
        if (!collides)
            placed.push_back(candidate);
    }
    std::sort(placed.begin(), placed.end(),
              [](const Candidate &a, const Candidate &b) { return a.placed.column < b.placed.column; });
    std::vector<PlacedLetter> letters;
    for (const Candidate &candidate : placed)
        letters.push_back(candidate.placed);
    return letters;
}

}  // namespace lumidrom
