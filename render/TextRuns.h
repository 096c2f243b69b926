#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumidrom {

// A text as the scene draws it: a cell of cellWidth x cellHeight pixels,
// anchored with its top left at the text's position, and the pixels the
// font's glyphs cover, one bit each (1: ink), in a box at (inkLeft, inkTop)
// from the cell's top left that may reach beyond the cell.
struct TextRun
{
    int cellWidth = 0;
    int cellHeight = 0;
    int inkLeft = 0;
    int inkTop = 0;
    int inkWidth = 0;
    int inkHeight = 0;
    std::vector<std::uint8_t> ink;  // inkWidth * inkHeight, row by row, 0 or 1

    bool inked(int x, int y) const
    {
        return ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(inkWidth)
                   + static_cast<std::size_t>(x)]
               != 0;
    }
    bool operator==(const TextRun &) const = default;
};

// Where the scene gets its texts from: the front end's font, as runs.
class TextRuns
{
public:
    virtual ~TextRuns() = default;
    // The run of a UTF-8 text; throws MessageError ("core.text-runs.missing",
    // a std::runtime_error) when it has none.
    virtual const TextRun &run(std::string_view text) const = 0;
};

// Runs read from text: blocks of
//     text <the text>
//     cell <width> <height>
//     ink <left> <top> <width> <height>
// followed by <height> rows of <width> characters, '#' for ink and '.' for
// none. Lines starting with '#' before a block are comments.
class StoredTextRuns final : public TextRuns
{
public:
    // Throws MessageError (a std::runtime_error) naming the line when the
    // text is malformed.
    explicit StoredTextRuns(std::string_view stored);

    const TextRun &run(std::string_view text) const override;

private:
    std::map<std::string, TextRun, std::less<>> m_runs;
};

// Writes runs in the form StoredTextRuns reads.
std::string storedTextRun(std::string_view text, const TextRun &run);

// The scene's texts as compiled in from assets/scene-text-runs.txt (DejaVu
// Sans, 13 pixels, without smoothing), for front ends that have no font
// engine of their own.
const TextRuns &builtInTextRuns();

}  // namespace lumidrom
