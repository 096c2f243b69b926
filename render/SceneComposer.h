#pragma once

#include "Picture.h"
#include "ScenePictures.h"
#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"

#include <array>
#include <optional>

namespace lumidrom {

class TextRuns;

// Draws scenes for a front end that redraws often. The screen, light source,
// prism, bar and captions of a kind are the same for all its substances, so
// each kind's background is composed once and copied on every redraw; only
// the substance's layer (the rays and the bar's marks) is drawn anew. The
// result is pixel for pixel what composeScene draws.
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

private:
    const Picture &background(int width, int height, SpectrumKind kind);

    ScenePictures m_pictures;
    const TextRuns &m_texts;
    std::array<Picture, 3> m_backgrounds;  // Kontinuum, Absorption, Emission; empty until drawn
    Picture m_scene;
    std::optional<SpectrumKind> m_sceneKind;  // the kind m_scene shows
};

}  // namespace lumidrom
