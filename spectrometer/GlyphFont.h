#pragma once

#include "render/TextRuns.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumidrom {

// The characters the spectrometer writes, each as UTF-8, in code point
// order: those of its messages, of the substances' names in every
// language and of the Fraunhofer letters, and the digits and signs of
// numbers.
[[nodiscard]] std::vector<std::string> spectrometerCharacters();

// Texts made of runs of single characters: a text's run is its characters'
// runs side by side, each one's cell after the one before (no kerning), so
// that any text of the characters the glyphs hold can be drawn, the same in
// every front end. A text's run is composed once and kept, up to
// kKeptRuns of them: the cursor's read-out is a new text at almost every
// place, so past that the kept runs are let go and composed anew as needed.
// A run given out stays valid until the next call of run().
class GlyphTextRuns final : public TextRuns
{
public:
    // The glyphs must outlive this.
    explicit GlyphTextRuns(const TextRuns &glyphs);

    static constexpr std::size_t kKeptRuns = 512;

    // Throws std::runtime_error for a character the glyphs lack.
    const TextRun &run(std::string_view text) const override;
    [[nodiscard]] int width(std::string_view text) const { return run(text).cellWidth; }
    [[nodiscard]] int height() const { return run("0").cellHeight; }

private:
    const TextRuns &m_glyphs;
    mutable std::map<std::string, TextRun, std::less<>> m_runs;
};

// The view's font: the glyph runs compiled in from
// assets/spectrometer-glyph-runs.txt (DejaVu Sans, 13 pixels, without
// smoothing, as the scene's texts), written by lumidrom-text-runs --glyphs.
[[nodiscard]] const GlyphTextRuns &spectrometerFont();

}  // namespace lumidrom

namespace lumidrom::data {
// Written by the build from assets/spectrometer-glyph-runs.txt.
std::span<const std::uint8_t> spectrometerGlyphRuns();
}  // namespace lumidrom::data
