#pragma once

#include "render/SpectrumKind.h"
#include "text/Language.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Comparison;
class OutputChannel;
class RenderOptions;

// lumidrom-render: writes the drawing area's picture for a kind and a
// substance as PNG and prints the wavelength list, or writes every scene and
// a table of all wavelengths into a folder, or writes spectra compared as
// the spectrometer shows them as PNG, or the worksheet of a round of the
// exercise as PDF, or lists the substances, in
// German or in the language --language names. Says what went wrong on
// standard error, in the language of the run, and gives the exit status.
class RenderCommand
{
public:
    enum Exit { Success = 0, Failure = 1, Usage = 2 };

    RenderCommand(OutputChannel &out, OutputChannel &err);

    // The arguments without the program name. Gives the exit status.
    int run(const std::vector<std::string> &arguments);

    static std::string helpText(lumidrom::Language language = lumidrom::Language::German);
    // The substances' names in the language, in its list's order, one a line.
    static std::string listText(lumidrom::Language language = lumidrom::Language::German);
    static std::string versionText();

private:
    int fail(int status, const std::string &message);
    bool print(std::string_view text);
    void note(const std::string &message);
    int writeScene(lumidrom::SpectrumKind kind, const std::string &entry, const std::string &path);
    int writeEverything(const std::string &folder);
    int writeComparison(const Comparison &comparison, const std::string &path);
    int writeWorksheet(const RenderOptions &options, const std::string &path);
    // Writes the file's bytes to the path, or to standard output for "-";
    // false after a failure, which is reported.
    bool writeFile(const std::string &path, std::string_view bytes);
    // The file's bytes as the encoding gives them; nothing when it fails
    // (no memory, the PNG encoder cannot start), which is reported.
    std::optional<std::string> encoded(const std::string &path, const std::function<std::string()> &encode);

    OutputChannel &m_out;
    OutputChannel &m_err;
    lumidrom::Language m_language = lumidrom::Language::German;  // of the run
};
