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
            const auto from = static_cast<std::size_t>(left);
            const auto count = static_cast<std::size_t>(right - left);
            for (int y = std::max(region.top, 0); y < std::min(region.bottom, height); ++y)
                std::ranges::copy(kept.row(y).subspan(from, count), m_scene.row(y).subspan(from).begin());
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

} // namespace lumidrom
