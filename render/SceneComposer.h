#pragma once

#include "Picture.h"
#include "ScenePictures.h"
#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"

#include <array>
#include <optional>
#include <vector>

namespace lumidrom {

class TextRuns;

// Draws scenes for a front end that redraws often. The screen, light source,
// prism, bar and captions of a kind are the same for all its substances, so
// a redraw of the same kind restores only the parts where the substance's
// layer (the rays and the bar's marks) draws, from a copy of those parts of
// the kind's background kept since it was first drawn, and draws the layer
// anew; where the layer would come out as it already is (the whole fan of a
// substance without a line spectrum, the same lines), nothing is drawn. A
// change of kind draws the kind's background whole. The result is pixel for
// pixel what composeScene draws.
class SceneComposer
{
public:
    // The pictures and texts must outlive the composer.
    SceneComposer(const ScenePictures &pictures, const TextRuns &texts);
    SceneComposer(const SceneComposer &) = delete;
    SceneComposer &operator=(const SceneComposer &) = delete;

    // The scene on a white picture of the given size, in a picture the
    // composer keeps: valid until the next call. After a scene of the same
    // kind and size only kSubstanceLayerRegions are drawn anew; the rest of
    // the picture stays as it is. Throws std::runtime_error for an impossible
    // size.
    [[nodiscard]] const Picture &compose(int width, int height, SpectrumKind kind, const LineSet &lines);

    // What the last compose() rewrote: nothing, the layer's regions, or the
    // whole picture.
    enum class Redrawn { Nothing, Layer, Whole };
    [[nodiscard]] Redrawn redrawn() const { return m_redrawn; }

private:
    // A kind's background inside kSubstanceLayerRegions (cut to the
    // picture), region after region, row after row.
    struct LayerGround
    {
        int width = 0;
        int height = 0;
        std::vector<Pixel> pixels;
    };

    // Copies the layer's regions of the scene into `ground` (toGround) or
    // back from it.
    void copyLayerRegions(LayerGround &ground, bool toGround);

    ScenePictures m_pictures;
    const TextRuns &m_texts;
    std::array<LayerGround, 3> m_grounds;  // Kontinuum, Absorption, Emission; empty until drawn
    Picture m_scene;
    std::optional<SpectrumKind> m_sceneKind;  // the kind m_scene shows
    // What the layer m_scene shows depends on: nothing (the whole fan) or
    // the lines of a line spectrum; unset while it is not known.
    std::optional<std::optional<LineSet>> m_layer;
    Redrawn m_redrawn = Redrawn::Whole;
};

}  // namespace lumidrom
