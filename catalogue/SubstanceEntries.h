#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace lumidrom {

inline constexpr std::size_t kSubstanceEntryCount = 41;

// The entries of the substance list in their sorted order (letter case
// ignored), UTF-8; the first, the glowing solid, begins with a space. Each
// names the catalogue section "[" + entry + "]".
std::span<const std::string_view> substanceEntryTexts();

}  // namespace lumidrom
