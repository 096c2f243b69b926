#pragma once

#include <string>
#include <string_view>

namespace lumidrom {

// UTF-8 texts compared as code points with letter case ignored: A-Z and the
// Latin letters with diacritics (Ä, Ö, Ü, É, Ł, ... of Latin-1 and Latin
// Extended-A) count as their small forms. A byte that does not begin a valid
// UTF-8 sequence stands for itself as U+DC00 + byte, so such texts stay
// distinct.
[[nodiscard]] bool equalIgnoringCase(std::string_view a, std::string_view b);
[[nodiscard]] bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace lumidrom
