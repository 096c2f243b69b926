// The core's functions as the page calls them: plain C functions over
// numbers and UTF-8 texts, exported from the WebAssembly module.
//
// No C++ exception leaves this file. Every function catches what the core
// throws, keeps the message (German, for the user) for lumidrom_last_error()
// and answers with a failure value the page checks: a null pointer or -1.

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/SubstanceSelection.h"
#include "catalogue/WavelengthList.h"
#include "render/Picture.h"
#include "render/Scene.h"
#include "render/SceneComposer.h"
#include "render/SceneDescription.h"
#include "render/SpectralScale.h"
#include "render/ScenePictures.h"
#include "render/SpectrumKind.h"
#include "render/TextRuns.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lumidrom::SubstanceSelection;

// The substance list shows 11 whole rows.
constexpr int kSubstanceRows = 11;

std::string &lastError()
{
    static std::string message;
    return message;
}

// Runs a call into the core; a failure is kept for the page and turned
// into the given failure value.
template <typename Result, typename Call>
Result guarded(Result failure, Call &&call)
{
    try {
        lastError().clear();
        return call();
    } catch (const std::exception &e) {
        lastError() = e.what();
        if (lastError().empty())
            lastError() = "Unbekannter Fehler im Rechenkern.";
    } catch (...) {
        lastError() = "Unbekannter Fehler im Rechenkern.";
    }
    return failure;
}

int entryCount()
{
    return static_cast<int>(lumidrom::substanceEntryTexts().size());
}

std::string_view entryText(int entry)
{
    if (entry < 0 || entry >= entryCount())
        throw std::out_of_range("Die Stoffliste hat keinen Eintrag Nummer " + std::to_string(entry) + ".");
    return lumidrom::substanceEntryTexts()[static_cast<std::size_t>(entry)];
}

// The page names kinds by their numbers.
lumidrom::SpectrumKind spectrumKind(int number)
{
    if (const std::optional<lumidrom::SpectrumKind> kind = lumidrom::kindFromNumber(number))
        return *kind;
    throw std::out_of_range("Unbekannte Spektralart " + std::to_string(number) + ".");
}

SubstanceSelection &selection()
{
    static SubstanceSelection instance(lumidrom::substanceEntryTexts(), kSubstanceRows);
    return instance;
}

// The outcome of a selection event as one number for the page:
// bit 0 handled, bit 1 fires, the selected entry + 1 from bit 2 on.
int packed(const SubstanceSelection::Outcome &outcome)
{
    return (outcome.entry + 1) * 4 + (outcome.fires ? 2 : 0) + (outcome.handled ? 1 : 0);
}

// A returned text stays valid until the next call that returns one.
const char *kept(std::string text)
{
    static std::string holder;
    holder = std::move(text);
    return holder.c_str();
}

// The drawing area in the canvas's byte order (R, G, B, 255), kept across
// redraws so that the page hands the canvas a view of it: its white margins
// are written once, and each redraw rewrites only the part the scene covers.
struct DrawnArea
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba;
    std::optional<lumidrom::SpectrumKind> kind;  // of the scene the bytes show
};

DrawnArea &drawnArea()
{
    static DrawnArea area;
    return area;
}

lumidrom::SceneComposer &composer()
{
    static lumidrom::SceneComposer instance(lumidrom::builtInScenePictures(), lumidrom::builtInTextRuns());
    return instance;
}

// 0xFFRRGGBB as the bytes R, G, B, 255 in (little-endian) memory.
constexpr std::uint32_t canvasOrder(lumidrom::Pixel p)
{
    return 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// Columns [left, right) of rows [top, bottom) of the scene placed at
// (kSceneLeft, kSceneTop) of the area and cut off at its edges, as
// drawingArea() places it.
void placeRegion(const lumidrom::Picture &scene, const lumidrom::SceneRegion &region, DrawnArea &area)
{
    constexpr int width = lumidrom::kDrawingAreaWidth;
    constexpr int height = lumidrom::kDrawingAreaHeight;
    const int left = std::max(region.left, 0);
    const int right = std::min({region.right, scene.width(), width - lumidrom::kSceneLeft});
    const int bottom = std::min({region.bottom, scene.height(), height - lumidrom::kSceneTop});
    for (int y = std::max(region.top, 0); y < bottom; ++y) {
        const lumidrom::Pixel *from = scene.row(y).data();
        std::uint32_t *to = area.rgba.data() + static_cast<std::ptrdiff_t>(y + lumidrom::kSceneTop) * width
            + lumidrom::kSceneLeft;
        for (int x = left; x < right; ++x)
            to[x] = canvasOrder(from[x]);
    }
}

// The scene into the area: whole after a change of kind, else only where the
// substance's layer draws (the composer's scene is the same elsewhere).
void placeScene(const lumidrom::Picture &scene, lumidrom::SpectrumKind kind, DrawnArea &area)
{
    if (area.rgba.empty()) {
        area.rgba.assign(static_cast<std::size_t>(lumidrom::kDrawingAreaWidth) * lumidrom::kDrawingAreaHeight,
                         canvasOrder(lumidrom::toRgb(lumidrom::kWhite)));
        area.width = lumidrom::kDrawingAreaWidth;
        area.height = lumidrom::kDrawingAreaHeight;
    }
    if (area.kind == kind) {
        for (const lumidrom::SceneRegion &region : lumidrom::kSubstanceLayerRegions)
            placeRegion(scene, region, area);
    } else {
        area.kind.reset();
        placeRegion(scene, {0, 0, scene.width(), scene.height()}, area);
    }
    area.kind = kind;
}

} // namespace

extern "C" {

// The message of the last failure, empty after a call that succeeded.
EMSCRIPTEN_KEEPALIVE const char *lumidrom_last_error()
{
    return lastError().c_str();
}

EMSCRIPTEN_KEEPALIVE int lumidrom_entry_count()
{
    return guarded(-1, [] { return entryCount(); });
}

EMSCRIPTEN_KEEPALIVE const char *lumidrom_entry_text(int entry)
{
    return guarded<const char *>(nullptr, [&] { return kept(std::string(entryText(entry))); });
}

// Draws the drawing area (white, the scene at its place) for the kind
// (1 Kontinuum, 2 Absorption, 3 Emission) and substance entry, and returns
// its RGBA bytes, row by row; lumidrom_drawn_width/height give the size. The
// bytes stay at the same place from one redraw to the next.
EMSCRIPTEN_KEEPALIVE const std::uint8_t *lumidrom_draw(int kind, int entry)
{
    return guarded<const std::uint8_t *>(nullptr, [&] {
        const lumidrom::SpectrumKind drawn = spectrumKind(kind);
        const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), entryText(entry));
        DrawnArea &area = drawnArea();
        placeScene(composer().compose(lumidrom::kDrawingAreaWidth, lumidrom::kDrawingAreaHeight, drawn, lines), drawn,
                   area);
        return reinterpret_cast<const std::uint8_t *>(area.rgba.data());
    });
}

EMSCRIPTEN_KEEPALIVE int lumidrom_drawn_width()
{
    return drawnArea().width;
}

EMSCRIPTEN_KEEPALIVE int lumidrom_drawn_height()
{
    return drawnArea().height;
}

// The German sentence saying what the scene shows, numbers written with the
// given decimal separator.
EMSCRIPTEN_KEEPALIVE const char *lumidrom_scene_description(int kind, int entry, const char *decimalSeparator)
{
    return guarded<const char *>(nullptr, [&] {
        const lumidrom::SpectrumKind described = spectrumKind(kind);
        const std::string_view text = entryText(entry);
        const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), text);
        return kept(lumidrom::sceneDescription(described, text, lines, decimalSeparator));
    });
}

// The wavelength texts of the entry, in catalogue order, one a line.
EMSCRIPTEN_KEEPALIVE const char *lumidrom_wavelengths(int entry, const char *decimalSeparator)
{
    return guarded<const char *>(nullptr, [&] {
        std::string joined;
        for (const std::string &text :
             lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entryText(entry), decimalSeparator)) {
            if (!joined.empty())
                joined += '\n';
            joined += text;
        }
        return kept(std::move(joined));
    });
}

// The substance list's selection. Times are milliseconds of the page's clock.
EMSCRIPTEN_KEEPALIVE int lumidrom_selection_selected()
{
    return guarded(-2, [] { return selection().selected(); });
}

EMSCRIPTEN_KEEPALIVE int lumidrom_selection_select(int entry)
{
    return guarded(-1, [&] {
        entryText(entry);
        selection().select(entry);
        return 0;
    });
}

EMSCRIPTEN_KEEPALIVE int lumidrom_selection_set_visible_rows(int rows)
{
    return guarded(-1, [&] {
        selection().setVisibleRows(rows);
        return 0;
    });
}

EMSCRIPTEN_KEEPALIVE int lumidrom_selection_press(int entry)
{
    return guarded(-1, [&] {
        entryText(entry);
        return packed(selection().press(entry));
    });
}

// key: 0 Up, 1 Down, 2 Left, 3 Right, 4 Page Up, 5 Page Down, 6 Home, 7 End,
// 8 Backspace.
EMSCRIPTEN_KEEPALIVE int lumidrom_selection_key(int key, double nowMs)
{
    return guarded(-1, [&] {
        if (key < 0 || key > static_cast<int>(SubstanceSelection::Key::Backspace))
            throw std::out_of_range("Unbekannte Taste " + std::to_string(key) + ".");
        return packed(selection().key(static_cast<SubstanceSelection::Key>(key), static_cast<std::int64_t>(nowMs)));
    });
}

// One typed printable character, UTF-8.
EMSCRIPTEN_KEEPALIVE int lumidrom_selection_type(const char *utf8Character, double nowMs)
{
    return guarded(-1, [&] {
        return packed(selection().type(utf8Character, static_cast<std::int64_t>(nowMs)));
    });
}

EMSCRIPTEN_KEEPALIVE const char *lumidrom_selection_search_text()
{
    return guarded<const char *>(nullptr, [] { return kept(std::string(selection().searchText())); });
}

} // extern "C"
