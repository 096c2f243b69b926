/*
 * Tests the quiz at three levels: the random generator's first numbers, the spectra drawn for a
 * round number, and one short quiz played to its end. The drawn rounds are held against fixed
 * texts, so a changed draw, id or pool of substances fails here even if the new rounds still
 * repeat. The quiz test takes its right and wrong guesses from the quiz's own spectra and follows
 * a single object, so its steps depend on their order.
 */
#include "TestSupport.h"

#include "catalogue/SubstanceEntries.h"
#include "spectrometer/SubstanceQuiz.h"

#include <set>

using namespace lumidrom;

// Qt Test runs the private slots in the order declared. It finds roundsRepeat_data() by its suffix
// and calls roundsRepeat() once per row, so the two names must change together.
class TestSpectrometerQuiz : public QObject
{
    Q_OBJECT

private slots:
    void splitMix64();
    void roundsRepeat_data();
    void roundsRepeat();
    void answersAndScore();
};

// The first numbers of SplitMix64 from seed 0, as the generator's authors'
// reference implementation gives them.
void TestSpectrometerQuiz::splitMix64()
{
    SplitMix64 random(0);
    QCOMPARE(random.next(), 0xE220A8397B1DCDAFull);
    QCOMPARE(random.next(), 0x6E789E6AA1B965F4ull);
    QCOMPARE(random.next(), 0x06C45D188009454Full);
}

void TestSpectrometerQuiz::roundsRepeat_data()
{
    QTest::addColumn<quint64>("round");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QString>("spectra");

    // Written once by a separate implementation of the documented rule (a
    // few lines of Python over the catalogue's sources); the same on every
    // platform.
    QTest::newRow("4711, emission")
        << quint64(4711) << static_cast<int>(QuizKinds::Emission)
        << "emission:helium-i emission:quecksilber emission:cadmium emission:eisen emission:sauerstoff-ii "
           "emission:nickel emission:strontium emission:thallium emission:scandium-ii emission:argon";
    // The same substances in the same order as for emission: with one kind fixed, only the kind
    // before the colon differs.
    QTest::newRow("4711, absorption")
        << quint64(4711) << static_cast<int>(QuizKinds::Absorption)
        << "absorption:helium-i absorption:quecksilber absorption:cadmium absorption:eisen absorption:sauerstoff-ii "
           "absorption:nickel absorption:strontium absorption:thallium absorption:scandium-ii absorption:argon";
    QTest::newRow("1, both") << quint64(1) << static_cast<int>(QuizKinds::Both)
                             << "absorption:scandium-ii absorption:zink emission:stickstoff absorption:cadmium "
                                "emission:mangan emission:magnesium-i emission:indium emission:krypton "
                                "absorption:kupfer absorption:sauerstoff";
}

void TestSpectrometerQuiz::roundsRepeat()
{
    QFETCH(quint64, round);
    QFETCH(int, kinds);
    QFETCH(QString, spectra);

    // Checked before the draw, so that a changed pool is reported as such and not just as a
    // different text.
    QCOMPARE(quizSubstances().size(), std::size_t(38));
    const std::vector<Strip> drawn = quizSpectra(round, static_cast<QuizKinds>(kinds));
    QCOMPARE(drawn.size(), kQuizLength);
    QStringList written;
    std::set<std::size_t> seen;
    for (const Strip &strip : drawn) {
        written << QString::fromUtf8(kindId(strip.kind).data()) + u':'
                       + QString::fromUtf8(substances()[strip.substance].id.data(),
                                           static_cast<qsizetype>(substances()[strip.substance].id.size()));
        QVERIFY(std::find(quizSubstances().begin(), quizSubstances().end(), strip.substance) != quizSubstances().end());
        // insert() gives false in second when the substance was already in the set.
        QVERIFY2(seen.insert(strip.substance).second, "a substance twice in a round");
        // Under Both the kind varies from strip to strip, so only the expected text can check it.
        if (kinds != static_cast<int>(QuizKinds::Both))
            QCOMPARE(strip.kind, kinds == static_cast<int>(QuizKinds::Emission) ? SpectrumKind::Emission
                                                                                : SpectrumKind::Absorption);
    }
    QCOMPARE(written.join(u' '), spectra);
    QVERIFY(quizSpectra(round, static_cast<QuizKinds>(kinds)) == drawn);
    QVERIFY(quizSpectra(round + 1, static_cast<QuizKinds>(kinds)) != drawn);
}

void TestSpectrometerQuiz::answersAndScore()
{
    SubstanceQuiz quiz(4711, QuizKinds::Emission, 3);
    const std::vector<Strip> spectra = quiz.spectra();
    const std::size_t natrium = *substanceFromId("natrium");
    // A wrong guess must differ from the second solution: natrium serves, or the next index if
    // natrium is itself the solution.
    const std::size_t wrong = spectra[1].substance == natrium ? natrium + 1 : natrium;

    const std::optional<SubstanceQuiz::Answer> first = quiz.answer(spectra[0].substance);
    QVERIFY(first && first->right);
    QCOMPARE(QString::fromStdString(answerText(*first, Language::German)),
             QStringLiteral("Richtig: %1.").arg(QString::fromUtf8(substanceName(spectra[0].substance, Language::German).data())));
    // A wrong answer also moves the quiz on, and it carries the substance that would have been
    // right.
    const std::optional<SubstanceQuiz::Answer> second = quiz.answer(wrong);
    QVERIFY(second && !second->right);
    QCOMPARE(second->substance, spectra[1].substance);
    QCOMPARE(QString::fromStdString(answerText({false, natrium}, Language::German)),
             QStringLiteral("Leider nicht. Es war Natrium."));
    QCOMPARE(QString::fromStdString(answerText({true, natrium}, Language::English)), QStringLiteral("Right: Sodium."));
    QVERIFY(!quiz.finished());
    // Only acceptance is checked here; that the answer was right shows in the score, where the
    // first and third make 2 of 3.
    QVERIFY(quiz.answer(spectra[2].substance));
    QVERIFY(quiz.finished());
    QVERIFY(!quiz.current());
    // A finished quiz returns no answer and does not count the attempt, so answered() stays at 3.
    QVERIFY(!quiz.answer(natrium));
    QCOMPARE(quiz.answered(), std::size_t(3));
    QCOMPARE(QString::fromStdString(scoreText(quiz, Language::German)), QStringLiteral("2 von 3 richtig"));
    QCOMPARE(QString::fromStdString(scoreText(quiz, Language::English)), QStringLiteral("2 of 3 right"));
}

LUMIDROM_GUI_TEST_MAIN(TestSpectrometerQuiz)
#include "tst_spectrometerquiz.moc"
