#include "SceneDescription.h"

#include "LineSpectrum.h"
#include "SpectralScale.h"
#include "catalogue/GermanText.h"
#include "catalogue/WavelengthList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace lumidrom {

namespace {

// How many bar columns carry a marker: lines closer than a column share one.
int markerColumnCount(const LineSet &lines)
{
    std::set<int> columns;
    for (double value : lines)
        if (const std::optional<int> x = markerColumn(value))
            columns.insert(*x);
    return static_cast<int>(columns.size());
}

// The colour words of a physics lesson, red to violet, with the shortest
// wavelength (in tenths of a nanometre) each one covers. The six colours are
// the hues the spectral colour scale passes through; a line is named by where
// its wavelength lies in the visible light, not by the hue of its ray, since
// the scale stretches the colours across the whole fan (320 to 741 nm).
struct ColourBand
{
    std::string_view word;       // "Rot"
    std::string_view adjective;  // "rote", as in "3 rote Linien"
    int fromTenths;
};

constexpr auto kColourBands = std::to_array<ColourBand>({
    {"Infrarot", "infrarote", 7801},
    {"Rot", "rote", 6400},
    {"Orange", "orange", 5900},
    {"Gelb", "gelbe", 5700},
    {"Grün", "grüne", 4900},
    {"Blau", "blaue", 4500},
    {"Violett", "violette", 3800},
    {"Ultraviolett", "ultraviolette", 0},
});

std::size_t bandOf(int tenths)
{
    for (std::size_t i = 0; i < kColourBands.size(); ++i)
        if (tenths >= kColourBands[i].fromTenths)
            return i;
    return kColourBands.size() - 1;
}

// "a", "a und b", "a, b und c".
std::string joined(const std::vector<std::string> &parts)
{
    return joinedList(parts, "und");
}

// "kein farbiger Strahl", "ein farbiger Strahl", "3 farbige Strahlen".
std::string counted(std::size_t n, std::string_view none, std::string_view one, std::string_view many)
{
    if (n == 0)
        return std::string(none);
    if (n == 1)
        return std::string(one);
    return std::to_string(n) + ' ' + std::string(many);
}

// A line as the description speaks it: its wavelength in tenths of a
// nanometre, whether the picture draws it, and the text of its wavelength.
struct SpokenLine
{
    int tenths = 0;
    bool drawn = false;
    std::string text;
};

// The lines a student meets in the picture or in the wavelength list, longest
// wavelength first, each spoken in whole nanometres; a tenth is added only
// where two lines would otherwise sound alike, and lines that still sound
// alike are spoken once.
std::vector<SpokenLine> spokenLines(const LineSet &lines, std::string_view decimalSeparator)
{
    const std::bitset<kSpectralSteps> rays = matchedSteps(lines);
    std::vector<SpokenLine> spoken;
    for (double value : lines) {
        const bool marked = markerColumn(value).has_value();
        bool onRay = false;
        for (int c = 0; c < kSpectralSteps && !onRay; ++c)
            onRay = rays[static_cast<std::size_t>(c)] && isMatchedStep(c, value);
        if (!marked && !onRay && !isListedValue(value))
            continue;
        spoken.push_back({static_cast<int>(std::lround(value * 100.0)), marked || onRay, {}});
    }
    std::sort(spoken.begin(), spoken.end(),
              [](const SpokenLine &a, const SpokenLine &b) { return a.tenths > b.tenths; });
    const auto whole = [](int tenths) { return (tenths + 5) / 10; };
    std::vector<SpokenLine> unique;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        const bool sameWhole
            = (i > 0 && whole(spoken[i - 1].tenths) == whole(spoken[i].tenths))
              || (i + 1 < spoken.size() && whole(spoken[i + 1].tenths) == whole(spoken[i].tenths));
        SpokenLine line = spoken[i];
        line.text = sameWhole ? std::to_string(line.tenths / 10) + std::string(decimalSeparator)
                                    + std::to_string(line.tenths % 10)
                              : std::to_string(whole(line.tenths));
        if (!unique.empty() && unique.back().text == line.text) {
            unique.back().drawn = unique.back().drawn || line.drawn;
            continue;
        }
        unique.push_back(std::move(line));
    }
    return unique;
}

// How much of the wavelengths is spoken: every one; up to three a colour and
// the range of the others; how many of each colour; only the colours.
enum class Detail { All, Ranges, Counts, Colours };

std::string namedGroup(std::string_view word, const std::vector<std::string> &texts, Detail detail)
{
    std::string group(word);
    if (detail == Detail::All || texts.size() <= 3)
        return group + ' ' + joined(texts) + " Nanometer";
    return group + ' ' + std::to_string(texts.size()) + " Linien von " + texts.front() + " bis "
           + texts.back() + " Nanometer";
}

std::string lineGroups(const std::vector<SpokenLine> &spoken, Detail detail)
{
    std::array<std::vector<std::string>, kColourBands.size()> drawn;
    std::vector<std::string> outside;
    for (const SpokenLine &line : spoken) {
        if (line.drawn)
            drawn[bandOf(line.tenths)].push_back(line.text);
        else
            outside.push_back(line.text);
    }
    std::vector<std::string> parts;
    std::size_t lastCount = 0;
    for (std::size_t i = 0; i < kColourBands.size(); ++i) {
        if (drawn[i].empty())
            continue;
        lastCount = drawn[i].size();
        switch (detail) {
        case Detail::All:
        case Detail::Ranges:
            parts.push_back(namedGroup(kColourBands[i].word, drawn[i], detail));
            break;
        case Detail::Counts:
            parts.push_back((lastCount == 1 ? std::string("eine") : std::to_string(lastCount)) + ' '
                            + std::string(kColourBands[i].adjective));
            break;
        case Detail::Colours:
            parts.push_back(std::string(kColourBands[i].word));
            break;
        }
    }
    std::string text;
    if (!parts.empty()) {
        if (detail == Detail::Counts)
            text = "; " + joined(parts) + (lastCount == 1 ? " Linie" : " Linien");
        else if (detail == Detail::Colours)
            text = "; Linien in " + joined(parts);
        else
            for (const std::string &part : parts)
                text += "; " + part;
    }
    if (!outside.empty()) {
        if (detail == Detail::All || detail == Detail::Ranges)
            text += "; nur in der Liste " + namedGroup("", outside, detail).substr(1);
        else
            text += outside.size() == 1 ? "; eine weitere nur in der Liste"
                                        : "; " + std::to_string(outside.size()) + " weitere nur in der Liste";
    }
    return text;
}

// A measure of how long the sentence takes to speak: a digit becomes a whole
// number word, so it weighs as much as several letters.
std::size_t spokenWeight(std::string_view text)
{
    std::size_t weight = 0;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= '0' && byte <= '9')
            weight += 8;
        else if ((byte & 0xC0u) == 0x80u)
            continue;  // the rest of a letter such as "ü"
        else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0xC0u)
            weight += 1;
        else
            weight += 2;
    }
    return weight;
}

// espeak-ng's German voice at a screen reader's usual rate speaks one unit of
// weight in 0.044 to 0.058 s; the budget keeps the longest scene below 14 s.
constexpr std::size_t kSpokenWeightBudget = 250;

constexpr const char *kAllColours = "alle Farben von Rot bei 700 Nanometer bis Violett bei 400 Nanometer";

}  // namespace

// What the picture shows, red to violet: the rays of the fan and the marks on
// the bar, each counted as drawn, then the lines by colour word with their
// wavelengths; lines of the wavelength list outside the picture come last.
// The exact values are in the wavelength list; the sentence stays short
// enough to hear between two key presses.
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
    const std::vector<SpokenLine> spoken = spokenLines(lines, decimalSeparator);
    const std::size_t rays = matchedSteps(lines).count();
    const auto marks = static_cast<std::size_t>(markerColumnCount(lines));
    if (spoken.empty())
        return spectrum + name + ": keine Linie im Bereich des Bildes";
    const std::string fan
        = absorption ? counted(rays, "kein dunkler Strahl", "ein dunkler Strahl", "dunkle Strahlen")
                     : counted(rays, "kein farbiger Strahl", "ein farbiger Strahl", "farbige Strahlen");
    const std::string bar = counted(marks, "kein Strich", "ein Strich", "Striche");
    const std::string head = spectrum + name + ": " + fan + ", " + bar + " auf dem Farbband";
    std::string text;
    for (const Detail detail : {Detail::All, Detail::Ranges, Detail::Counts, Detail::Colours}) {
        text = head + lineGroups(spoken, detail);
        if (spokenWeight(text) <= kSpokenWeightBudget)
            break;
    }
    return text;
}

}  // namespace lumidrom
