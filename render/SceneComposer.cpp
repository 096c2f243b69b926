/*
 * Keeps one composed scene between calls and brings it to a new kind, size or line set by
 * redrawing as little as it can. Compose reduces the request to a Layer (rays, black rays, bar
 * marks) and compares it with the layer last drawn. Equal layers leave the scene alone, differing
 * ones over the same background go to redrawLayer, and anything else draws the background anew.
 * The background's pixels under the layer are kept for each kind, before the layer is drawn, so
 * old rays and marks can be taken back. The rectangles touched are noted for each call.
 */
#include "SceneComposer.h"

#include "Canvas.h"
#include "LineSpectrum.h"
#include "SceneGeometry.h"

#include <algorithm>

namespace lumidrom {

namespace {

// The layer's regions cut to a picture of the given size.
std::array<SceneRegion, kSubstanceLayerRegions.size()> cutRegions(int width, int height)
{
    std::array<SceneRegion, kSubstanceLayerRegions.size()> cut{};
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const SceneRegion &region = kSubstanceLayerRegions[i];
        const int left = std::clamp(region.left, 0, width);
        const int top = std::clamp(region.top, 0, height);
        // The lower bound for right and bottom is the already cut left and top, so a region
        // outside the picture becomes empty rather than inverted. With width 80, a region from 100
        // to 300 is cut to 80 and 80.
        cut[i] = {left, top, std::clamp(region.right, left, width), std::clamp(region.bottom, top, height)};
    }
    return cut;
}

// Indices into kSubstanceLayerRegions. The fan has to stay first, since its pixels are read from
// the very start of a ground and restoreAlong finds the bar's directly behind them.
constexpr std::size_t kFanRegion = 0;
constexpr std::size_t kBarRegion = 1;

// Needs right >= left and bottom >= top, as cutRegions guarantees: a negative difference would
// turn into a huge unsigned number.
std::size_t areaOf(const SceneRegion &r)
{
    return static_cast<std::size_t>(r.right - r.left) * static_cast<std::size_t>(r.bottom - r.top);
}

bool contains(const SceneRegion &r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool isEmpty(const SceneRegion &r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// The smallest rectangle holding both; an empty one counts as nothing.
SceneRegion unite(const SceneRegion &a, const SceneRegion &b)
{
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

SceneRegion intersect(const SceneRegion &a, const SceneRegion &b)
{
    const SceneRegion r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                        std::min(a.bottom, b.bottom)};
    // Rectangles that don't meet give the default region, so callers need only test for emptiness
    // and never see inverted edges.
    return isEmpty(r) ? SceneRegion{} : r;
}

// A rectangle holding every pixel the line colours.
SceneRegion boxOf(Point from, Point to)
{
    // Right and bottom are exclusive, hence the + 1. A line from (3, 5) to (7, 2) gives left 3,
    // top 2, right 8, bottom 6, whichever end it starts from.
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
            std::max(from.y, to.y) + 1};
}

SceneRegion boxOfRay(int step)
{
    SceneRegion box{};
    for (const Segment &segment : raySegments(step))
        box = unite(box, boxOf(segment.from, segment.to));
    return box;
}

template <typename Visit>
void forEachStep(const std::bitset<kSpectralSteps> &steps, Visit &&visit)
{
    for (int c = 0; c < kSpectralSteps; ++c)
        if (steps[static_cast<std::size_t>(c)])
            visit(c);
}

// Taking back more rays than this along their lines costs more than copying
// the rectangle around them.
constexpr std::size_t kRaysTakenBackAlongLines = 24;

}  // namespace

SceneComposer::SceneComposer(const ScenePictures &pictures, const TextRuns &texts)
    : m_pictures(pictures), m_texts(texts)
{
}

// Reduces the lines to what shows on the picture, so different line sets that mark the same steps
// and columns compare equal and cost no redraw. Black rays occur only together with the full set
// of rays, which redrawLayer relies on when it recolours.
SceneComposer::Layer SceneComposer::layerOf(SpectrumKind kind, const LineSet &lines)
{
    Layer layer;
    if (!lineSpectrumShown(kind, lines)) {
        layer.rays.set();
        return layer;
    }
    const std::bitset<kSpectralSteps> matched = matchedSteps(lines);
    if (kind == SpectrumKind::Emission) {
        layer.rays = matched;
    } else {
        layer.rays.set();
        layer.black = matched;
    }
    // A mark's bit is its column in scene coordinates. Values falling on the same column share one
    // mark, and a column of kMarkColumns or more makes set throw.
    for (double value : lines)
        if (const std::optional<int> x = markerColumn(value))
            layer.marks.set(static_cast<std::size_t>(*x));
    return layer;
}

// Copies the regions between scene and ground, one after the other and row by row without gaps.
// Both directions walk in the same order, so restoring needs a ground filled at the scene's
// present size; compose checks that first.
void SceneComposer::copyLayerRegions(LayerGround &ground, bool toGround)
{
    const auto cut = cutRegions(m_scene.width(), m_scene.height());
    if (toGround) {
        // Marked as this size's only once it holds its pixels: a failure on
        // the way leaves it unusable rather than wrong.
        ground.width = 0;
        ground.height = 0;
        std::size_t total = 0;
        for (const SceneRegion &rows : cut)
            total += areaOf(rows);
        ground.pixels.resize(total);
    }
    auto at = ground.pixels.begin();
    for (const SceneRegion &rows : cut) {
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
    if (toGround) {
        ground.width = m_scene.width();
        ground.height = m_scene.height();
    }
}

// Puts the background back on the pixels of one line. The test against the cut region also keeps
// the unchecked indexing inside both buffers, since that region lies within the picture.
void SceneComposer::restoreAlong(const LayerGround &ground, std::size_t region, Point from, Point to)
{
    const auto cut = cutRegions(m_scene.width(), m_scene.height());
    const SceneRegion &r = cut.at(region);
    // The bar's pixels follow the fan's in the ground. Within a region, a pixel's place is its row
    // times the region's width plus its column: with left 10, top 20 and width 50, pixel (13, 22)
    // is at 2 * 50 + 3 = 103.
    const std::size_t offset = region == kBarRegion ? areaOf(cut[kFanRegion]) : 0;
    const int regionWidth = r.right - r.left;
    Pixel *scene = m_scene.pixels().data();
    const Pixel *kept = ground.pixels.data() + offset;
    const int width = m_scene.width();
    walkLine(from, to, [&](int x, int y) {
        if (contains(r, x, y))
            scene[static_cast<std::ptrdiff_t>(y) * width + x]
                = kept[static_cast<std::ptrdiff_t>(y - r.top) * regionWidth + (x - r.left)];
    });
}

// Works with a ground as well as with a fan stored by keepFan, because both begin with the fan
// region's rows. The box may reach beyond the fan; the excess is cut off.
void SceneComposer::copyFanPart(const LayerGround &kept, SceneRegion box)
{
    const SceneRegion r = cutRegions(m_scene.width(), m_scene.height())[kFanRegion];
    box = intersect(box, r);
    if (isEmpty(box))
        return;
    const auto count = static_cast<std::size_t>(box.right - box.left);
    for (int y = box.top; y < box.bottom; ++y) {
        const auto from = kept.pixels.begin()
                          + static_cast<std::ptrdiff_t>(y - r.top) * (r.right - r.left) + (box.left - r.left);
        std::copy(from, from + static_cast<std::ptrdiff_t>(count),
                  m_scene.row(y).subspan(static_cast<std::size_t>(box.left), count).begin());
    }
}

void SceneComposer::keepFan(LayerGround &kept)
{
    const SceneRegion r = cutRegions(m_scene.width(), m_scene.height())[kFanRegion];
    // Size 0 while the pixels are being replaced, so that a failure can't leave a half-filled copy
    // that passes redrawLayer's size check.
    kept.width = 0;
    kept.height = 0;
    kept.pixels.resize(areaOf(r));
    const auto count = static_cast<std::size_t>(r.right - r.left);
    auto at = kept.pixels.begin();
    for (int y = r.top; y < r.bottom; ++y) {
        const std::span<const Pixel> row = m_scene.row(y).subspan(static_cast<std::size_t>(r.left), count);
        at = std::copy(row.begin(), row.end(), at);
    }
    kept.width = m_scene.width();
    kept.height = m_scene.height();
}

// Builds a map of the fan region telling which ray is on top at each pixel, by walking the lines
// in drawing order and letting later ones overwrite earlier ones. It depends on the picture's size
// alone and is reused until that changes.
void SceneComposer::makeOwners()
{
    if (!m_owners.empty() && m_ownersWidth == m_scene.width() && m_ownersHeight == m_scene.height())
        return;
    const SceneRegion r = cutRegions(m_scene.width(), m_scene.height())[kFanRegion];
    const int regionWidth = r.right - r.left;
    std::vector<std::uint8_t> owners(areaOf(r), 0);
    const auto own = [&](Point from, Point to, std::uint8_t owner) {
        walkLine(from, to, [&](int x, int y) {
            if (contains(r, x, y))
                owners[static_cast<std::size_t>(y - r.top) * static_cast<std::size_t>(regionWidth)
                       + static_cast<std::size_t>(x - r.left)]
                    = owner;
        });
    };
    // Owner 0 means no line, so step c is stored as c + 1. These numbers must fit in 8 bits and
    // differ from kFaceOwner. The order has to match drawRays, with the prism's face last, or
    // recolouring would pick the wrong pixels.
    for (int c = 0; c < kSpectralSteps; ++c)
        for (const Segment &segment : raySegments(c))
            own(segment.from, segment.to, static_cast<std::uint8_t>(c + 1));
    own(kPrismRightFace.from, kPrismRightFace.to, kFaceOwner);
    m_owners = std::move(owners);
    m_ownersWidth = m_scene.width();
    m_ownersHeight = m_scene.height();
}

void SceneComposer::noteChanged(SceneRegion box)
{
    box = intersect(box, SceneRegion{0, 0, m_scene.width(), m_scene.height()});
    // Empty boxes take no place. The array has to hold as many boxes as one compose can note, one
    // per layer region when they are copied back, since at throws beyond its end.
    if (!isEmpty(box))
        m_changed.at(m_changedCount++) = box;
}

// Turns the scene from one layer into the other over an unchanged background. The scene must show
// exactly `from`, otherwise leftovers of other rays or marks would stay.
void SceneComposer::redrawLayer(const LayerGround &ground, const Layer &from, const Layer &to)
{
    Canvas canvas(m_scene);
    canvas.setPenStyle(Canvas::Style::Solid);
    const auto colourOf = [&](int step) {
        return to.black[static_cast<std::size_t>(step)] ? kBlack : spectralColour(step);
    };

    SceneRegion fan{};
    if (from.rays == to.rays) {
        // The same lines: each pixel shows the ray drawn last on it, so a ray
        // that changes colour is recoloured where it is that ray.
        makeOwners();
        const SceneRegion r = cutRegions(m_scene.width(), m_scene.height())[kFanRegion];
        const int regionWidth = r.right - r.left;
        Pixel *scene = m_scene.pixels().data();
        const int width = m_scene.width();
        // Only rays whose blackness differs are visited. The owner map assumes that every ray is
        // drawn, which holds here: layers with black rays have the full set, and without black
        // rays on either side nothing is visited.
        forEachStep((from.black ^ to.black) & to.rays, [&](int c) {
            const Pixel colour = toRgb(colourOf(c));
            const auto owner = static_cast<std::uint8_t>(c + 1);
            for (const Segment &segment : raySegments(c))
                walkLine(segment.from, segment.to, [&](int x, int y) {
                    if (contains(r, x, y)
                        && m_owners[static_cast<std::size_t>(y - r.top) * static_cast<std::size_t>(regionWidth)
                                    + static_cast<std::size_t>(x - r.left)]
                               == owner)
                        scene[static_cast<std::ptrdiff_t>(y) * width + x] = colour;
                });
            fan = unite(fan, boxOfRay(c));
        });
    } else {
        // Other rays. The whole emission fan is copied once it has been
        // drawn (the old rays lie inside it). Otherwise the old rays go back
        // to the background, along their lines or, for many, as the rectangle
        // around them; then the new ones are drawn, and the prism's face over
        // them.
        forEachStep(from.rays, [&](int c) { fan = unite(fan, boxOfRay(c)); });
        // Kept apart from the old rays' box, so that taking back copies no more than the old rays
        // need; the two are joined for the change note afterwards.
        SceneRegion drawn{};
        forEachStep(to.rays, [&](int c) { drawn = unite(drawn, boxOfRay(c)); });
        // The stored fan includes the background between its rays, so it is valid for the emission
        // background alone, and only with all rays in their spectral colours.
        const bool wholeFan = to.rays.all() && to.black.none() && m_sceneKind == SpectrumKind::Emission;
        LayerGround &whole = m_wholeEmissionFan;
        if (wholeFan && whole.width == m_scene.width() && whole.height == m_scene.height()) {
            copyFanPart(whole, unite(fan, drawn));
        } else {
            // All old rays go back before any new one is drawn, even those in both layers. Rays
            // share pixels, so restoring one later would cut gaps into its neighbours.
            if (from.rays.count() <= kRaysTakenBackAlongLines) {
                forEachStep(from.rays, [&](int c) {
                    for (const Segment &segment : raySegments(c))
                        restoreAlong(ground, kFanRegion, segment.from, segment.to);
                });
            } else {
                copyFanPart(ground, fan);
            }
            forEachStep(to.rays, [&](int c) {
                canvas.setPenColour(colourOf(c));
                for (const Segment &segment : raySegments(c)) {
                    canvas.moveTo(segment.from);
                    canvas.lineTo(segment.to);
                }
            });
            // Rays cross the prism's right face, and taking them back or drawing them changes its
            // pixels, so the face is drawn last, as in drawSubstanceLayer.
            canvas.setPenColour(kBlack);
            canvas.moveTo(kPrismRightFace.from);
            canvas.lineTo(kPrismRightFace.to);
            if (wholeFan)
                keepFan(whole);
        }
        fan = unite(fan, drawn);
    }
    noteChanged(fan);

    if (from.marks != to.marks) {
        SceneRegion bar{};
        const auto forEachMark = [](const std::bitset<kMarkColumns> &marks, auto &&visit) {
            for (std::size_t x = 0; x < marks.size(); ++x)
                if (marks[x])
                    visit(static_cast<int>(x));
        };
        // Old marks are restored first, then the new ones drawn, so a mark in both survives. Going
        // from columns 100 and 200 to 200 and 300 clears 100, redraws 200 and notes a box from 100
        // up to, not including, 301.
        forEachMark(from.marks, [&](int x) {
            restoreAlong(ground, kBarRegion, {x, kMarkerTop}, {x, kBarBottom});
            bar = unite(bar, boxOf({x, kMarkerTop}, {x, kBarBottom - 1}));
        });
        canvas.setPenColour(kBlack);
        forEachMark(to.marks, [&](int x) {
            canvas.moveTo({x, kMarkerTop});
            canvas.lineTo({x, kBarBottom});
            bar = unite(bar, boxOf({x, kMarkerTop}, {x, kBarBottom - 1}));
        });
        noteChanged(bar);
    }
}

// The returned reference is to the composer's own picture, which the next call changes or
// replaces.
const Picture &SceneComposer::compose(int width, int height, SpectrumKind kind, const LineSet &lines)
{
    LayerGround &ground = m_grounds.at(kindIndex(kind));
    // An empty scene never counts as the same size, so a size of 0 takes the whole redraw each
    // time.
    const bool sameSize = m_scene.width() == width && m_scene.height() == height && !m_scene.isEmpty();
    Layer layer = layerOf(kind, lines);
    m_changedCount = 0;
    if (m_sceneKind == kind && sameSize && ground.width == width && ground.height == height) {
        m_redrawn = Redrawn::Layer;
        if (m_layer) {
            if (*m_layer == layer) {
                m_redrawn = Redrawn::Nothing;
                return m_scene;
            }
            // Unknown if a failure stops the redraw half way.
            const Layer from = std::move(*m_layer);
            // With the layer forgotten but the kind kept, a call after a failed redraw copies the
            // background regions back and draws the layer afresh.
            m_layer.reset();
            redrawLayer(ground, from, layer);
            m_layer = std::move(layer);
            return m_scene;
        }
        // The last scene had this background: only the layer's regions change.
        copyLayerRegions(ground, false);
        for (const SceneRegion &region : cutRegions(width, height))
            noteChanged(region);
    } else {
        // Forgotten before the first pixel changes: if drawing the background fails, the next call
        // must not take the scene for a finished one.
        m_sceneKind.reset();
        m_layer.reset();
        m_redrawn = Redrawn::Whole;
        if (sameSize)
            std::fill(m_scene.pixels().begin(), m_scene.pixels().end(), toRgb(kWhite));
        else
            m_scene = Picture(width, height, toRgb(kWhite));
        Canvas canvas(m_scene);
        drawKindBackground(canvas, kind, m_pictures, m_texts);
        // Has to happen between the background and the substance layer, or rays would be stored as
        // background. A ground already of this size is kept, as the kind's background is the same.
        if (ground.width != width || ground.height != height)
            copyLayerRegions(ground, true);
        noteChanged({0, 0, width, height});
    }
    // Set once the background is complete, and before the layer is drawn: should that fail, the
    // next call can still start from the stored regions.
    m_sceneKind = kind;
    Canvas canvas(m_scene);
    drawSubstanceLayer(canvas, kind, lines);
    m_layer = std::move(layer);
    return m_scene;
}

}  // namespace lumidrom
