#include "SceneComposer.h"

#include "Canvas.h"
#include "Scene.h"
#include "SpectralScale.h"

namespace lumidrom {

SceneComposer::SceneComposer(const ScenePictures &pictures, const TextRuns &texts)
    : m_pictures(pictures), m_texts(texts)
{
}

const Picture &SceneComposer::background(int width, int height, SpectrumKind kind)
{
    Picture &kept = m_backgrounds.at(kindIndex(kind));
    if (kept.width != width || kept.height != height || kept.pixels.empty()) {
        kept = Picture(width, height, toRgb(kWhite));
        Canvas canvas(kept);
        drawKindBackground(canvas, kind, m_pictures, m_texts);
    }
    return kept;
}

const Picture &SceneComposer::compose(int width, int height, SpectrumKind kind, const LineSet &lines)
{
    // Copy assignment keeps the scene's storage once it has the size.
    m_scene = background(width, height, kind);
    Canvas canvas(m_scene);
    drawSubstanceLayer(canvas, kind, lines);
    return m_scene;
}

} // namespace lumidrom
