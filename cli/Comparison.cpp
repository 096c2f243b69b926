/*
 * Turns a comma-separated strip list and an optional from-to range into a checked comparison, or
 * into one message saying what is wrong, and draws the result. parse splits the list, hands each
 * item to parseStrip and the range to parseRange, and stops at the first mistake. The helpers and
 * parse share one pattern: when the optional is empty, the message beside it is filled. view then
 * copies the strips and the range into a fresh view, and picture renders that view at the fixed
 * size.
 */
#include "Comparison.h"

#include "RenderOptions.h"
#include "SystemIo.h"

#include "catalogue/EntryNames.h"
#include "catalogue/GermanText.h"
#include "spectrometer/NumberText.h"
#include "text/Messages.h"

#include <charconv>
#include <cmath>

namespace {

using lumidrom::Language;
using lumidrom::msg;
using lumidrom::SpectrumKind;
using lumidrom::Strip;
using lumidrom::io::quotedName;

// The kinds a strip shows, as alternatives in the language: "Absorption
// oder Emission".
std::string stripKindNames(Language language)
{
    // Kontinuum is missing because parseStrip refuses it; both of its messages about the kind
    // offer these names as the choices.
    const std::vector<std::string> names{std::string(lumidrom::kindName(SpectrumKind::Absorption, language)),
                                         std::string(lumidrom::kindName(SpectrumKind::Emission, language))};
    return lumidrom::joinedList(names, lumidrom::text(msg("tool.or"), language));
}

struct ParsedStrip
{
    std::optional<Strip> strip;
    std::string mistake;
};

// One strip: "kind:substance" or the substance alone.
ParsedStrip parseStrip(std::string_view given, Language language)
{
    const std::size_t colon = given.find(':');
    // Only the first colon splits, so a further one stays in the substance name. The substance is
    // looked up before the kind: when both are wrong, the message is about the substance.
    const std::string_view substanceName = colon == std::string_view::npos ? given : given.substr(colon + 1);
    const std::optional<std::size_t> substance = lumidrom::substanceFromName(substanceName);
    if (!substance)
        return {std::nullopt, RenderOptions::substanceMistake(substanceName, language)};
    if (colon == std::string_view::npos)
        return {Strip{*substance == lumidrom::fraunhoferSubstance() ? SpectrumKind::Absorption
                                                                   : SpectrumKind::Emission,
                      *substance},
                {}};
    const std::string_view kindName = given.substr(0, colon);
    const std::optional<SpectrumKind> kind = RenderOptions::kindFromName(kindName);
    if (!kind)
        return {std::nullopt, lumidrom::format(msg("tool.compare.kind-unknown"), language,
                                               {quotedName(kindName, language), stripKindNames(language)})};
    // A known kind that a strip cannot show, so it gets a message of its own instead of the one
    // for unknown kinds.
    if (*kind == SpectrumKind::Kontinuum)
        return {std::nullopt, lumidrom::format(msg("tool.compare.kind-continuum"), language,
                                               {quotedName(kindName, language), stripKindNames(language)})};
    return {Strip{*kind, *substance}, {}};
}

// A wavelength as the range gives it: digits, with a decimal comma or point
// and more digits.
std::optional<double> parseWavelength(std::string_view text)
{
    std::string plain(lumidrom::trimmed(text));
    std::size_t digits = 0, separators = 0;
    for (char &c : plain) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == ',' || c == '.') {
            // from_chars reads only a decimal point, whatever the locale, so "588,5" becomes
            // "588.5" in this copy.
            c = '.';
            ++separators;
        } else {
            return std::nullopt;
        }
    }
    // The digit count is tested first, so front and back are never called on an empty string.
    // "1.2.3", ".5" and "580." are refused here; signs and exponents already failed in the loop.
    if (digits == 0 || separators > 1 || plain.front() == '.' || plain.back() == '.')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A digit string too large for a double comes back as an error, not as infinity.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct ParsedRange
{
    std::optional<lumidrom::WavelengthRange> range;
    std::string mistake;
};

ParsedRange parseRange(std::string_view given, Language language)
{
    const std::string quoted = quotedName(given, language);
    // The first dash splits: "580-600" gives 580 and 600. A second dash, as in "580-590-600",
    // stays in the right part and fails in parseWavelength, as does the empty left part of "-600".
    const std::size_t dash = given.find('-');
    const std::optional<double> from
        = dash == std::string_view::npos ? std::nullopt : parseWavelength(given.substr(0, dash));
    const std::optional<double> to
        = dash == std::string_view::npos ? std::nullopt : parseWavelength(given.substr(dash + 1));
    if (!from || !to)
        return {std::nullopt, lumidrom::format(msg("tool.compare.range-form"), language, {quoted})};
    // Equal ends fail here too, so the width below is a positive difference.
    if (*from >= *to)
        return {std::nullopt, lumidrom::format(msg("tool.compare.range-order"), language, {quoted})};
    const std::string_view separator = Comparison::decimalSeparator(language);
    // The axis ends themselves are allowed; only values beyond them are refused.
    if (*from < lumidrom::kAxisShortest || *to > lumidrom::kAxisLongest)
        return {std::nullopt, lumidrom::format(msg("tool.compare.range-outside"), language,
                                               {quoted, lumidrom::decimalText(lumidrom::kAxisShortest, 0, separator),
                                                lumidrom::decimalText(lumidrom::kAxisLongest, 0, separator)})};
    if (*to - *from < lumidrom::kNarrowestRange)
        return {std::nullopt,
                lumidrom::format(msg("tool.compare.range-narrow"), language,
                                 {quoted, lumidrom::decimalText(lumidrom::kNarrowestRange, 0, separator)})};
    return {lumidrom::WavelengthRange{*from, *to}, {}};
}

}  // namespace

Comparison::Parsed Comparison::parse(std::string_view strips, const std::optional<std::string> &range,
                                     Language language)
{
    Comparison comparison;
    std::vector<std::string_view> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = strips.find(',', start);
        // For "a,b" the first item starts at 0 with length 1 and the next at 2; the last one runs
        // to the end. Empty items are kept, so "a," gives two and an empty list gives one.
        items.push_back(strips.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // Counted before any item is parsed, so a list that is too long gets this message even if its
    // strips are wrong as well.
    if (items.size() > lumidrom::kMostStrips)
        return {std::nullopt, lumidrom::format(msg("tool.compare.too-many"), language,
                                               {std::to_string(lumidrom::kMostStrips),
                                                std::to_string(items.size())})};
    for (std::string_view item : items) {
        // Catches the empty items kept by the split; the message quotes the whole list, since the
        // item itself has nothing to show.
        if (lumidrom::trimmed(item).empty())
            return {std::nullopt,
                    lumidrom::format(msg("tool.compare.strip-missing"), language, {quotedName(strips, language)})};
        ParsedStrip strip = parseStrip(item, language);
        if (!strip.strip)
            return {std::nullopt, std::move(strip.mistake)};
        comparison.m_strips.push_back(*strip.strip);
    }
    if (range) {
        ParsedRange parsed = parseRange(*range, language);
        if (!parsed.range)
            return {std::nullopt, std::move(parsed.mistake)};
        // Without a given range, m_range keeps its default.
        comparison.m_range = *parsed.range;
    }
    return {comparison, {}};
}

std::string_view Comparison::decimalSeparator(Language language)
{
    return language == Language::German ? "," : ".";
}

lumidrom::SpectrometerView Comparison::view(Language language) const
{
    // Fields not set below keep the defaults of SpectrometerView.
    lumidrom::SpectrometerView view;
    view.strips = m_strips;
    view.axis = lumidrom::SpectrumAxis(m_range);
    view.language = language;
    view.decimalSeparator = std::string(decimalSeparator(language));
    return view;
}

lumidrom::Picture Comparison::picture(Language language) const
{
    return lumidrom::spectrometerPicture(view(language), kWidth, kHeight);
}
