/*
 * Draws a round of unknown spectra from a number and scores the answers to it. The same round
 * number, kinds and length give the same spectra as long as the substance list stays the same.
 * m_answered is both the count of answers and the index of the current spectrum, so answering is
 * what moves the round on.
 */
#include "SubstanceQuiz.h"

#include "catalogue/SubstanceEntries.h"
#include "text/Messages.h"

#include <algorithm>

namespace lumidrom {

std::span<const std::size_t> quizSubstances()
{
    // Built once, on the first call. The returned span points into this static vector, so callers
    // need not keep a copy.
    static const std::vector<std::size_t> candidates = [] {
        std::vector<std::size_t> list;
        for (std::size_t substance = 0; substance < substances().size(); ++substance) {
            if (substance == fraunhoferSubstance())
                continue;
            const std::vector<double> lines = substanceLines(substance);
            if (std::any_of(lines.begin(), lines.end(), [](double line) {
                    return line >= kVisibleShortest && line <= kVisibleLongest;
                }))
                list.push_back(substance);
        }
        return list;
    }();
    return candidates;
}

std::vector<Strip> quizSpectra(std::uint64_t round, QuizKinds kinds, std::size_t length)
{
    // The order of the next() calls decides the round. Both uses two numbers per spectrum and a
    // single kind uses one, so the same round number can give other substances under another
    // choice of kinds.
    SplitMix64 random(round);
    const std::span<const std::size_t> all = quizSubstances();
    std::vector<std::size_t> left;
    std::vector<Strip> spectra;
    for (std::size_t i = 0; i < length; ++i) {
        SpectrumKind kind = kinds == QuizKinds::Absorption ? SpectrumKind::Absorption : SpectrumKind::Emission;
        if (kinds == QuizKinds::Both)
            kind = random.next() >> 63 ? SpectrumKind::Absorption : SpectrumKind::Emission;
        // With 3 candidates and a length of 5, the refill comes before the fourth spectrum, which
        // may then repeat the third.
        if (left.empty())
            left.assign(all.begin(), all.end());
        const std::size_t place = static_cast<std::size_t>(random.next() % left.size());
        spectra.push_back({kind, left[place]});
        // Erasing keeps the remaining order, on which the later places depend; swapping in the
        // last element would change the spectra of a round.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(place));
    }
    return spectra;
}

SubstanceQuiz::SubstanceQuiz(std::uint64_t round, QuizKinds kinds, std::size_t length)
    : m_round(round)
    , m_spectra(quizSpectra(round, kinds, length))
{
}

std::optional<Strip> SubstanceQuiz::current() const
{
    if (finished())
        return std::nullopt;
    return m_spectra[m_answered];
}

std::optional<SubstanceQuiz::Answer> SubstanceQuiz::answer(std::size_t substance)
{
    const std::optional<Strip> spectrum = current();
    if (!spectrum)
        return std::nullopt;
    const Answer given{substance == spectrum->substance, spectrum->substance};
    ++m_answered;
    if (given.right)
        ++m_right;
    return given;
}

std::string answerText(SubstanceQuiz::Answer answer, Language language)
{
    return format(answer.right ? msg("spectrometer.exercise.right") : msg("spectrometer.exercise.wrong"), language,
                  {substanceName(answer.substance, language)});
}

std::string scoreText(const SubstanceQuiz &quiz, Language language)
{
    // The total is the length of the round, not the answers so far: 3 right after 4 of 10 gives 3
    // and 10.
    return format(msg("spectrometer.exercise.score"), language,
                  {std::to_string(quiz.rightAnswers()), std::to_string(quiz.spectra().size())});
}

}  // namespace lumidrom
