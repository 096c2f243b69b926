#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace lumidrom {

// The languages Lumidrom speaks. German is the source language: its texts
// are the program's own, and every front end starts in it unless told
// otherwise.
enum class Language { German, English };

// Every language, in the order of a message's texts (Message::text).
inline constexpr std::array kLanguages{Language::German, Language::English};
inline constexpr std::size_t kLanguageCount = kLanguages.size();

// What a front end shows and hands over for a language.
struct LanguageNames
{
    std::string_view tag;         // BCP 47 primary subtag: "de"
    std::string_view nativeName;  // as the language's own speakers write it: "Deutsch"
};
inline constexpr auto kLanguageNames = std::to_array<LanguageNames>({
    {"de", "Deutsch"},
    {"en", "English"},
});
static_assert(kLanguageNames.size() == kLanguageCount);

[[nodiscard]] constexpr std::size_t languageIndex(Language language)
{
    return static_cast<std::size_t>(language);
}

// "de", "en": for <html lang>, file names, the command line and stored choices.
[[nodiscard]] constexpr std::string_view languageTag(Language language)
{
    const std::size_t index = languageIndex(language);
    return index < kLanguageCount ? kLanguageNames[index].tag : std::string_view{};
}

// The language a tag or locale name means: "de", "DE", "de-AT", "de_CH.UTF-8",
// "en", "en-GB", "en_US.UTF-8". Nothing for any other language, and for
// "C" and "POSIX", which name none.
[[nodiscard]] std::optional<Language> languageFromTag(std::string_view tag);

// The language for a user's list of preferred languages, best first (what
// QLocale::uiLanguages() and navigator.languages give): the first of the list
// Lumidrom speaks, German when it speaks none of them.
[[nodiscard]] Language preferredLanguage(std::span<const std::string_view> userLanguages);

}  // namespace lumidrom
