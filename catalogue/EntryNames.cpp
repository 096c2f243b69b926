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

namespace {

// The names a substance goes by, in the order they are tried: its German
// entry, its id, its names in the other languages.
std::vector<std::string_view> namesOf(std::size_t substance)
{
    std::vector<std::string_view> names{substances()[substance].section, substances()[substance].id};
    for (Language language : kLanguages)
        if (language != Language::German)
            names.push_back(substanceName(substance, language));
    return names;
}

// The first substance, by the order of its names, one of whose names the
// test accepts.
template <typename Accepts>
std::optional<std::size_t> firstAccepted(const std::vector<std::vector<std::string_view>> &names,
                                         Accepts accepts)
{
    std::size_t kinds = 0;
    for (const std::vector<std::string_view> &each : names)
        kinds = std::max(kinds, each.size());
    for (std::size_t kind = 0; kind < kinds; ++kind)
        for (std::size_t substance = 0; substance < names.size(); ++substance)
            if (kind < names[substance].size() && accepts(names[substance][kind]))
                return substance;
    return std::nullopt;
}

// How near a name is to a substance's name: 0 where the name begins it,
// else the letters changed; nothing where it is not near.
std::optional<std::size_t> nearness(const std::string &key, const std::string &looseKey,
                                    std::string_view candidate)
{
    const std::string candidateKey = nameKey(candidate);
    const bool begins
        = candidateKey.starts_with(key) || nameKey(candidate, Umlauts::Dropped).starts_with(looseKey);
    const std::size_t score = begins ? 0 : editDistance(key, candidateKey);
    if (score <= std::max<std::size_t>(1, key.size() / 3))
        return score;
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> substanceFromName(std::string_view name)
{
    std::vector<std::vector<std::string_view>> names;
    for (std::size_t substance = 0; substance < substances().size(); ++substance)
        names.push_back(namesOf(substance));
    if (std::optional<std::size_t> found
        = firstAccepted(names, [&](std::string_view n) { return n == name; }))
        return found;
    if (std::optional<std::size_t> found = firstAccepted(
            names, [&](std::string_view n) { return equalIgnoringCase(trimmed(name), trimmed(n)); }))
        return found;
    const std::string key = nameKey(name);
    if (key.empty())
        return std::nullopt;
    return firstAccepted(names, [&](std::string_view n) { return nameKey(n) == key; });
}

std::optional<std::string_view> entryFromName(std::string_view name)
{
    const std::optional<std::size_t> substance = substanceFromName(name);
    if (!substance)
        return std::nullopt;
    return substances()[*substance].section;
}

std::vector<std::string_view> nearestEntries(std::string_view name, Language language)
{
    const std::string key = nameKey(name);
    if (key.empty())
        return {};
    const std::string looseKey = nameKey(name, Umlauts::Dropped);
    const std::vector<std::size_t> order = substanceOrder(language);
    // First the names in the language, then the ids and the other languages'.
    for (const bool own : {true, false}) {
        std::vector<std::pair<std::size_t, std::size_t>> scored;  // score, place in the language's list
        for (std::size_t place = 0; place < order.size(); ++place) {
            std::vector<std::string_view> candidates;
            if (own) {
                candidates.push_back(substanceName(order[place], language));
            } else {
                candidates.push_back(substances()[order[place]].id);
                for (Language other : kLanguages)
                    if (other != language)
                        candidates.push_back(substanceName(order[place], other));
            }
            std::optional<std::size_t> best;
            for (std::string_view candidate : candidates)
                if (const std::optional<std::size_t> score = nearness(key, looseKey, candidate))
                    best = best ? std::min(*best, *score) : *score;
            if (best)
                scored.emplace_back(*best, place);
        }
        if (scored.empty())
            continue;
        const std::size_t best = std::min_element(scored.begin(), scored.end())->first;
        std::vector<std::string_view> result;
        for (const auto &[score, place] : scored)
            if (score == best && result.size() < 5)
                result.push_back(substanceName(order[place], language));
        return result;
    }
    return {};
}

}  // namespace lumidrom
