#include "RenderOptions.h"

#include "SystemIo.h"

#include "catalogue/CaseFolding.h"
#include "catalogue/EntryNames.h"
#include "catalogue/GermanText.h"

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

RenderOptions::Parsed RenderOptions::parse(const std::vector<std::string> &arguments)
{
    std::string kindName, substanceName, output, folder;
    bool list = false, help = false, version = false;
    bool haveKind = false, haveSubstance = false, haveOutput = false, haveFolder = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        // The tool takes nothing but options, so whatever follows "--" is a
        // mistake.
        if (optionsEnded)
            return mistake("unerwartetes Argument " + quotedName(argument) + " nach „--“");
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string inlineValue;
        bool hasInlineValue = false;
        if (argument.starts_with("--")) {
            if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
                inlineValue = argument.substr(equals + 1);
                argument.resize(equals);
                hasInlineValue = true;
            }
        }
        // A repeated option is refused, flags too: "-o a.png -o b.png" leaves
        // open which file is meant, and "--list --list" is a slip as well.
        enum Taken { Ok, Missing, RepeatedValue, RepeatedFlag };
        const auto value = [&](std::string &target, bool &have) {
            if (have)
                return RepeatedValue;
            if (hasInlineValue) {
                target = inlineValue;
            } else {
                if (i + 1 >= arguments.size())
                    return Missing;
                target = arguments[++i];
            }
            have = true;
            return Ok;
        };
        const auto flag = [&](bool &target) {
            if (target)
                return RepeatedFlag;
            target = true;
            return hasInlineValue ? Missing : Ok;
        };
        Taken ok = Ok;
        if (argument == "--help" || argument == "-h")
            ok = flag(help);
        else if (argument == "--version")
            ok = flag(version);
        else if (argument == "--list")
            ok = flag(list);
        else if (argument == "--kind")
            ok = value(kindName, haveKind);
        else if (argument == "--substance")
            ok = value(substanceName, haveSubstance);
        else if (argument == "-o" || argument == "--output")
            ok = value(output, haveOutput);
        else if (argument == "--all")
            ok = value(folder, haveFolder);
        else
            return mistake("unbekannte Angabe " + quotedName(arguments[i]));
        if (ok == RepeatedValue)
            return mistake(quotedName(argument)
                           + " ist mehrfach angegeben; welcher Wert gemeint ist, bleibt offen");
        if (ok == RepeatedFlag)
            return mistake(quotedName(argument) + " ist mehrfach angegeben");
        if (ok == Missing && hasInlineValue)
            return mistake(quotedName(argument) + " nimmt keinen Wert");
        if (ok == Missing)
            return mistake("zu " + quotedName(argument) + " fehlt der Wert");
    }

    RenderOptions options;
    if (help || version || list) {
        options.m_action = help ? Action::Help : version ? Action::Version : Action::List;
        return {options, {}};
    }
    if (haveFolder) {
        if (haveKind || haveSubstance || haveOutput)
            return mistake("--all geht nicht zusammen mit --kind, --substance oder -o");
        if (folder.empty())
            return mistake("zu „--all“ fehlt der Ordner");
        options.m_action = Action::Everything;
        options.m_folder = folder;
        return {options, {}};
    }
    if (!haveKind && !haveSubstance && !haveOutput)
        return mistake("es fehlt, was zu tun ist");
    if (!haveKind)
        return mistake("es fehlt --kind (" + kindNames("oder") + ")");
    if (!haveSubstance)
        return mistake("es fehlt --substance (lumidrom-render --list nennt die Stoffe)");
    if (!haveOutput || output.empty())
        return mistake("es fehlt -o mit der PNG-Datei");
    const std::optional<lumidrom::SpectrumKind> kind = kindFromName(kindName);
    if (!kind)
        return mistake("unbekannte Spektralart " + quotedName(kindName)
                       + "; möglich sind: " + kindNames("oder"));
    const std::optional<std::string_view> entry = lumidrom::entryFromName(substanceName);
    if (!entry) {
        const std::vector<std::string_view> near = lumidrom::nearestEntries(substanceName);
        return mistake("unbekannter Stoff " + quotedName(substanceName)
                       + (near.empty() ? std::string("; lumidrom-render --list nennt alle Stoffe")
                                       : ". Meinten Sie: " + alternatives(near) + "?"));
    }
    options.m_action = Action::Scene;
    options.m_kind = *kind;
    options.m_entry = std::string(*entry);
    options.m_output = output;
    return {options, {}};
}
