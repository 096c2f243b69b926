#include "LineCatalogue.h"

#include "CaseFolding.h"

#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace lumidrom {

namespace {

// The double nearest to a decimal in the C grammar (sign, digits, point,
// exponent), whatever the regional settings say; nothing when it lies
// outside the range of a double.
std::optional<double> decimalValue(const std::string &text)
{
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    double value = 0.0;
    const char *last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
#else
    // Without from_chars for floating point (the browser's C++ library):
    // strtod, which reads the point there because that build never changes
    // the C locale from "C".
    char *end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.data() + text.size() || (errno == ERANGE && (value == 0.0 || std::abs(value) > 1.0)))
        return std::nullopt;
    return value;
#endif
}

}  // namespace

int sectionLookup(const CatalogueRows &rows, std::string_view entry)
{
    std::string header;
    header.reserve(entry.size() + 2);
    header.append(1, '[').append(entry).append(1, ']');
    const int count = rows.rowCount();
    for (int i = 0; i < count; ++i) {
        // Only a header row begins with '[', which has no other case.
        const std::string_view text = rows.rowText(i);
        if (!text.empty() && text.front() == '[' && equalIgnoringCase(text, header))
            return i;
    }
    return -1;
}

std::optional<double> convertRow(std::string_view row)
{
    // Check the grammar by hand and collect the accepted characters as ASCII,
    // then let the standard library give the correctly rounded value without
    // regard to the regional settings.
    std::string text;
    text.reserve(static_cast<std::size_t>(row.size()));
    std::size_t i = 0;
    const std::size_t n = row.size();
    const auto at = [&](std::size_t k) { return k < n ? row[k] : '\0'; };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

    while (at(i) == ' ')
        ++i;
    if (at(i) == '+') {
        ++i;
    } else if (at(i) == '-') {
        text.push_back('-');
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (;; ++i) {
        const char c = at(i);
        if (i < n && isDigit(c)) {
            text.push_back(static_cast<char>(c));
            ++digits;
        } else if (i < n && c == '.' && !point) {
            text.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (at(i) == 'e' || at(i) == 'E')) {
        text.push_back('e');
        ++i;
        if (at(i) == '+' || at(i) == '-') {
            text.push_back(static_cast<char>(at(i)));
            ++i;
        }
        int exponentDigits = 0;
        while (i < n && isDigit(at(i))) {
            text.push_back(static_cast<char>(at(i)));
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    return decimalValue(text);
}

LineSet readLineSet(const CatalogueRows &rows, std::string_view entry)
{
    LineSet set;
    walkSection(rows, entry, [&](double value) {
        if (set.count == LineSet::kCapacity) {
            set.truncated = true;
            return false;
        }
        set.values[static_cast<std::size_t>(set.count++)] = value;
        return true;
    });
    return set;
}

}  // namespace lumidrom
