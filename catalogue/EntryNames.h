#pragma once

#include "text/Language.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumidrom {

// Names of substance list entries as users type them: letter case, outer
// blanks and umlauts written "ae", dropped or decomposed (a vowel and
// U+0308) do not matter, and the plain form of the file names is understood
// too. Locale-free: the same under every regional setting.

// The plain form of a name, as in file names: lower-case ASCII letters and
// digits, ä/ö/ü/ß as ae/oe/ue/ss, every other character a "-", the outer
// blanks left out: " Festkörper" is "festkoerper", "Molybdän VI"
// "molybdaen-vi", "H+He" "h-he".
[[nodiscard]] std::string plainName(std::string_view name);

// The substance a name means, as its place in substances(): its German
// entry as written, its id ("natrium", "helium-ii", "fraunhofer") or its name
// in another language ("Sodium", "Fraunhofer lines"); then any of them with
// letter case and outer blanks ignored ("hELIUM ii", "festkörper", "SODIUM");
// then in their plain form ("Molybdaen VI", "molybdaen-vi",
// "fraunhofer-lines"). At each step the German entry comes before the id and
// the id before the other languages. Nothing for a name that means none (a
// mere beginning such as "Helium" included).
[[nodiscard]] std::optional<std::size_t> substanceFromName(std::string_view name);

// The German list entry of substanceFromName: "Natrium" for "Sodium".
[[nodiscard]] std::optional<std::string_view> entryFromName(std::string_view name);

// The substances nearest to a name that means none, as their names in the
// language, best first, at most five: those whose name in the language the
// name begins (umlauts and the letter case ignored, so "Molybdan" finds
// "Molybdän VI"), else those with the fewest letters changed, at most a
// third of the name, in the order of the language's list. Where no name in
// the language is near, the ids and the names in the other languages are
// tried the same way ("Sodum" finds "Natrium" in German). Empty when none
// is near.
[[nodiscard]] std::vector<std::string_view> nearestEntries(std::string_view name,
                                                           Language language = Language::German);

}  // namespace lumidrom
