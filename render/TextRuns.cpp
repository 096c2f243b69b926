#include "TextRuns.h"

#include "BuiltInData.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace lumidrom {

namespace {

// Reads the text line by line and says where it went wrong.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_text.empty(); }
    std::string_view next()
    {
        ++m_number;
        const std::size_t end = m_text.find('\n');
        const std::string_view line = m_text.substr(0, end);
        m_text.remove_prefix(end == std::string_view::npos ? m_text.size() : end + 1);
        return line;
    }
    [[noreturn]] void fail(const std::string &why) const
    {
        throw std::runtime_error("Die eingebauten Schriftzüge sind beschädigt (Zeile "
                                 + std::to_string(m_number) + "): " + why + ".");
    }
    // "<keyword> n1 n2 ...": the numbers after the keyword.
    template <std::size_t N>
    std::array<int, N> numbers(std::string_view keyword)
    {
        std::string_view line = next();
        if (!line.starts_with(keyword))
            fail("„" + std::string(keyword) + "“ erwartet");
        line.remove_prefix(keyword.size());
        std::array<int, N> values{};
        for (int &value : values) {
            if (line.empty() || line.front() != ' ')
                fail("Zahl erwartet");
            line.remove_prefix(1);
            const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
            if (error != std::errc() || value < -1000 || value > 1000)
                fail("Zahl erwartet");
            line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        }
        if (!line.empty())
            fail("Zeilenende erwartet");
        return values;
    }

private:
    std::string_view m_text;
    int m_number = 0;
};

}  // namespace

StoredTextRuns::StoredTextRuns(std::string_view stored)
{
    LineReader reader(stored);
    constexpr std::string_view kText = "text ";
    while (!reader.atEnd()) {
        const std::string_view line = reader.next();
        if (line.empty() || line.front() == '#')
            continue;
        if (!line.starts_with(kText))
            reader.fail("„text“ erwartet");
        std::string text(line.substr(kText.size()));
        TextRun run;
        const auto [cellWidth, cellHeight] = reader.numbers<2>("cell");
        const auto [left, top, width, height] = reader.numbers<4>("ink");
        if (cellWidth < 0 || cellHeight < 0 || width < 0 || height < 0)
            reader.fail("negative Größe");
        run.cellWidth = cellWidth;
        run.cellHeight = cellHeight;
        run.inkLeft = left;
        run.inkTop = top;
        run.inkWidth = width;
        run.inkHeight = height;
        run.ink.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            if (reader.atEnd())
                reader.fail("Zeilen der Schrift fehlen");
            const std::string_view row = reader.next();
            if (row.size() != static_cast<std::size_t>(width))
                reader.fail("Zeile der Schrift hat die falsche Länge");
            for (const char c : row) {
                if (c != '#' && c != '.')
                    reader.fail("nur „#“ und „.“ erlaubt");
                run.ink.push_back(c == '#' ? 1 : 0);
            }
        }
        if (!m_runs.emplace(std::move(text), std::move(run)).second)
            reader.fail("Text doppelt");
    }
}

const TextRun &StoredTextRuns::run(std::string_view text) const
{
    const auto found = m_runs.find(text);
    if (found == m_runs.end())
        throw std::runtime_error("Für den Text „" + std::string(text) + "“ gibt es keinen Schriftzug.");
    return found->second;
}

std::string storedTextRun(std::string_view text, const TextRun &run)
{
    std::string out = "text " + std::string(text) + "\ncell " + std::to_string(run.cellWidth) + ' '
                      + std::to_string(run.cellHeight) + "\nink " + std::to_string(run.inkLeft) + ' '
                      + std::to_string(run.inkTop) + ' ' + std::to_string(run.inkWidth) + ' '
                      + std::to_string(run.inkHeight) + '\n';
    for (int y = 0; y < run.inkHeight; ++y) {
        for (int x = 0; x < run.inkWidth; ++x)
            out += run.inked(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

const TextRuns &builtInTextRuns()
{
    static const StoredTextRuns runs([] {
        const std::span<const std::uint8_t> bytes = data::sceneTextRuns();
        return std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    }());
    return runs;
}

}  // namespace lumidrom
