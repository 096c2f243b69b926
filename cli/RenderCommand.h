#pragma once

#include "render/SpectrumKind.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class OutputChannel;

// lumidrom-render: writes the drawing area's picture for a kind and a
// substance as PNG and prints the wavelength list, or writes every scene and
// a table of all wavelengths into a folder, or lists the substances.
// Arguments and file names are byte strings and are kept as given.
class RenderCommand
{
public:
    enum Exit { Success = 0, Failure = 1, Usage = 2 };

    RenderCommand(OutputChannel &out, OutputChannel &err);

    // The arguments without the program name. Gives the exit status.
    int run(const std::vector<std::string> &arguments);

    static std::string helpText();
    static std::string versionText();

    // "Kontinuum", "absorption", "3": the kind; nothing for any other name.
    static std::optional<lumidrom::SpectrumKind> kindFromName(std::string_view name);
    // A plain file name for a scene: "emission-natrium.png".
    static std::string fileNameFor(lumidrom::SpectrumKind kind, std::string_view entry);
    // wellenlaengen.csv: a header row, then one row per substance entry with
    // its listed wavelengths, UTF-8 with a byte order mark, fields separated
    // by ";" where the decimal sign is a comma and by "," otherwise.
    static std::string wavelengthTable(std::string_view decimalSeparator);

private:
    int fail(int status, const std::string &message);
    bool print(std::string_view text);
    bool canDrawText();
    int writeScene(lumidrom::SpectrumKind kind, const std::string &entry, const std::string &path);
    int writeEverything(const std::string &folder);

    OutputChannel &m_out;
    OutputChannel &m_err;
};
