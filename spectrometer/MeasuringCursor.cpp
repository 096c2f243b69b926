/*
 * Finds the lines near a wavelength and puts them into words. readCursor() goes through the strips
 * twice, first to settle one position for the cursor, then to collect the lines near that
 * position. Both read-outs pass through readoutIn() and differ only in their message ids, so they
 * name the same lines in the same order. A CursorLine holds an index, so the texts need the same
 * strips, in the same order, as the reading was made from.
 */
#include "MeasuringCursor.h"

#include "FraunhoferLetters.h"
#include "NumberText.h"
#include "catalogue/SubstanceEntries.h"
#include "text/Messages.h"

#include <cmath>

namespace lumidrom {

namespace {

// The strip's line nearest to the wavelength within the reach, if any.
std::optional<double> nearestLine(const Strip &strip, double wavelength, double reach, WavelengthRange shown)
{
    std::optional<double> nearest;
    // A line exactly at the reach still counts, and of two equally near lines the first in the
    // substance's list stays.
    for (double line : substanceLines(strip.substance))
        if (shown.contains(line) && std::abs(line - wavelength) <= reach
            && (!nearest || std::abs(line - wavelength) < std::abs(*nearest - wavelength)))
            nearest = line;
    return nearest;
}

}  // namespace

CursorReading readCursor(double wavelength, const std::vector<Strip> &strips, const SpectrumAxis &axis, int width)
{
    // The reach in nanometres shrinks as the axis is zoomed in: 400 nm on 801 columns are 0.5 nm
    // per column and a reach of 2 nm, 40 nm only 0.2 nm.
    const double reach = kSnapReach * axis.nanometresPerColumn(width);
    CursorReading reading{wavelength, {}};
    std::optional<double> snapped;
    for (const Strip &strip : strips)
        if (const std::optional<double> line = nearestLine(strip, wavelength, reach, axis.range()))
            if (!snapped || std::abs(*line - wavelength) < std::abs(*snapped - wavelength))
                snapped = line;
    if (snapped)
        reading.wavelength = *snapped;
    // Measured from the snapped position, not the one asked for. With a reach of 2 nm and the
    // cursor at 587.5, a line at 589.0 takes the cursor, and another strip's line at 590.5, at
    // first 3 nm away, is now named too. Where nothing was snapped to, this finds nothing either.
    for (std::size_t i = 0; i < strips.size(); ++i)
        if (const std::optional<double> line = nearestLine(strips[i], reading.wavelength, reach, axis.range()))
            reading.lines.push_back({i, *line});
    return reading;
}

std::string_view stripName(const std::vector<Strip> &strips, std::size_t strip, Language language,
                           std::optional<std::size_t> hiddenStrip)
{
    // An empty hiddenStrip equals no index. The index itself is not checked against the strips.
    if (hiddenStrip == strip)
        return text(msg("spectrometer.exercise.unknown"), language);
    return substanceName(strips[strip].substance, language);
}

namespace {

// The message ids of one form of the read-out: the cursor alone, the cursor
// with the lines it names, one named line.
struct ReadoutForm
{
    // Filled with the cursor's wavelength alone.
    MessageId alone;
    // Filled with the cursor's wavelength, then the joined lines.
    MessageId withLines;
    // Filled with the name, then the line's wavelength.
    MessageId line;
};

std::string readoutIn(const ReadoutForm &form, const CursorReading &reading, const std::vector<Strip> &strips,
                      Language language, std::string_view decimalSeparator, std::optional<std::size_t> hiddenStrip)
{
    const std::string at = decimalText(reading.wavelength, 1, decimalSeparator);
    if (reading.lines.empty())
        return format(form.alone, language, {at});
    std::string lines;
    for (const CursorLine &line : reading.lines) {
        if (!lines.empty())
            lines += text(msg("spectrometer.reading.separator"), language);
        std::string name(stripName(strips, line.strip, language, hiddenStrip));
        // The hidden strip is left out here, since a letter would give away that it is the
        // Fraunhofer one.
        if (hiddenStrip != line.strip && strips[line.strip].substance == fraunhoferSubstance())
            if (const std::optional<FraunhoferLetter> letter = letterOfLine(line.wavelength))
                name = format(msg("spectrometer.fraunhofer-line"), language, {letter->letter});
        lines += format(form.line, language, {name, wavelengthText(line.wavelength, decimalSeparator)});
    }
    return format(form.withLines, language, {at, lines});
}

}  // namespace

std::string readoutText(const CursorReading &reading, const std::vector<Strip> &strips, Language language,
                        std::string_view decimalSeparator, std::optional<std::size_t> hiddenStrip)
{
    static constexpr ReadoutForm shown{msg("spectrometer.reading"), msg("spectrometer.reading.lines"),
                                       msg("spectrometer.reading.line")};
    return readoutIn(shown, reading, strips, language, decimalSeparator, hiddenStrip);
}

std::string spokenReadoutText(const CursorReading &reading, const std::vector<Strip> &strips, Language language,
                              std::string_view decimalSeparator, std::optional<std::size_t> hiddenStrip)
{
    // The separator between lines is not part of the form: readoutIn() uses one message for both
    // read-outs.
    static constexpr ReadoutForm spoken{msg("spectrometer.spoken-reading"), msg("spectrometer.spoken-reading.lines"),
                                        msg("spectrometer.spoken-reading.line")};
    return readoutIn(spoken, reading, strips, language, decimalSeparator, hiddenStrip);
}

}  // namespace lumidrom
