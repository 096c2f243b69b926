#pragma once

#include "PngWriter.h"

#include "render/SpectrumKind.h"
#include "render/TextRuns.h"
#include "text/Language.h"

#include <string>

// The drawing area for a kind and a substance entry as the window shows it
// (white, the scene at (40, 10)), encoded as PNG: the one entry point for a
// front end that writes a scene into a file.
//
// The scene's texts come from the runs the program carries
// (builtInTextRuns(), made from DejaVu Sans 13 px by lumidrom-text-runs),
// not from the fonts of the machine it runs on: so a picture has the same
// pixels everywhere, those of the scene reference, and no missing font, no
// other face and no font configuration that cannot be read can change a
// caption. A front end that shows another font may hand its own runs in.
//
// Each scene is drawn into a fresh picture; nothing is kept from one scene
// to the next but the writer's buffers. An encoder is used by one thread;
// the runs it reads may be shared.
class SceneEncoder
{
public:
    explicit SceneEncoder(const lumidrom::TextRuns &texts = lumidrom::builtInTextRuns());
    SceneEncoder(const SceneEncoder &) = delete;
    SceneEncoder &operator=(const SceneEncoder &) = delete;

    // The PNG file's bytes, the scene's texts in the language, valid until
    // the next call.
    [[nodiscard]] const std::string &encode(lumidrom::SpectrumKind kind, const std::string &entry,
                                            lumidrom::Language language = lumidrom::Language::German);

private:
    const lumidrom::TextRuns &m_texts;
    PngWriter m_writer;
};
