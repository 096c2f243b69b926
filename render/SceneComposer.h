#pragma once

#include "Geometry.h"
#include "Picture.h"
#include "Scene.h"
#include "ScenePictures.h"
#include "SpectralScale.h"
#include "SpectrumKind.h"
#include "catalogue/LineCatalogue.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumidrom {

class TextRuns;

// Draws scenes for a front end that redraws often. The screen, light source,
// prism, bar and captions of a kind are the same for all its substances, so
// a redraw of the same kind changes only what differs between the
// substances' layers (the rays and the bar's marks), using a copy of the
// kind's background inside kSubstanceLayerRegions kept since it was first
// drawn:
//  - rays drawn in both layers that change colour (the black rays of an
//    absorption spectrum) are recoloured where they are the ray on top;
//  - where the rays drawn differ, the old ones are taken back to the
//    background and the new ones drawn;
//  - marks are taken back and drawn the same way;
//  - where the layer would come out as it already is (the whole fan of a
//    substance without a line spectrum, the same lines), nothing is drawn.
// A change of kind draws the kind's background whole. The result is pixel for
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
    // kind and size only pixels inside kSubstanceLayerRegions are drawn anew;
    // the rest of the picture stays as it is. Throws std::runtime_error for
    // an impossible size.
    [[nodiscard]] const Picture &compose(int width, int height, SpectrumKind kind, const LineSet &lines);

    // What the last compose() rewrote: nothing, part of the layer's regions,
    // or the whole picture.
    enum class Redrawn { Nothing, Layer, Whole };
    [[nodiscard]] Redrawn redrawn() const { return m_redrawn; }

    // Where the last compose() may have changed the picture: none, one or
    // two rectangles on it (the whole picture after Redrawn::Whole). Every
    // pixel outside them is as the call before left it.
    [[nodiscard]] std::span<const SceneRegion> changedRegions() const
    {
        return std::span<const SceneRegion>(m_changed).first(m_changedCount);
    }

private:
    // The columns a mark of the bar can lie in: 0 to 603.
    static constexpr std::size_t kMarkColumns = 604;
    // All that the pixels of a substance's layer depend on.
    struct Layer
    {
        std::bitset<kSpectralSteps> rays;   // the rays drawn
        std::bitset<kSpectralSteps> black;  // those of them drawn black
        std::bitset<kMarkColumns> marks;    // the bar's marks: their columns
        bool operator==(const Layer &) const = default;
    };
    [[nodiscard]] static Layer layerOf(SpectrumKind kind, const LineSet &lines);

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
    // Turns the scene's layer `from` into `to`, noting where it changed.
    void redrawLayer(const LayerGround &ground, const Layer &from, const Layer &to);
    // The background back on the scene along a line, where it lies in the
    // given layer region.
    void restoreAlong(const LayerGround &ground, std::size_t region, Point from, Point to);
    // Copies a rectangle of the fan's region from `kept` onto the scene, or
    // the whole region from the scene into it (toKept).
    void copyFanPart(const LayerGround &kept, SceneRegion box);
    void keepFan(LayerGround &kept);
    // For each pixel of the fan's region: the ray drawn last on it (step + 1),
    // 0 for none, kFaceOwner under the prism's right face. The same for every
    // kind; made on first use for the picture's size.
    void makeOwners();
    void noteChanged(SceneRegion box);

    static constexpr std::uint8_t kFaceOwner = 0xFF;
    static_assert(kSpectralSteps < kFaceOwner);

    ScenePictures m_pictures;
    const TextRuns &m_texts;
    std::array<LayerGround, 3> m_grounds;  // Kontinuum, Absorption, Emission; empty until drawn
    // The fan's region of the emission scene with the whole fan (a substance
    // without lines), kept once drawn: the other kinds always show the whole
    // fan, an emission scene goes to it and back.
    LayerGround m_wholeEmissionFan;
    Picture m_scene;
    std::optional<SpectrumKind> m_sceneKind;  // the kind m_scene shows
    std::optional<Layer> m_layer;             // the layer m_scene shows; unset while not known
    std::vector<std::uint8_t> m_owners;
    int m_ownersWidth = 0;
    int m_ownersHeight = 0;
    Redrawn m_redrawn = Redrawn::Whole;
    std::array<SceneRegion, 2> m_changed{};
    std::size_t m_changedCount = 0;
};

}  // namespace lumidrom
