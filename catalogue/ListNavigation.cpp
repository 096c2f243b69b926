/*
 * Turns a key into a list index by plain arithmetic that may overshoot, then clamps once at the
 * end.
 */
#include "ListNavigation.h"

#include <algorithm>

namespace lumidrom {

std::optional<int> navigationTarget(ListKey key, int current, int count, int visibleRows)
{
    if (count <= 0)
        return std::nullopt;
    // With 11 visible rows a page is 10, so one row stays in view.
    const int page = std::max(1, visibleRows - 1);
    int target = current;
    switch (key) {
    case ListKey::Up:
    case ListKey::Left:
        // From -1, Page Up needs no such case: its negative target clamps to 0.
        target = current < 0 ? 0 : current - 1;
        break;
    case ListKey::Down:
    case ListKey::Right:
        target = current + 1;
        break;
    case ListKey::PageUp:
        target = current - page;
        break;
    case ListKey::PageDown:
        target = current < 0 ? page : current + page;
        break;
    case ListKey::Home:
        target = 0;
        break;
    case ListKey::End:
        target = count - 1;
        break;
    case ListKey::Backspace:
        return std::nullopt;
    }
    return std::clamp(target, 0, count - 1);
}

}  // namespace lumidrom
