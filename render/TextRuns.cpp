/*
 * Turns stored text into glyph runs and runs back into the same text form. The constructor takes
 * its lines from a LineReader, which counts them so that a failure can name the line, and files
 * each finished block in a map under its text. Parsing is strict: the first malformed line ends it
 * with an exception, so a constructed object holds only complete blocks. Lookups afterwards only
 * read the map.
 */
#include "TextRuns.h"

#include "BuiltInData.h"
#include "text/MessageError.h"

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
    // A last line without a line break is returned whole, and a final line break adds no empty
    // line. At the end of the text it returns an empty line, which numbers() then rejects for its
    // missing keyword.
    std::string_view next()
    {
        ++m_number;
        const std::size_t end = m_text.find('\n');
        const std::string_view line = m_text.substr(0, end);
        m_text.remove_prefix(end == std::string_view::npos ? m_text.size() : end + 1);
        return line;
    }
    [[noreturn]] void fail(MessageId why) const
    {
        throw MessageError(msg("core.text-runs.broken"), {std::to_string(m_number), why});
    }
    [[noreturn]] void failExpecting(std::string_view keyword) const
    {
        throw MessageError(msg("core.text-runs.keyword-expected"),
                           {std::to_string(m_number), std::string(keyword)});
    }
    // "<keyword> n1 n2 ...": the numbers after the keyword.
    template <std::size_t N>
    std::array<int, N> numbers(std::string_view keyword)
    {
        std::string_view line = next();
        if (!line.starts_with(keyword))
            failExpecting(keyword);
        line.remove_prefix(keyword.size());
        std::array<int, N> values{};
        for (int &value : values) {
            // Exactly one space stands before each number: a second one would reach from_chars,
            // which skips no blanks and fails.
            if (line.empty() || line.front() != ' ')
                fail(msg("core.text-runs.number-expected"));
            line.remove_prefix(1);
            const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
            // Offsets may be negative, so the range is symmetric. It also keeps a block's ink to
            // at most 1000 * 1000 bytes.
            if (error != std::errc() || value < -1000 || value > 1000)
                fail(msg("core.text-runs.number-expected"));
            line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        }
        if (!line.empty())
            fail(msg("core.text-runs.line-end-expected"));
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
        // Only lines between blocks get here; a row of ink starting with '#' is consumed by the
        // row loop below.
        if (line.empty() || line.front() == '#')
            continue;
        if (!line.starts_with(kText))
            reader.failExpecting("text");
        std::string text(line.substr(kText.size()));
        TextRun run;
        const auto [cellWidth, cellHeight] = reader.numbers<2>("cell");
        const auto [left, top, width, height] = reader.numbers<4>("ink");
        // Checked before the sizes are converted to std::size_t, where a negative one would become
        // huge.
        if (cellWidth < 0 || cellHeight < 0 || width < 0 || height < 0)
            reader.fail(msg("core.text-runs.negative-size"));
        run.cellWidth = cellWidth;
        run.cellHeight = cellHeight;
        run.inkLeft = left;
        run.inkTop = top;
        run.inkWidth = width;
        run.inkHeight = height;
        run.ink.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            if (reader.atEnd())
                reader.fail(msg("core.text-runs.rows-missing"));
            const std::string_view row = reader.next();
            // With width 0 each of the rows must still be there, as an empty line.
            if (row.size() != static_cast<std::size_t>(width))
                reader.fail(msg("core.text-runs.row-length"));
            for (const char c : row) {
                if (c != '#' && c != '.')
                    reader.fail(msg("core.text-runs.row-characters"));
                run.ink.push_back(c == '#' ? 1 : 0);
            }
        }
        // emplace keeps the first run of a repeated text; the line reported is the last one of the
        // second block.
        if (!m_runs.emplace(std::move(text), std::move(run)).second)
            reader.fail(msg("core.text-runs.duplicate"));
    }
}

const TextRun &StoredTextRuns::run(std::string_view text) const
{
    // The map's transparent comparison finds the view without building a string. The reference
    // returned stays valid as long as this object lives.
    const auto found = m_runs.find(text);
    if (found == m_runs.end())
        throw MessageError(msg("core.text-runs.missing"), {std::string(text)});
    return found->second;
}

std::string storedTextRun(std::string_view text, const TextRun &run)
{
    std::string out = "text " + std::string(text) + "\ncell " + std::to_string(run.cellWidth) + ' '
                      + std::to_string(run.cellHeight) + "\nink " + std::to_string(run.inkLeft) + ' '
                      + std::to_string(run.inkTop) + ' ' + std::to_string(run.inkWidth) + ' '
                      + std::to_string(run.inkHeight) + '\n';
    // inked() does not check its index, so run.ink must hold inkWidth * inkHeight values. A 3 x 2
    // box with ink 1 0 1 0 1 0 becomes the rows "#.#" and ".#.".
    for (int y = 0; y < run.inkHeight; ++y) {
        for (int x = 0; x < run.inkWidth; ++x)
            out += run.inked(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

const TextRuns &builtInTextRuns()
{
    // Parsed at the first call and kept for later ones. The view takes its length from the span,
    // so the bytes need no terminating zero.
    static const StoredTextRuns runs([] {
        const std::span<const std::uint8_t> bytes = data::sceneTextRuns();
        return std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    }());
    return runs;
}

}  // namespace lumidrom
