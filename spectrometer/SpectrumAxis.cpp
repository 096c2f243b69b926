/*
 * Maps wavelengths to pixel columns and back over the shown range, and derives the ticks and the
 * invisible parts from that mapping. The constructor, zoom() and pan() clamp the range to the axis
 * by shifting it, not by cutting it off. column() and zoom() divide by the range's width, so it
 * must stay above zero.
 */
#include "SpectrumAxis.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>

namespace lumidrom {

namespace {

WavelengthRange allowed(WavelengthRange range)
{
    // An infinite width is clamped to a bound, but NaN passes through; the check below catches it
    // and falls back to the default range.
    double width = std::clamp(range.width(), kNarrowestRange, kAxisLongest - kAxisShortest);
    if (!std::isfinite(width))
        return {};
    // With an infinite end there is no middle, so the visible light's is taken.
    const double centre = std::isfinite(range.from + range.to) ? (range.from + range.to) / 2 : 0.5 * (kVisibleShortest + kVisibleLongest);
    double from = centre - width / 2;
    from = std::clamp(from, kAxisShortest, kAxisLongest - width);
    return {from, from + width};
}

// The steps of ticks and labels in tenths of a nanometre, coarsest first.
struct TickLevel
{
    // The label step must be a multiple of the tick step, as only ticks are labelled.
    long long tick;
    long long label;
    int decimals;
};
constexpr TickLevel kTickLevels[] = {{100, 500, 0}, {10, 50, 0}, {1, 5, 1}};

}  // namespace

SpectrumAxis::SpectrumAxis(WavelengthRange range)
    : m_range(allowed(range))
{
}

int SpectrumAxis::column(double wavelength, int width) const
{
    // Far outside the strip a column is only compared with the strip's
    // ends, so it is kept within what an int holds.
    constexpr double kFarthest = 1 << 30;
    // The range's ends fall on the first and last column, hence width - 1: on 801 columns from 400
    // to 800 nm, 600 nm is column 400.
    const double column = std::floor((wavelength - m_range.from) * (width - 1) / m_range.width() + 0.5);
    // NaN is tested first because clamping keeps it and converting it to int is undefined.
    return std::isnan(column) ? static_cast<int>(-kFarthest)
                              : static_cast<int>(std::clamp(column, -kFarthest, kFarthest));
}

double SpectrumAxis::wavelengthAt(double column, int width) const
{
    return width > 1 ? m_range.from + column * m_range.width() / (width - 1) : m_range.from;
}

double SpectrumAxis::nanometresPerColumn(int width) const
{
    return width > 1 ? m_range.width() / (width - 1) : m_range.width();
}

std::vector<AxisTick> SpectrumAxis::ticks(int width, std::string_view decimalSeparator) const
{
    // In tenths of a nanometre, so that every tick is a whole number and lies
    // exactly at its wavelength.
    const auto first = [&](long long step) {
        // The small slack keeps a tick at the range's very start despite rounding errors.
        return static_cast<long long>(std::ceil(m_range.from * 10 / static_cast<double>(step) - 1e-9)) * step;
    };
    const auto last = static_cast<long long>(std::floor(m_range.to * 10 + 1e-9));
    const TickLevel *level = &kTickLevels[std::size(kTickLevels) - 1];
    for (const TickLevel &candidate : kTickLevels) {
        // The coarsest level with two labels in range wins. From 583 to 597 nm no multiple of 50
        // nm fits, but 585, 590 and 595 do, so ticks stand 1 nm apart.
        if ((last - first(candidate.label)) / candidate.label + 1 >= 2) {
            level = &candidate;
            break;
        }
    }
    std::vector<AxisTick> ticks;
    for (long long tenths = first(level->tick); tenths <= last; tenths += level->tick) {
        const double wavelength = static_cast<double>(tenths) / 10;
        AxisTick tick{wavelength, column(wavelength, width), {}};
        if (tenths % level->label == 0)
            tick.label = decimalText(wavelength, level->decimals, decimalSeparator);
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

std::optional<ColumnSpan> SpectrumAxis::ultraviolet(int width) const
{
    if (m_range.from >= kVisibleShortest)
        return std::nullopt;
    return ColumnSpan{0, std::clamp(column(kVisibleShortest, width), 0, width)};
}

std::optional<ColumnSpan> SpectrumAxis::infrared(int width) const
{
    if (m_range.to <= kVisibleLongest)
        return std::nullopt;
    // The end is exclusive and the start one past the last visible column, so both boundary
    // columns stay outside the spans.
    return ColumnSpan{std::clamp(column(kVisibleLongest, width) + 1, 0, width), width};
}

void SpectrumAxis::zoom(double factor, double about)
{
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0) || !std::isfinite(factor) || !std::isfinite(about))
        return;
    about = std::clamp(about, m_range.from, m_range.to);
    double width = std::clamp(m_range.width() / factor, kNarrowestRange, kAxisLongest - kAxisShortest);
    // Keeps the point at its place on the strip: 400 to 800 nm zoomed by 2 about 500 has share
    // 0.25 and becomes 450 to 650, unless an axis end shifts it.
    const double share = (about - m_range.from) / m_range.width();
    const double from = std::clamp(about - share * width, kAxisShortest, kAxisLongest - width);
    m_range = {from, from + width};
}

void SpectrumAxis::pan(double nanometres)
{
    if (!std::isfinite(nanometres))
        return;
    const double width = m_range.width();
    // At an end of the axis the range stops with its width unchanged.
    const double from = std::clamp(m_range.from + nanometres, kAxisShortest, kAxisLongest - width);
    m_range = {from, from + width};
}

}  // namespace lumidrom
