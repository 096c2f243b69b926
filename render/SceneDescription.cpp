#include "SceneDescription.h"

#include "LineSpectrum.h"
#include "NotableLines.h"
#include "SpectralScale.h"
#include "catalogue/GermanText.h"
#include "catalogue/SubstanceEntries.h"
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

// A line as the description speaks it: the catalogue values it stands for
// (lines that sound alike are spoken once), whether the picture draws it,
// and the text of its wavelength.
struct SpokenLine
{
    double highest = 0;
    double lowest = 0;
    int whole = 0;   // nanometres, rounded once from the catalogue value
    int tenths = 0;  // tenths of a nanometre, rounded once from the catalogue value
    bool drawn = false;
    std::string text;
};

// The lines a student meets in the picture or in the wavelength list, longest
// wavelength first, each spoken in whole nanometres; a tenth is added only
// where two lines would otherwise sound alike, and lines that still sound
// alike are spoken once. Both are rounded once, from the catalogue value.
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
        // Catalogue values are in units of 10 nm.
        spoken.push_back({value,
                          value,
                          static_cast<int>(std::lround(value * 10.0)),
                          static_cast<int>(std::lround(value * 100.0)),
                          marked || onRay,
                          {}});
    }
    std::sort(spoken.begin(), spoken.end(),
              [](const SpokenLine &a, const SpokenLine &b) { return a.highest > b.highest; });
    std::vector<SpokenLine> unique;
    std::size_t runEnd = 0;  // past the last line of the same whole nanometre as line i
    bool tenthsDiffer = false;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        if (i >= runEnd) {
            runEnd = i + 1;
            while (runEnd < spoken.size() && spoken[runEnd].whole == spoken[i].whole)
                ++runEnd;
            tenthsDiffer = spoken[i].tenths != spoken[runEnd - 1].tenths;
        }
        SpokenLine line = spoken[i];
        line.text = tenthsDiffer ? std::to_string(line.tenths / 10) + std::string(decimalSeparator)
                                       + std::to_string(line.tenths % 10)
                                 : std::to_string(line.whole);
        if (!unique.empty() && unique.back().text == line.text) {
            unique.back().drawn = unique.back().drawn || line.drawn;
            unique.back().lowest = line.lowest;
            continue;
        }
        unique.push_back(std::move(line));
    }
    return unique;
}

bool isNotable(const SpokenLine &line, std::span<const double> notable)
{
    return std::any_of(notable.begin(), notable.end(),
                       [&](double value) { return value <= line.highest && value >= line.lowest; });
}

// How much of the wavelengths is spoken, most first: every one; up to three
// a colour and the range of the others; how many of each colour, then the
// notable lines (or the range drawn); only the colours, then the notable
// lines; the notable lines alone, then without the lines only in the list.
// Where the counts and the notable lines do not both fit, the notable lines
// stay and the counts go: a lesson names those lines (the sodium D lines,
// Hα and Hβ), and the student has to find them in the picture and in the
// wavelength list, while counts without a wavelength leave nothing to find.
// At a screen reader's usual rate the counts and the notable lines together
// take longer than a student can wait for in every scene of a substance with
// notable lines (Calzium in Emission, the shortest, takes 14.3 s).
enum class Detail { All, Ranges, Counts, Colours, Notable, NotableAlone };

constexpr std::string_view kUnit = " Nanometer";
constexpr std::string_view kUnitDative = " Nanometern";  // "bei 700 Nanometern"

// "Rot 673 und 672", or "Rot 9 Linien von 703 bis 640 Nanometern".
std::string namedGroup(std::string_view word, const std::vector<std::string> &texts, Detail detail)
{
    std::string group(word);
    if (!group.empty())
        group += ' ';
    if (detail == Detail::All || texts.size() <= 3)
        return group + joined(texts);
    return group + std::to_string(texts.size()) + " Linien von " + texts.front() + " bis " + texts.back()
           + std::string(kUnitDative);
}

// The groups of one sentence part, each closed by the unit where it needs one:
// "Rot 673 und 672, Orange 631 Nanometer".
std::string groupsWithUnit(const std::vector<std::string> &groups, bool ranges, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0)
            text += separator;
        text += groups[i];
        const bool closed = groups[i].ends_with(kUnitDative);
        if (!closed && (ranges || i + 1 == groups.size()))
            text += kUnit;
    }
    return text;
}

// Notable lines closer than this (1 nm, in catalogue units) are spoken with a
// tenth: in whole nanometres they would merge, or sound a whole nanometre
// apart when they are much closer (the sodium D lines 589.0 and 589.6 nm
// would be "589 und 590").
constexpr double kNotableTenthsBelow = 0.1;

// The spoken line a notable value stands for, if the picture draws it.
const SpokenLine *drawnLineOf(const std::vector<SpokenLine> &spoken, double value)
{
    const auto line = std::find_if(spoken.begin(), spoken.end(), [&](const SpokenLine &l) {
        return l.drawn && value <= l.highest && value >= l.lowest;
    });
    return line == spoken.end() ? nullptr : &*line;
}

// Gives the notable lines the picture draws close together a tenth, rounded
// once from the catalogue value, wherever the sentence speaks them.
void keepNotableLinesApart(std::vector<SpokenLine> &spoken, std::span<const double> notable,
                           std::string_view decimalSeparator)
{
    for (double value : notable) {
        const SpokenLine *line = drawnLineOf(spoken, value);
        const bool close = std::any_of(notable.begin(), notable.end(), [&](double other) {
            return other != value && std::abs(other - value) < kNotableTenthsBelow
                   && drawnLineOf(spoken, other) != nullptr;
        });
        if (!close || line == nullptr)
            continue;
        const auto tenths = static_cast<int>(std::lround(value * 100.0));
        spoken[static_cast<std::size_t>(line - spoken.data())].text
            = std::to_string(tenths / 10) + std::string(decimalSeparator) + std::to_string(tenths % 10);
    }
}

// The notable lines the picture draws, in the order the table names them (as
// a physics book does: "589,0 und 589,6"), each spoken once.
std::vector<std::string> notableTexts(const std::vector<SpokenLine> &spoken, std::span<const double> notable)
{
    std::vector<const SpokenLine *> named;
    for (double value : notable) {
        const SpokenLine *line = drawnLineOf(spoken, value);
        if (line != nullptr && std::find(named.begin(), named.end(), line) == named.end())
            named.push_back(line);
    }
    std::vector<std::string> texts;
    for (const SpokenLine *line : named)
        texts.push_back(line->text);
    return texts;
}

// ", darunter 589,0 und 589,6 Nanometer": the notable lines the picture
// draws, or, for a substance without such lines, " von 554 bis 408
// Nanometern", the range of the lines drawn.
std::string notableText(const std::vector<SpokenLine> &spoken, std::span<const double> notable)
{
    const std::vector<std::string> named = notableTexts(spoken, notable);
    if (!named.empty())
        return ", darunter " + joined(named) + std::string(kUnit);
    std::vector<std::string> drawn;
    for (const SpokenLine &line : spoken)
        if (line.drawn)
            drawn.push_back(line.text);
    if (drawn.size() < 2)
        return " bei " + joined(drawn) + std::string(kUnitDative);
    return " von " + drawn.front() + " bis " + drawn.back() + std::string(kUnitDative);
}

std::string lineGroups(const std::vector<SpokenLine> &spoken, std::span<const double> notable, Detail detail)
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
        case Detail::Notable:
        case Detail::NotableAlone:
            break;
        }
    }
    std::string text;
    const bool named = detail == Detail::All || detail == Detail::Ranges;
    if (named && !parts.empty())
        text = "; " + groupsWithUnit(parts, detail == Detail::Ranges, detail == Detail::Ranges ? "; " : ", ");
    else if (detail == Detail::Counts && !parts.empty())
        text = "; " + joined(parts) + (lastCount == 1 ? " Linie" : " Linien") + notableText(spoken, notable);
    else if (detail == Detail::Colours && !parts.empty())
        text = "; Linien in " + joined(parts) + notableText(spoken, notable);
    else if (!parts.empty() || detail == Detail::Notable || detail == Detail::NotableAlone) {
        const std::string lines = notableText(spoken, notable);
        text = lines.starts_with(',') ? lines : "; Linien" + lines;
    }
    if (outside.empty() || detail == Detail::NotableAlone)
        return text;
    // Lines only in the list: named as far as the sentence names lines, and
    // always where they are the substance's notable ones.
    const bool notableOutside = std::all_of(spoken.begin(), spoken.end(), [&](const SpokenLine &line) {
        return line.drawn || isNotable(line, notable);
    });
    if (named || notableOutside)
        text += "; nur in der Liste " + groupsWithUnit({namedGroup("", outside, detail)}, true, "");
    else
        text += outside.size() == 1 ? "; eine weitere nur in der Liste"
                                    : "; " + std::to_string(outside.size()) + " weitere nur in der Liste";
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
// weight in 0.045 to 0.062 s; the budget keeps the longest scene below 14 s
// (tst_descriptionspeech measures every scene).
constexpr std::size_t kSpokenWeightBudget = 245;

constexpr const char *kAllColours = "alle Farben von Rot bei 700 Nanometern bis Violett bei 400 Nanometern";

// The entry as it is spoken: "H+He" would be read "Ha plus He".
struct SpokenName
{
    std::string_view entry;
    std::string_view spoken;
};
constexpr auto kSpokenNames = std::to_array<SpokenName>({
    {"H+He", "Wasserstoff und Helium"},
});

std::string spokenName(std::string_view name)
{
    for (const SpokenName &known : kSpokenNames)
        if (known.entry == name)
            return std::string(known.spoken);
    return std::string(name);
}

}  // namespace

std::string spokenWavelength(std::string_view listedText, Language language)
{
    return format(msg("wavelength-list.entry"), language, {listedText});
}

std::string sceneDescription(SpectrumKind kind, std::size_t substance, const LineSet &lines,
                             std::string_view decimalSeparator, Language language)
{
    const std::span<const SubstanceEntry> all = substances();
    return sceneDescription(kind, substance < all.size() ? all[substance].section : std::string_view{}, lines,
                            decimalSeparator, language);
}

// What the picture shows, red to violet: the rays of the fan and the marks on
// the bar, each counted as drawn, then the lines by colour word with their
// wavelengths; lines of the wavelength list outside the picture come last.
// The exact values are in the wavelength list; the sentence stays short
// enough to hear between two key presses.
std::string sceneDescription(SpectrumKind kind, std::string_view entry, const LineSet &lines,
                             std::string_view decimalSeparator, Language /*language*/)
{
    const std::string name(trimmed(entry));
    if (kind == SpectrumKind::Kontinuum)
        return std::string("Kontinuierliches Spektrum eines glühenden Festkörpers: ") + kAllColours
               + ", keine Linien";
    const bool absorption = kind == SpectrumKind::Absorption;
    if (lines.empty()) {
        // The picture shows the glowing solid behind the cloud in Absorption,
        // the tube of glowing gas in Emission; without lines the fan stays whole.
        std::string source = "von " + spokenName(name);
        if (name == "Festkörper")
            source = absorption ? "eines glühenden Festkörpers" : "von glühendem Gas";
        return std::string(kindName(kind)) + " " + source
               + ": keine Linien, das Spektrum bleibt kontinuierlich, " + kAllColours;
    }
    const std::span<const double> notable = notableLines(name);
    std::vector<SpokenLine> spoken = spokenLines(lines, decimalSeparator);
    keepNotableLinesApart(spoken, notable, decimalSeparator);
    const std::size_t rays = matchedSteps(lines).count();
    const auto marks = static_cast<std::size_t>(markerColumnCount(lines));
    // The Fraunhofer lines are the absorption lines of sunlight; in Emission
    // the picture shows their wavelengths as coloured rays.
    const bool sunlight = name == "Fraunhofer-Linien";
    std::string lead;
    if (sunlight)
        lead = absorption ? "Sonnenlicht mit seinen Fraunhofer-Linien: "
                          : "Die Wellenlängen der Fraunhofer-Linien als ";
    else
        lead = (absorption ? "Absorptionsspektrum von " : "Emissionsspektrum von ") + spokenName(name) + ": ";
    if (spoken.empty())
        return lead + "keine Linie im Bereich des Bildes";
    const std::string fan
        = absorption ? counted(rays, "kein dunkler Strahl", "ein dunkler Strahl", "dunkle Strahlen")
                     : counted(rays, "kein farbiger Strahl", "ein farbiger Strahl", "farbige Strahlen");
    const std::string bar
        = counted(marks, "kein Strich", "ein Strich", "Striche") + " im kontinuierlichen Spektrum";
    const std::string head = lead + fan + (sunlight && !absorption ? " und " : ", ") + bar;
    std::string text;
    for (const Detail detail : {Detail::All, Detail::Ranges, Detail::Counts, Detail::Colours, Detail::Notable,
                                Detail::NotableAlone}) {
        text = head + lineGroups(spoken, notable, detail);
        if (spokenWeight(text) <= kSpokenWeightBudget)
            break;
    }
    return text;
}

}  // namespace lumidrom
