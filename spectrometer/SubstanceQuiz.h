#pragma once

#include "Strips.h"
#include "text/Language.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumidrom {

// SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number
// generators", OOPSLA 2014), written out so that every platform gives the
// same numbers for the same seed:
//     state += 0x9E3779B97F4A7C15
//     z = state
//     z = (z xor (z >> 30)) * 0xBF58476D1CE4E5B9
//     z = (z xor (z >> 27)) * 0x94D049BB133111EB
//     result = z xor (z >> 31)
// (all arithmetic modulo 2^64).
class SplitMix64
{
public:
    explicit constexpr SplitMix64(std::uint64_t seed)
        : m_state(seed)
    {
    }
    constexpr std::uint64_t next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

// The kinds of the unknown spectra, as the teacher chooses them.
enum class QuizKinds { Emission, Absorption, Both };

inline constexpr std::size_t kQuizLength = 10;

// The substances a round draws from, in the order of substances(): every
// substance with a line in the visible light, not the Fraunhofer lines.
[[nodiscard]] std::span<const std::size_t> quizSubstances();

// The unknown spectra of a round. With SplitMix64 seeded with the round's
// number, spectrum after spectrum: for Both, first the kind (the next
// number's highest bit: 0 Emission, 1 Absorption); then the substance, the
// next number modulo the count of the substances not yet drawn in this
// round, as a place among them in the order of quizSubstances(). A round of
// more spectra than substances starts drawing from all of them again.
[[nodiscard]] std::vector<Strip> quizSpectra(std::uint64_t round, QuizKinds kinds,
                                             std::size_t length = kQuizLength);

// A round of the exercise "Welcher Stoff ist das?": the unknown spectra one
// after the other, each answered once by choosing a substance.
class SubstanceQuiz
{
public:
    SubstanceQuiz(std::uint64_t round, QuizKinds kinds, std::size_t length = kQuizLength);

    [[nodiscard]] std::uint64_t round() const { return m_round; }
    [[nodiscard]] const std::vector<Strip> &spectra() const { return m_spectra; }
    // The spectrum to answer; nothing when the round is over.
    [[nodiscard]] std::optional<Strip> current() const;
    [[nodiscard]] bool finished() const { return m_answered >= m_spectra.size(); }
    [[nodiscard]] std::size_t answered() const { return m_answered; }
    [[nodiscard]] std::size_t rightAnswers() const { return m_right; }

    struct Answer
    {
        bool right = false;
        std::size_t substance = 0;  // the one it was
    };
    // Answers the current spectrum with the substance and goes on to the next;
    // nothing when the round is over.
    std::optional<Answer> answer(std::size_t substance);

private:
    std::uint64_t m_round;
    std::vector<Strip> m_spectra;
    std::size_t m_answered = 0;
    std::size_t m_right = 0;
};

// "Richtig: Natrium." or "Leider nicht. Es war Natrium."
[[nodiscard]] std::string answerText(SubstanceQuiz::Answer answer, Language language);
// "7 von 10 richtig"
[[nodiscard]] std::string scoreText(const SubstanceQuiz &quiz, Language language);

}  // namespace lumidrom
