#pragma once

#include "Language.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumidrom {

// One text a user can see or hear, in every language, under an id that does
// not change when a text does: "window.title", "kind.emission".
//
// A text may hold the places {1} to {9}, filled by format(); every language
// of a message uses the same places. Where a sentence's words depend on a
// number (one line, two lines), a message is there for each plural form
// (pluralForm) and the code picks the one the language's rule gives.
struct Message
{
    std::string_view id;
    std::array<std::string_view, kLanguageCount> text;  // in the order of kLanguages
};

}  // namespace lumidrom

#include "MessageTable.h"

namespace lumidrom {

// A message of the table, by its place in it. Made by msg() at compile time,
// so an id that the table lacks does not compile.
class MessageId
{
public:
    constexpr MessageId() = default;
    explicit constexpr MessageId(std::size_t index)
        : m_index(index)
    {
    }

    [[nodiscard]] constexpr std::size_t index() const { return m_index; }
    // The id as written in the table, zero-terminated: for tr() and the page.
    [[nodiscard]] constexpr const char* key() const { return kMessages[m_index].id.data(); }
    [[nodiscard]] constexpr std::string_view id() const { return kMessages[m_index].id; }

    friend constexpr bool operator==(MessageId, MessageId) = default;

private:
    std::size_t m_index = 0;
};

namespace detail {

[[nodiscard]] constexpr std::optional<std::size_t> messageIndex(std::string_view id)
{
    for (std::size_t i = 0; i < kMessages.size(); ++i)
        if (kMessages[i].id == id)
            return i;
    return std::nullopt;
}

}  // namespace detail

// The message with the given id; fails to compile for an id the table lacks.
consteval MessageId msg(std::string_view id)
{
    const std::optional<std::size_t> index = detail::messageIndex(id);
    if (!index)
        throw std::logic_error("no message with this id");  // a compile-time error
    return MessageId(*index);
}

// The message with an id known only at run time (the page, generated files);
// nothing for an id the table lacks.
[[nodiscard]] std::optional<MessageId> messageFromId(std::string_view id);

// The message's text in the language, UTF-8, places unfilled.
[[nodiscard]] constexpr std::string_view text(MessageId message, Language language)
{
    return kMessages[message.index()].text[languageIndex(language)];
}

// The pattern with its places {1} to {9} filled by the arguments in order; a
// place without an argument stays empty, and an argument is not searched for
// places itself.
[[nodiscard]] std::string fillPlaces(std::string_view pattern, std::span<const std::string_view> arguments);

// The message's text with its places filled (fillPlaces).
[[nodiscard]] std::string format(MessageId message, Language language,
                                 std::initializer_list<std::string_view> arguments);

// The plural forms Lumidrom's languages use.
enum class PluralForm { One, Other };

// The form a count takes in the language: German and English use One for 1
// and Other for every other count (0 included).
[[nodiscard]] constexpr PluralForm pluralForm(Language language, long long count)
{
    switch (language) {
    case Language::German:
    case Language::English:
        return count == 1 ? PluralForm::One : PluralForm::Other;
    }
    return PluralForm::Other;
}

// One of two messages by the count's plural form in the language, formatted
// with the arguments: counted(msg("x.one"), msg("x.other"), language, n, {...}).
[[nodiscard]] std::string counted(MessageId one, MessageId other, Language language, long long count,
                                  std::initializer_list<std::string_view> arguments);

// The whole table, for front ends that take it whole (the page's build).
[[nodiscard]] constexpr std::span<const Message> allMessages()
{
    return kMessages;
}

}  // namespace lumidrom
