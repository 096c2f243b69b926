#pragma once

#include "catalogue/EntryNames.h"
#include "catalogue/ListNavigation.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumidrom {

// The three kinds of spectrum the scene shows, numbered as the kind
// selector's items: the index of the selected item plus one.
enum class SpectrumKind { Kontinuum = 1, Absorption, Emission };

// Every kind, in the order of the kind selector.
inline constexpr std::array kSpectrumKinds{SpectrumKind::Kontinuum, SpectrumKind::Absorption,
                                           SpectrumKind::Emission};

// The kinds' names, in the order of kSpectrumKinds: as the kind selector
// writes them, and in file names (plain lower-case letters).
struct SpectrumKindNames
{
    std::string_view name;      // "Kontinuum"
    std::string_view fileName;  // "kontinuum"
};
inline constexpr auto kSpectrumKindNames = std::to_array<SpectrumKindNames>({
    {"Kontinuum", "kontinuum"},
    {"Absorption", "absorption"},
    {"Emission", "emission"},
});
static_assert(kSpectrumKindNames.size() == kSpectrumKinds.size());

// The kind with the given number (1 Kontinuum, 2 Absorption, 3 Emission), for
// front ends that hand kinds over as numbers; nothing for any other number.
[[nodiscard]] constexpr std::optional<SpectrumKind> kindFromNumber(int number)
{
    for (SpectrumKind kind : kSpectrumKinds)
        if (static_cast<int>(kind) == number)
            return kind;
    return std::nullopt;
}

// The kind's number, the inverse of kindFromNumber.
[[nodiscard]] constexpr int kindNumber(SpectrumKind kind)
{
    return static_cast<int>(kind);
}

// The item index of the kind in the kind selector, 0 to 2.
[[nodiscard]] constexpr std::size_t kindIndex(SpectrumKind kind)
{
    return static_cast<std::size_t>(kindNumber(kind) - 1);
}

// The kind's names; empty for a value outside the enumeration.
[[nodiscard]] constexpr SpectrumKindNames kindNames(SpectrumKind kind)
{
    const std::size_t index = kindIndex(kind);
    return index < kSpectrumKindNames.size() ? kSpectrumKindNames[index] : SpectrumKindNames{};
}

// The kind's German name as the kind selector writes it: "Kontinuum".
[[nodiscard]] constexpr std::string_view kindName(SpectrumKind kind)
{
    return kindNames(kind).name;
}

// The kind's name in file names, plain lower-case letters: "kontinuum".
[[nodiscard]] constexpr std::string_view kindFileName(SpectrumKind kind)
{
    return kindNames(kind).fileName;
}

// The file name of a scene's picture, the same in every front end that saves
// one: "emission-natrium.png", "absorption-molybdaen-vi.png".
[[nodiscard]] inline std::string sceneFileName(SpectrumKind kind, std::string_view entry)
{
    return std::string(kindFileName(kind)) + "-" + plainName(entry) + ".png";
}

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
