#include "SceneComposer.h"

#include "Canvas.h"
#include "LineSpectrum.h"
#include "Scene.h"
#include "SpectralScale.h"

#include <algorithm>

namespace lumidrom {

SceneComposer::SceneComposer(const ScenePictures &pictures, const TextRuns &texts)
    : m_pictures(pictures), m_texts(texts)
{
}

void SceneComposer::copyLayerRegions(LayerGround &ground, bool toGround)
{
    const int width = m_scene.width();
    const int height = m_scene.height();
    // The regions cut to the picture: their rows' columns [left, right).
    struct Rows
    {
        int left, right, top, bottom;
    };
    std::array<Rows, kSubstanceLayerRegions.size()> cut{};
    std::size_t total = 0;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const SceneRegion &region = kSubstanceLayerRegions[i];
        const int left = std::clamp(region.left, 0, width);
        const int top = std::clamp(region.top, 0, height);
        cut[i] = {left, std::clamp(region.right, left, width), top, std::clamp(region.bottom, top, height)};
        total += static_cast<std::size_t>(cut[i].right - left) * static_cast<std::size_t>(cut[i].bottom - top);
    }
    if (toGround) {
        ground.width = width;
        ground.height = height;
        ground.pixels.resize(total);
    }
    auto at = ground.pixels.begin();
    for (const Rows &rows : cut) {
        const int count = rows.right - rows.left;
        if (count <= 0)
            continue;
        for (int y = rows.top; y < rows.bottom; ++y) {
            const std::span<Pixel> row
                = m_scene.row(y).subspan(static_cast<std::size_t>(rows.left), static_cast<std::size_t>(count));
            if (toGround)
                std::copy(row.begin(), row.end(), at);
            else
                std::copy(at, at + count, row.begin());
            at += count;
        }
    }
}

namespace {

bool sameLines(const LineSet &a, const LineSet &b)
{
    return a.count == b.count && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

const Picture &SceneComposer::compose(int width, int height, SpectrumKind kind, const LineSet &lines)
{
    LayerGround &ground = m_grounds.at(kindIndex(kind));
    const bool sameSize = m_scene.width() == width && m_scene.height() == height && !m_scene.isEmpty();
    const std::optional<LineSet> layer
        = lineSpectrumShown(kind, lines) ? std::optional<LineSet>(lines) : std::nullopt;
    if (m_sceneKind == kind && sameSize && ground.width == width && ground.height == height) {
        if (m_layer && m_layer->has_value() == layer.has_value()
            && (!layer || sameLines(**m_layer, *layer))) {
            m_redrawn = Redrawn::Nothing;
            return m_scene;
        }
        // The last scene had this background: only the layer's regions change.
        m_layer.reset();
        copyLayerRegions(ground, false);
        m_redrawn = Redrawn::Layer;
    } else {
        m_sceneKind.reset();
        m_layer.reset();
        m_redrawn = Redrawn::Whole;
        if (sameSize)
            std::fill(m_scene.pixels().begin(), m_scene.pixels().end(), toRgb(kWhite));
        else
            m_scene = Picture(width, height, toRgb(kWhite));
        Canvas canvas(m_scene);
        drawKindBackground(canvas, kind, m_pictures, m_texts);
        if (ground.width != width || ground.height != height)
            copyLayerRegions(ground, true);
    }
    m_sceneKind = kind;
    Canvas canvas(m_scene);
    drawSubstanceLayer(canvas, kind, lines);
    m_layer = layer;
    return m_scene;
}

}  // namespace lumidrom
