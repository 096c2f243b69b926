/*
 * Turns the argument strings into a checked RenderOptions or into one message saying what is
 * wrong. languageOf() first looks ahead for the language, then parse() collects the raw values in
 * a Given, one slot for each meaning, without judging most of them. fromGiven() picks the action
 * from the filled slots and passes on to compare(), worksheet(), everything() or scene(), which
 * refuse options that do not belong together and convert the values. Parsing stops at the first
 * mistake, so the order of the checks decides which message the user sees.
 */
#include "RenderOptions.h"

#include "SystemIo.h"

#include "catalogue/CaseFolding.h"
#include "catalogue/EntryNames.h"
#include "catalogue/GermanText.h"
#include "text/Messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace {

using lumidrom::Language;
using lumidrom::msg;
using lumidrom::io::quotedName;

// The names as alternatives, without their outer blanks: "Helium I oder
// Helium II".
std::string alternatives(const std::vector<std::string_view> &names, Language language)
{
    std::vector<std::string> trimmed;
    for (std::string_view name : names)
        trimmed.emplace_back(lumidrom::trimmed(name));
    return lumidrom::joinedList(trimmed, lumidrom::text(msg("tool.or"), language));
}

}  // namespace

std::optional<lumidrom::SpectrumKind> RenderOptions::kindFromName(std::string_view name)
{
    // Only the user's text is trimmed, so " 3 " is taken as "3". The number is compared as text,
    // which means that "03" matches no kind.
    const std::string_view given = lumidrom::trimmed(name);
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds) {
        bool named = lumidrom::equalIgnoringCase(given, lumidrom::kindId(kind))
                     || given == std::to_string(lumidrom::kindNumber(kind));
        // Names are accepted in every language of the tool, whatever the language of the run, so a
        // command line keeps working when --language is changed.
        for (Language language : lumidrom::kLanguages)
            named = named || lumidrom::equalIgnoringCase(given, lumidrom::kindName(kind, language));
        if (named)
            return kind;
    }
    return std::nullopt;
}

std::string RenderOptions::kindNames(Language language)
{
    std::vector<std::string_view> names;
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        names.push_back(lumidrom::kindName(kind, language));
    return alternatives(names, language);
}

std::string RenderOptions::substanceMistake(std::string_view name, Language language)
{
    // The suggestions depend on the language; without any, the message merely says that the name
    // is unknown.
    const std::vector<std::string_view> near = lumidrom::nearestEntries(name, language);
    const std::string quoted = quotedName(name, language);
    return near.empty() ? lumidrom::format(msg("tool.option.substance-unknown"), language, {quoted})
                        : lumidrom::format(msg("tool.option.substance-near"), language,
                                           {quoted, alternatives(near, language)});
}

namespace {

// What an option fills in.
enum class Slot {
    // Count has to stay last: it is no option but the size of the array in Given, which is indexed
    // by these values.
    Help, Version, List, Kind, Substance, Output, Folder, Language, Compare, Range, Worksheet, Round, Count
};

struct Option
{
    std::string_view name;
    Slot slot;
    bool takesValue;
};

// Two spellings with the same slot count as one option, so "-h --help" or "-o a.png --output
// b.png" is refused as a repetition. A new option needs an entry here and, if it means something
// new, a slot before Count.
constexpr auto kOptions = std::to_array<Option>({{"--help", Slot::Help, false},
                                                 {"-h", Slot::Help, false},
                                                 {"--version", Slot::Version, false},
                                                 {"--list", Slot::List, false},
                                                 {"--kind", Slot::Kind, true},
                                                 {"--substance", Slot::Substance, true},
                                                 {"-o", Slot::Output, true},
                                                 {"--output", Slot::Output, true},
                                                 {"--all", Slot::Folder, true},
                                                 {"--language", Slot::Language, true},
                                                 {"--compare", Slot::Compare, true},
                                                 {"--range", Slot::Range, true},
                                                 {"--worksheet", Slot::Worksheet, true},
                                                 {"--round", Slot::Round, true}});

const Option *optionNamed(std::string_view name)
{
    // The name must match exactly, including case; abbreviations such as "--lang" are not found.
    // The pointer stays valid because the table lives as long as the program.
    const auto found = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option &o) { return o.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

// An argument as its option's name and the value after "=", for the long
// options ("--kind=emission").
struct Split
{
    std::string name;
    std::optional<std::string> inlineValue;
};

Split split(const std::string &argument)
{
    // The first "=" divides, so further ones belong to the value: "--output=a=b.png" gives
    // "--output" and "a=b.png". A short option is not divided, which makes "-o=a.png" an unknown
    // option. "--kind=" yields an empty value, which is different from having none.
    const std::size_t equals = argument.find('=');
    if (!argument.starts_with("--") || equals == std::string::npos)
        return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// The languages the tool speaks, as --language names them: "de oder en".
std::string languageTags()
{
    std::vector<std::string_view> tags;
    for (Language language : lumidrom::kLanguages)
        tags.push_back(lumidrom::languageTag(language));
    // German is fixed here because the list is used in the message about an unknown language,
    // which is itself in German.
    return alternatives(tags, Language::German);
}

}  // namespace

// What the command line gave, each option at most once: a flag as an empty
// value; and the language its messages are in.
struct RenderOptions::Given
{
    // An empty optional means that the option was not given, while an empty string can be a flag
    // or an option with an empty value. Callers therefore check has() before they dereference a
    // slot.
    std::array<std::optional<std::string>, static_cast<std::size_t>(Slot::Count)> values;
    Language language = Language::German;

    const std::optional<std::string> &operator[](Slot slot) const { return values[static_cast<std::size_t>(slot)]; }
    std::optional<std::string> &operator[](Slot slot) { return values[static_cast<std::size_t>(slot)]; }
    bool has(Slot slot) const { return (*this)[slot].has_value(); }

    RenderOptions::Parsed mistake(std::string text) const
    {
        // Leaving the options empty is what marks the result as a mistake; the language goes along
        // so that the caller can word its own additions to match.
        return {std::nullopt, std::move(text), language};
    }
};

namespace {

// Takes one option and its value, from "=" or the next argument (moving
// `i` past it). Gives the mistake, or nothing. A repeated option is
// refused, flags too: "-o a.png -o b.png" leaves open which file is meant,
// and "--list --list" is a slip as well.
std::optional<std::string> take(const Option &option, const Split &argument,
                                const std::vector<std::string> &arguments, std::size_t &i,
                                std::optional<std::string> &slot, Language language)
{
    const std::string name = quotedName(argument.name, language);
    // Repetition is checked before anything else, so the first value is never overwritten.
    if (slot && option.takesValue)
        return lumidrom::format(msg("tool.option.repeated-value"), language, {name});
    if (slot)
        return lumidrom::format(msg("tool.option.repeated"), language, {name});
    if (!option.takesValue) {
        // A flag refuses even an empty value, as in "--list=".
        if (argument.inlineValue)
            return lumidrom::format(msg("tool.option.no-value"), language, {name});
        slot = std::string();
        return std::nullopt;
    }
    if (argument.inlineValue) {
        slot = *argument.inlineValue;
        return std::nullopt;
    }
    // An inline value has been dealt with above, so the value must be the next argument, and here
    // there is none.
    if (i + 1 >= arguments.size())
        return lumidrom::format(msg("tool.option.value-missing"), language, {name});
    // The next argument is taken whatever it looks like: "-o --list" names a file "--list". For
    // "--kind Emission" at index 0, i becomes 1 here and the loop in parse() goes on at 2.
    slot = arguments[++i];
    return std::nullopt;
}

}  // namespace

Language RenderOptions::languageOf(const std::vector<std::string> &arguments)
{
    // Walks the arguments by the same rules as parse(), including the stop at "--", but passes
    // over mistakes, because it has to find the language in which they will be reported.
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        const Split argument = split(arguments[i]);
        const Option *option = optionNamed(argument.name);
        if (!option || !option->takesValue || argument.inlineValue) {
            // An option that takes a value reaches this branch only with an inline one, so the
            // value is present for --language.
            if (option && option->slot == Slot::Language)
                return lumidrom::languageFromTag(*argument.inlineValue).value_or(Language::German);
            continue;
        }
        // Steps over the value of any such option, so that in "--substance --language" the second
        // word is not mistaken for an option.
        if (++i >= arguments.size())
            break;
        if (option->slot == Slot::Language)
            return lumidrom::languageFromTag(arguments[i]).value_or(Language::German);
    }
    return Language::German;
}

RenderOptions::Parsed RenderOptions::parse(const std::vector<std::string> &arguments)
{
    Given given;
    // Read ahead of the loop, so that a mistake before --language is reported in that language
    // too: "--foo --language=en" gives an English message.
    given.language = languageOf(arguments);
    const Language language = given.language;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The tool takes nothing but options, so whatever follows "--" is a
        // mistake.
        if (arguments[i] == "--") {
            // A closing "--" with nothing after it is accepted.
            if (i + 1 < arguments.size())
                return given.mistake(
                    lumidrom::format(msg("tool.option.after-end"), language,
                                     {quotedName(arguments[i + 1], language), quotedName("--", language)}));
            break;
        }
        const Split argument = split(arguments[i]);
        const Option *option = optionNamed(argument.name);
        if (!option)
            return given.mistake(
                lumidrom::format(msg("tool.option.unknown"), language, {quotedName(arguments[i], language)}));
        // take() writes straight into the option's slot and may advance i past the value.
        if (std::optional<std::string> wrong
            = take(*option, argument, arguments, i, given[option->slot], language))
            return given.mistake(std::move(*wrong));
    }
    // A language the tool does not speak is named in German, the language
    // the run then falls back to.
    if (given.has(Slot::Language) && !lumidrom::languageFromTag(*given[Slot::Language]))
        return given.mistake(lumidrom::format(msg("tool.option.language-unknown"), Language::German,
                                              {quotedName(*given[Slot::Language]), languageTags()}));
    return fromGiven(given);
}

// Which action the options ask for: a flag wins, then --all, then a scene.
RenderOptions::Parsed RenderOptions::fromGiven(const Given &given)
{
    RenderOptions options;
    options.m_language = given.language;
    if (given.has(Slot::Help) || given.has(Slot::Version) || given.has(Slot::List)) {
        // Help wins over the version, and the version over the list. Other options given beside a
        // flag are not examined further, so "--help --kind foo" shows the help.
        options.m_action = given.has(Slot::Help)      ? Action::Help
                           : given.has(Slot::Version) ? Action::Version
                                                      : Action::List;
        return {options, {}, given.language};
    }
    // Each of these two main options is tested before the option that depends on it. A --round
    // that gets past this test therefore has no --worksheet, and a --range that gets past the test
    // for --compare stands alone as well.
    if (given.has(Slot::Worksheet))
        return worksheet(given);
    if (given.has(Slot::Round))
        return given.mistake(std::string(lumidrom::text(msg("tool.worksheet.round-alone"), given.language)));
    if (given.has(Slot::Compare))
        return compare(given);
    if (given.has(Slot::Range))
        return given.mistake(std::string(lumidrom::text(msg("tool.compare.range-alone"), given.language)));
    return given.has(Slot::Folder) ? everything(given) : scene(given);
}

RenderOptions::Parsed RenderOptions::compare(const Given &given)
{
    const Language language = given.language;
    if (given.has(Slot::Kind) || given.has(Slot::Substance) || given.has(Slot::Folder))
        return given.mistake(std::string(lumidrom::text(msg("tool.compare.alone"), language)));
    // --range is passed on as an optional value, since it may be missing. The strips are judged
    // before the output, so a mistake in them is reported first.
    Comparison::Parsed parsed = Comparison::parse(*given[Slot::Compare], given[Slot::Range], language);
    if (!parsed.comparison)
        return given.mistake(std::move(parsed.mistake));
    // An empty file name, as from "--output=", is treated like a missing one.
    if (!given.has(Slot::Output) || given[Slot::Output]->empty())
        return given.mistake(std::string(lumidrom::text(msg("tool.option.output-missing"), language)));
    RenderOptions options;
    options.m_action = Action::Compare;
    options.m_language = language;
    options.m_comparison = std::move(*parsed.comparison);
    options.m_output = *given[Slot::Output];
    return {options, {}, language};
}

std::optional<std::uint64_t> RenderOptions::roundFromText(std::string_view text)
{
    std::uint64_t round = 0;
    const char *end = text.data() + text.size();
    // The test for emptiness has to precede front(). Requiring a digit at the start refuses signs
    // and blanks such as "+5" or " 5".
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, round);
    // The whole text must be used up: "12a" stops at the "a" and is refused. 18446744073709551616,
    // one above the largest value, gives a range error, while "007" is read as 7.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return round;
}

RenderOptions::Parsed RenderOptions::worksheet(const Given &given)
{
    const Language language = given.language;
    // -o is refused as well, because --worksheet itself carries the name of the file. --kind is
    // missing from this test since it may narrow the worksheet down.
    if (given.has(Slot::Substance) || given.has(Slot::Output) || given.has(Slot::Folder)
        || given.has(Slot::Compare) || given.has(Slot::Range))
        return given.mistake(std::string(lumidrom::text(msg("tool.worksheet.alone"), language)));
    if (given[Slot::Worksheet]->empty())
        return given.mistake(
            lumidrom::format(msg("tool.option.value-missing"), language, {quotedName("--worksheet", language)}));
    // The round has no default; it must be given with every worksheet.
    if (!given.has(Slot::Round))
        return given.mistake(std::string(lumidrom::text(msg("tool.worksheet.round-missing"), language)));
    const std::optional<std::uint64_t> round = roundFromText(*given[Slot::Round]);
    if (!round)
        return given.mistake(lumidrom::format(msg("tool.worksheet.round-form"), language,
                                              {quotedName(*given[Slot::Round], language),
                                               std::to_string(std::numeric_limits<std::uint64_t>::max())}));
    lumidrom::QuizKinds kinds = lumidrom::QuizKinds::Both;
    if (given.has(Slot::Kind)) {
        const std::optional<lumidrom::SpectrumKind> kind = kindFromName(*given[Slot::Kind]);
        // A continuum is a valid kind elsewhere but not for a worksheet, so it gets the same
        // message as an unknown name, listing the two kinds that are allowed.
        if (!kind || *kind == lumidrom::SpectrumKind::Kontinuum) {
            const std::vector<std::string_view> names{
                lumidrom::kindName(lumidrom::SpectrumKind::Absorption, language),
                lumidrom::kindName(lumidrom::SpectrumKind::Emission, language)};
            return given.mistake(lumidrom::format(msg("tool.worksheet.kind"), language,
                                                  {quotedName(*given[Slot::Kind], language),
                                                   alternatives(names, language)}));
        }
        // The continuum is ruled out above, so whatever is not absorption is emission here.
        kinds = *kind == lumidrom::SpectrumKind::Absorption ? lumidrom::QuizKinds::Absorption
                                                            : lumidrom::QuizKinds::Emission;
    }
    RenderOptions options;
    options.m_action = Action::Worksheet;
    options.m_language = language;
    // The file name moves from the worksheet's slot into the common output, where
    // RenderCommand::run() looks for it with scenes and comparisons too.
    options.m_output = *given[Slot::Worksheet];
    options.m_round = *round;
    options.m_quizKinds = kinds;
    return {options, {}, language};
}

RenderOptions::Parsed RenderOptions::everything(const Given &given)
{
    const Language language = given.language;
    // --worksheet, --round, --compare and --range need no test here, because fromGiven() has
    // already dealt with them.
    if (given.has(Slot::Kind) || given.has(Slot::Substance) || given.has(Slot::Output))
        return given.mistake(std::string(lumidrom::text(msg("tool.option.all-alone"), language)));
    if (given[Slot::Folder]->empty())
        return given.mistake(
            lumidrom::format(msg("tool.option.folder-missing"), language, {quotedName("--all", language)}));
    RenderOptions options;
    options.m_action = Action::Everything;
    options.m_language = language;
    options.m_folder = *given[Slot::Folder];
    return {options, {}, language};
}

RenderOptions::Parsed RenderOptions::scene(const Given &given)
{
    const Language language = given.language;
    // An empty command line ends up here as well. It gets a general message instead of a complaint
    // about the missing kind.
    if (!given.has(Slot::Kind) && !given.has(Slot::Substance) && !given.has(Slot::Output))
        return given.mistake(std::string(lumidrom::text(msg("tool.option.nothing-to-do"), language)));
    // Missing options are reported before wrong values: "--kind foo" on its own is told that the
    // substance is missing, and the kind is judged once all three are there.
    if (!given.has(Slot::Kind))
        return given.mistake(
            lumidrom::format(msg("tool.option.kind-missing"), language, {kindNames(language)}));
    if (!given.has(Slot::Substance))
        return given.mistake(std::string(lumidrom::text(msg("tool.option.substance-missing"), language)));
    if (!given.has(Slot::Output) || given[Slot::Output]->empty())
        return given.mistake(std::string(lumidrom::text(msg("tool.option.output-missing"), language)));
    const std::string &kindName = *given[Slot::Kind];
    const std::optional<lumidrom::SpectrumKind> kind = kindFromName(kindName);
    if (!kind)
        return given.mistake(lumidrom::format(msg("tool.option.kind-unknown"), language,
                                              {quotedName(kindName, language), kindNames(language)}));
    const std::string &substanceName = *given[Slot::Substance];
    const std::optional<std::string_view> entry = lumidrom::entryFromName(substanceName);
    // The name found no entry, so the answer offers similar ones where there are some.
    if (!entry)
        return given.mistake(substanceMistake(substanceName, language));
    RenderOptions options;
    options.m_action = Action::Scene;
    options.m_language = language;
    options.m_kind = *kind;
    // Stored as a string of its own, so the options do not depend on what the view refers to.
    options.m_entry = std::string(*entry);
    options.m_output = *given[Slot::Output];
    return {options, {}, language};
}
