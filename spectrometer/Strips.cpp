/*
 * Holds the list of shown strips within its limits and compares substances by their lines. A
 * substance is handled throughout as its index in substances(). substanceLines reads the lines
 * from the built-in catalogue, linesIn keeps those in the shown range, and both coincidences and
 * rankSubstances work on that reduced list, so lines out of view never count.
 */
#include "Strips.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumidrom {

namespace {

// The ids passed in are fixed in this code, so a missing one is a mismatch between program and
// list and throws instead of returning nothing.
std::size_t substanceWithId(std::string_view id)
{
    const std::optional<std::size_t> substance = substanceFromId(id);
    if (!substance)
        throw std::logic_error("the substance list lacks a substance the spectrometer shows");
    return *substance;
}

std::vector<double> linesIn(std::size_t substance, WavelengthRange shown)
{
    std::vector<double> lines = substanceLines(substance);
    std::erase_if(lines, [&](double line) { return !shown.contains(line); });
    return lines;
}

// The reference line nearest to the line within the tolerance, if any.
std::optional<double> nearestWithin(const std::vector<double> &references, double line, double tolerance)
{
    // The strict comparison keeps the earlier reference when two are equally near: for 500.5
    // between 500.0 and 501.0 it stays with 500.0 if that comes first.
    std::optional<double> nearest;
    for (double reference : references)
        if (std::abs(reference - line) <= tolerance
            && (!nearest || std::abs(reference - line) < std::abs(*nearest - line)))
            nearest = reference;
    return nearest;
}

}  // namespace

StripStack::StripStack()
    : m_strips{{SpectrumKind::Absorption, fraunhoferSubstance()}, {SpectrumKind::Emission, natriumSubstance()}}
{
}

bool StripStack::add(Strip strip)
{
    // A kind other than Emission or Absorption is refused too, and the stack is left as it was.
    if (m_strips.size() >= kMostStrips || strip.substance >= substances().size()
        || (strip.kind != SpectrumKind::Emission && strip.kind != SpectrumKind::Absorption))
        return false;
    m_strips.push_back(strip);
    return true;
}

bool StripStack::remove(std::size_t index)
{
    if (m_strips.size() <= 1 || index >= m_strips.size())
        return false;
    // The strips below move up one place, so an index kept from before may now mean another strip.
    m_strips.erase(m_strips.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::size_t fraunhoferSubstance()
{
    // Looked up on the first call and reused afterwards; if the lookup throws, the next call tries
    // again.
    static const std::size_t substance = substanceWithId("fraunhofer");
    return substance;
}

std::size_t natriumSubstance()
{
    static const std::size_t substance = substanceWithId("natrium");
    return substance;
}

std::vector<double> substanceLines(std::size_t substance)
{
    if (substance >= substances().size())
        throw std::out_of_range("no substance at this place of the list");
    const LineSet set = readLineSet(builtInCatalogue(), substances()[substance].section);
    std::vector<double> lines;
    lines.reserve(static_cast<std::size_t>(set.count));
    // The catalogue's values are scaled to nanometres: 58.9 becomes 589.
    for (double value : set)
        lines.push_back(value * 10);
    return lines;
}

std::vector<Coincidence> coincidences(const std::vector<Strip> &strips, WavelengthRange shown, double tolerance)
{
    std::vector<Coincidence> found;
    // Writing i + 1 < size keeps an empty list from wrapping around below zero. Strips 0 and 2 are
    // never compared, only direct neighbours.
    for (std::size_t i = 0; i + 1 < strips.size(); ++i) {
        const std::vector<double> lower = linesIn(strips[i + 1].substance, shown);
        for (double upper : linesIn(strips[i].substance, shown))
            for (double line : lower)
                if (std::abs(upper - line) <= tolerance)
                    found.push_back({i, upper, line});
    }
    return found;
}

std::vector<SubstanceMatch> rankSubstances(std::size_t reference, WavelengthRange shown, double tolerance)
{
    const std::vector<double> references = linesIn(reference, shown);
    std::vector<SubstanceMatch> ranking;
    for (std::size_t substance = 0; substance < substances().size(); ++substance) {
        if (substance == reference)
            continue;
        SubstanceMatch match{substance, {}};
        // Each line looks for its own nearest reference, so two lines may pair with the same one
        // and both count. A substance without matches still enters the ranking, with an empty
        // list.
        for (double line : linesIn(substance, shown))
            if (const std::optional<double> nearest = nearestWithin(references, line, tolerance))
                match.lines.push_back({line, *nearest});
        ranking.push_back(std::move(match));
    }
    // The ranking was filled in the order of substances(); a stable sort is what preserves it
    // among equal counts.
    std::stable_sort(ranking.begin(), ranking.end(), [](const SubstanceMatch &a, const SubstanceMatch &b) {
        return a.lines.size() > b.lines.size();
    });
    return ranking;
}

}  // namespace lumidrom
