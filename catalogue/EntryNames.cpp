#include "EntryNames.h"

#include "CaseFolding.h"
#include "GermanText.h"
#include "SubstanceEntries.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lumidrom {

namespace {

// How umlauts are written without them: "ae" in file names, or dropped to
// the bare vowel, as a user typing "Molybdan" does.
enum class Umlauts { Spelled, Dropped };

struct Letter
{
    std::string_view utf8, spelled, dropped;
};

constexpr auto kLetters = std::to_array<Letter>({{"ä", "ae", "a"},
                                                 {"Ä", "ae", "a"},
                                                 {"ö", "oe", "o"},
                                                 {"Ö", "oe", "o"},
                                                 {"ü", "ue", "u"},
                                                 {"Ü", "ue", "u"},
                                                 {"ß", "ss", "ss"}});

// The small form of an ASCII letter, the same under every locale (the C
// library's tolower leaves "I" as it is under a Turkish one).
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool asciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string plainForm(std::string_view given, Umlauts umlauts)
{
    std::string result;
    const std::string composed = composedUmlauts(trimmed(given));
    const std::string_view name = composed;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            result += asciiLetterOrDigit(name[i]) ? asciiLower(name[i]) : '-';
            ++i;
            continue;
        }
        const auto letter = std::find_if(kLetters.begin(), kLetters.end(),
                                         [&](const Letter &l) { return name.substr(i).starts_with(l.utf8); });
        if (letter != kLetters.end()) {
            result += umlauts == Umlauts::Spelled ? letter->spelled : letter->dropped;
            i += letter->utf8.size();
            continue;
        }
        // One "-" for the whole UTF-8 sequence (or for one stray byte).
        std::size_t length = 1;
        if (c >= 0xC0)
            while (i + length < name.size() && (static_cast<unsigned char>(name[i + length]) & 0xC0) == 0x80)
                ++length;
        result += '-';
        i += length;
    }
    return result;
}

// The form names are compared in: the plain form without repeated or outer "-".
std::string nameKey(std::string_view name, Umlauts umlauts = Umlauts::Spelled)
{
    std::string key;
    for (char c : plainForm(name, umlauts))
        if (c != '-' || (!key.empty() && key.back() != '-'))
            key += c;
    while (!key.empty() && key.back() == '-')
        key.pop_back();
    return key;
}

std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string plainName(std::string_view name)
{
    return plainForm(name, Umlauts::Spelled);
}

std::optional<std::string_view> entryFromName(std::string_view name)
{
    const std::span<const std::string_view> entries = substanceEntryTexts();
    for (std::string_view entry : entries)
        if (entry == name)
            return entry;
    for (std::string_view entry : entries)
        if (equalIgnoringCase(trimmed(name), trimmed(entry)))
            return entry;
    const std::string key = nameKey(name);
    if (key.empty())
        return std::nullopt;
    for (std::string_view entry : entries)
        if (nameKey(entry) == key)
            return entry;
    return std::nullopt;
}

std::vector<std::string_view> nearestEntries(std::string_view name)
{
    const std::string key = nameKey(name);
    if (key.empty())
        return {};
    const std::string looseKey = nameKey(name, Umlauts::Dropped);
    std::vector<std::pair<std::size_t, std::string_view>> scored;
    for (std::string_view entry : substanceEntryTexts()) {
        const std::string entryKey = nameKey(entry);
        const bool begins
            = entryKey.starts_with(key) || nameKey(entry, Umlauts::Dropped).starts_with(looseKey);
        const std::size_t score = begins ? 0 : editDistance(key, entryKey);
        if (score <= std::max<std::size_t>(1, key.size() / 3))
            scored.emplace_back(score, entry);
    }
    if (scored.empty())
        return {};
    const std::size_t best = std::min_element(scored.begin(), scored.end())->first;
    std::vector<std::string_view> result;
    for (const auto &[score, entry] : scored)
        if (score == best && result.size() < 5)
            result.push_back(entry);
    return result;
}

}  // namespace lumidrom
