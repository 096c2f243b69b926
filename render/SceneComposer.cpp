#include "SceneComposer.h"

#include "Canvas.h"
#include "Scene.h"
#include "SpectralScale.h"

#include <algorithm>

namespace lumidrom {

SceneComposer::SceneComposer(const ScenePictures &pictures, const TextRuns &texts)
    : m_pictures(pictures), m_texts(texts)
{
}

const Picture &SceneComposer::background(int width, int height, SpectrumKind kind)
{
    Picture &kept = m_backgrounds.at(kindIndex(kind));
    if (kept.width() != width || kept.height() != height || kept.isEmpty()) {
        kept = Picture(width, height, toRgb(kWhite));
        Canvas canvas(kept);
        drawKindBackground(canvas, kind, m_pictures, m_texts);
    }
    return kept;
}

const Picture &SceneComposer::compose(int width, int height, SpectrumKind kind, const LineSet &lines)
{
    const Picture &kept = background(width, height, kind);
    if (m_sceneKind == kind && m_scene.width() == width && m_scene.height() == height) {
        // The last scene had this background: only the layer's regions change.
        for (const SceneRegion &region : kSubstanceLayerRegions) {
            const int left = std::clamp(region.left, 0, width);
            const int right = std::clamp(region.right, left, width);
            for (int y = std::max(region.top, 0); y < std::min(region.bottom, height); ++y) {
                const std::span<const Pixel> from = kept.row(y);
                std::copy(from.begin() + left, from.begin() + right, m_scene.row(y).begin() + left);
            }
        }
    } else {
        m_sceneKind.reset();
        // Copy assignment keeps the scene's storage once it has the size.
        m_scene = kept;
    }
    m_sceneKind = kind;
    Canvas canvas(m_scene);
    drawSubstanceLayer(canvas, kind, lines);
    return m_scene;
}

}  // namespace lumidrom
