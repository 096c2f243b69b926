#include "NotableLines.h"

#include <array>

namespace lumidrom {

namespace {

struct NotableEntry
{
    std::string_view entry;
    std::array<double, 3> values;  // catalogue values; 0 where an entry names fewer
};

// The lines physics books name first for a substance, in the order they name
// them, as the catalogue holds them (units of 10 nm). Source: the figures textbooks of atomic physics and
// astronomy quote (the Balmer lines, the sodium D lines, Fraunhofer's
// lettered lines, the mercury lamp's lines, the lines of the aurora),
// checked against the strong lines of the NIST Atomic Spectra Database
// (physics.nist.gov/asd). A substance for which books name no particular
// lines, or whose named lines the catalogue lacks, is not in the table.
constexpr auto kNotableLines = std::to_array<NotableEntry>({
    {"Aluminium", {39.6153, 39.44025, 0}},         // the resonance lines 396.2 and 394.4 nm
    {"Barium", {55.3553, 49.3410, 45.54037}},      // Ba I 553.5, Ba II 493.4 and 455.4 nm
    {"Cadmium", {64.38470, 50.85822, 47.99914}},   // red 643.8, green 508.6, blue 480.0 nm
    {"Calzium", {42.2627, 39.6846, 39.3366}},      // Ca I 422.7; Ca II H 396.8 and K 393.4 nm
    {"Eisen", {52.7036, 43.8355, 40.4582}},        // 527.0 (Fraunhofer E), 438.4, 404.6 nm
    {"Fraunhofer-Linien", {65.63, 58.90, 48.61}},  // Fraunhofer's C, D and F
    {"H+He", {65.6279, 58.7562, 48.6133}},         // H-alpha, He 587.6 nm (D3), H-beta
    {"Helium I", {58.7562, 50.1568, 44.7148}},     // 587.6, 501.6, 447.1 nm
    {"Helium II", {54.1152, 46.8568, 0}},          // 541.2 and 468.6 nm
    {"Kalium", {76.9898, 76.6491, 40.4414}},       // the red doublet 769.9/766.5, violet 404.4 nm
    {"Kupfer", {52.18202, 32.73965, 32.4754}},     // green 521.8, resonance lines 327.4 and 324.8 nm
    {"Lithium", {67.0785, 61.035, 46.030}},        // red 670.8, orange 610.4, blue 460.3 nm
    {"Magnesium", {51.8367, 51.7270, 51.6738}},    // the b triplet 518.4, 517.3, 516.7 nm
    {"Natrium", {58.89965, 58.95932, 0}},          // the D lines D2 589.0 and D1 589.6 nm
    {"Neon", {70.324, 64.0225, 58.5249}},          // 703.2, 640.2, 585.2 nm
    {"Quecksilber", {57.9066, 54.6073, 43.5835}},  // yellow 579.1, green 546.1, blue 435.8 nm
    {"Sauerstoff", {63.003, 55.773, 0}},           // the aurora's red 630.0 and green 557.7 nm
    {"Silber", {54.65498, 33.8289, 32.8068}},      // green 546.5, resonance lines 338.3 and 328.1 nm
    {"Wasserstoff", {65.6279, 48.6133, 43.4046}},  // Balmer H-alpha, H-beta, H-gamma
});

constexpr std::size_t namedCount(const NotableEntry &entry)
{
    std::size_t n = 0;
    while (n < entry.values.size() && entry.values[n] != 0)
        ++n;
    return n;
}

}  // namespace

std::span<const double> notableLines(std::string_view entry)
{
    for (const NotableEntry &notable : kNotableLines)
        if (notable.entry == entry)
            return std::span<const double>(notable.values).first(namedCount(notable));
    return {};
}

}  // namespace lumidrom
