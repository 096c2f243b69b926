#include "SceneDescription.h"

#include "LineSpectrum.h"
#include "Scene.h"
#include "SpectralScale.h"

#include <set>

namespace lumidrom {

int matchedStepCount(const LineSet &lines)
{
    return static_cast<int>(matchedSteps(lines).count());
}

int markerColumnCount(const LineSet &lines)
{
    std::set<int> columns;
    for (double value : lines)
        if (const std::optional<int> x = markerColumn(value))
            columns.insert(*x);
    return static_cast<int>(columns.size());
}

namespace {

// The entry without its outer spaces (" Festkörper" is "Festkörper").
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string counted(int n, const char *one, const char *many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

} // namespace

std::string sceneDescription(int kind, std::string_view entry, const LineSet &lines,
                             std::string_view)
{
    const std::string name(trimmed(entry));
    const std::string colours = std::to_string(kSpectralSteps);
    if (kind == kKontinuum)
        return "Kontinuierliches Spektrum eines glühenden Festkörpers: alle " + colours
               + " Farben im Fächer, keine Linien";
    const std::string spectrum = kind == kAbsorption ? "Absorptionsspektrum" : "Emissionsspektrum";
    if (!lineSpectrumShown(kind, lines))
        return spectrum + " von " + name + ": keine Linien, alle " + colours + " Farben im Fächer";
    const std::string rays = kind == kAbsorption
                                 ? counted(matchedStepCount(lines), "dunkle Linie", "dunkle Linien")
                                 : counted(matchedStepCount(lines), "Linie", "Linien");
    return spectrum + " von " + name + ": " + rays + " im Fächer, "
           + counted(markerColumnCount(lines), "Marke", "Marken") + " auf dem Spektrum";
}

} // namespace lumidrom
