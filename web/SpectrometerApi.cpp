// The spectrometer as its page calls it: one view owned here for the page's
// life, changed by the page's calls (zoom, pan, the cursor, the strips) and
// drawn whole at the canvas's size. Answers are JavaScript values: numbers,
// texts, arrays and objects with named fields.
//
// As in WebApi.cpp no C++ exception leaves this file: every call runs
// through guarded(), which keeps the core's message for lastSpectrometerError()
// and answers with a neutral value.

#include "catalogue/SubstanceEntries.h"
#include "render/Picture.h"
#include "render/SpectrumKind.h"
#include "spectrometer/MeasuringCursor.h"
#include "spectrometer/SpectrometerPicture.h"
#include "spectrometer/SpectrumAxis.h"
#include "spectrometer/StripDescription.h"
#include "spectrometer/Strips.h"
#include "text/Language.h"
#include "text/Messages.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using emscripten::val;
using lumidrom::msg;

// The view, the strips it was built from, the last failure and the picture
// last drawn (its pixels stay valid until the next draw).
struct SpectrometerPage
{
    lumidrom::StripStack stack;
    lumidrom::SpectrometerView view;
    std::string lastError;
    lumidrom::Picture shown;
};

SpectrometerPage &page()
{
    static SpectrometerPage state;
    return state;
}

lumidrom::SpectrometerView &view()
{
    return page().view;
}

template <typename Result, typename Call>
Result guarded(Result failure, Call &&call)
{
    std::string &lastError = page().lastError;
    try {
        lastError.clear();
        return call();
    } catch (const std::exception &e) {
        lastError = e.what();
    } catch (...) {
        lastError.clear();
    }
    if (lastError.empty())
        lastError = lumidrom::text(msg("spectrometer.page.core-failed"), view().language);
    return failure;
}

void checkSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument(lumidrom::format(msg("spectrometer.page.bad-size"), view().language,
                                                     {std::to_string(width), std::to_string(height)}));
}

// The strips' width in pixels in a picture of the given size.
int stripWidth(int width, int height)
{
    checkSize(width, height);
    return std::max(1, lumidrom::spectrometerLayout(view(), width, height).stripWidth);
}

// The kinds a strip may have, by the page's numbers (SpectrumKind's).
lumidrom::SpectrumKind stripKind(int number)
{
    const std::optional<lumidrom::SpectrumKind> kind = lumidrom::kindFromNumber(number);
    if (!kind || *kind == lumidrom::SpectrumKind::Kontinuum)
        throw std::out_of_range(lumidrom::format(msg("spectrometer.page.bad-kind"), view().language,
                                                 {std::to_string(number)}));
    return *kind;
}

std::string kindText(lumidrom::SpectrumKind kind, lumidrom::Language language)
{
    return std::string(lumidrom::text(kind == lumidrom::SpectrumKind::Emission ? msg("kind.emission")
                                                                               : msg("kind.absorption"),
                                      language));
}

// Keeps the cursor on the shown range.
void keepCursorShown()
{
    lumidrom::SpectrometerView &shown = view();
    if (shown.cursor) {
        const lumidrom::WavelengthRange range = shown.axis.range();
        shown.cursor = std::clamp(*shown.cursor, range.from, range.to);
    }
}

// --- the page's calls ----------------------------------------------------------

std::string lastSpectrometerError()
{
    return page().lastError;
}

// The language by its tag ("de", "en"): the view's texts and decimal
// separator; German for a tag Lumidrom does not speak. Answers the tag used.
std::string spectrometerSetLanguage(const std::string &tag)
{
    return guarded(std::string(), [&] {
        const lumidrom::Language language = lumidrom::languageFromTag(tag).value_or(lumidrom::Language::German);
        view().language = language;
        view().decimalSeparator = language == lumidrom::Language::German ? "," : ".";
        return std::string(lumidrom::languageTag(language));
    });
}

// A text of the message table by its id, in the view's language; empty (and
// a failure) for an id the table lacks.
std::string spectrometerText(const std::string &id)
{
    return guarded(std::string(), [&] {
        const std::optional<lumidrom::MessageId> message = lumidrom::messageFromId(id);
        if (!message)
            throw std::out_of_range("no message " + id);
        return std::string(lumidrom::text(*message, view().language));
    });
}

// The view's state: { from, to, cursor (null without one), mostStrips,
// strips: [{ kind, substance, name, kindName }] }.
val spectrometerState()
{
    return guarded(val::null(), [] {
        const lumidrom::SpectrometerView &shown = view();
        val state = val::object();
        state.set("from", shown.axis.range().from);
        state.set("to", shown.axis.range().to);
        state.set("cursor", shown.cursor ? val(*shown.cursor) : val::null());
        state.set("mostStrips", static_cast<int>(lumidrom::kMostStrips));
        val strips = val::array();
        for (std::size_t i = 0; i < shown.strips.size(); ++i) {
            const lumidrom::Strip &strip = shown.strips[i];
            val item = val::object();
            item.set("kind", lumidrom::kindNumber(strip.kind));
            item.set("substance", static_cast<int>(strip.substance));
            item.set("name", std::string(lumidrom::stripName(shown.strips, i, shown.language, shown.hiddenStrip)));
            item.set("kindName", kindText(strip.kind, shown.language));
            strips.call<void>("push", item);
        }
        state.set("strips", strips);
        return state;
    });
}

// The substances a strip may show, in the order of the language's list:
// [{ substance, name }].
val spectrometerSubstances()
{
    return guarded(val::array(), [] {
        val list = val::array();
        for (const std::size_t substance : lumidrom::substanceOrder(view().language)) {
            val item = val::object();
            item.set("substance", static_cast<int>(substance));
            item.set("name", std::string(lumidrom::substanceName(substance, view().language)));
            list.call<void>("push", item);
        }
        return list;
    });
}

// The kinds a strip may have: [{ kind, name }], Emission first.
val spectrometerKinds()
{
    return guarded(val::array(), [] {
        val list = val::array();
        for (const lumidrom::SpectrumKind kind : {lumidrom::SpectrumKind::Emission, lumidrom::SpectrumKind::Absorption}) {
            val item = val::object();
            item.set("kind", lumidrom::kindNumber(kind));
            item.set("name", kindText(kind, view().language));
            list.call<void>("push", item);
        }
        return list;
    });
}

// The whole view drawn at width x height: { pixels, width, height }, pixels
// RGBA row by row viewing the core's memory until the next draw. null after
// a failure.
val spectrometerDraw(int width, int height)
{
    return guarded(val::null(), [&] {
        checkSize(width, height);
        lumidrom::Picture &shown = page().shown;
        shown = lumidrom::spectrometerPicture(view(), width, height);
        const std::span<const lumidrom::Pixel> pixels = shown.pixels();
        val picture = val::object();
        picture.set("pixels", val(emscripten::typed_memory_view(
                                  pixels.size_bytes(), reinterpret_cast<const std::uint8_t *>(pixels.data()))));
        picture.set("width", shown.width());
        picture.set("height", shown.height());
        return picture;
    });
}

// The wavelength at a column of the picture (a fraction for a finer place).
double spectrometerWavelengthAt(double x, int width, int height)
{
    return guarded(std::nan(""), [&] {
        checkSize(width, height);
        const lumidrom::SpectrometerLayout layout = lumidrom::spectrometerLayout(view(), width, height);
        return view().axis.wavelengthAt(x - layout.stripLeft, std::max(1, layout.stripWidth));
    });
}

// The width of a picture's pixel in nanometres.
double spectrometerNanometresPerColumn(int width, int height)
{
    return guarded(std::nan(""), [&] { return view().axis.nanometresPerColumn(stripWidth(width, height)); });
}

// Zooms by the factor about the wavelength (the middle of the range when it
// is not a number).
void spectrometerZoom(double factor, double about)
{
    guarded(0, [&] {
        if (!std::isfinite(factor) || factor <= 0)
            throw std::invalid_argument(std::string(lumidrom::text(msg("spectrometer.page.core-failed"), view().language)));
        const lumidrom::WavelengthRange range = view().axis.range();
        view().axis.zoom(factor, std::isfinite(about) ? about : (range.from + range.to) / 2);
        keepCursorShown();
        return 0;
    });
}

void spectrometerPan(double nanometres)
{
    guarded(0, [&] {
        if (std::isfinite(nanometres))
            view().axis.pan(nanometres);
        keepCursorShown();
        return 0;
    });
}

void spectrometerShowWhole()
{
    guarded(0, [] {
        view().axis.showVisible();
        keepCursorShown();
        return 0;
    });
}

// Puts the cursor at the wavelength, kept on the shown range; a wavelength
// that is not a number takes the cursor away.
void spectrometerSetCursor(double wavelength)
{
    guarded(0, [&] {
        if (std::isfinite(wavelength))
            view().cursor = wavelength;
        else
            view().cursor.reset();
        keepCursorShown();
        return 0;
    });
}

// Moves the cursor by the nanometres; a view without a cursor gets one in
// the middle of the range. The cursor moves from where it was put, not from
// the line it is drawn snapped to, so that small steps leave a line's reach.
void spectrometerMoveCursor(double nanometres)
{
    guarded(0, [&] {
        lumidrom::SpectrometerView &shown = view();
        const lumidrom::WavelengthRange range = shown.axis.range();
        if (!shown.cursor)
            shown.cursor = (range.from + range.to) / 2;
        else if (std::isfinite(nanometres))
            *shown.cursor += nanometres;
        keepCursorShown();
        return 0;
    });
}

// The cursor's read-out as the picture shows it; empty without a cursor.
std::string spectrometerReadout(int width, int height)
{
    return guarded(std::string(), [&] {
        const lumidrom::SpectrometerView &shown = view();
        if (!shown.cursor)
            return std::string();
        const lumidrom::CursorReading reading
            = lumidrom::readCursor(*shown.cursor, shown.strips, shown.axis, stripWidth(width, height));
        return lumidrom::readoutText(reading, shown.strips, shown.language, shown.decimalSeparator, shown.hiddenStrip);
    });
}

// What a screen reader says of each strip, top to bottom.
val spectrometerDescriptions(int width, int height)
{
    return guarded(val::array(), [&] {
        const lumidrom::SpectrometerView &shown = view();
        const int columns = stripWidth(width, height);
        val texts = val::array();
        for (std::size_t i = 0; i < shown.strips.size(); ++i)
            texts.call<void>("push", lumidrom::stripDescription(shown.strips, i, shown.axis, columns, shown.language,
                                                                shown.decimalSeparator, shown.hiddenStrip));
        return texts;
    });
}

// Adds a strip below the others: true, or false with the reason in
// lastSpectrometerError() (four strips already, an unknown substance).
bool spectrometerAddStrip(int kind, int substance)
{
    return guarded(false, [&] {
        if (substance < 0 || static_cast<std::size_t>(substance) >= lumidrom::substances().size())
            throw std::out_of_range(lumidrom::format(msg("spectrometer.page.bad-substance"), view().language,
                                                     {std::to_string(substance)}));
        if (!page().stack.add({stripKind(kind), static_cast<std::size_t>(substance)}))
            throw std::length_error(lumidrom::format(msg("spectrometer.page.full"), view().language,
                                                     {std::to_string(lumidrom::kMostStrips)}));
        view().strips = page().stack.strips();
        return true;
    });
}

// Removes the strip: true, or false with the reason (the only strip left).
bool spectrometerRemoveStrip(int index)
{
    return guarded(false, [&] {
        if (index < 0 || !page().stack.remove(static_cast<std::size_t>(index)))
            throw std::out_of_range(std::string(lumidrom::text(msg("spectrometer.page.last-strip"), view().language)));
        view().strips = page().stack.strips();
        return true;
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(lumidrom_spectrometer)
{
    using namespace emscripten;
    constant("spectrometerNarrowestRange", lumidrom::kNarrowestRange);
    function("lastSpectrometerError", &lastSpectrometerError);
    function("spectrometerSetLanguage", &spectrometerSetLanguage);
    function("spectrometerText", &spectrometerText);
    function("spectrometerState", &spectrometerState);
    function("spectrometerSubstances", &spectrometerSubstances);
    function("spectrometerKinds", &spectrometerKinds);
    function("spectrometerDraw", &spectrometerDraw);
    function("spectrometerWavelengthAt", &spectrometerWavelengthAt);
    function("spectrometerNanometresPerColumn", &spectrometerNanometresPerColumn);
    function("spectrometerZoom", &spectrometerZoom);
    function("spectrometerPan", &spectrometerPan);
    function("spectrometerShowWhole", &spectrometerShowWhole);
    function("spectrometerSetCursor", &spectrometerSetCursor);
    function("spectrometerMoveCursor", &spectrometerMoveCursor);
    function("spectrometerReadout", &spectrometerReadout);
    function("spectrometerDescriptions", &spectrometerDescriptions);
    function("spectrometerAddStrip", &spectrometerAddStrip);
    function("spectrometerRemoveStrip", &spectrometerRemoveStrip);
}
