#pragma once

// The message table: every text a user of Lumidrom can see or hear, in every
// language. Each area keeps its rows in a file of its own under messages/;
// this file makes them one table, and the checks at its end hold for all of
// it when it compiles.
//
// A row: {"area.name", {"German", "English"}},
// Ids are lower-case ASCII letters, digits, "." and "-". German is the source
// language: its texts are exactly the program's own, spaces included.

#include <array>
#include <string_view>
#include <utility>

namespace lumidrom {

inline constexpr auto kMessages = std::to_array<Message>({
#include "messages/Common.inc"
#include "messages/Catalogue.inc"
#include "messages/Core.inc"
#include "messages/Scene.inc"
#include "messages/Description.inc"
#include "messages/Window.inc"
#include "messages/Page.inc"
// The worksheet tool's help, messages and --list: the page's cores
// (LUMIDROM_NO_TOOL_MESSAGES) never show them and leave them out.
#if !defined(LUMIDROM_NO_TOOL_MESSAGES)
#include "messages/Tool.inc"
#endif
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

// The ids sorted by a heap sort (n log n comparisons: a pairwise check
// of every id against every other outgrows the compilers' limits on the work
// of a constant expression), so that equal ids are neighbours.
[[nodiscard]] constexpr std::array<std::string_view, kMessages.size()> sortedIds()
{
    std::array<std::string_view, kMessages.size()> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = kMessages[i].id;
    const auto siftDown = [&ids](std::size_t root, std::size_t end) {
        while (2 * root + 1 < end) {
            std::size_t child = 2 * root + 1;
            if (child + 1 < end && ids[child] < ids[child + 1])
                ++child;
            if (!(ids[root] < ids[child]))
                return;
            std::swap(ids[root], ids[child]);
            root = child;
        }
    };
    for (std::size_t start = ids.size() / 2; start-- > 0;)
        siftDown(start, ids.size());
    for (std::size_t end = ids.size(); end > 1; --end) {
        std::swap(ids[0], ids[end - 1]);
        siftDown(0, end - 1);
    }
    return ids;
}

[[nodiscard]] constexpr bool idsUnique()
{
    const auto ids = sortedIds();
    for (std::size_t i = 1; i < ids.size(); ++i)
        if (ids[i - 1] == ids[i])
            return false;
    return true;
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
