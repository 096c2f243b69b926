#pragma once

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

// The list entry a name means: the entry as written, then with letter case
// and outer blanks ignored ("hELIUM ii", "festkörper"), then in its plain
// form ("Molybdaen VI", "molybdaen-vi"). Nothing for a name that means none
// (a mere beginning such as "Helium" included).
[[nodiscard]] std::optional<std::string_view> entryFromName(std::string_view name);

// The entries nearest to a name that means none, best first, at most five:
// the entries the name begins (umlauts and the letter case ignored, so
// "Molybdan" finds "Molybdän VI"), else those with the fewest letters
// changed, at most a third of the name. Empty when none is near.
[[nodiscard]] std::vector<std::string_view> nearestEntries(std::string_view name);

}  // namespace lumidrom
