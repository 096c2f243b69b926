/*
 * Tests the stack of strips, the search for lines that coincide between neighbouring strips, and
 * the ranking of substances against a reference. The stack test drives one object through its
 * limits, each step building on the strips the last one left. The coincidences are compared as
 * text, which fixes their order as well as their values. The ranking is compared with a plain
 * count over the catalogue's rows, which avoids the line lookup and matching of the tested code,
 * so that an error there is not repeated in the expectation.
 */
#include "TestSupport.h"

#include "catalogue/CatalogueData.h"
#include "catalogue/SubstanceEntries.h"
#include "spectrometer/Strips.h"

#include <map>

using namespace lumidrom;

class TestSpectrometerStrips : public QObject
{
    Q_OBJECT

private slots:
    void oneToFourStrips();
    void coincidences_data();
    void coincidences();
    void rankingAgreesWithBruteForce_data();
    void rankingAgreesWithBruteForce();
};

void TestSpectrometerStrips::oneToFourStrips()
{
    StripStack stack;
    QCOMPARE(stack.strips(), (std::vector<Strip>{{SpectrumKind::Absorption, *substanceFromId("fraunhofer")},
                                                 {SpectrumKind::Emission, *substanceFromId("natrium")}}));
    // Refused additions leave the stack as it was: first a kind it does not take, then an index
    // one past the last substance.
    QVERIFY(!stack.add({SpectrumKind::Kontinuum, 0}));
    QVERIFY(!stack.add({SpectrumKind::Emission, substances().size()}));
    QVERIFY(stack.add({SpectrumKind::Emission, *substanceFromId("wasserstoff")}));
    QVERIFY(stack.add({SpectrumKind::Absorption, *substanceFromId("eisen")}));
    QVERIFY(!stack.add({SpectrumKind::Emission, *substanceFromId("helium-i")}));
    QCOMPARE(stack.strips().size(), kMostStrips);
    // With four strips the valid places are 0 to 3, so 4 is the first one refused.
    QVERIFY(!stack.remove(4));
    QVERIFY(stack.remove(0));
    QCOMPARE(stack.strips().front().substance, *substanceFromId("natrium"));
    // The places close up after each removal: natrium goes from 0, wasserstoff moves there, and
    // eisen is then at 1.
    QVERIFY(stack.remove(0));
    QVERIFY(stack.remove(1));
    QCOMPARE(stack.strips(), (std::vector<Strip>{{SpectrumKind::Emission, *substanceFromId("wasserstoff")}}));
    // The last strip cannot be removed, so the stack never becomes empty here.
    QVERIFY(!stack.remove(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)substanceLines(substances().size()));
}

void TestSpectrometerStrips::coincidences_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QString>("expected");  // "strip:upper/lower" each

    // The D lines each join their sodium line; D2 and D1 lie 0.59 nm and
    // 0.50 nm from the other sodium line, the second just too far.
    QTest::newRow("Sun above sodium") << QStringList{"fraunhofer", "natrium"} << 380.0 << 780.0 << 0.5
                                      << "0:589.5/589.5932 0:589/588.9965";
    // A tolerance of 0.6 also admits the crossed pairs, 0.5035 nm and 0.5932 nm apart. They are
    // listed by upper line, 589.5 before 589, and then by lower line.
    QTest::newRow("wider tolerance") << QStringList{"fraunhofer", "natrium"} << 586.0 << 592.0 << 0.6
                                     << "0:589.5/589.5932 0:589.5/588.9965 0:589/589.5932 0:589/588.9965";
    QTest::newRow("outside the range") << QStringList{"fraunhofer", "natrium"} << 600.0 << 700.0 << 0.5 << "";
    // Only neighbours: hydrogen's Hα lies below C, not below sodium.
    QTest::newRow("neighbours only") << QStringList{"natrium", "fraunhofer", "wasserstoff"} << 650.0 << 660.0 << 0.5
                                     << "1:656.3/656.279";
}

void TestSpectrometerStrips::coincidences()
{
    QFETCH(QStringList, ids);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, tolerance);
    QFETCH(QString, expected);

    std::vector<Strip> strips;
    // The Fraunhofer lines become an emission strip here too; the expected text holds only places
    // and wavelengths, no kinds.
    for (const QString &id : ids)
        strips.push_back({SpectrumKind::Emission, *substanceFromId(id.toStdString())});
    QStringList found;
    // The namespace must be written out: inside this class the plain name finds the test slot,
    // which hides the function. Ten significant digits keep 589.5932 whole, where six would give
    // 589.593.
    for (const Coincidence &c : lumidrom::coincidences(strips, {from, to}, tolerance))
        found << QStringLiteral("%1:%2/%3").arg(c.upperStrip).arg(c.upper, 0, 'g', 10).arg(c.lower, 0, 'g', 10);
    QCOMPARE(found.join(u' '), expected);
}

void TestSpectrometerStrips::rankingAgreesWithBruteForce_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("tolerance");

    QTest::newRow("the Sun in visible light") << "fraunhofer" << 380.0 << 780.0 << 0.5;
    QTest::newRow("the Sun, all of it, finer") << "fraunhofer" << 200.0 << 830.0 << 0.1;
    QTest::newRow("the Sun around the D lines") << "fraunhofer" << 586.0 << 592.0 << 0.5;
    QTest::newRow("hydrogen, wide tolerance") << "wasserstoff" << 380.0 << 780.0 << 2.0;
}

// Counts from the catalogue's rows themselves: every value row of a section
// in the range, against every value row of the reference's section.
void TestSpectrometerStrips::rankingAgreesWithBruteForce()
{
    QFETCH(QString, reference);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, tolerance);

    std::map<std::string, std::vector<double>> sections;
    std::string section;
    // A value row belongs to the last bracketed row above it, so the rows must be read in order.
    // Values are multiplied by 10 before they are compared with the range in nanometres.
    for (std::string_view row : catalogueRowTexts()) {
        if (row.starts_with('['))
            section = std::string(row.substr(1, row.size() - 2));
        else
            sections[section].push_back(
                QString::fromUtf8(row.data(), static_cast<qsizetype>(row.size())).toDouble() * 10);
    }
    const std::size_t referenceIndex = *substanceFromId(reference.toStdString());
    // This reference stays valid although the loop below may add sections through operator[],
    // since inserting into a std::map does not move its elements. A section without rows yields an
    // empty list and so a count of 0.
    const std::vector<double> &referenceLines = sections[std::string(substances()[referenceIndex].section)];
    std::map<std::size_t, std::size_t> expected;
    for (std::size_t s = 0; s < substances().size(); ++s) {
        if (s == referenceIndex)
            continue;
        std::size_t count = 0;
        for (double line : sections[std::string(substances()[s].section)]) {
            if (line < from || line > to)
                continue;
            // The reference line must lie in the range as well: with a range from 586, one at
            // 585.9 would not count for a line at 586.2.
            for (double r : referenceLines)
                if (r >= from && r <= to && qAbs(r - line) <= tolerance) {
                    ++count;
                    // A line counts once however many reference lines it meets: at a tolerance of
                    // 0.6, 589.5932 would meet both 589.5 and 589 but add only 1.
                    break;
                }
        }
        expected[s] = count;
    }

    const std::vector<SubstanceMatch> ranking = rankSubstances(referenceIndex, {from, to}, tolerance);
    // Substances without a common line are ranked too; only the reference is left out.
    QCOMPARE(ranking.size(), substances().size() - 1);
    std::size_t withLines = 0;
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        const SubstanceMatch &match = ranking[i];
        // at() throws if the ranking names the reference, which has no entry in expected.
        QCOMPARE(match.lines.size(), expected.at(match.substance));
        for (const SubstanceMatch::Pair &pair : match.lines) {
            QVERIFY(pair.line >= from && pair.line <= to);
            QVERIFY(qAbs(pair.line - pair.reference) <= tolerance);
        }
        if (i > 0) {
            const SubstanceMatch &before = ranking[i - 1];
            // More matched lines come first, and equal counts go by rising index. As this order is
            // strict, no substance can appear twice.
            QVERIFY(before.lines.size() > match.lines.size()
                    || (before.lines.size() == match.lines.size() && before.substance < match.substance));
        }
        withLines += match.lines.empty() ? 0u : 1u;
    }
    // Without a single match all counts would agree at 0 and the pair checks would never run.
    QVERIFY(withLines > 0);
}

LUMIDROM_GUI_TEST_MAIN(TestSpectrometerStrips)
#include "tst_spectrometerstrips.moc"
