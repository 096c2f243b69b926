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
#include "spectrometer/NumberText.h"
#include "spectrometer/SpectrometerPicture.h"
#include "spectrometer/SpectrumAxis.h"
#include "spectrometer/StripDescription.h"
#include "spectrometer/Strips.h"
#include "spectrometer/SubstanceQuiz.h"
#include "text/Language.h"
#include "text/Messages.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using emscripten::val;
using lumidrom::msg;

// The view, the strips it was built from, the last failure, the picture
// last drawn (its pixels stay valid until the next draw), and the exercise's
// round with the answer given last. While a round runs, the view's hidden
// strip is its current unknown spectrum.
struct SpectrometerPage
{
    lumidrom::StripStack stack;
    lumidrom::SpectrometerView view;
    std::string lastError;
    lumidrom::Picture shown;
    std::optional<lumidrom::SubstanceQuiz> quiz;
    std::optional<lumidrom::SubstanceQuiz::Answer> lastAnswer;
};

[[gnu::noinline]] SpectrometerPage &page()
{
    static SpectrometerPage state;
    return state;
}

lumidrom::SpectrometerView &view()
{
    return page().view;
}

// Keeps the failure being handled for lastSpectrometerError(). Called from
// inside a catch block; one function for every call, so that each of them
// carries only a call to it.
[[gnu::noinline]] void keepFailure()
{
    std::string &lastError = page().lastError;
    try {
        throw;
    } catch (const std::exception &e) {
        lastError = e.what();
    } catch (...) {
        lastError.clear();
    }
    if (lastError.empty())
        lastError = lumidrom::text(msg("spectrometer.page.core-failed"), view().language);
}

template <typename Result, typename Call>
Result guarded(Result failure, Call &&call)
{
    try {
        page().lastError.clear();
        return call();
    } catch (...) {
        keepFailure();
    }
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

// A round's number as typed: decimal digits only, 0 to 2^64 - 1.
std::uint64_t roundNumber(const std::string &typed)
{
    std::string_view digits(typed);
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ')
        digits.remove_suffix(1);
    std::uint64_t round = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), round);
    if (digits.empty() || digits.front() == '-' || digits.front() == '+' || error != std::errc()
        || end != digits.data() + digits.size())
        throw std::invalid_argument(lumidrom::format(msg("spectrometer.page.bad-round"), view().language,
                                                     {std::to_string(std::numeric_limits<std::uint64_t>::max())}));
    return round;
}

// The kinds of a round by the page's numbers: 0 Emission, 1 Absorption, 2 both.
lumidrom::QuizKinds quizKinds(int number)
{
    switch (number) {
    case 0:
        return lumidrom::QuizKinds::Emission;
    case 1:
        return lumidrom::QuizKinds::Absorption;
    case 2:
        return lumidrom::QuizKinds::Both;
    default:
        throw std::out_of_range(lumidrom::format(msg("spectrometer.page.bad-quiz-kinds"), view().language,
                                                 {std::to_string(number)}));
    }
}

// Puts the round's current unknown spectrum in place of the one before it
// (below the strips when there was none, in place of the last strip when
// four are shown), named by nothing but the unknown substance. Once the
// round is over the last one keeps its place and shows its name.
void showUnknown()
{
    SpectrometerPage &state = page();
    lumidrom::SpectrometerView &shown = state.view;
    const std::optional<lumidrom::Strip> current = state.quiz ? state.quiz->current() : std::nullopt;
    if (!current) {
        shown.hiddenStrip.reset();
        return;
    }
    lumidrom::StripStack &stack = state.stack;
    const std::size_t before = shown.hiddenStrip.value_or(stack.strips().size() - 1);
    // A stack of one strip cannot lose it, a full one cannot take another:
    // the order of the two steps keeps within both.
    if (stack.strips().size() < lumidrom::kMostStrips) {
        stack.add(*current);
        if (shown.hiddenStrip)
            stack.remove(before);
    } else {
        stack.remove(before);
        stack.add(*current);
    }
    shown.strips = stack.strips();
    shown.hiddenStrip = shown.strips.size() - 1;
}

std::size_t stripIndex(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= view().strips.size())
        throw std::out_of_range(lumidrom::format(msg("spectrometer.page.bad-strip"), view().language,
                                                 {std::to_string(index + 1)}));
    return static_cast<std::size_t>(index);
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
// strips: [{ kind, substance, name, kindName, hidden }] }. The hidden strip
// (the exercise's unknown spectrum) goes by the unknown substance, and its
// substance is -1: the page never learns it.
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
            item.set("substance", shown.hiddenStrip == i ? -1 : static_cast<int>(strip.substance));
            item.set("name", std::string(lumidrom::stripName(shown.strips, i, shown.language, shown.hiddenStrip)));
            item.set("kindName", kindText(strip.kind, shown.language));
            item.set("hidden", shown.hiddenStrip == i);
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

// The cursor's read-out for the ear, the unit written out; empty without a
// cursor.
std::string spectrometerSpokenReadout(int width, int height)
{
    return guarded(std::string(), [&] {
        const lumidrom::SpectrometerView &shown = view();
        if (!shown.cursor)
            return std::string();
        const lumidrom::CursorReading reading
            = lumidrom::readCursor(*shown.cursor, shown.strips, shown.axis, stripWidth(width, height));
        return lumidrom::spokenReadoutText(reading, shown.strips, shown.language, shown.decimalSeparator,
                                           shown.hiddenStrip);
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
        std::optional<std::size_t> &hidden = view().hiddenStrip;
        if (index >= 0 && hidden && static_cast<std::size_t>(index) == *hidden)
            throw std::invalid_argument(std::string(lumidrom::text(msg("spectrometer.page.hidden-strip"), view().language)));
        if (index < 0 || !page().stack.remove(static_cast<std::size_t>(index)))
            throw std::out_of_range(std::string(lumidrom::text(msg("spectrometer.page.last-strip"), view().language)));
        view().strips = page().stack.strips();
        if (hidden && static_cast<std::size_t>(index) < *hidden)
            --*hidden;
        return true;
    });
}

// The languages the page speaks: [{ tag, name }], each by its own name.
val spectrometerLanguages()
{
    return guarded(val::array(), [] {
        val list = val::array();
        for (const lumidrom::LanguageNames &names : lumidrom::kLanguageNames) {
            val item = val::object();
            item.set("tag", std::string(names.tag));
            item.set("name", std::string(names.nativeName));
            list.call<void>("push", item);
        }
        return list;
    });
}

// --- the exercise "Welcher Stoff ist das?" -----------------------------------

// What a round may draw: [{ kinds, name }], the numbers spectrometerStartRound takes.
val spectrometerQuizKinds()
{
    return guarded(val::array(), [] {
        const lumidrom::Language language = view().language;
        val list = val::array();
        const std::string names[] = {kindText(lumidrom::SpectrumKind::Emission, language),
                                     kindText(lumidrom::SpectrumKind::Absorption, language),
                                     std::string(lumidrom::text(msg("spectrometer.page.both"), language))};
        for (int number = 0; number < 3; ++number) {
            val item = val::object();
            item.set("kinds", number);
            item.set("name", names[number]);
            list.call<void>("push", item);
        }
        return list;
    });
}

// The substances an answer may name, in the order of the language's list:
// [{ substance, name }].
val spectrometerQuizSubstances()
{
    return guarded(val::array(), [] {
        const std::span<const std::size_t> drawn = lumidrom::quizSubstances();
        val list = val::array();
        for (const std::size_t substance : lumidrom::substanceOrder(view().language)) {
            if (std::find(drawn.begin(), drawn.end(), substance) == drawn.end())
                continue;
            val item = val::object();
            item.set("substance", static_cast<int>(substance));
            item.set("name", std::string(lumidrom::substanceName(substance, view().language)));
            list.call<void>("push", item);
        }
        return list;
    });
}

// The unknown spectra of the round with the number (typed, decimal digits)
// and the kinds: [{ kind, substance }], as every device draws them. For a
// teacher's key and for tests; the page itself never asks.
val spectrometerQuizSpectra(const std::string &round, int kinds)
{
    return guarded(val::null(), [&] {
        val list = val::array();
        for (const lumidrom::Strip &strip : lumidrom::quizSpectra(roundNumber(round), quizKinds(kinds))) {
            val item = val::object();
            item.set("kind", lumidrom::kindNumber(strip.kind));
            item.set("substance", static_cast<int>(strip.substance));
            list.call<void>("push", item);
        }
        return list;
    });
}

// Starts the round with the number (typed, decimal digits) and the kinds:
// its first unknown spectrum joins the strips, its name hidden. True, or
// false with the reason (a number that is none, unknown kinds).
bool spectrometerStartRound(const std::string &round, int kinds)
{
    return guarded(false, [&] {
        const std::uint64_t number = roundNumber(round);
        const lumidrom::QuizKinds drawn = quizKinds(kinds);
        page().quiz.emplace(number, drawn);
        page().lastAnswer.reset();
        // The unknown spectrum of an earlier round, still hidden, makes way.
        showUnknown();
        return true;
    });
}

// The round: null without one, else { round (its number as text), title
// ("Runde 4711"), length, answered, current (the unknown spectrum: { strip,
// kind, kindName }, null once the round is over), finished, progress ("Runde 4711,
// Spektrum 3 von 10"), answer (the answer given last, "" before the first),
// result ("Runde 4711: 7 von 10 richtig" once it is over, else "") }.
val spectrometerRound()
{
    return guarded(val::null(), [] {
        const SpectrometerPage &state = page();
        if (!state.quiz)
            return val::null();
        const lumidrom::SubstanceQuiz &quiz = *state.quiz;
        const lumidrom::Language language = state.view.language;
        const std::string title = lumidrom::format(msg("spectrometer.exercise.round"), language,
                                                   {std::to_string(quiz.round())});
        val round = val::object();
        round.set("round", std::to_string(quiz.round()));
        round.set("title", title);
        round.set("length", static_cast<int>(quiz.spectra().size()));
        round.set("answered", static_cast<int>(quiz.answered()));
        // The unknown spectrum to answer: its strip and kind, never its substance.
        const std::optional<lumidrom::Strip> current = quiz.current();
        if (current && state.view.hiddenStrip) {
            val unknown = val::object();
            unknown.set("strip", static_cast<int>(*state.view.hiddenStrip));
            unknown.set("kind", lumidrom::kindNumber(current->kind));
            unknown.set("kindName", kindText(current->kind, language));
            round.set("current", unknown);
        } else {
            round.set("current", val::null());
        }
        round.set("finished", quiz.finished());
        round.set("progress", quiz.finished() ? std::string()
                                              : lumidrom::format(msg("spectrometer.page.progress"), language,
                                                                 {title, std::to_string(quiz.answered() + 1),
                                                                  std::to_string(quiz.spectra().size())}));
        round.set("answer", state.lastAnswer ? lumidrom::answerText(*state.lastAnswer, language) : std::string());
        round.set("result", quiz.finished() ? lumidrom::format(msg("spectrometer.page.result"), language,
                                                               {title, lumidrom::scoreText(quiz, language)})
                                            : std::string());
        return round;
    });
}

// Answers the unknown spectrum with the substance and shows the next one:
// the answer's text ("Richtig: Natrium."), or "" with the reason (no round
// running, an unknown substance).
std::string spectrometerAnswer(int substance)
{
    return guarded(std::string(), [&] {
        SpectrometerPage &state = page();
        if (substance < 0 || static_cast<std::size_t>(substance) >= lumidrom::substances().size())
            throw std::out_of_range(lumidrom::format(msg("spectrometer.page.bad-substance"), view().language,
                                                     {std::to_string(substance)}));
        const std::optional<lumidrom::SubstanceQuiz::Answer> answer
            = state.quiz ? state.quiz->answer(static_cast<std::size_t>(substance)) : std::nullopt;
        if (!answer)
            throw std::logic_error(std::string(lumidrom::text(msg("spectrometer.page.no-round"), view().language)));
        state.lastAnswer = answer;
        showUnknown();
        return lumidrom::answerText(*answer, view().language);
    });
}

// --- the solution --------------------------------------------------------------

// Every substance but the strip's, the most lines in the shown range that
// coincide with the strip's lines there first: { caption, rows: [{
// substance, name, count, lines ("588,9965 nm bei 589,0 nm; ...", or
// "keine") }] }. The unknown spectrum is no reference: its rows would name
// it by leaving it out.
val spectrometerMatches(int strip)
{
    return guarded(val::null(), [&] {
        const lumidrom::SpectrometerView &shown = view();
        const std::size_t index = stripIndex(strip);
        if (shown.hiddenStrip && *shown.hiddenStrip == index)
            throw std::invalid_argument(lumidrom::format(msg("spectrometer.page.bad-strip"), shown.language,
                                                         {std::to_string(strip + 1)}));
        const lumidrom::WavelengthRange range = shown.axis.range();
        const std::string_view separator = shown.decimalSeparator;
        val table = val::object();
        table.set("caption", lumidrom::format(msg("spectrometer.page.solution-caption"), shown.language,
                                              {std::string(lumidrom::stripName(shown.strips, index, shown.language,
                                                                               shown.hiddenStrip)),
                                               lumidrom::decimalText(range.from, 1, separator),
                                               lumidrom::decimalText(range.to, 1, separator)}));
        const std::string between(lumidrom::text(msg("spectrometer.reading.separator"), shown.language));
        val rows = val::array();
        for (const lumidrom::SubstanceMatch &match :
             lumidrom::rankSubstances(shown.strips[index].substance, range, shown.tolerance)) {
            std::string lines;
            for (const lumidrom::SubstanceMatch::Pair &pair : match.lines) {
                if (!lines.empty())
                    lines += between;
                lines += lumidrom::format(msg("spectrometer.page.pair"), shown.language,
                                          {lumidrom::wavelengthText(pair.line, separator),
                                           lumidrom::wavelengthText(pair.reference, separator)});
            }
            val row = val::object();
            row.set("substance", static_cast<int>(match.substance));
            row.set("name", std::string(lumidrom::substanceName(match.substance, shown.language)));
            row.set("count", static_cast<int>(match.lines.size()));
            row.set("lines", lines.empty() ? std::string(lumidrom::text(msg("spectrometer.page.no-lines"), shown.language))
                                           : lines);
            rows.call<void>("push", row);
        }
        table.set("rows", rows);
        return table;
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
    function("spectrometerSpokenReadout", &spectrometerSpokenReadout);
    function("spectrometerDescriptions", &spectrometerDescriptions);
    function("spectrometerAddStrip", &spectrometerAddStrip);
    function("spectrometerRemoveStrip", &spectrometerRemoveStrip);
    function("spectrometerLanguages", &spectrometerLanguages);
    function("spectrometerQuizKinds", &spectrometerQuizKinds);
    function("spectrometerQuizSubstances", &spectrometerQuizSubstances);
    function("spectrometerQuizSpectra", &spectrometerQuizSpectra);
    function("spectrometerStartRound", &spectrometerStartRound);
    function("spectrometerRound", &spectrometerRound);
    function("spectrometerAnswer", &spectrometerAnswer);
    function("spectrometerMatches", &spectrometerMatches);
}
