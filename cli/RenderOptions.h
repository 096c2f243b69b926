#pragma once

#include "Comparison.h"

#include "render/SpectrumKind.h"
#include "spectrometer/SubstanceQuiz.h"
#include "text/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What lumidrom-render's command line asks for, read and checked: the help,
// the version, the substance list, one scene into a file, every scene
// into a folder, spectra compared as the spectrometer shows them, or the
// worksheet of a round of the exercise, in German or in the language
// --language names. Arguments
// are byte strings and are kept as given. Options with a value take it as
// the next argument or after "=" (--kind=emission); "--" ends the options,
// as with every GNU tool, and an option given twice is refused.
class RenderOptions
{
public:
    enum class Action { Help, Version, List, Scene, Everything, Compare, Worksheet };

    struct Parsed;
    // The options, or the reason why the command line is wrong, in the
    // language of the run.
    [[nodiscard]] static Parsed parse(const std::vector<std::string> &arguments);

    // The language the arguments ask for with their first --language, read
    // before anything else so that every message of the run is in it:
    // German where none is asked for or the one asked for is not known.
    [[nodiscard]] static lumidrom::Language languageOf(const std::vector<std::string> &arguments);

    // The kind an id ("kontinuum"), a name in any language ("Emission",
    // "Continuum") or a number ("3") means, letter case and outer blanks
    // ignored; nothing for any other name.
    [[nodiscard]] static std::optional<lumidrom::SpectrumKind> kindFromName(std::string_view name);
    // The kinds' names in the language as the kind selector writes them,
    // joined by its conjunction: "Kontinuum, Absorption oder Emission".
    [[nodiscard]] static std::string kindNames(lumidrom::Language language);
    // Why a name means no substance, in the language: the nearest names
    // where some are near.
    [[nodiscard]] static std::string substanceMistake(std::string_view name, lumidrom::Language language);

    Action action() const { return m_action; }
    lumidrom::Language language() const { return m_language; }
    // For Scene: the kind, the substance list's German entry, the file ("-"
    // for standard output).
    lumidrom::SpectrumKind kind() const { return m_kind; }
    const std::string &entry() const { return m_entry; }
    const std::string &output() const { return m_output; }
    // For Everything: the folder.
    const std::string &folder() const { return m_folder; }
    // For Compare: the strips and their range; the file as for Scene.
    const Comparison &comparison() const { return m_comparison; }
    // For Worksheet: the round and the kinds of its unknown spectra (--kind
    // Emission or Absorption, else both); the file as for Scene.
    std::uint64_t round() const { return m_round; }
    lumidrom::QuizKinds quizKinds() const { return m_quizKinds; }

    // The number a round is given by: decimal digits alone, 0 to 2^64 - 1.
    [[nodiscard]] static std::optional<std::uint64_t> roundFromText(std::string_view text);

private:
    struct Given;
    [[nodiscard]] static Parsed fromGiven(const Given &given);
    [[nodiscard]] static Parsed everything(const Given &given);
    [[nodiscard]] static Parsed scene(const Given &given);
    [[nodiscard]] static Parsed compare(const Given &given);
    [[nodiscard]] static Parsed worksheet(const Given &given);

    Action m_action = Action::Help;
    lumidrom::Language m_language = lumidrom::Language::German;
    lumidrom::SpectrumKind m_kind = lumidrom::SpectrumKind::Kontinuum;
    std::string m_entry;
    std::string m_output;
    std::string m_folder;
    Comparison m_comparison;
    std::uint64_t m_round = 0;
    lumidrom::QuizKinds m_quizKinds = lumidrom::QuizKinds::Both;
};

struct [[nodiscard]] RenderOptions::Parsed
{
    std::optional<RenderOptions> options;
    std::string mistake;  // when options is empty, in the language
    lumidrom::Language language = lumidrom::Language::German;
};
