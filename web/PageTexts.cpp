// Writes the message table's texts into the page's files when the page is
// built, so that the page spells none of them itself (run under Node):
//
//   lumidrom-page-texts html <in> <out>
//       every "@id@" (an id of the table, [a-z0-9.-] with a dot) becomes the
//       message's German text, escaped for HTML: the page as it opens
//   lumidrom-page-texts script <in> <out>
//       every "/* @LUMIDROM_TEXTS:prefix,prefix@ */" becomes the messages
//       whose ids begin with one of the prefixes, in every language, as the
//       members of a JavaScript object: "de": {"page.save": "..."}, "en": ...
//
// An id the table lacks, or a mark left open, fails the build.

#include "text/Language.h"
#include "text/Messages.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lumidrom::Language;

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bool isIdCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

std::string htmlEscaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A JSON string, which JavaScript reads as it is; "<" escaped as well, so
// that the text may stand in a script written inline.
std::string scriptString(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || c == '<') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// "@id@" in the page: ids have a dot, which the page's other uses of "@"
// (none today) would not.
std::string fillHtml(const std::string &page)
{
    std::string filled;
    std::size_t from = 0;
    for (std::size_t at = page.find('@'); at != std::string::npos; at = page.find('@', from)) {
        std::size_t end = at + 1;
        while (end < page.size() && isIdCharacter(page[end]))
            ++end;
        const std::string_view id(page.data() + at + 1, end - at - 1);
        if (end >= page.size() || page[end] != '@' || id.find('.') == std::string_view::npos) {
            filled.append(page, from, at + 1 - from);
            from = at + 1;
            continue;
        }
        const std::optional<lumidrom::MessageId> message = lumidrom::messageFromId(id);
        if (!message)
            throw std::runtime_error("the message table has no text \"" + std::string(id) + "\"");
        filled.append(page, from, at - from);
        filled += htmlEscaped(lumidrom::text(*message, Language::German));
        from = end + 1;
    }
    filled.append(page, from);
    return filled;
}

std::vector<std::string_view> prefixesOf(std::string_view list)
{
    std::vector<std::string_view> prefixes;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view prefix = list.substr(0, comma);
        if (prefix.empty())
            throw std::runtime_error("an empty prefix in a texts mark");
        prefixes.push_back(prefix);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    if (prefixes.empty())
        throw std::runtime_error("a texts mark without prefixes");
    return prefixes;
}

std::string scriptTexts(const std::vector<std::string_view> &prefixes)
{
    std::string members;
    for (const Language language : lumidrom::kLanguages) {
        if (!members.empty())
            members += ", ";
        members += scriptString(lumidrom::languageTag(language)) + ": {";
        bool first = true;
        for (const lumidrom::Message &message : lumidrom::allMessages()) {
            bool wanted = false;
            for (const std::string_view prefix : prefixes)
                wanted = wanted || message.id.starts_with(prefix);
            if (!wanted)
                continue;
            members += first ? "" : ", ";
            members += scriptString(message.id) + ": "
                       + scriptString(message.text[lumidrom::languageIndex(language)]);
            first = false;
        }
        if (first)
            throw std::runtime_error("no message begins with the prefixes of a texts mark");
        members += "}";
    }
    return members;
}

std::string fillScript(const std::string &script)
{
    static constexpr std::string_view kOpen = "/* @LUMIDROM_TEXTS:";
    static constexpr std::string_view kClose = "@ */";
    std::string filled;
    std::size_t from = 0;
    for (std::size_t at = script.find(kOpen); at != std::string::npos; at = script.find(kOpen, from)) {
        const std::size_t close = script.find(kClose, at + kOpen.size());
        if (close == std::string::npos)
            throw std::runtime_error("a texts mark without its end");
        const std::string_view list(script.data() + at + kOpen.size(), close - at - kOpen.size());
        filled.append(script, from, at - from);
        filled += scriptTexts(prefixesOf(list));
        from = close + kClose.size();
    }
    filled.append(script, from);
    return filled;
}

}  // namespace

int main(int argc, char **argv)
{
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        if (arguments.size() != 3 || (arguments[0] != "html" && arguments[0] != "script")) {
            std::cerr << "usage: lumidrom-page-texts html|script <in> <out>\n";
            return 2;
        }
        const std::string text = readFile(arguments[1]);
        writeFile(arguments[2], arguments[0] == "html" ? fillHtml(text) : fillScript(text));
        return 0;
    } catch (const std::exception &e) {
        std::cerr << "lumidrom-page-texts: " << e.what() << '\n';
        return 1;
    }
}
