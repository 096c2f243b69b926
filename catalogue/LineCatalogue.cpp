#include "LineCatalogue.h"

#include <charconv>
#include <string>

namespace lumidrom {

int sectionLookup(const CatalogueRows &rows, const QString &entry)
{
    const QString header = QLatin1Char('[') + entry + QLatin1Char(']');
    const int count = rows.rowCount();
    for (int i = 0; i < count; ++i) {
        if (rows.rowText(i).compare(header, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<double> convertRow(QStringView row)
{
    // Check the grammar by hand and collect the accepted characters as ASCII,
    // then let from_chars (locale-independent, correctly rounded) give the value.
    std::string text;
    text.reserve(static_cast<std::size_t>(row.size()));
    qsizetype i = 0;
    const qsizetype n = row.size();
    const auto at = [&](qsizetype k) { return k < n ? row[k].unicode() : char16_t(0); };
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };

    while (at(i) == u' ')
        ++i;
    if (at(i) == u'+') {
        ++i;
    } else if (at(i) == u'-') {
        text.push_back('-');
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (;; ++i) {
        const char16_t c = at(i);
        if (i < n && isDigit(c)) {
            text.push_back(static_cast<char>(c));
            ++digits;
        } else if (i < n && c == u'.' && !point) {
            text.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (at(i) == u'e' || at(i) == u'E')) {
        text.push_back('e');
        ++i;
        if (at(i) == u'+' || at(i) == u'-') {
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

    double value = 0.0;
    const char *first = text.data();
    const char *last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

LineSet readLineSet(const CatalogueRows &rows, const QString &entry)
{
    LineSet set;
    const int count = rows.rowCount();
    for (int i = sectionLookup(rows, entry) + 1; i < count; ++i) {
        const QString text = rows.rowText(i);
        if (text.startsWith(QLatin1Char('[')))
            break;
        const std::optional<double> value = convertRow(text);
        if (!value)
            break;
        if (set.count == LineSet::kCapacity) {
            set.truncated = true;
            break;
        }
        set.values[static_cast<std::size_t>(set.count++)] = *value;
    }
    return set;
}

} // namespace lumidrom
