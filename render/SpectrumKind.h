#pragma once

#include "text/Language.h"
#include "text/Messages.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lumidrom {

// The three kinds of spectrum the scene shows, numbered as the kind
// selector's items: the index of the selected item plus one.
enum class SpectrumKind { Kontinuum = 1, Absorption, Emission };

// Every kind, in the order of the kind selector.
inline constexpr std::array kSpectrumKinds{SpectrumKind::Kontinuum, SpectrumKind::Absorption,
                                           SpectrumKind::Emission};

// A kind's id, which no language changes (the command line, stored choices,
// tests), and the message of its name, in the order of kSpectrumKinds.
struct SpectrumKindIds
{
    std::string_view id;  // "kontinuum"
    MessageId name;       // "kind.kontinuum": "Kontinuum", "Continuum"
};
inline constexpr auto kSpectrumKindIds = std::to_array<SpectrumKindIds>({
    {"kontinuum", msg("kind.kontinuum")},
    {"absorption", msg("kind.absorption")},
    {"emission", msg("kind.emission")},
});
static_assert(kSpectrumKindIds.size() == kSpectrumKinds.size());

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

// The kind's id, plain lower-case letters: "kontinuum", "absorption",
// "emission"; empty for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view kindId(SpectrumKind kind)
{
    const std::size_t index = kindIndex(kind);
    return index < kSpectrumKindIds.size() ? kSpectrumKindIds[index].id : std::string_view{};
}

// The kind with the id, exactly as kindId writes it; nothing for any other.
[[nodiscard]] constexpr std::optional<SpectrumKind> kindFromId(std::string_view id)
{
    for (std::size_t i = 0; i < kSpectrumKinds.size(); ++i)
        if (kSpectrumKindIds[i].id == id)
            return kSpectrumKinds[i];
    return std::nullopt;
}

// The message of the kind's name ("kind.<id>"); the first kind's for a value
// outside the enumeration.
[[nodiscard]] constexpr MessageId kindMessage(SpectrumKind kind)
{
    const std::size_t index = kindIndex(kind);
    return kSpectrumKindIds[index < kSpectrumKindIds.size() ? index : 0].name;
}

// The kind's name in the language, as the kind selector writes it:
// "Kontinuum", "Continuum"; empty for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view kindName(SpectrumKind kind, Language language = Language::German)
{
    return kindIndex(kind) < kSpectrumKinds.size() ? text(kindMessage(kind), language) : std::string_view{};
}

}  // namespace lumidrom
