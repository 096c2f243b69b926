#include "SceneDescription.h"

#include "LineSpectrum.h"
#include "catalogue/GermanText.h"
#include "catalogue/WavelengthList.h"

#include <string>
#include <vector>

namespace lumidrom {

namespace {

std::string counted(std::size_t n, const char *one, const char *many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

// "589,5932 nm", "589,5932 nm und 588,9965 nm", "a nm, b nm und c nm": each
// number with its unit, so that a decimal comma never reads as a list comma.
std::string wavelengthList(std::vector<std::string> texts)
{
    for (std::string &text : texts)
        text += " nm";
    return joinedList(texts, "und");
}

constexpr const char *kAllColours = "alle Farben von Rot bei 700 nm bis Violett bei 400 nm";

} // namespace

// The lines a student can find in the picture are those with a mark on the
// spectrum bar; they are named with their wavelengths as the wavelength list
// writes them, in catalogue order.
std::string sceneDescription(SpectrumKind kind, std::string_view entry, const LineSet &lines,
                             std::string_view decimalSeparator)
{
    const std::string name(trimmed(entry));
    if (kind == SpectrumKind::Kontinuum)
        return std::string("Kontinuierliches Spektrum eines glühenden Festkörpers: ") + kAllColours
               + ", keine Linien";
    const bool absorption = kind == SpectrumKind::Absorption;
    if (lines.empty()) {
        // Only the glowing solid has no lines: its light stays continuous.
        const std::string source = name == "Festkörper" ? "eines glühenden Festkörpers" : "von " + name;
        return std::string(kindName(kind)) + " " + source
               + ": keine Linien, das Spektrum bleibt kontinuierlich, " + kAllColours;
    }
    const std::string spectrum = absorption ? "Absorptionsspektrum von " : "Emissionsspektrum von ";
    std::vector<std::string> shown;
    for (double value : lines)
        if (markerColumn(value))
            shown.push_back(generalNumberText(value * 10, decimalSeparator));
    if (shown.empty())
        return spectrum + name + ": keine Linie im Bereich des Bildes";
    const std::string count = absorption ? counted(shown.size(), "dunkle Linie", "dunkle Linien")
                                         : counted(shown.size(), "farbige Linie", "farbige Linien");
    return spectrum + name + ": " + count + " bei " + wavelengthList(shown);
}

} // namespace lumidrom
