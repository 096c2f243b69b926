#pragma once

#include <span>
#include <string_view>

namespace lumidrom {

// The two or three lines of a substance a physics book names first (the
// sodium D lines, the Balmer lines Hα, Hβ and Hγ, ...), in the order books
// name them, as catalogue values in units of 10 nm, each one a value of the
// entry's catalogue section.
// Empty for an entry the table does not name.
[[nodiscard]] std::span<const double> notableLines(std::string_view entry);

}  // namespace lumidrom
