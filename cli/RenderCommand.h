#pragma once

#include "render/SpectrumKind.h"

#include <string>
#include <string_view>
#include <vector>

class OutputChannel;

// lumidrom-render: writes the drawing area's picture for a kind and a
// substance as PNG and prints the wavelength list, or writes every scene and
// a table of all wavelengths into a folder, or lists the substances. Says
// what went wrong on standard error, in German, and gives the exit status.
class RenderCommand
{
public:
    enum Exit { Success = 0, Failure = 1, Usage = 2 };

    RenderCommand(OutputChannel &out, OutputChannel &err);

    // The arguments without the program name. Gives the exit status.
    int run(const std::vector<std::string> &arguments);

    static std::string helpText();
    static std::string versionText();

private:
    int fail(int status, const std::string &message);
    bool print(std::string_view text);
    void note(const std::string &message);
    int writeScene(lumidrom::SpectrumKind kind, const std::string &entry, const std::string &path);
    int writeEverything(const std::string &folder);

    OutputChannel &m_out;
    OutputChannel &m_err;
};
