#pragma once

#include "text/Language.h"

#include <string>
#include <string_view>
#include <vector>

// Every scene, each kind with each substance entry, written into one folder
// as emission-natrium.png and so on, with wellenlaengen.csv beside them, on
// all cores; in another language its pictures, names and messages are in
// that language (emission-sodium.png, wavelengths.csv). Each file is complete on disk before it takes its name, and the
// folder's names reach the disk once at the end; nothing is written in
// place (a file with several names is replaced under its name here). A
// symbolic link or a file that is not a regular one at one of the names is
// left alone; a failure that every file would meet (a full disk, a
// read-only folder, a size limit) is said once and stops the series. What
// an earlier run, killed without warning, left half-written is removed
// first. Where the system gives fewer threads, or fewer files open at once,
// than there are workers, the series goes on with those it has, down to the
// calling thread alone.
class SceneBatch
{
public:
    // The folder is made where it is missing; the wavelengths are written
    // with the decimal separator given.
    SceneBatch(std::string folder, std::string decimalSeparator,
               lumidrom::Language language = lumidrom::Language::German);

    struct [[nodiscard]] Outcome
    {
        // What failed, as messages in the language, each naming the file or folder;
        // empty when everything was written.
        std::vector<std::string> failures;
        // With every file written: something the user should know (the
        // names could not be synced to the disk).
        std::string note;
    };
    Outcome write() const;

    // wellenlaengen.csv: a header row (Stoff, Wellenlänge 1 in nm,
    // Wellenlänge 2 in nm, ...), then one row per substance entry with its
    // listed wavelengths, UTF-8 with a byte order mark, fields separated by
    // ";" where the decimal sign is a comma and by "," otherwise. In another
    // language the header and the substances' names are in it, the rows in
    // the order of its list.
    [[nodiscard]] static std::string wavelengthTable(std::string_view decimalSeparator,
                                                     lumidrom::Language language
                                                     = lumidrom::Language::German);

private:
    std::string m_folder;
    std::string m_decimalSeparator;
    lumidrom::Language m_language;
};
