#include "SceneComposer.h"

#include "Canvas.h"
#include "Scene.h"
#include "SpectralScale.h"

#include <stdexcept>
#include <string>

namespace lumidrom {

SceneComposer::SceneComposer(const ScenePictures &pictures, const TextRuns &texts)
    : m_pictures(pictures), m_texts(texts)
{
}

const Picture &SceneComposer::background(int width, int height, int kind)
{
    if (kind < kKontinuum || kind > kEmission)
        throw std::out_of_range("Unbekannte Spektralart " + std::to_string(kind) + ".");
    Picture &kept = m_backgrounds[static_cast<std::size_t>(kind - kKontinuum)];
    if (kept.width != width || kept.height != height || kept.pixels.empty()) {
        kept = Picture(width, height, toRgb(kWhite));
        Canvas canvas(kept);
        drawKindBackground(canvas, kind, m_pictures, m_texts);
    }
    return kept;
}

const Picture &SceneComposer::compose(int width, int height, int kind, const LineSet &lines)
{
    // Copy assignment keeps the scene's storage once it has the size.
    m_scene = background(width, height, kind);
    Canvas canvas(m_scene);
    drawSubstanceLayer(canvas, kind, lines);
    return m_scene;
}

} // namespace lumidrom
