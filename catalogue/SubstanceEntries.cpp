#include "SubstanceEntries.h"

#include <array>

namespace lumidrom {

namespace {

// The entries stand in columns, in the order of the list.
// clang-format off
constexpr auto kEntries = std::to_array<std::string_view>({
    " Festkörper",  "Aluminium",     "Argon",       "Barium",        "Cadmium",
    "Calzium",      "Chlor",         "Chrom",       "Cobalt",        "Eisen",
    "Fraunhofer-Linien", "H+He",     "Helium I",    "Helium II",     "Indium",
    "Kalium",       "Krypton",       "Kupfer",      "Lithium",       "Magnesium",
    "Magnesium I",  "Magnesium III", "Mangan",      "Molybdän VI",   "Natrium",
    "Neon",         "Nickel",        "Quecksilber", "Sauerstoff",    "Sauerstoff II",
    "Scandium II",  "Scandium III",  "Schwefel",    "Schwefel II",   "Schwefel III",
    "Silber",       "Stickstoff",    "Strontium",   "Thallium",      "Wasserstoff",
    "Zink",
});
// clang-format on

static_assert(kEntries.size() == kSubstanceEntryCount, "the substance list holds 41 entries");
static_assert(kEntries.front() == " Festkörper", "the glowing solid comes first");

}  // namespace

std::span<const std::string_view> substanceEntryTexts()
{
    return kEntries;
}

}  // namespace lumidrom
