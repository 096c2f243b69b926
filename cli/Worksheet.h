#pragma once

#include "spectrometer/Strips.h"
#include "spectrometer/SubstanceQuiz.h"
#include "text/Language.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

// The exercise "Welcher Stoff ist das?" as an A4 worksheet: the round's
// unknown spectra (quizSpectra), each numbered, on the wavelength axis of the
// visible light with its ticks and labels to measure on, and a numbered line
// for the answer; the reference spectra of the round's substances, named, in
// the order of the language's substance list; the solutions on the last page.
// The round's number and the page stand on every page. The spectra are the
// spectrometer's own strip bodies; the texts, the axis and the lines are drawn
// as vectors, the texts in the program's font (embedded, so the file depends
// on the installed font). Texts in the language, numbers with its decimal
// separator.
class Worksheet
{
public:
    static constexpr std::size_t kUnknownsPerPage = 5;
    static constexpr std::size_t kReferencesPerPage = 10;
    // The columns of a strip's body: about 180 dots per inch across the
    // page, so that every line is a sharp column of its own and the
    // narrowest lines still print.
    static constexpr int kStripColumns = 1200;

    Worksheet(std::uint64_t round, lumidrom::QuizKinds kinds, lumidrom::Language language);

    [[nodiscard]] std::uint64_t round() const { return m_round; }
    [[nodiscard]] const std::vector<lumidrom::Strip> &unknowns() const { return m_unknowns; }
    // Each unknown substance once, Emission (Absorption where the sheet shows
    // Absorption alone), in the order of the language's list.
    [[nodiscard]] const std::vector<lumidrom::Strip> &references() const { return m_references; }
    // The solution of each unknown, in order: "1. Natrium (Emission)".
    [[nodiscard]] std::vector<std::string> solutions() const;

    [[nodiscard]] int pageCount() const;
    // The number (from 1) of the first page of reference spectra.
    [[nodiscard]] int referencePage() const;

    // Draws the page (from 0) onto the painter's device, which has the size
    // of an A4 page at its resolution.
    void paintPage(QPainter &painter, int page) const;

    // The PDF file's bytes, the same on every run. Needs a QGuiApplication
    // (fonts); throws a MessageError where no font is installed or Qt cannot
    // make the file.
    [[nodiscard]] std::string pdf() const;

    // The PDF as Qt wrote it with the moment of writing (and a document id,
    // where Qt writes one) replaced by fixed values of the same length, so
    // that the cross-reference offsets stay right.
    [[nodiscard]] static std::string withoutMoment(std::string pdf);

private:
    void paintFrame(QPainter &painter, int page) const;
    void paintUnknowns(QPainter &painter, int page) const;
    void paintReferences(QPainter &painter, int page) const;
    void paintSolutions(QPainter &painter) const;
    // A strip's body and the axis below it, the body's top left at (left,
    // top) in millimetres; gives the millimetres below the labels.
    double paintStrip(QPainter &painter, const lumidrom::Strip &strip, bool hidden, double left, double top) const;

    [[nodiscard]] int unknownPages() const;
    [[nodiscard]] int referencePages() const;

    std::uint64_t m_round;
    lumidrom::Language m_language;
    std::vector<lumidrom::Strip> m_unknowns;
    std::vector<lumidrom::Strip> m_references;
};
