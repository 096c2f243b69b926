// The core as the page calls it: functions on the WebAssembly module that
// take numbers and texts (the browser's own key names among them) and answer
// with JavaScript values: numbers, texts, arrays and objects with named
// fields.
//
// One rule for failures: no C++ exception leaves this file. Every function
// the page calls (lastError and failed aside) runs through guarded(), which
// clears the last failure, catches what the core throws, keeps its message
// (in the page's language, for the user) for lastError() and answers with a
// neutral value; the page asks failed() after each call, and lastError() for
// the message when it did.
//
// The page speaks one language at a time (setLanguage): the substance list
// holds the substances' names in that language, in its order, and a list
// entry is a place in that list; the catalogue is read by the substance's
// German entry, as it names its sections.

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
#include "text/Language.h"
#include "text/MessageError.h"
#include "text/Messages.h"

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
using lumidrom::Language;
using lumidrom::ListKey;
using lumidrom::msg;
using lumidrom::SubstanceSelection;
using lumidrom::WavelengthSelection;

// What the page's calls share, owned here once for the page's life: the
// language, the substance list's order in it, the lists' selections, the
// last failure and the picture last drawn, which the page's view of it shows
// until the next draw.
struct PageState
{
    Language language = Language::German;
    std::vector<std::size_t> order = lumidrom::substanceOrder(Language::German);  // list entry -> substance
    SubstanceSelection selection{lumidrom::substanceEntryTexts(), lumidrom::kSubstanceListRows};
    WavelengthSelection wavelengthSelection{lumidrom::kWavelengthListRows};
    std::string lastError;
    lumidrom::Picture shown;      // the last drawing area drawn, until the next draw
    lumidrom::Picture resampled;  // the last one resampled, until the next
};

// Out of line: its first call builds the state, which would otherwise be
// written out again in every function that asks for it.
[[gnu::noinline]] PageState &page()
{
    static PageState state;
    return state;
}

std::string &lastError()
{
    return page().lastError;
}

// Keeps the failure being handled for the page, in its language. Called
// from inside a catch block; one function for every call, so that each of
// them carries only a call to it.
[[gnu::noinline]] void keepFailure()
{
    try {
        throw;
    } catch (const lumidrom::MessageError &e) {
        lastError() = e.text(page().language);
    } catch (const std::exception &e) {
        lastError() = e.what();
        if (lastError().empty())
            lastError() = lumidrom::text(msg("page.unknown-failure"), page().language);
    } catch (...) {
        lastError() = lumidrom::text(msg("page.unknown-failure"), page().language);
    }
}

// Runs a call into the core; a failure is kept for the page and turned
// into the given failure value.
template <typename Result, typename Call>
Result guarded(Result failure, Call &&call)
{
    try {
        lastError().clear();
        return call();
    } catch (...) {
        keepFailure();
    }
    return failure;
}

int entryCount()
{
    return static_cast<int>(page().order.size());
}

// The substance at the list entry.
std::size_t substanceAt(int entry)
{
    if (entry < 0 || entry >= entryCount())
        throw std::out_of_range(
            lumidrom::format(msg("page.no-entry"), page().language, {std::to_string(entry)}));
    return page().order[static_cast<std::size_t>(entry)];
}

// The entry's text as the list shows it, in the page's language.
std::string_view entryText(int entry)
{
    return lumidrom::substanceName(substanceAt(entry), page().language);
}

// The entry's German text, by which the catalogue names the substance.
std::string_view catalogueEntry(int entry)
{
    return lumidrom::substanceEntryTexts()[substanceAt(entry)];
}

// The page names kinds by their numbers.
lumidrom::SpectrumKind spectrumKind(int number)
{
    if (const std::optional<lumidrom::SpectrumKind> kind = lumidrom::kindFromNumber(number))
        return *kind;
    throw std::out_of_range(
        lumidrom::format(msg("page.unknown-kind"), page().language, {std::to_string(number)}));
}

// The list's entries in the language, in its order; the substance selected
// stays selected, at its place in the new order.
void setPageLanguage(Language language)
{
    PageState &state = page();
    const int selected = state.selection.selected();
    const std::optional<std::size_t> substance
        = selected >= 0 && selected < entryCount()
              ? std::optional<std::size_t>(state.order[static_cast<std::size_t>(selected)])
              : std::nullopt;
    state.language = language;
    state.order = lumidrom::substanceOrder(language);
    std::vector<std::string> names;
    names.reserve(state.order.size());
    for (const std::size_t each : state.order)
        names.emplace_back(lumidrom::substanceName(each, language));
    state.selection.setEntries(std::move(names));
    int entry = -1;
    for (std::size_t i = 0; substance && i < state.order.size(); ++i)
        if (state.order[i] == *substance)
            entry = static_cast<int>(i);
    state.selection.select(entry);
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

// Whether the last call failed: what the page asks after every call, so
// that the failure's text crosses into JavaScript only when there is one.
bool lastCallFailed()
{
    return !lastError().empty();
}

int entryCountValue()
{
    return guarded(0, [] { return entryCount(); });
}

std::string entryTextValue(int entry)
{
    return guarded(std::string(), [&] { return std::string(entryText(entry)); });
}

// The page's language, by its tag: "de", "en". An unknown tag leaves the
// language as it is and is a failure.
void setLanguage(const std::string &tag)
{
    guarded(0, [&] {
        const std::optional<Language> language = lumidrom::languageFromTag(tag);
        if (!language)
            throw std::invalid_argument("Unknown language \"" + tag + "\".");
        setPageLanguage(*language);
        return 0;
    });
}

std::string languageValue()
{
    return guarded(std::string(), [] { return std::string(lumidrom::languageTag(page().language)); });
}

// A message of the table in the page's language, places unfilled; empty for
// an id the table lacks.
std::string textValue(const std::string &id)
{
    return guarded(std::string(), [&] {
        const std::optional<lumidrom::MessageId> message = lumidrom::messageFromId(id);
        return message ? std::string(lumidrom::text(*message, page().language)) : std::string();
    });
}

// The kind's name in the page's language: "Emission".
std::string kindNameValue(int kind)
{
    return guarded(std::string(),
                   [&] { return std::string(lumidrom::kindName(spectrumKind(kind), page().language)); });
}

// The file name of the scene's picture in the page's language:
// "emission-natrium.png", "emission-sodium.png".
std::string sceneFileNameValue(int kind, int entry)
{
    return guarded(std::string(), [&] {
        return lumidrom::sceneFileName(spectrumKind(kind), substanceAt(entry), page().language);
    });
}

// A wavelength of the list as a screen reader speaks it, in the page's
// language: "589,5932 Nanometer", "589.5932 nanometres".
std::string spokenWavelengthValue(const std::string &listedText)
{
    return guarded(std::string(), [&] { return lumidrom::spokenWavelength(listedText, page().language); });
}

// Draws the whole drawing area afresh for the kind (1 Kontinuum,
// 2 Absorption, 3 Emission) and substance entry: its pixels, RGBA row by row,
// drawingAreaWidth x drawingAreaHeight, as a Uint8Array viewing the core's
// memory, valid until the next draw. The last picture is let go before the
// new one is drawn, so that the new one mostly takes its place in memory and
// the page's view of it can stay. null after a failure.
val draw(int kind, int entry)
{
    return guarded(val::null(), [&] {
        const lumidrom::SpectrumKind drawn = spectrumKind(kind);
        const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), catalogueEntry(entry));
        lumidrom::Picture &area = page().shown;
        area = lumidrom::Picture();
        area = lumidrom::drawingArea(drawn, lines, lumidrom::builtInScenePictures(), lumidrom::builtInTextRuns(),
                                     page().language);
        const std::span<const lumidrom::Pixel> pixels = area.pixels();
        return val(emscripten::typed_memory_view(pixels.size_bytes(),
                                                 reinterpret_cast<const std::uint8_t *>(pixels.data())));
    });
}

// The sentence saying what the scene shows, in the page's language, numbers
// written with the given decimal separator.
std::string sceneDescription(int kind, int entry, const std::string &decimalSeparator)
{
    return guarded(std::string(), [&] {
        const lumidrom::SpectrumKind described = spectrumKind(kind);
        const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), catalogueEntry(entry));
        return lumidrom::sceneDescription(described, substanceAt(entry), lines, decimalSeparator, page().language);
    });
}

// The wavelength list of the entry, in catalogue order: { listed, spoken },
// the texts the list shows ("589,5932") and what a screen reader says for
// each ("589,5932 Nanometer"), each a text of lines, one a wavelength (the
// page splits them: two texts cross into JavaScript instead of two for every
// wavelength). Empty texts for an entry without wavelengths.
val wavelengths(int entry, const std::string &decimalSeparator)
{
    return guarded(val::null(), [&] {
        std::string listed;
        std::string spoken;
        const std::vector<std::string> texts
            = lumidrom::listedWavelengths(lumidrom::builtInCatalogue(), catalogueEntry(entry), decimalSeparator);
        for (const std::string &text : texts) {
            if (&text != texts.data()) {
                listed += '\n';
                spoken += '\n';
            }
            listed += text;
            spoken += lumidrom::spokenWavelength(text, page().language);
        }
        val lines = val::object();
        lines.set("listed", listed);
        lines.set("spoken", spoken);
        return lines;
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
        substanceAt(entry);
        selection().select(entry);
        return 0;
    });
}

SubstanceSelection::Outcome substancePress(int entry)
{
    return guarded(SubstanceSelection::Outcome{}, [&] {
        substanceAt(entry);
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
    function("failed", &lastCallFailed);
    function("entryCount", &entryCountValue);
    function("entryText", &entryTextValue);
    function("setLanguage", &setLanguage);
    function("language", &languageValue);
    function("text", &textValue);
    function("kindName", &kindNameValue);
    function("sceneFileName", &sceneFileNameValue);
    function("spokenWavelength", &spokenWavelengthValue);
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
        const lumidrom::LineSet lines = lumidrom::readLineSet(lumidrom::builtInCatalogue(), catalogueEntry(entry));
        lumidrom::Picture &shown = page().resampled;
        shown = lumidrom::resampled(lumidrom::drawingArea(spectrumKind(kind), lines, lumidrom::builtInScenePictures(),
                                                          lumidrom::builtInTextRuns(), page().language),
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
