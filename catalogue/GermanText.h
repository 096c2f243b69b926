#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lumidrom {

// The text without its outer blanks (spaces and tabs): " Festkörper" is
// "Festkörper".
[[nodiscard]] std::string_view trimmed(std::string_view text);

// The items as a German enumeration: "a", "a und b", "a, b und c", with the
// given conjunction ("und", "oder") before the last item.
[[nodiscard]] std::string joinedList(std::span<const std::string> items, std::string_view conjunction);

}  // namespace lumidrom
