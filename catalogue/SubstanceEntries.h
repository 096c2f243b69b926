#pragma once

#include "text/Language.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lumidrom {

inline constexpr std::size_t kSubstanceEntryCount = 41;

// A substance of the list: an id that no language changes ("natrium",
// "helium-ii", "fraunhofer"), and the German text of its entry, which names
// its catalogue section "[" + section + "]".
struct SubstanceEntry
{
    std::string_view id;
    std::string_view section;
};

// The substances in the German list's order (sorted, letter case ignored);
// the first, the glowing solid, begins with a space.
[[nodiscard]] std::span<const SubstanceEntry> substances();

// The entries' German texts, in the same order.
[[nodiscard]] std::span<const std::string_view> substanceEntryTexts();

// The place in substances() of the substance with the id, or of the
// entry with the German text; nothing for any other.
[[nodiscard]] std::optional<std::size_t> substanceFromId(std::string_view id);
[[nodiscard]] std::optional<std::size_t> substanceFromSection(std::string_view section);

// The substance's name in the language, from the message table
// ("substance.<id>"): "Natrium", "Sodium".
[[nodiscard]] std::string_view substanceName(std::size_t substance, Language language);

// The substances in the order of the language's list: sorted by their names
// in the language, letter case ignored, the glowing solid first. For German
// the order of substances().
[[nodiscard]] std::vector<std::size_t> substanceOrder(Language language);

}  // namespace lumidrom
