#include "RenderOptions.h"

#include "SystemIo.h"

#include "catalogue/CaseFolding.h"
#include "catalogue/EntryNames.h"
#include "catalogue/GermanText.h"

#include <algorithm>
#include <array>

namespace {

using lumidrom::io::quotedName;

RenderOptions::Parsed mistake(std::string text)
{
    return {std::nullopt, std::move(text)};
}

// The entries as alternatives, without their outer blanks: "Helium I oder
// Helium II".
std::string alternatives(const std::vector<std::string_view> &entries)
{
    std::vector<std::string> names;
    for (std::string_view entry : entries)
        names.emplace_back(lumidrom::trimmed(entry));
    return lumidrom::joinedList(names, "oder");
}

}  // namespace

std::optional<lumidrom::SpectrumKind> RenderOptions::kindFromName(std::string_view name)
{
    const std::string_view given = lumidrom::trimmed(name);
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        if (lumidrom::equalIgnoringCase(given, lumidrom::kindName(kind))
            || given == std::to_string(lumidrom::kindNumber(kind)))
            return kind;
    return std::nullopt;
}

std::string RenderOptions::kindNames(std::string_view conjunction)
{
    std::vector<std::string> names;
    for (lumidrom::SpectrumKind kind : lumidrom::kSpectrumKinds)
        names.emplace_back(lumidrom::kindName(kind));
    return lumidrom::joinedList(names, conjunction);
}

namespace {

// What an option fills in.
enum class Slot { Help, Version, List, Kind, Substance, Output, Folder, Count };

struct Option
{
    std::string_view name;
    Slot slot;
    bool takesValue;
};

constexpr auto kOptions = std::to_array<Option>({{"--help", Slot::Help, false},
                                                 {"-h", Slot::Help, false},
                                                 {"--version", Slot::Version, false},
                                                 {"--list", Slot::List, false},
                                                 {"--kind", Slot::Kind, true},
                                                 {"--substance", Slot::Substance, true},
                                                 {"-o", Slot::Output, true},
                                                 {"--output", Slot::Output, true},
                                                 {"--all", Slot::Folder, true}});

const Option *optionNamed(std::string_view name)
{
    const auto found = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option &o) { return o.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

// An argument as its option's name and the value after "=", for the long
// options ("--kind=Emission").
struct Split
{
    std::string name;
    std::optional<std::string> inlineValue;
};

Split split(const std::string &argument)
{
    const std::size_t equals = argument.find('=');
    if (!argument.starts_with("--") || equals == std::string::npos)
        return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

}  // namespace

// What the command line gave, each option at most once: a flag as an empty
// value.
struct RenderOptions::Given
{
    std::array<std::optional<std::string>, static_cast<std::size_t>(Slot::Count)> values;

    const std::optional<std::string> &operator[](Slot slot) const { return values[static_cast<std::size_t>(slot)]; }
    std::optional<std::string> &operator[](Slot slot) { return values[static_cast<std::size_t>(slot)]; }
    bool has(Slot slot) const { return (*this)[slot].has_value(); }
};

namespace {

// Takes one option and its value, from "=" or the next argument (moving
// `i` past it). Gives the mistake, or nothing. A repeated option is
// refused, flags too: "-o a.png -o b.png" leaves open which file is meant,
// and "--list --list" is a slip as well.
std::optional<std::string> take(const Option &option, const Split &argument,
                                const std::vector<std::string> &arguments, std::size_t &i,
                                std::optional<std::string> &slot)
{
    const std::string name = quotedName(argument.name);
    if (slot && option.takesValue)
        return name + " ist mehrfach angegeben; welcher Wert gemeint ist, bleibt offen";
    if (slot)
        return name + " ist mehrfach angegeben";
    if (!option.takesValue) {
        if (argument.inlineValue)
            return name + " nimmt keinen Wert";
        slot = std::string();
        return std::nullopt;
    }
    if (argument.inlineValue) {
        slot = *argument.inlineValue;
        return std::nullopt;
    }
    if (i + 1 >= arguments.size())
        return "zu " + name + " fehlt der Wert";
    slot = arguments[++i];
    return std::nullopt;
}

}  // namespace

RenderOptions::Parsed RenderOptions::parse(const std::vector<std::string> &arguments)
{
    Given given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The tool takes nothing but options, so whatever follows "--" is a
        // mistake.
        if (arguments[i] == "--") {
            if (i + 1 < arguments.size())
                return mistake("unerwartetes Argument " + quotedName(arguments[i + 1]) + " nach „--“");
            break;
        }
        const Split argument = split(arguments[i]);
        const Option *option = optionNamed(argument.name);
        if (!option)
            return mistake("unbekannte Angabe " + quotedName(arguments[i]));
        if (std::optional<std::string> wrong = take(*option, argument, arguments, i, given[option->slot]))
            return mistake(std::move(*wrong));
    }
    return fromGiven(given);
}

// Which action the options ask for: a flag wins, then --all, then a scene.
RenderOptions::Parsed RenderOptions::fromGiven(const Given &given)
{
    RenderOptions options;
    if (given.has(Slot::Help) || given.has(Slot::Version) || given.has(Slot::List)) {
        options.m_action = given.has(Slot::Help)      ? Action::Help
                           : given.has(Slot::Version) ? Action::Version
                                                      : Action::List;
        return {options, {}};
    }
    return given.has(Slot::Folder) ? everything(given) : scene(given);
}

RenderOptions::Parsed RenderOptions::everything(const Given &given)
{
    if (given.has(Slot::Kind) || given.has(Slot::Substance) || given.has(Slot::Output))
        return mistake("--all geht nicht zusammen mit --kind, --substance oder -o");
    if (given[Slot::Folder]->empty())
        return mistake("zu „--all“ fehlt der Ordner");
    RenderOptions options;
    options.m_action = Action::Everything;
    options.m_folder = *given[Slot::Folder];
    return {options, {}};
}

RenderOptions::Parsed RenderOptions::scene(const Given &given)
{
    if (!given.has(Slot::Kind) && !given.has(Slot::Substance) && !given.has(Slot::Output))
        return mistake("es fehlt, was zu tun ist");
    if (!given.has(Slot::Kind))
        return mistake("es fehlt --kind (" + kindNames("oder") + ")");
    if (!given.has(Slot::Substance))
        return mistake("es fehlt --substance (lumidrom-render --list nennt die Stoffe)");
    if (!given.has(Slot::Output) || given[Slot::Output]->empty())
        return mistake("es fehlt -o mit der PNG-Datei");
    const std::string &kindName = *given[Slot::Kind];
    const std::optional<lumidrom::SpectrumKind> kind = kindFromName(kindName);
    if (!kind)
        return mistake("unbekannte Spektralart " + quotedName(kindName) + "; möglich sind: " + kindNames("oder"));
    const std::string &substanceName = *given[Slot::Substance];
    const std::optional<std::string_view> entry = lumidrom::entryFromName(substanceName);
    if (!entry) {
        const std::vector<std::string_view> near = lumidrom::nearestEntries(substanceName);
        return mistake("unbekannter Stoff " + quotedName(substanceName)
                       + (near.empty() ? std::string("; lumidrom-render --list nennt alle Stoffe")
                                       : ". Meinten Sie: " + alternatives(near) + "?"));
    }
    RenderOptions options;
    options.m_action = Action::Scene;
    options.m_kind = *kind;
    options.m_entry = std::string(*entry);
    options.m_output = *given[Slot::Output];
    return {options, {}};
}
