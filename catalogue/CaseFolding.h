#pragma once

#include <string>
#include <string_view>

namespace lumidrom {

// UTF-8 texts compared as code points with letter case ignored: A-Z and the
// Latin letters with diacritics (Ä, Ö, Ü, É, Ł, ... of Latin-1 and Latin
// Extended-A) count as their small forms. A German umlaut written
// decomposed, as a vowel and the combining diaeresis U+0308 (what a Mac
// keyboard or a copied file name gives), counts as the umlaut itself. A
// byte that does not begin a valid UTF-8 sequence stands for itself as
// U+DC00 + byte, so such texts stay distinct.
[[nodiscard]] bool equalIgnoringCase(std::string_view a, std::string_view b);
[[nodiscard]] bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

// The text with each decomposed German umlaut (a, o, u, A, O or U followed
// by U+0308) composed into one letter: "Molybda\u0308n" is "Molybdän".
[[nodiscard]] std::string composedUmlauts(std::string_view text);

}  // namespace lumidrom
