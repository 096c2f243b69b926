/*
 * Splits UTF-8 texts into single characters, both to gather the set the spectrometer needs and to
 * compose a text's run from the runs of its characters. GlyphTextRuns::run() looks the text up
 * among the kept runs first, and on a miss measures the joint ink box, then copies the ink into
 * it. The kept runs are shared, mutable state changed by a const method without a lock, so calls
 * on one font must not overlap between threads.
 */
#include "GlyphFont.h"

#include "FraunhoferLetters.h"
#include "catalogue/SubstanceEntries.h"
#include "text/Messages.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace lumidrom {

namespace {

// The length of the UTF-8 sequence that starts with the byte.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    // Every other byte counts as the start of four, a stray continuation byte such as 0x80 too;
    // nothing here checks that the text is valid UTF-8.
    return 4;
}

// The views point into the given text, which must outlive them.
std::vector<std::string_view> charactersOf(std::string_view text)
{
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < text.size();) {
        // A sequence cut off by the end of the text gives just the bytes left: lead 0xE2 with one
        // byte after it gives 2, not 3.
        const std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// UTF-8 sorts in code point order byte by byte.
void addCharacters(std::set<std::string> &into, std::string_view text)
{
    for (std::string_view character : charactersOf(text))
        into.emplace(character);
}

}  // namespace

std::vector<std::string> spectrometerCharacters()
{
    std::set<std::string> characters;
    addCharacters(characters, "0123456789,.-+() ");
    // Messages are chosen by the prefix of their id, so a text drawn in this font under another
    // prefix adds no characters here.
    for (const Message &message : allMessages())
        if (message.id.starts_with("spectrometer.") || message.id.starts_with("kind."))
            for (std::string_view text : message.text)
                addCharacters(characters, text);
    for (const FraunhoferLetter &letter : fraunhoferLetters())
        addCharacters(characters, letter.letter);
    for (std::size_t substance = 0; substance < substances().size(); ++substance)
        for (Language language : kLanguages)
            addCharacters(characters, substanceName(substance, language));
    return {characters.begin(), characters.end()};
}

GlyphTextRuns::GlyphTextRuns(const TextRuns &glyphs)
    : m_glyphs(glyphs)
{
}

const TextRun &GlyphTextRuns::run(std::string_view text) const
{
    if (const auto found = m_runs.find(text); found != m_runs.end())
        return found->second;
    // Only a miss at the limit clears the map, but a caller cannot tell when that is, so it must
    // not hold a run across calls.
    if (m_runs.size() >= kKeptRuns)
        m_runs.clear();
    // These pointers are held while m_glyphs.run() is called again, so the glyph source must keep
    // its earlier runs alive meanwhile.
    std::vector<const TextRun *> glyphs;
    for (std::string_view character : charactersOf(text))
        glyphs.push_back(&m_glyphs.run(character));
    // The ink box of all glyphs together, from the text's cell.
    TextRun composed;
    int left = 0, top = 0, right = 0, bottom = 0;
    // Until the first inked glyph the box is empty; starting from the zeros above would always
    // draw the cell's corner into it.
    bool inked = false;
    int x = 0;
    for (const TextRun *glyph : glyphs) {
        composed.cellHeight = std::max(composed.cellHeight, glyph->cellHeight);
        if (glyph->inkWidth > 0 && glyph->inkHeight > 0) {
            const int l = x + glyph->inkLeft, t = glyph->inkTop;
            const int r = l + glyph->inkWidth, b = t + glyph->inkHeight;
            left = inked ? std::min(left, l) : l;
            top = inked ? std::min(top, t) : t;
            right = inked ? std::max(right, r) : r;
            bottom = inked ? std::max(bottom, b) : b;
            inked = true;
        }
        // A blank glyph moves the next one on, too, though it adds nothing to the box.
        x += glyph->cellWidth;
    }
    composed.cellWidth = x;
    if (inked) {
        composed.inkLeft = left;
        composed.inkTop = top;
        composed.inkWidth = right - left;
        composed.inkHeight = bottom - top;
        composed.ink.assign(static_cast<std::size_t>(composed.inkWidth) * static_cast<std::size_t>(composed.inkHeight),
                            0);
        x = 0;
        for (const TextRun *glyph : glyphs) {
            for (int gy = 0; gy < glyph->inkHeight; ++gy)
                for (int gx = 0; gx < glyph->inkWidth; ++gx)
                    if (glyph->inked(gx, gy)) {
                        // Two cells 8 wide, each with ink 6 wide at 1, give a box from 1 to 15;
                        // the second glyph's first ink column lands at 8 + 1 + 0 - 1 = 8.
                        const int cx = x + glyph->inkLeft + gx - left;
                        const int cy = glyph->inkTop + gy - top;
                        composed.ink[static_cast<std::size_t>(cy) * static_cast<std::size_t>(composed.inkWidth)
                                     + static_cast<std::size_t>(cx)] = 1;
                    }
            x += glyph->cellWidth;
        }
    }
    return m_runs.emplace(std::string(text), std::move(composed)).first->second;
}

const GlyphTextRuns &spectrometerFont()
{
    // The glyphs are declared before the font, which refers to them, and so are also destroyed
    // after it.
    static const StoredTextRuns glyphs(std::string_view(
        reinterpret_cast<const char *>(data::spectrometerGlyphRuns().data()), data::spectrometerGlyphRuns().size()));
    static const GlyphTextRuns font(glyphs);
    return font;
}

}  // namespace lumidrom
