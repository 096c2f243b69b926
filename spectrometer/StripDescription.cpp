/*
 * Puts one strip into words for a screen reader. The substance's lines are cut down to those
 * inside the axis range, thinned to one per pixel column, sorted from long to short wavelengths
 * and split into runs of the same colour band. Each level of the sentence, from the wavelengths of
 * a group to the whole strip, is then filled into a message in the asked language. Nothing is kept
 * between calls.
 */
#include "StripDescription.h"

#include "MeasuringCursor.h"
#include "NumberText.h"
#include "render/SpectrumKind.h"
#include "text/Messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace lumidrom {

namespace {

// The colour words red to violet with the shortest wavelength each covers,
// in tenths of a nanometre: the bands of the window's description.
struct ColourBand
{
    MessageId word;
    int fromTenths;
};
// The bounds must fall from entry to entry, because bandOf takes the first one reached; the 0 at
// the end catches whatever is left. Infrared starts at 7801 so that 780.0 nm still counts as red,
// as the visible range includes its end.
constexpr auto kColourBands = std::to_array<ColourBand>({
    {msg("spectrometer.colour.infrared"), 7801},
    {msg("spectrometer.colour.red"), 6400},
    {msg("spectrometer.colour.orange"), 5900},
    {msg("spectrometer.colour.yellow"), 5700},
    {msg("spectrometer.colour.green"), 4900},
    {msg("spectrometer.colour.blue"), 4500},
    {msg("spectrometer.colour.violet"), 3800},
    {msg("spectrometer.colour.ultraviolet"), 0},
});

std::size_t bandOf(double wavelength)
{
    // Rounding comes before the comparison: 589.96 gives 5900 and so orange, although it lies just
    // below 590.
    const auto tenths = static_cast<int>(std::lround(wavelength * 10));
    for (std::size_t i = 0; i < kColourBands.size(); ++i)
        if (tenths >= kColourBands[i].fromTenths)
            return i;
    return kColourBands.size() - 1;
}

// "a, b und c"
std::string listed(const std::vector<std::string> &items, Language language)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        text += (i ? ", " : "") + items[i];
    if (items.size() < 2)
        return items.empty() ? std::string() : items.front();
    return format(msg("spectrometer.description.and"), language, {text, items.back()});
}

std::string_view kindText(SpectrumKind kind, Language language)
{
    return text(kind == SpectrumKind::Absorption ? msg("kind.absorption") : msg("kind.emission"), language);
}

}  // namespace

std::string stripDescription(const std::vector<Strip> &strips, std::size_t strip, const SpectrumAxis &axis,
                             int width, Language language, std::string_view decimalSeparator,
                             std::optional<std::size_t> hiddenStrip)
{
    const WavelengthRange shown = axis.range();
    // The lines as drawn: one per column, red to violet.
    std::vector<double> drawn;
    std::set<int> columns;
    // The range is tested first so that a line outside it never claims a column; insert then
    // succeeds only for the first line of a column.
    for (double line : substanceLines(strips[strip].substance))
        if (shown.contains(line) && columns.insert(axis.column(line, width)).second)
            drawn.push_back(line);
    // Puts the lines of one band next to each other, which the grouping below relies on.
    std::sort(drawn.begin(), drawn.end(), std::greater<>());

    // For example, 400 nm over 1001 columns is 0.4 nm a column and gives one decimal; 40 nm there
    // is 0.04 and gives two.
    const int decimals = axis.nanometresPerColumn(width) < 0.1 ? 2 : 1;
    std::string lines;
    if (drawn.empty()) {
        lines = format(msg("spectrometer.description.no-line"), language,
                       {decimalText(shown.from, 1, decimalSeparator), decimalText(shown.to, 1, decimalSeparator)});
    } else {
        std::vector<std::string> groups;
        for (std::size_t i = 0; i < drawn.size();) {
            const std::size_t band = bandOf(drawn[i]);
            std::vector<std::string> wavelengths;
            // Advances the outer loop's index. The first test holds for the line that set the
            // band, so each group has at least one wavelength.
            for (; i < drawn.size() && bandOf(drawn[i]) == band; ++i)
                wavelengths.push_back(decimalText(drawn[i], decimals, decimalSeparator));
            groups.push_back(format(msg("spectrometer.description.group"), language,
                                    {text(kColourBands[band].word, language), listed(wavelengths, language)}));
        }
        std::string joined;
        for (const std::string &group : groups)
            joined += (joined.empty() ? "" : ", ") + group;
        const std::string named = format(msg("spectrometer.description.nanometres"), language, {joined});
        // For a single line the first argument is the named line itself instead of the number 1.
        lines = counted(msg("spectrometer.description.lines.one"), msg("spectrometer.description.lines.other"),
                        language, static_cast<long long>(drawn.size()),
                        {drawn.size() == 1 ? named : std::to_string(drawn.size()), named});
    }
    return format(msg("spectrometer.description.strip"), language,
                  {stripName(strips, strip, language, hiddenStrip), kindText(strips[strip].kind, language), lines});
}

}  // namespace lumidrom
