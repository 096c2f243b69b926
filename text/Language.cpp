/*
 * Maps language tags to the languages Lumidrom speaks; preferredLanguage() runs languageFromTag()
 * over a user's list and falls back to German.
 */
#include "Language.h"

namespace lumidrom {

namespace {

[[nodiscard]] constexpr char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<Language> languageFromTag(std::string_view tag)
{
    // The primary subtag: up to the first "-", "_", "." or "@".
    const std::size_t end = tag.find_first_of("-_.@");
    // Without a separator, end is npos and the whole tag is kept; "de_CH.UTF-8" gives "de".
    const std::string_view primary = tag.substr(0, end);
    for (Language language : kLanguages) {
        const std::string_view known = languageTag(language);
        if (primary.size() != known.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < known.size() && same; ++i)
            same = lowerAscii(primary[i]) == known[i];
        if (same)
            return language;
    }
    return std::nullopt;
}

Language preferredLanguage(std::span<const std::string_view> userLanguages)
{
    // Tags without a match are passed over: "fr", "en-GB", "de" gives English.
    for (std::string_view tag : userLanguages)
        if (const std::optional<Language> language = languageFromTag(tag))
            return *language;
    return Language::German;
}

}  // namespace lumidrom
