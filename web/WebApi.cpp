// The core as the page calls it: functions on the WebAssembly module that
// take numbers and texts (the browser's own key names among them) and answer
// with JavaScript values: numbers, texts, arrays and objects with named
// fields.
//
// One rule for failures: no C++ exception leaves this file. Every function
// the page calls (lastError itself aside) runs through guarded(), which
// clears the last failure, catches what the core throws, keeps its message
// (German, for the user) for lastError() and answers with a neutral value;
// the page asks lastError() after each call.

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/ListNavigation.h"
#include "catalogue/SubstanceSelection.h"
#include "catalogue/WavelengthSelection.h"
#include "catalogue/WavelengthList.h"
#include "render/Picture.h"
#include "render/PictureScaling.h"
#include "render/Scene.h"
#include "render/SceneDescription.h"
#include "render/SceneGeometry.h"
#include "render/SpectralScale.h"
#include "render/ScenePictures.h"
#include "render/KindSelection.h"
#include "render/SceneFileName.h"
#include "render/TextRuns.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdint>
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

// What the page's calls share, owned here once for the page's life: the
// lists' selections, the last failure and the picture last drawn, which the
// page's view of it shows until the next draw.
struct PageState
{
    SubstanceSelection selection{lumidrom::substanceEntryTexts(), lumidrom::kSubstanceListRows};
    WavelengthSelection wavelengthSelection{lumidrom::kWavelengthListRows};
    std::string lastError;
    lumidrom::Picture shown;      // the last drawing area drawn, until the next draw
    lumidrom::Picture resampled;  // the last one resampled, until the next
};

PageState &page()
{
    static PageState state;
    return state;
}

std::string &lastError()
{
    return page().lastError;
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
    return page().selection;
}

WavelengthSelection &wavelengthSelection()
{
    return page().wavelengthSelection;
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

// The core draws in the canvas's byte order here: the drawn picture goes
// onto the canvas as it is.
static_assert(lumidrom::kCanvasPixelOrder, "the page's build draws in the canvas's byte order");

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

// Draws the whole drawing area afresh for the kind (1 Kontinuum,
// 2 Absorption, 3 Emission) and substance entry: an object { pixels, width,
// height, x, y, areaWidth, areaHeight, changed }. pixels, RGBA row by row,
// width x height, view the core's memory and stay valid until the next draw;
// the picture lies at (x, y) of the areaWidth x areaHeight area (it is the
// whole area: x and y are 0), and changed, an array of { x, y, width,
// height }, names the one rectangle that is new: all of it. null after a
// failure.
val draw(int kind, int entry)
{
    return guarded(val::null(), [&] {
        const lumidrom::SpectrumKind drawn = spectrumKind(kind);
        const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), entryText(entry));
        lumidrom::Picture &area = page().shown;
        area = lumidrom::drawingArea(drawn, lines, lumidrom::builtInScenePictures(), lumidrom::builtInTextRuns());
        const std::span<const lumidrom::Pixel> pixels = area.pixels();
        val picture = val::object();
        picture.set("pixels", val(emscripten::typed_memory_view(
                                  pixels.size_bytes(), reinterpret_cast<const std::uint8_t *>(pixels.data()))));
        picture.set("width", area.width());
        picture.set("height", area.height());
        picture.set("x", 0);
        picture.set("y", 0);
        picture.set("areaWidth", lumidrom::kDrawingAreaWidth);
        picture.set("areaHeight", lumidrom::kDrawingAreaHeight);
        val whole = val::object();
        whole.set("x", 0);
        whole.set("y", 0);
        whole.set("width", area.width());
        whole.set("height", area.height());
        val changed = val::array();
        changed.call<void>("push", whole);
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
    guarded(0, [&] {
        wavelengthSelection().setEntryCount(count);
        return 0;
    });
}

int wavelengthSelected()
{
    return guarded(-1, [] { return wavelengthSelection().selected(); });
}

WavelengthSelection::Outcome wavelengthPress(int entry)
{
    return guarded(WavelengthSelection::Outcome{}, [&] { return wavelengthSelection().press(entry); });
}

WavelengthSelection::Outcome wavelengthKey(const std::string &keyName)
{
    return guarded(WavelengthSelection::Outcome{}, [&] {
        const std::optional<ListKey> key = listKey(keyName);
        return key ? wavelengthSelection().key(*key)
                   : WavelengthSelection::Outcome{false, wavelengthSelection().selected()};
    });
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

// --- The scene at its size on the screen -------------------------------------
// The page shows the scene with one canvas pixel per device pixel; where that
// is not a whole number of scene pixels, the core resamples the scene.

namespace {

// The drawing area with the scene at its place, white where the scene leaves
// it, resampled to width x height (lumidrom::resampled): { pixels, width,
// height }, pixels in the canvas's order viewing the core's memory until the
// next call. null after a failure.
val drawResampled(int kind, int entry, int width, int height)
{
    return guarded(val::null(), [&] {
        const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), entryText(entry));
        lumidrom::Picture &shown = page().resampled;
        shown = lumidrom::resampled(lumidrom::drawingArea(spectrumKind(kind), lines, lumidrom::builtInScenePictures(),
                                                          lumidrom::builtInTextRuns()),
                                    width, height);
        const std::span<const lumidrom::Pixel> pixels = shown.pixels();
        val picture = val::object();
        picture.set("pixels", val(emscripten::typed_memory_view(
                                  pixels.size_bytes(), reinterpret_cast<const std::uint8_t *>(pixels.data()))));
        picture.set("width", shown.width());
        picture.set("height", shown.height());
        return picture;
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(lumidrom_resampled)
{
    using namespace emscripten;
    // The drawing area's size in scene pixels.
    constant("drawingAreaWidth", lumidrom::kDrawingAreaWidth);
    constant("drawingAreaHeight", lumidrom::kDrawingAreaHeight);
    function("drawResampled", &drawResampled);
    // The rows of the drawing area that hold the bar's marks, [markTop, markBottom).
    constant("markTop", lumidrom::kSceneTop + lumidrom::kMarkerTop);
    constant("markBottom", lumidrom::kSceneTop + lumidrom::kBarBottom);
}
