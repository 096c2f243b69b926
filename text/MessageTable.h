#pragma once

// The message table: every text a user of Lumidrom can see or hear, in every
// language. Each area keeps its rows in a file of its own under messages/;
// this file makes them one table, and the checks at its end hold for all of
// it when it compiles.
//
// A row: {"area.name", {"German", "English"}},
// Ids are lower-case ASCII letters, digits, "." and "-". German is the source
// language: its texts are exactly the program's own, spaces included.

#include <algorithm>
#include <array>

namespace lumidrom {

inline constexpr auto kMessages = std::to_array<Message>({
#include "messages/Common.inc"
#include "messages/Catalogue.inc"
#include "messages/Core.inc"
#include "messages/Scene.inc"
#include "messages/Description.inc"
#include "messages/Window.inc"
#include "messages/Page.inc"
#include "messages/Tool.inc"
#include "messages/Spectrometer.inc"
});

namespace detail {

[[nodiscard]] constexpr bool isIdCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The places {1} to {9} a text uses, as bits.
[[nodiscard]] constexpr unsigned placesOf(std::string_view text)
{
    unsigned places = 0;
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
            places |= 1U << (text[i + 1] - '0');
    return places;
}

[[nodiscard]] constexpr bool idsWellFormed()
{
    for (const Message& message : kMessages) {
        if (message.id.empty())
            return false;
        for (char c : message.id)
            if (!isIdCharacter(c))
                return false;
    }
    return true;
}

// Sorted first: comparing every pair would take the compiler more steps than
// clang allows a constant expression once the table has a few hundred rows.
[[nodiscard]] constexpr bool idsUnique()
{
    std::array<std::string_view, kMessages.size()> ids{};
    for (std::size_t i = 0; i < kMessages.size(); ++i)
        ids[i] = kMessages[i].id;
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

[[nodiscard]] constexpr bool everyLanguageHasEveryText()
{
    for (const Message& message : kMessages)
        for (std::string_view text : message.text)
            if (text.empty())
                return false;
    return true;
}

[[nodiscard]] constexpr bool placesAgree()
{
    for (const Message& message : kMessages)
        for (std::string_view text : message.text)
            if (placesOf(text) != placesOf(message.text[0]))
                return false;
    return true;
}

}  // namespace detail

static_assert(detail::idsWellFormed(), "a message id holds a character other than a-z, 0-9, '.' and '-'");
static_assert(detail::idsUnique(), "two messages share an id");
static_assert(detail::everyLanguageHasEveryText(), "a message lacks its text in a language");
static_assert(detail::placesAgree(), "the languages of a message use different places {1} to {9}");

}  // namespace lumidrom
