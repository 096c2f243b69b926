/*
 * Trims blanks and joins items into an enumeration for display.
 */
#include "GermanText.h"

namespace lumidrom {

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // Text that is empty or all blanks ends here, so the search for the last non-blank below
    // always succeeds.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string joinedList(std::span<const std::string> items, std::string_view conjunction)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A single item gets no conjunction.
        if (i + 1 == items.size() && i > 0)
            text.append(1, ' ').append(conjunction).append(1, ' ');
        else if (i > 0)
            text.append(", ");
        text.append(items[i]);
    }
    return text;
}

}  // namespace lumidrom
