#include "CaseFolding.h"

#include <string>

namespace lumidrom {

namespace {

char32_t smallForm(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)  // À..Þ without ×
        return c + 0x20;
    if (c == 0x178)  // Ÿ
        return 0xFF;
    // Latin Extended-A: capital and small letters alternate, the capital on
    // the even code point, except in Ĺ..Ň and Ź..Ž, where it is on the odd one.
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool evenCapitals
        = c >= 0x100 && c <= 0x177 && !oddCapitals && c != 0x130 && c != 0x131 && c != 0x138;
    if ((evenCapitals && c % 2 == 0) || (oddCapitals && c % 2 == 1))
        return c + 1;
    return c;
}

constexpr std::string_view kCombiningDiaeresis = "\xCC\x88";  // U+0308 in UTF-8

// The umlaut a vowel and U+0308 make, or 0 for any other letter.
char32_t umlautOf(char32_t vowel)
{
    switch (vowel) {
    case U'a':
        return 0xE4;
    case U'o':
        return 0xF6;
    case U'u':
        return 0xFC;
    case U'A':
        return 0xC4;
    case U'O':
        return 0xD6;
    case U'U':
        return 0xDC;
    default:
        return 0;
    }
}

// Decodes one code point at `i` and moves past it.
char32_t decodeOne(std::string_view s, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= s.size();
    for (int k = 1; valid && k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        valid = (next & 0xC0u) == 0x80u;
        c = c << 6 | (next & 0x3Fu);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xDC00 + lead;
    }
    i += static_cast<std::size_t>(length);
    return c;
}

// Decodes one letter at `i` and moves past it: a code point, or a vowel
// with the combining diaeresis as its umlaut.
char32_t decode(std::string_view s, std::size_t &i)
{
    const char32_t c = decodeOne(s, i);
    const char32_t umlaut = umlautOf(c);
    if (umlaut != 0 && s.substr(i).starts_with(kCombiningDiaeresis)) {
        i += kCombiningDiaeresis.size();
        return umlaut;
    }
    return c;
}

}  // namespace

std::string composedUmlauts(std::string_view text)
{
    std::string composed;
    composed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t umlaut = umlautOf(static_cast<unsigned char>(text[i]));
        if (umlaut != 0 && text.substr(i + 1).starts_with(kCombiningDiaeresis)) {
            composed += static_cast<char>(0xC0 | (umlaut >> 6));
            composed += static_cast<char>(0x80 | (umlaut & 0x3F));
            i += kCombiningDiaeresis.size();
        } else {
            composed += text[i];
        }
    }
    return composed;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (smallForm(decode(a, i)) != smallForm(decode(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    std::size_t i = 0, j = 0;
    while (i < text.size() && j < prefix.size()) {
        if (smallForm(decode(text, i)) != smallForm(decode(prefix, j)))
            return false;
    }
    return j == prefix.size();
}

}  // namespace lumidrom
