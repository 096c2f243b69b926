#pragma once

#include "render/SpectrumKind.h"

#include <string>
#include <string_view>
#include <vector>

// Every scene, each kind with each substance entry, written into one folder
// as emission-natrium.png and so on, with wellenlaengen.csv beside them, on
// all cores. Each file is complete on disk before it takes its name, and the
// folder's names reach the disk once at the end. A symbolic link or a file
// that is not a regular one at one of the names is left alone; a failure
// that every file would meet (a full disk, a read-only folder) stops the
// series. What an earlier run, killed without warning, left half-written
// is removed first.
class SceneBatch
{
public:
    // The folder is made where it is missing; the wavelengths are written
    // with the decimal separator given.
    SceneBatch(std::string folder, std::string decimalSeparator);

    // Writes the files. Gives what failed as German messages, each naming
    // the file or folder; empty when everything was written.
    [[nodiscard]] std::vector<std::string> write() const;

    // A scene's plain file name: "emission-natrium.png".
    [[nodiscard]] static std::string fileNameFor(lumidrom::SpectrumKind kind, std::string_view entry);
    // wellenlaengen.csv: a header row, then one row per substance entry with
    // its listed wavelengths, UTF-8 with a byte order mark, fields separated
    // by ";" where the decimal sign is a comma and by "," otherwise.
    [[nodiscard]] static std::string wavelengthTable(std::string_view decimalSeparator);

private:
    std::string m_folder;
    std::string m_decimalSeparator;
};
