// libFuzzer target for the catalogue's row conversion and section lookup.
// The conversion's verdict is checked against a separate reading of the
// grammar, and its value against the C library's conversion; the lookup
// against Qt's case folding and normalisation.
#include "catalogue/CaseFolding.h"
#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/WavelengthList.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

namespace {

[[noreturn]] void fail(const char *what, const std::string &input)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, input.c_str());
    std::abort();
}

void checkConversion(const std::string &text)
{
    const QString row = QString::fromStdString(text);
    static const std::regex grammar(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
    // Only plain ASCII text can be a number.
    bool expected = std::all_of(row.begin(), row.end(), [](QChar c) { return c.unicode() < 128; })
                    && std::regex_match(text, grammar);

    double reference = 0.0;
    if (expected) {
        errno = 0;
        char *end = nullptr;
        reference = std::strtod(text.c_str(), &end);
        const std::string mantissa = text.substr(0, text.find_first_of("eE"));
        const bool zeroMantissa = mantissa.find_first_of("123456789") == std::string::npos;
        if (!std::isfinite(reference) || (reference == 0.0 && !zeroMantissa))
            expected = false;  // out of the range of a double
    }
    const std::optional<double> result = lumidrom::convertRow(text);
    if (result.has_value() != expected)
        fail(expected ? "conversion refused a number" : "conversion accepted a non-number", text);
    if (result && std::memcmp(&*result, &reference, sizeof reference) != 0
        && !(*result == 0.0 && reference == 0.0))
        fail("conversion gave another value", text);
}

void checkLookup(const std::string &entry)
{
    const lumidrom::CatalogueRows &rows = lumidrom::builtInCatalogue();
    const int header = lumidrom::sectionLookup(rows, entry);
    const QString wanted = QLatin1Char('[') + QString::fromStdString(entry) + QLatin1Char(']');
    const auto row = [&](int i) { return QString::fromStdString(std::string(rows.rowText(i))); };
    // A row found is the same text, letter case and decomposed umlauts aside.
    if (header >= 0
        && row(header).toCaseFolded() != wanted.normalized(QString::NormalizationForm_C).toCaseFolded())
        fail("lookup found a row of another text", entry);
    // Where the entry holds only ASCII and the German letters with diacritics,
    // Qt's folding and the lookup agree on the first row.
    const bool plain
        = std::all_of(wanted.begin(), wanted.end(),
                      [](QChar c) { return c.unicode() < 128 || QStringLiteral("äöüÄÖÜ").contains(c); })
          && QString::fromStdString(entry).toStdString() == entry;
    if (plain) {
        int first = -1;
        for (int i = 0; i < rows.rowCount() && first < 0; ++i)
            if (row(i).toCaseFolded() == wanted.toCaseFolded())
                first = i;
        if (header != first)
            fail("lookup found another row", entry);
    }
    const lumidrom::LineSet set = lumidrom::readLineSet(rows, entry);
    if (set.count < 0 || set.count > lumidrom::LineSet::kCapacity || (header < 0 && set.count != 0))
        fail("line set out of shape", entry);
    const std::vector<std::string> texts = lumidrom::listedWavelengths(rows, entry, ",");
    if (static_cast<int>(texts.size()) > set.count)
        fail("more wavelengths than values", entry);
}

// Composing the decomposed umlauts changes nothing the comparisons see, and
// leaves nothing to compose.
void checkComposition(const std::string &text)
{
    const std::string composed = lumidrom::composedUmlauts(text);
    if (!lumidrom::equalIgnoringCase(text, composed) || lumidrom::composedUmlauts(composed) != composed)
        fail("composing the umlauts changed the text", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    checkConversion(text);
    checkLookup(text);
    checkComposition(text);
    return 0;
}
