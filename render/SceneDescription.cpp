#include "SceneDescription.h"

#include "LineSpectrum.h"
#include "NotableLines.h"
#include "SpectralScale.h"
#include "catalogue/GermanText.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "text/Messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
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
    MessageId word;       // "Rot", "red"
    MessageId adjective;  // "rote", as in "3 rote Linien"
    int fromTenths;
};

constexpr auto kColourBands = std::to_array<ColourBand>({
    {msg("description.colour.infrared"), msg("description.colour-lines.infrared"), 7801},
    {msg("description.colour.red"), msg("description.colour-lines.red"), 6400},
    {msg("description.colour.orange"), msg("description.colour-lines.orange"), 5900},
    {msg("description.colour.yellow"), msg("description.colour-lines.yellow"), 5700},
    {msg("description.colour.green"), msg("description.colour-lines.green"), 4900},
    {msg("description.colour.blue"), msg("description.colour-lines.blue"), 4500},
    {msg("description.colour.violet"), msg("description.colour-lines.violet"), 3800},
    {msg("description.colour.ultraviolet"), msg("description.colour-lines.ultraviolet"), 0},
});

std::size_t bandOf(int tenths)
{
    for (std::size_t i = 0; i < kColourBands.size(); ++i)
        if (tenths >= kColourBands[i].fromTenths)
            return i;
    return kColourBands.size() - 1;
}

// "a", "a und b", "a, b und c"; "a, b and c".
std::string joined(const std::vector<std::string> &parts, Language language)
{
    return joinedList(parts, text(msg("description.and"), language));
}

// A count by the language's forms for none, one and more: "kein farbiger
// Strahl", "ein farbiger Strahl", "3 farbige Strahlen"; "no coloured rays".
std::string countedWithNone(std::size_t n, MessageId none, MessageId one, MessageId other, Language language)
{
    if (n == 0)
        return std::string(text(none, language));
    return counted(one, other, language, static_cast<long long>(n), {std::to_string(n)});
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

// A group of lines of one colour as the sentence names them, and whether it
// already ends with its unit.
struct NamedGroup
{
    std::string text;
    bool closed = false;
};

// "Rot 673 und 672", or "Rot 9 Linien von 703 bis 640 Nanometern".
NamedGroup namedGroup(std::string_view word, const std::vector<std::string> &texts, Detail detail,
                      Language language)
{
    std::string group(word);
    if (!group.empty())
        group += ' ';
    if (detail == Detail::All || texts.size() <= 3)
        return {group + joined(texts, language), false};
    return {group + format(msg("description.group-range"), language,
                           {std::to_string(texts.size()), texts.front(), texts.back()}),
            true};
}

// The groups of one sentence part, each closed by the unit where it needs one:
// "Rot 673 und 672, Orange 631 Nanometer".
std::string groupsWithUnit(const std::vector<NamedGroup> &groups, bool ranges, std::string_view separator,
                           Language language)
{
    std::string result;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0)
            result += separator;
        result += groups[i].text;
        if (!groups[i].closed && (ranges || i + 1 == groups.size()))
            result += text(msg("description.unit"), language);
    }
    return result;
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
// draws (`including`), or, for a substance without such lines, " von 554
// bis 408 Nanometern", the range of the lines drawn.
struct NotableText
{
    std::string text;
    bool including = false;
};

NotableText notableText(const std::vector<SpokenLine> &spoken, std::span<const double> notable, Language language)
{
    const std::vector<std::string> named = notableTexts(spoken, notable);
    if (!named.empty())
        return {format(msg("description.including"), language, {joined(named, language)}), true};
    std::vector<std::string> drawn;
    for (const SpokenLine &line : spoken)
        if (line.drawn)
            drawn.push_back(line.text);
    if (drawn.size() < 2)
        return {format(msg("description.at"), language, {joined(drawn, language)})};
    return {format(msg("description.from-to"), language, {drawn.front(), drawn.back()})};
}

std::string lineGroups(const std::vector<SpokenLine> &spoken, std::span<const double> notable, Detail detail,
                       Language language)
{
    std::array<std::vector<std::string>, kColourBands.size()> drawn;
    std::vector<std::string> outside;
    for (const SpokenLine &line : spoken) {
        if (line.drawn)
            drawn[bandOf(line.tenths)].push_back(line.text);
        else
            outside.push_back(line.text);
    }
    std::vector<NamedGroup> groups;
    std::vector<std::string> parts;
    std::size_t lastCount = 0;
    for (std::size_t i = 0; i < kColourBands.size(); ++i) {
        if (drawn[i].empty())
            continue;
        lastCount = drawn[i].size();
        switch (detail) {
        case Detail::All:
        case Detail::Ranges:
            groups.push_back(namedGroup(text(kColourBands[i].word, language), drawn[i], detail, language));
            break;
        case Detail::Counts:
            parts.push_back(counted(msg("description.colour-count.one"), msg("description.colour-count.other"),
                                    language, static_cast<long long>(lastCount),
                                    {std::to_string(lastCount), text(kColourBands[i].adjective, language)}));
            break;
        case Detail::Colours:
            parts.emplace_back(text(kColourBands[i].word, language));
            break;
        case Detail::Notable:
        case Detail::NotableAlone:
            break;
        }
    }
    std::string result;
    const bool named = detail == Detail::All || detail == Detail::Ranges;
    if (named && !groups.empty())
        result = "; "
                 + groupsWithUnit(groups, detail == Detail::Ranges, detail == Detail::Ranges ? "; " : ", ", language);
    else if (detail == Detail::Counts && !parts.empty())
        result = "; " + joined(parts, language)
                 + counted(msg("description.lines-word.one"), msg("description.lines-word.other"), language,
                           static_cast<long long>(lastCount), {})
                 + notableText(spoken, notable, language).text;
    else if (detail == Detail::Colours && !parts.empty())
        result = format(msg("description.lines-in"), language, {joined(parts, language)})
                 + notableText(spoken, notable, language).text;
    else if (!parts.empty() || !groups.empty() || detail == Detail::Notable || detail == Detail::NotableAlone) {
        const NotableText lines = notableText(spoken, notable, language);
        result = lines.including ? lines.text : format(msg("description.lines"), language, {lines.text});
    }
    if (outside.empty() || detail == Detail::NotableAlone)
        return result;
    // Lines only in the list: named as far as the sentence names lines, and
    // always where they are the substance's notable ones.
    const bool notableOutside = std::all_of(spoken.begin(), spoken.end(), [&](const SpokenLine &line) {
        return line.drawn || isNotable(line, notable);
    });
    if (named || notableOutside)
        result += format(msg("description.only-in-list"), language,
                         {groupsWithUnit({namedGroup("", outside, detail, language)}, true, "", language)});
    else
        result += counted(msg("description.more-in-list.one"), msg("description.more-in-list.other"), language,
                          static_cast<long long>(outside.size()), {std::to_string(outside.size())});
    return result;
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

// The substance a list entry's text names, outer blanks ignored.
std::optional<std::size_t> substanceOfEntry(std::string_view entry)
{
    const std::span<const SubstanceEntry> all = substances();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (trimmed(all[i].section) == trimmed(entry))
            return i;
    return std::nullopt;
}

// The substance's name as the sentence speaks it: its name in the language,
// or what the table gives for speech ("H+He" would be read "Ha plus He"). In
// English an element's name is a common noun inside the sentence: "sodium".
std::string spokenName(std::size_t substance, Language language)
{
    const std::string_view id = substances()[substance].id;
    if (const std::optional<MessageId> spoken = messageFromId("description.name." + std::string(id)))
        return std::string(text(*spoken, language));
    std::string name(trimmed(substanceName(substance, language)));
    if (language == Language::English && !name.empty() && name.front() >= 'A' && name.front() <= 'Z')
        name.front() = static_cast<char>(name.front() - 'A' + 'a');
    return name;
}

// What the scene shows, red to violet: the rays of the fan and the marks on
// the bar, each counted as drawn, then the lines by colour word with their
// wavelengths; lines of the wavelength list outside the picture come last.
// The exact values are in the wavelength list; the sentence stays short
// enough to hear between two key presses. `substance` is nothing for a name
// that is no substance's, spoken as `name`.
std::string describe(SpectrumKind kind, std::optional<std::size_t> substance, std::string_view entry,
                     const LineSet &lines, std::string_view decimalSeparator, Language language)
{
    const std::string_view allColours = text(msg("description.all-colours"), language);
    if (kind == SpectrumKind::Kontinuum)
        return format(msg("description.kontinuum"), language, {allColours});
    const std::string_view id = substance ? substances()[*substance].id : std::string_view{};
    const std::string name = substance ? spokenName(*substance, language) : std::string(trimmed(entry));
    const bool absorption = kind == SpectrumKind::Absorption;
    if (lines.empty()) {
        // The picture shows the glowing solid behind the cloud in Absorption,
        // the tube of glowing gas in Emission; without lines the fan stays whole.
        const std::string_view kindText = kindName(kind, language);
        const std::string source
            = id == "festkoerper"
                  ? format(absorption ? msg("description.source.solid") : msg("description.source.gas"), language,
                           {kindText})
                  : format(msg("description.source.substance"), language, {kindText, name});
        return format(msg("description.no-lines"), language, {source, allColours});
    }
    // The notable lines are those of the catalogue section the entry names.
    const std::span<const double> notable
        = notableLines(substance ? trimmed(substances()[*substance].section) : trimmed(entry));
    std::vector<SpokenLine> spoken = spokenLines(lines, decimalSeparator);
    keepNotableLinesApart(spoken, notable, decimalSeparator);
    const std::size_t rays = matchedSteps(lines).count();
    const auto marks = static_cast<std::size_t>(markerColumnCount(lines));
    // The Fraunhofer lines are the absorption lines of sunlight; in Emission
    // the picture shows their wavelengths as coloured rays.
    const bool sunlight = id == "fraunhofer";
    std::string lead;
    if (sunlight)
        lead = text(absorption ? msg("description.lead.sunlight") : msg("description.lead.fraunhofer-emission"),
                    language);
    else
        lead = format(absorption ? msg("description.lead.absorption") : msg("description.lead.emission"), language,
                      {name});
    if (spoken.empty())
        return lead + std::string(text(msg("description.no-line-in-picture"), language));
    const std::string fan = absorption ? countedWithNone(rays, msg("description.dark-rays.none"),
                                                         msg("description.dark-rays.one"),
                                                         msg("description.dark-rays.other"), language)
                                       : countedWithNone(rays, msg("description.coloured-rays.none"),
                                                         msg("description.coloured-rays.one"),
                                                         msg("description.coloured-rays.other"), language);
    const std::string bar = countedWithNone(marks, msg("description.marks.none"), msg("description.marks.one"),
                                            msg("description.marks.other"), language);
    const std::string head
        = lead
          + format(sunlight && !absorption ? msg("description.fan-and-bar.fraunhofer-emission")
                                           : msg("description.fan-and-bar"),
                   language, {fan, bar});
    std::string result;
    for (const Detail detail : {Detail::All, Detail::Ranges, Detail::Counts, Detail::Colours, Detail::Notable,
                                Detail::NotableAlone}) {
        result = head + lineGroups(spoken, notable, detail, language);
        if (spokenWeight(result) <= kSpokenWeightBudget)
            break;
    }
    return result;
}

}  // namespace

std::string spokenWavelength(std::string_view listedText, Language language)
{
    return format(msg("wavelength-list.entry"), language, {listedText});
}

std::string sceneDescription(SpectrumKind kind, std::size_t substance, const LineSet &lines,
                             std::string_view decimalSeparator, Language language)
{
    if (substance >= substances().size())
        return describe(kind, std::nullopt, {}, lines, decimalSeparator, language);
    return describe(kind, std::optional<std::size_t>(substance), {}, lines, decimalSeparator, language);
}

std::string sceneDescription(SpectrumKind kind, std::string_view entry, const LineSet &lines,
                             std::string_view decimalSeparator, Language language)
{
    return describe(kind, substanceOfEntry(entry), entry, lines, decimalSeparator, language);
}

}  // namespace lumidrom
