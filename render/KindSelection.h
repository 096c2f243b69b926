#pragma once

#include "SpectrumKind.h"
#include "catalogue/ListNavigation.h"

#include <optional>

namespace lumidrom {

// The kind the kind selector's arrow keys go to from the given one: Left and
// Up the previous item, Right and Down the next, from the last round to the
// first and back. Nothing for any other key.
[[nodiscard]] constexpr std::optional<SpectrumKind> kindAfterKey(SpectrumKind kind, ListKey key)
{
    int step = 0;
    switch (key) {
    case ListKey::Left:
    case ListKey::Up:
        step = -1;
        break;
    case ListKey::Right:
    case ListKey::Down:
        step = 1;
        break;
    default:
        return std::nullopt;
    }
    constexpr int count = static_cast<int>(kSpectrumKinds.size());
    const int index = static_cast<int>(kindIndex(kind));
    return kSpectrumKinds[static_cast<std::size_t>((index + step + count) % count)];
}

}  // namespace lumidrom
