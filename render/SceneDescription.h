#pragma once

#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"
#include "text/Language.h"
#include "text/Messages.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lumidrom {

// A sentence saying what the scene shows, for screen readers, in the
// language and by its own grammar: the spectrum kind, the substance, how
// many rays the fan and how many marks the bar show, and the lines red to
// violet by colour, with their wavelengths in whole nanometres as far as a
// short sentence allows (a tenth, written with the given decimal separator,
// only where two would sound alike). Where the sentence has no room for the
// wavelengths, it counts the lines of each colour and names the lines a
// physics book names first for the substance (`notableLines`), those less
// than a nanometre apart with a tenth; where both do not fit, the notable
// lines stay. `substance` is the substance's place in substances(); the
// lines are the ones the scene draws (its catalogue section's, or others).
[[nodiscard]] std::string sceneDescription(SpectrumKind kind, std::size_t substance, const LineSet &lines,
                                           std::string_view decimalSeparator,
                                           Language language = Language::German);

// The same for an entry's German text ("Natrium"); a name that is no
// substance's is spoken as it is ("Probe").
[[nodiscard]] std::string sceneDescription(SpectrumKind kind, std::string_view entry, const LineSet &lines,
                                           std::string_view decimalSeparator,
                                           Language language = Language::German);

// The wavelength list's caption: "Wellenlänge in nm", "Wavelength in nm".
[[nodiscard]] constexpr std::string_view wavelengthListCaption(Language language = Language::German)
{
    return text(msg("wavelength-list.caption"), language);
}

// The name screen readers speak for the wavelength list; its caption's "nm"
// would be spelt out letter by letter: "Wellenlänge in Nanometer".
[[nodiscard]] constexpr std::string_view wavelengthListSpokenName(Language language = Language::German)
{
    return text(msg("wavelength-list.name"), language);
}
inline constexpr std::string_view kWavelengthListSpokenName = wavelengthListSpokenName(Language::German);

// A wavelength list entry as screen readers speak it: the entry's text as
// the list shows it, decimal separator included, with its unit:
// "589,5932" is "589,5932 Nanometer", in English "589.5932 nanometres".
[[nodiscard]] std::string spokenWavelength(std::string_view listedText, Language language = Language::German);

}  // namespace lumidrom
