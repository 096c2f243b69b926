#pragma once

#include "render/SpectrumKind.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What lumidrom-render's command line asks for, read and checked: the help,
// the version, the substance list, one scene into a file, or every scene
// into a folder. Arguments are byte strings and are kept as given. Options
// with a value take it as the next argument or after "=" (--kind=Emission);
// "--" ends the options, as with every GNU tool, and an option given twice
// is refused.
class RenderOptions
{
public:
    enum class Action { Help, Version, List, Scene, Everything };

    struct Parsed;
    // The options, or the German reason why the command line is wrong.
    [[nodiscard]] static Parsed parse(const std::vector<std::string> &arguments);

    // "Kontinuum", "absorption", "3": the kind; nothing for any other name.
    [[nodiscard]] static std::optional<lumidrom::SpectrumKind> kindFromName(std::string_view name);
    // The kinds' names as the kind selector writes them, joined by the
    // conjunction: "Kontinuum, Absorption oder Emission".
    [[nodiscard]] static std::string kindNames(std::string_view conjunction);

    Action action() const { return m_action; }
    // For Scene: the kind, the substance list's entry, the file ("-" for
    // standard output).
    lumidrom::SpectrumKind kind() const { return m_kind; }
    const std::string &entry() const { return m_entry; }
    const std::string &output() const { return m_output; }
    // For Everything: the folder.
    const std::string &folder() const { return m_folder; }

private:
    struct Given;
    [[nodiscard]] static Parsed fromGiven(const Given &given);
    [[nodiscard]] static Parsed everything(const Given &given);
    [[nodiscard]] static Parsed scene(const Given &given);

    Action m_action = Action::Help;
    lumidrom::SpectrumKind m_kind = lumidrom::SpectrumKind::Kontinuum;
    std::string m_entry;
    std::string m_output;
    std::string m_folder;
};

struct [[nodiscard]] RenderOptions::Parsed
{
    std::optional<RenderOptions> options;
    std::string mistake;  // German, when options is empty
};
