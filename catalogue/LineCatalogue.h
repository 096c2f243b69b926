#pragma once

#include "CatalogueRows.h"

#include <array>
#include <optional>
#include <string_view>

namespace lumidrom {

// The values of one catalogue section as read for drawing, in catalogue
// order; a value is a wavelength in units of 10 nm (65.6279 is 656.279 nm).
struct LineSet
{
    static constexpr int kCapacity = 40;

    int count = 0;
    std::array<double, kCapacity> values{};
    // Set when the section held more values than fit; those were left out.
    bool truncated = false;

    bool empty() const { return count == 0; }
    const double *begin() const { return values.data(); }
    const double *end() const { return values.data() + count; }
};

// Index of the header row "[" + entry + "]" (whole row, letter case ignored, also
// for letters with diacritics),
// or -1 when the catalogue has no such section.
[[nodiscard]] int sectionLookup(const CatalogueRows &rows, std::string_view entry);

// Reads a row as a decimal number: optional leading blanks, optional sign,
// digits with at most one ".", optional exponent; the whole row must be used.
// The decimal point is "." whatever the regional settings say. Gives nothing
// when the row is not such a number or its value lies outside the range of a
// double.
[[nodiscard]] std::optional<double> convertRow(std::string_view row);

// Walks the entry's section: gives `take` the value of each row directly
// behind the entry's header row, in stored order, up to the next header row.
// A row that is not a number ends the section as a header row does, so that
// what is drawn and what is listed always come from the same rows; the
// built-in catalogue has no such row. A missing section gives nothing. The
// walk also ends when `take` returns false.
template <typename Take>
void walkSection(const CatalogueRows &rows, std::string_view entry, Take &&take)
{
    const int count = rows.rowCount();
    for (int i = sectionLookup(rows, entry) + 1; i < count; ++i) {
        const std::string_view text = rows.rowText(i);
        if (text.starts_with('['))
            return;
        const std::optional<double> value = convertRow(text);
        if (!value || !take(*value))
            return;
    }
}

// The values of the entry's section (walkSection); empty when the section is
// missing. At most LineSet::kCapacity values are kept.
[[nodiscard]] LineSet readLineSet(const CatalogueRows &rows, std::string_view entry);

}  // namespace lumidrom
