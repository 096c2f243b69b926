#include "WavelengthList.h"

#include "LineCatalogue.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace lumidrom {

bool isListedValue(double value)
{
    return value > 32.0 && value < 79.0;
}

QString generalNumberText(double number, const QString &separator)
{
    constexpr int kDigits = 15;
    if (!std::isfinite(number))
        return std::isnan(number) ? QStringLiteral("NAN")
                                  : (number < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    if (number == 0.0)
        return QStringLiteral("0");

    // The exact decimal expansion of the double (1074 fraction digits reach
    // every double), so that the rounding below sees the true value.
    std::array<char, 1500> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(number), std::chars_format::fixed, 1074);
    const std::string exact(buffer.data(), result.ptr);
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1);
    int exponent = static_cast<int>(point);  // value = 0.d1d2d3... * 10^exponent
    const std::size_t first = digits.find_first_not_of('0');
    exponent -= static_cast<int>(first);
    digits.erase(0, first);

    // Round to 15 significant digits, halves away from zero.
    const bool up = digits.size() > kDigits && digits[kDigits] >= '5';
    digits.resize(std::min<std::size_t>(digits.size(), kDigits));
    if (up) {
        int k = static_cast<int>(digits.size()) - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
            digits[static_cast<std::size_t>(k--)] = '0';
        if (k < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(k)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString text = number < 0 ? QStringLiteral("-") : QString();
    const auto latin = [](const std::string &s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); };
    if (exponent > kDigits || std::fabs(number) < 0.00001) {
        text += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            text += separator + latin(digits.substr(1));
        text += QLatin1Char('E') + QString::number(exponent - 1);
        return text;
    }
    if (exponent <= 0) {
        text += QLatin1Char('0') + separator + QString(-exponent, QLatin1Char('0')) + latin(digits);
        return text;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent);
    if (digits.size() <= integerDigits) {
        text += latin(digits) + QString(static_cast<qsizetype>(integerDigits - digits.size()), QLatin1Char('0'));
    } else {
        text += latin(digits.substr(0, integerDigits)) + separator + latin(digits.substr(integerDigits));
    }
    return text;
}

QString regionalDecimalSeparator()
{
    return QLocale::system().decimalPoint();
}

QStringList listedWavelengths(const CatalogueRows &rows, const QString &entry,
                              const QString &separator)
{
    QStringList texts;
    const int count = rows.rowCount();
    for (int i = sectionLookup(rows, entry) + 1; i < count; ++i) {
        const QString row = rows.rowText(i);
        if (row.startsWith(QLatin1Char('[')))
            break;
        const std::optional<double> value = convertRow(row);
        if (value && isListedValue(*value))
            texts.append(generalNumberText(10.0 * *value, separator));
    }
    return texts;
}

} // namespace lumidrom
