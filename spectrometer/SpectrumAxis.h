#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumidrom {

// The wavelengths the spectrometer reaches, the visible light it shows at
// first, and its narrowest range, in nanometres.
inline constexpr double kAxisShortest = 200.0;
inline constexpr double kAxisLongest = 830.0;
inline constexpr double kVisibleShortest = 380.0;
inline constexpr double kVisibleLongest = 780.0;
inline constexpr double kNarrowestRange = 2.0;

// The wavelengths from `from` to `to` (nanometres, from < to).
struct WavelengthRange
{
    double from = kVisibleShortest;
    double to = kVisibleLongest;

    [[nodiscard]] double width() const { return to - from; }
    [[nodiscard]] bool contains(double wavelength) const { return wavelength >= from && wavelength <= to; }
    bool operator==(const WavelengthRange &) const = default;
};

// A mark of the axis: a tick, with its label where it carries one.
struct AxisTick
{
    double wavelength = 0;
    int column = 0;
    std::string label;  // empty for a tick without a label
};

// Columns [from, to) of a strip: where it shows ultraviolet or infrared.
struct ColumnSpan
{
    int from = 0;
    int to = 0;
    bool operator==(const ColumnSpan &) const = default;
};

// The shared wavelength axis of the spectrometer's strips: a range of
// wavelengths laid over the columns of a strip `width` pixels wide, `from`
// at column 0 and `to` at column width - 1. Wavelength λ lies at
//
//     column(λ) = ⌊(λ − from) · (width − 1) / (to − from) + ½⌋
//
// (rounded to the nearest column, halves upwards), whether it lies inside
// the strip or not; beyond ±2^30 columns (and for a wavelength that is not
// a number) it gives ±2^30 (−2^30), far off any strip. The range always lies
// within 200 to 830 nm and is at
// least 2 nm wide; zooming and panning keep it so.
class SpectrumAxis
{
public:
    // 380 to 780 nm.
    SpectrumAxis() = default;
    // The range, narrowed or moved into what the axis allows.
    explicit SpectrumAxis(WavelengthRange range);

    [[nodiscard]] WavelengthRange range() const { return m_range; }

    [[nodiscard]] int column(double wavelength, int width) const;
    // The wavelength at a column (a fraction of a column for a finer place).
    [[nodiscard]] double wavelengthAt(double column, int width) const;
    // The width of a pixel in nanometres.
    [[nodiscard]] double nanometresPerColumn(int width) const;

    // The ticks inside the range, shortest wavelength first, at the
    // wavelengths themselves. A tick every 10 nm with a label every 50 nm;
    // where the range holds fewer than two such labels, a tick every 1 nm
    // with a label every 5 nm, and below that every 0.1 nm and 0.5 nm. A
    // label is the wavelength in whole nanometres, or with one decimal at the
    // finest ticks, written with the decimal separator.
    [[nodiscard]] std::vector<AxisTick> ticks(int width, std::string_view decimalSeparator) const;

    // Where the strip shows wavelengths below 380 nm and above 780 nm;
    // nothing when it shows none.
    [[nodiscard]] std::optional<ColumnSpan> ultraviolet(int width) const;
    [[nodiscard]] std::optional<ColumnSpan> infrared(int width) const;

    // Narrows the range by the factor (a factor below 1 widens it) so that
    // `about` stays where it is, then keeps the range within what the axis
    // allows.
    void zoom(double factor, double about);
    // Moves the range by the nanometres (towards longer wavelengths when
    // positive), stopping at the ends.
    void pan(double nanometres);
    // Back to 380 to 780 nm.
    void showVisible() { m_range = {}; }

private:
    WavelengthRange m_range;
};

}  // namespace lumidrom
