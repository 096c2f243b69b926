#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace lumidrom {

inline constexpr std::size_t kCatalogueRowCount = 408;

// The 408 built-in catalogue rows in stored order, UTF-8.
std::span<const std::string_view> catalogueRowTexts();

}  // namespace lumidrom
