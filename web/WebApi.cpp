// The core as the page calls it: functions on the WebAssembly module that
// take numbers and texts (the browser's own key names among them) and answer
// with JavaScript values: numbers, texts, arrays and objects with named
// fields.
//
// No C++ exception leaves this file. Every function catches what the core
// throws, keeps the message (German, for the user) for lastError() and
// answers with a neutral value; the page asks lastError() after each call.

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/ListNavigation.h"
#include "catalogue/SubstanceSelection.h"
#include "catalogue/WavelengthSelection.h"
#include "catalogue/WavelengthList.h"
#include "render/Picture.h"
#include "render/Scene.h"
#include "render/SceneComposer.h"
#include "render/SceneDescription.h"
#include "render/SpectralScale.h"
#include "render/ScenePictures.h"
#include "render/SpectrumKind.h"
#include "render/TextRuns.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using emscripten::val;
using lumidrom::ListKey;
using lumidrom::SubstanceSelection;
using lumidrom::WavelengthSelection;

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
    static SubstanceSelection instance(lumidrom::substanceEntryTexts(), lumidrom::kSubstanceListRows);
    return instance;
}

WavelengthSelection &wavelengthSelection()
{
    static WavelengthSelection instance(lumidrom::kWavelengthListRows);
    return instance;
}

// The browser's names of the keys the lists answer to (KeyboardEvent.key).
struct KeyName
{
    std::string_view name;
    ListKey key;
};
constexpr auto kKeyNames = std::to_array<KeyName>({
    {"ArrowUp", ListKey::Up},
    {"ArrowDown", ListKey::Down},
    {"ArrowLeft", ListKey::Left},
    {"ArrowRight", ListKey::Right},
    {"PageUp", ListKey::PageUp},
    {"PageDown", ListKey::PageDown},
    {"Home", ListKey::Home},
    {"End", ListKey::End},
    {"Backspace", ListKey::Backspace},
});

std::optional<ListKey> listKey(std::string_view name)
{
    for (const KeyName &key : kKeyNames)
        if (key.name == name)
            return key.key;
    return std::nullopt;
}

// A key name that is one printable character (a letter, a space, "ä") is the
// character typed; named keys ("Enter", "Shift") are longer.
bool isTypedCharacter(std::string_view name)
{
    if (name.empty())
        return false;
    const auto lead = static_cast<unsigned char>(name.front());
    const std::size_t length = lead < 0x80u    ? 1
                               : lead >= 0xF0u ? 4
                               : lead >= 0xE0u ? 3
                               : lead >= 0xC0u ? 2
                                               : 0;
    if (length == 0 || name.size() != length)
        return false;
    if (length == 1)
        return lead >= 0x20u && lead != 0x7Fu;
    // U+0080 to U+009F, the second set of control characters.
    return !(length == 2 && lead == 0xC2u && static_cast<unsigned char>(name[1]) < 0xA0u);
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
    // The rectangle [left, right) x [top, bottom) of the area that the last
    // redraw rewrote; the rest is as before it.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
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
    const int top = std::max(region.top, 0);
    const int bottom = std::min({region.bottom, scene.height(), height - lumidrom::kSceneTop});
    if (left >= right || top >= bottom)
        return;
    if (area.left >= area.right || area.top >= area.bottom) {
        area.left = left + lumidrom::kSceneLeft;
        area.top = top + lumidrom::kSceneTop;
        area.right = right + lumidrom::kSceneLeft;
        area.bottom = bottom + lumidrom::kSceneTop;
    } else {
        area.left = std::min(area.left, left + lumidrom::kSceneLeft);
        area.top = std::min(area.top, top + lumidrom::kSceneTop);
        area.right = std::max(area.right, right + lumidrom::kSceneLeft);
        area.bottom = std::max(area.bottom, bottom + lumidrom::kSceneTop);
    }
    for (int y = top; y < bottom; ++y) {
        const lumidrom::Pixel *from = scene.row(y).data();
        std::uint32_t *to = area.rgba.data() + static_cast<std::ptrdiff_t>(y + lumidrom::kSceneTop) * width
                            + lumidrom::kSceneLeft;
        int x = left;
        // Two pixels at a time in one 64-bit word: WebAssembly has 64-bit
        // integers, and the loop is what a redraw spends most of its time in.
        for (; x + 2 <= right; x += 2) {
            std::uint64_t two;
            std::memcpy(&two, from + x, sizeof two);
            two = 0xFF000000FF000000u | (two & 0x0000FF000000FF00u) | ((two >> 16) & 0x000000FF000000FFu)
                  | ((two & 0x000000FF000000FFu) << 16);
            std::memcpy(to + x, &two, sizeof two);
        }
        for (; x < right; ++x)
            to[x] = canvasOrder(from[x]);
    }
}

// The scene into the area: whole after a change of kind, else only where the
// substance's layer draws (the composer's scene is the same elsewhere).
void placeScene(const lumidrom::Picture &scene, lumidrom::SpectrumKind kind, DrawnArea &area)
{
    area.left = area.top = area.right = area.bottom = 0;
    if (area.rgba.empty()) {
        area.rgba.assign(static_cast<std::size_t>(lumidrom::kDrawingAreaWidth) * lumidrom::kDrawingAreaHeight,
                         canvasOrder(lumidrom::toRgb(lumidrom::kWhite)));
        area.width = lumidrom::kDrawingAreaWidth;
        area.height = lumidrom::kDrawingAreaHeight;
        area.right = area.width;
        area.bottom = area.height;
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

// The page's calls.

std::string lastErrorText()
{
    return lastError();
}

int entryCountValue()
{
    return guarded(0, [] { return entryCount(); });
}

std::string entryTextValue(int entry)
{
    return guarded(std::string(), [&] { return std::string(entryText(entry)); });
}

// The kind's German name: "Emission".
std::string kindNameValue(int kind)
{
    return guarded(std::string(), [&] { return std::string(lumidrom::kindName(spectrumKind(kind))); });
}

// The file name of the scene's picture: "emission-natrium.png".
std::string sceneFileNameValue(int kind, int entry)
{
    return guarded(std::string(),
                   [&] { return lumidrom::sceneFileName(spectrumKind(kind), entryText(entry)); });
}

// Draws the drawing area (white, the scene at its place) for the kind
// (1 Kontinuum, 2 Absorption, 3 Emission) and substance entry: an object
// { pixels, width, height, changed } whose pixels, RGBA row by row, view the
// core's memory at the same place from one redraw to the next, and whose
// changed { x, y, width, height } is the part this redraw rewrote (the rest
// is as the last redraw left it); null after a failure.
val draw(int kind, int entry)
{
    return guarded(val::null(), [&] {
        const lumidrom::SpectrumKind drawn = spectrumKind(kind);
        const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), entryText(entry));
        DrawnArea &area = drawnArea();
        placeScene(
            composer().compose(lumidrom::kDrawingAreaWidth, lumidrom::kDrawingAreaHeight, drawn, lines),
            drawn, area);
        val picture = val::object();
        picture.set("pixels", val(emscripten::typed_memory_view(
                                  area.rgba.size() * sizeof(std::uint32_t),
                                  reinterpret_cast<const std::uint8_t *>(area.rgba.data()))));
        picture.set("width", area.width);
        picture.set("height", area.height);
        val changed = val::object();
        changed.set("x", area.left);
        changed.set("y", area.top);
        changed.set("width", area.right - area.left);
        changed.set("height", area.bottom - area.top);
        picture.set("changed", changed);
        return picture;
    });
}

// The German sentence saying what the scene shows, numbers written with the
// given decimal separator.
std::string sceneDescription(int kind, int entry, const std::string &decimalSeparator)
{
    return guarded(std::string(), [&] {
        const lumidrom::SpectrumKind described = spectrumKind(kind);
        const std::string_view text = entryText(entry);
        const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), text);
        return lumidrom::sceneDescription(described, text, lines, decimalSeparator);
    });
}

// The wavelength texts of the entry, in catalogue order, as an array.
val wavelengths(int entry, const std::string &decimalSeparator)
{
    return guarded(val::array(), [&] {
        val texts = val::array();
        for (const std::string &text :
             lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), entryText(entry), decimalSeparator))
            texts.call<void>("push", text);
        return texts;
    });
}

// The kind the kind selector's key goes to: { handled, kind }, the kind
// unchanged for a key that is not the selector's.
struct KindOutcome
{
    bool handled = false;
    int kind = 0;
};

KindOutcome kindKey(int kind, const std::string &keyName)
{
    return guarded(KindOutcome{false, kind}, [&] {
        const lumidrom::SpectrumKind from = spectrumKind(kind);
        const std::optional<ListKey> key = listKey(keyName);
        const std::optional<lumidrom::SpectrumKind> to
            = key ? lumidrom::kindAfterKey(from, *key) : std::nullopt;
        return to ? KindOutcome{true, lumidrom::kindNumber(*to)} : KindOutcome{false, kind};
    });
}

// The substance list's selection. Times are milliseconds of the page's
// clock; outcomes are { handled, entry, fires }.
int substanceSelected()
{
    return guarded(-1, [] { return selection().selected(); });
}

void substanceSelect(int entry)
{
    guarded(0, [&] {
        entryText(entry);
        selection().select(entry);
        return 0;
    });
}

SubstanceSelection::Outcome substancePress(int entry)
{
    return guarded(SubstanceSelection::Outcome{}, [&] {
        entryText(entry);
        return selection().press(entry);
    });
}

// A key pressed on the list, by the browser's key name: a navigation key, or
// one character typed into the search. Any other key is not the list's.
SubstanceSelection::Outcome substanceKey(const std::string &keyName, double nowMs)
{
    return guarded(SubstanceSelection::Outcome{}, [&] {
        const auto now = static_cast<std::int64_t>(nowMs);
        if (const std::optional<ListKey> key = listKey(keyName))
            return selection().key(*key, now);
        if (isTypedCharacter(keyName))
            return selection().type(keyName, now);
        return SubstanceSelection::Outcome{false, selection().selected(), false};
    });
}

std::string substanceSearchText()
{
    return guarded(std::string(), [] { return selection().searchText(); });
}

// The wavelength list's selection; outcomes are { handled, entry }. A list
// filled anew selects nothing.
void wavelengthsShown(int count)
{
    wavelengthSelection().setEntryCount(count);
}

int wavelengthSelected()
{
    return wavelengthSelection().selected();
}

WavelengthSelection::Outcome wavelengthPress(int entry)
{
    return wavelengthSelection().press(entry);
}

WavelengthSelection::Outcome wavelengthKey(const std::string &keyName)
{
    const std::optional<ListKey> key = listKey(keyName);
    return key ? wavelengthSelection().key(*key)
               : WavelengthSelection::Outcome{false, wavelengthSelection().selected()};
}

}  // namespace

EMSCRIPTEN_BINDINGS(lumidrom)
{
    using namespace emscripten;
    // The lists' rows, in CSS pixels, and how many each list shows.
    constant("listRowHeight", lumidrom::kListRowHeight);
    constant("substanceListRows", lumidrom::kSubstanceListRows);
    constant("wavelengthListRows", lumidrom::kWavelengthListRows);

    value_object<SubstanceSelection::Outcome>("SubstanceOutcome")
        .field("handled", &SubstanceSelection::Outcome::handled)
        .field("entry", &SubstanceSelection::Outcome::entry)
        .field("fires", &SubstanceSelection::Outcome::fires);
    value_object<WavelengthSelection::Outcome>("WavelengthOutcome")
        .field("handled", &WavelengthSelection::Outcome::handled)
        .field("entry", &WavelengthSelection::Outcome::entry);
    value_object<KindOutcome>("KindOutcome")
        .field("handled", &KindOutcome::handled)
        .field("kind", &KindOutcome::kind);

    function("lastError", &lastErrorText);
    function("entryCount", &entryCountValue);
    function("entryText", &entryTextValue);
    function("kindName", &kindNameValue);
    function("sceneFileName", &sceneFileNameValue);
    function("draw", &draw);
    function("sceneDescription", &sceneDescription);
    function("wavelengths", &wavelengths);
    function("kindKey", &kindKey);
    function("substanceSelected", &substanceSelected);
    function("substanceSelect", &substanceSelect);
    function("substancePress", &substancePress);
    function("substanceKey", &substanceKey);
    function("substanceSearchText", &substanceSearchText);
    function("wavelengthsShown", &wavelengthsShown);
    function("wavelengthSelected", &wavelengthSelected);
    function("wavelengthPress", &wavelengthPress);
    function("wavelengthKey", &wavelengthKey);
}
