/*
 * Checks the sentence that puts a spectrum scene into words, in German and in English. Lines come
 * from the built-in catalogue through readLineSet, or from a short made-up list through lineSetOf;
 * sceneDescription turns them into text, which is compared whole with the expected sentence. Loops
 * over the substances then check rules that no single example can show. Because whole sentences
 * are compared, a change to the wording, the rounding or the catalogue's values shows up here as
 * failing rows.
 */
#include "TestSupport.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "catalogue/SubstanceEntries.h"
#include "render/NotableLines.h"
#include "render/SceneDescription.h"

#include <QRegularExpression>

#include <algorithm>

using namespace lumidrom;

// description addresses a substance by its entry text, english by its id and place in the list.
// everySceneInEveryLanguage ties the two ways together by asking both for the same German
// sentence.
class TestSceneDescription : public QObject
{
    Q_OBJECT

private slots:
    void description_data();
    void description();
    void linesThatSoundAlike_data();
    void linesThatSoundAlike();
    void notableLinesKeptApart_data();
    void notableLinesKeptApart();
    void english_data();
    void english();
    void everySceneInEveryLanguage();
    void everySceneNamesWavelengths();
    void notableLinesAreCatalogueLines();
};

namespace {

// Also the sign of a scene without lines: everySceneNamesWavelengths accepts a sentence that holds
// this text in place of line wavelengths.
const QString kAllColours
    = QStringLiteral("alle Farben von Rot bei 700 Nanometern bis Violett bei 400 Nanometern");

// Stores the values in the order given, with count as the next index and in the end the number of
// lines. Values are in tens of nanometres: 51.7270 is spoken as 517,3.
LineSet lineSetOf(const QList<double> &values)
{
    LineSet lines;
    for (double value : values)
        lines.values[static_cast<std::size_t>(lines.count++)] = value;
    return lines;
}

}  // namespace

void TestSceneDescription::description_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");

    // Natrium has lines in the catalogue and they are passed in, yet in this kind neither they nor
    // the name may reach the sentence.
    QTest::newRow("Kontinuum: the glowing solid, whatever the entry")
        << SpectrumKind::Kontinuum << "Natrium"
        << ","
        << "Kontinuierliches Spektrum eines glühenden Festkörpers: " + kAllColours + ", keine Linien";
    // 575.46 nm is 575, not 575.5 rounded again.
    QTest::newRow("Emission, Stickstoff: whole nanometres from the catalogue value")
        << SpectrumKind::Emission << "Stickstoff"
        << ","
        << "Emissionsspektrum von Stickstoff: 2 farbige Strahlen, 2 Striche im kontinuierlichen Spektrum; "
           "Rot 658, Gelb 575 Nanometer";
    // Lines of one colour share its word and are joined by "und"; a comma leads to the next
    // colour. Both run from long to short wavelengths: 673, 672, then 631.
    QTest::newRow("Absorption, two colours, one with two lines")
        << SpectrumKind::Absorption << "Schwefel"
        << ","
        << "Absorptionsspektrum von Schwefel: 3 dunkle Strahlen, 3 Striche im kontinuierlichen Spektrum; "
           "Rot 673 und 672, Orange 631 Nanometer";
    // Four lines of one colour become a count and the two ends, 435 and 404, in place of four
    // numbers. Rays and marks are counted apart, 6 and 4 here.
    QTest::newRow("Emission, more than three lines of a colour: their range")
        << SpectrumKind::Emission << "Argon"
        << ","
        << "Emissionsspektrum von Argon: 6 farbige Strahlen, 4 Striche im kontinuierlichen Spektrum; "
           "Violett 4 Linien von 435 bis 404 Nanometern";
    // Both D lines fall on the same mark; 314.9 nm lies below the fan but has a mark.
    // The counts do not fit beside the D lines, which are named as books name
    // them: 589.5932 nm is 589,6, not 590, beside 589,0.
    QTest::newRow("Emission, Natrium: the D lines")
        << SpectrumKind::Emission << "Natrium"
        << ","
        << "Emissionsspektrum von Natrium: 10 farbige Strahlen, 9 Striche im kontinuierlichen Spektrum, "
           "darunter 589,0 und 589,6 Nanometer";
    // The separator goes into the numbers alone; the comma before "darunter" stays. Notable lines
    // have no common direction: 589.0 comes before 589.6 here, but the Fraunhofer rows run down
    // from 656 to 486.
    QTest::newRow("Absorption, Natrium: the D lines, decimal point")
        << SpectrumKind::Absorption << "Natrium"
        << "."
        << "Absorptionsspektrum von Natrium: 10 dunkle Strahlen, 9 Striche im kontinuierlichen Spektrum, "
           "darunter 589.0 und 589.6 Nanometer";
    // 517.3 and 516.7 nm both round to 517: a tenth tells them apart.
    QTest::newRow("Absorption, three lines on one ray, decimal point")
        << SpectrumKind::Absorption << "Magnesium I"
        << "."
        << "Absorptionsspektrum von Magnesium I: ein dunkler Strahl, 3 Striche im kontinuierlichen Spektrum; "
           "Grün 518, 517.3 und 516.7 Nanometer";
    // The two colours keep their own counts but share one range, from the longest wavelength, 554,
    // to the shortest, 408.
    QTest::newRow("Emission, a substance without notable lines: the range drawn")
        << SpectrumKind::Emission << "Chlor"
        << ","
        << "Emissionsspektrum von Chlor: 7 farbige Strahlen, 6 Striche im kontinuierlichen Spektrum; "
           "2 grüne und 4 violette Linien von 554 bis 408 Nanometern";
    // The three lines named lie far apart, so whole nanometres are enough, unlike the 589,0 and
    // 589,6 of Natrium.
    QTest::newRow("Absorption, the Fraunhofer lines are sunlight's")
        << SpectrumKind::Absorption << "Fraunhofer-Linien"
        << ","
        << "Sonnenlicht mit seinen Fraunhofer-Linien: 21 dunkle Strahlen, 23 Striche im kontinuierlichen "
           "Spektrum, darunter 656, 589 und 486 Nanometer";
    // This sentence has a frame of its own, "als ... und ...", in place of "Emissionsspektrum
    // von", but must give the same counts and wavelengths as the Absorption row.
    QTest::newRow("Emission, the Fraunhofer lines' wavelengths")
        << SpectrumKind::Emission << "Fraunhofer-Linien"
        << ","
        << "Die Wellenlängen der Fraunhofer-Linien als 21 farbige Strahlen und 23 Striche im "
           "kontinuierlichen "
           "Spektrum, darunter 656, 589 und 486 Nanometer";
    // Only the spoken name is spelt out. The catalogue lookup still gets "H+He" as written.
    QTest::newRow("Absorption, H+He spoken as words") << SpectrumKind::Absorption << "H+He"
                                                      << ","
                                                      << "Absorptionsspektrum von Wasserstoff und Helium: 16 "
                                                         "dunkle Strahlen, 14 Striche im kontinuierlichen "
                                                         "Spektrum, darunter 656, 588 und 486 Nanometer";
    // A count of one takes the singular and the word "ein", not "1 dunkle Strahlen".
    QTest::newRow("Absorption, one of two lines in the picture")
        << SpectrumKind::Absorption << "Zink"
        << ","
        << "Absorptionsspektrum von Zink: ein dunkler Strahl, ein Strich im kontinuierlichen Spektrum; "
           "Orange 636 "
           "Nanometer";
    // The space in front belongs to the entry's text, so it is passed on here, yet it must not be
    // heard in the sentence.
    QTest::newRow("Emission, glowing solid: the picture shows the gas tube")
        << SpectrumKind::Emission << " Festkörper"
        << ","
        << "Emission von glühendem Gas: keine Linien, das Spektrum bleibt kontinuierlich, " + kAllColours;
    QTest::newRow("Absorption, glowing solid")
        << SpectrumKind::Absorption << " Festkörper"
        << ","
        << "Absorption eines glühenden Festkörpers: keine Linien, das Spektrum bleibt kontinuierlich, "
               + kAllColours;
    // A set without lines is valid input: the sentence says so and gives the full range of
    // colours, but keeps the substance's own name.
    QTest::newRow("entry without a section")
        << SpectrumKind::Emission << "Xenon"
        << ","
        << "Emission von Xenon: keine Linien, das Spektrum bleibt kontinuierlich, " + kAllColours;
}

void TestSceneDescription::description()
{
    QFETCH(SpectrumKind, kind);
    QFETCH(QString, entry);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    // The same UTF-8 text serves twice, as the catalogue section to read and as the name to speak.
    const std::string name = toUtf8(entry);
    QCOMPARE(
        toQString(sceneDescription(kind, name, readLineSet(builtInCatalogue(), name), toUtf8(separator))),
        text);
}

// Lines that round to the same whole nanometre get a tenth; lines that sound
// alike even then are spoken, and counted, once.
void TestSceneDescription::linesThatSoundAlike_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("text");

    // 517.270 and 516.738 both round to 517, so each gets its tenth: 517,3 and 516,7.
    QTest::newRow("same whole nanometre: a tenth each")
        << QList<double>{51.7270, 51.6738}
        << "Emissionsspektrum von Probe: ein farbiger Strahl, 2 Striche im kontinuierlichen Spektrum; "
           "Grün 517,3 und 516,7 Nanometer";
    // 587.565 and 587.562 are both 587,6 and merge. The one left has no neighbour to be told from,
    // so it goes back to 588: merging has to count before the tenth is chosen.
    QTest::newRow("same tenth: spoken once, in whole nanometres")
        << QList<double>{58.7565, 58.7562, 50.1568}
        << "Emissionsspektrum von Probe: 3 farbige Strahlen, 2 Striche im kontinuierlichen Spektrum; "
           "Gelb 588, Grün 502 Nanometer";
    // 588.00 and 587.565 both round to 588, so tenths are needed, and 588,0 keeps its zero. It is
    // second in the input but spoken first, so the order comes from the wavelength, not from the
    // list.
    QTest::newRow("same tenth beside another tenth: spoken once")
        << QList<double>{58.7565, 58.80, 58.7562}
        << "Emissionsspektrum von Probe: 2 farbige Strahlen, ein Strich im kontinuierlichen Spektrum; "
           "Gelb 588,0 und 587,6 Nanometer";
    // 769.898 lies beyond the red end at 700, so it adds no ray or mark and moves behind the
    // semicolon. Its double is dropped there too: 770 is spoken once.
    QTest::newRow("same tenth, only in the list: spoken once")
        << QList<double>{76.9898, 76.9898, 50.1568}
        << "Emissionsspektrum von Probe: ein farbiger Strahl, ein Strich im kontinuierlichen Spektrum; "
           "Grün 502 Nanometer; nur in der Liste 770 Nanometer";
}

// The lines are handed over directly, so these rows test the rounding whatever the catalogue
// holds.
void TestSceneDescription::linesThatSoundAlike()
{
    QFETCH(QList<double>, values);
    QFETCH(QString, text);
    QCOMPARE(toQString(sceneDescription(SpectrumKind::Emission, "Probe", lineSetOf(values), ",")), text);
}

// Notable lines less than a nanometre apart are spoken with a tenth wherever
// the sentence names them, colour groups included; lines further apart keep
// whole nanometres.
void TestSceneDescription::notableLinesKeptApart_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("text");

    // 589.5932 and 588.9965 round to 590 and 589, which already differ, so the rule for equal
    // whole nanometres would not add a tenth. Their distance of 0.5967 does.
    QTest::newRow("the D lines in a colour group")
        << "Natrium" << QList<double>{58.95932, 58.89965, 50.1568}
        << "Emissionsspektrum von Natrium: 3 farbige Strahlen, 2 Striche im kontinuierlichen Spektrum; "
           "Gelb 589,6 und 589,0, Grün 502 Nanometer";
    // Without its partner in the set the line is plain 590: what counts is the lines passed in,
    // not the notable lines known for the substance.
    QTest::newRow("one D line drawn: whole nanometres")
        << "Natrium" << QList<double>{58.95932, 50.1568}
        << "Emissionsspektrum von Natrium: 3 farbige Strahlen, 2 Striche im kontinuierlichen Spektrum; "
           "Gelb 590, Grün 502 Nanometer";
}

// The entry must be a real one here, because the notable lines are found by its name; the set from
// lineSetOf carries values only.
void TestSceneDescription::notableLinesKeptApart()
{
    QFETCH(QString, entry);
    QFETCH(QList<double>, values);
    QFETCH(QString, text);
    QCOMPARE(toQString(sceneDescription(SpectrumKind::Emission, toUtf8(entry), lineSetOf(values), ",")),
             text);
}

// The English sentence by its own grammar: English colour words and plurals,
// "no" for zero, "one" for one, lists joined by "and", the element's name as
// a common noun, the given decimal separator.
void TestSceneDescription::english_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::addColumn<QString>("substance");
    QTest::addColumn<QString>("text");

    QTest::newRow("Continuum") << SpectrumKind::Kontinuum << "natrium"
                               << "Continuous spectrum of a glowing solid: all colours from red at 700 nanometres "
                                  "to violet at 400 nanometres, no lines";
    QTest::newRow("the solid in Absorption")
        << SpectrumKind::Absorption << "festkoerper"
        << "Absorption of a glowing solid: no lines, the spectrum stays continuous, all colours from red at 700 "
           "nanometres to violet at 400 nanometres";
    QTest::newRow("the solid in Emission: the glowing gas")
        << SpectrumKind::Emission << "festkoerper"
        << "Emission of glowing gas: no lines, the spectrum stays continuous, all colours from red at 700 "
           "nanometres to violet at 400 nanometres";
    QTest::newRow("Absorption: the notable lines, a tenth apart")
        << SpectrumKind::Absorption << "natrium"
        << "Absorption spectrum of sodium: 10 dark rays, 9 marks in the continuous spectrum, including 589.0 and "
           "589.6 nanometres";
    QTest::newRow("Emission, few lines: colour groups")
        << SpectrumKind::Emission << "stickstoff"
        << "Emission spectrum of nitrogen: 2 coloured rays, 2 marks in the continuous spectrum; red 658, yellow 575 "
           "nanometres";
    QTest::newRow("one ray, one mark") << SpectrumKind::Absorption << "magnesium-iii"
                                       << "Absorption spectrum of magnesium III: one dark ray, one mark in the "
                                          "continuous spectrum; green 492 nanometres";
    // The colours count lines, not marks: 1 + 3 = 4 lines beside 2 marks. Each end of the range is
    // rounded for itself, so 360.0 can carry a tenth while 425 does not.
    QTest::newRow("many lines: counted by colour")
        << SpectrumKind::Emission << "chrom"
        << "Emission spectrum of chromium: 2 coloured rays, 2 marks in the continuous spectrum; one violet and 3 "
           "ultraviolet lines from 425 to 360.0 nanometres";
    // Here the colours are named without counts, which leaves room for two wavelengths.
    QTest::newRow("many lines: the colours and the notable lines")
        << SpectrumKind::Emission << "helium-ii"
        << "Emission spectrum of helium II: 7 coloured rays, 7 marks in the continuous spectrum; lines in red, "
           "green, blue and violet, including 541 and 469 nanometres";
    // The line outside the picture is only counted here, whereas a shorter sentence in
    // linesThatSoundAlike_data gives its wavelength, 770.
    QTest::newRow("a line only in the list") << SpectrumKind::Absorption << "sauerstoff"
                                             << "Absorption spectrum of oxygen: 10 dark rays, 8 marks in the "
                                                "continuous spectrum, including 630 and 558 nanometres; one more "
                                                "only in the list";
    QTest::newRow("sunlight") << SpectrumKind::Absorption << "fraunhofer"
                              << "Sunlight with its Fraunhofer lines: 21 dark rays, 23 marks in the continuous "
                                 "spectrum, including 656, 589 and 486 nanometres";
    QTest::newRow("a name spoken otherwise") << SpectrumKind::Emission << "h-he"
                                             << "Emission spectrum of hydrogen and helium: 16 coloured rays, 14 "
                                                "marks in the continuous spectrum, including 656, 588 and 486 "
                                                "nanometres";
}

void TestSceneDescription::english()
{
    QFETCH(SpectrumKind, kind);
    QFETCH(QString, substance);
    QFETCH(QString, text);
    // One index picks both the catalogue section and the spoken name, so lines and name belong to
    // the same substance.
    const std::size_t index = substanceFromId(toUtf8(substance)).value();
    const LineSet lines = readLineSet(builtInCatalogue(), substances()[index].section);
    QCOMPARE(toQString(sceneDescription(kind, index, lines, ".", Language::English)), text);
}

// Every scene: by the substance's place the German sentence is the one of its
// entry's text, and the English one holds no German word.
void TestSceneDescription::everySceneInEveryLanguage()
{
    // Finds a character outside ASCII or a whole German word. The word boundaries keep short words
    // such as "bis" from matching inside longer English ones, and case matters.
    const QRegularExpression german(
        QStringLiteral("[^\\x00-\\x7f]|\\b(und|von|bei|bis|Linien?|Strahl|Strahlen|Striche?|Nanometern?|"
                       "Spektrum|darunter|weitere|nur|Liste|kein|eine?)\\b"));
    for (const SpectrumKind kind : kSpectrumKinds) {
        for (std::size_t i = 0; i < substances().size(); ++i) {
            const LineSet lines = readLineSet(builtInCatalogue(), substances()[i].section);
            // Left without a language, the call by place must speak German, as the call by text
            // does.
            QCOMPARE(sceneDescription(kind, i, lines, ","), sceneDescription(kind, substances()[i].section, lines, ","));
            const QString english = toQString(sceneDescription(kind, i, lines, ".", Language::English));
            QVERIFY2(!english.contains(german), qPrintable(english));
        }
    }
}

// However little room the sentence leaves, a scene with lines names some of
// their wavelengths, not only counts and colours.
void TestSceneDescription::everySceneNamesWavelengths()
{
    // A digit must stand right before the unit, and the unit must end the sentence or its part, so
    // counts such as "4 Linien" do not pass.
    const QRegularExpression wavelength(QStringLiteral("\\d Nanometern?($|;)"));
    for (const SpectrumKind kind : {SpectrumKind::Absorption, SpectrumKind::Emission}) {
        for (const QString &entry : substanceEntries()) {
            const std::string name = toUtf8(entry);
            const QString text
                = toQString(sceneDescription(kind, name, readLineSet(builtInCatalogue(), name), ","));
            // Keeps what follows the counts. A sentence without this phrase, such as that of the
            // solid, leaves nothing and can pass only through kAllColours.
            const QString lines = text.section(QStringLiteral("im kontinuierlichen Spektrum"), 1);
            QVERIFY2(lines.contains(wavelength) || text.contains(kAllColours), qPrintable(text));
        }
    }
}

// The notable lines are lines of the substance as the catalogue holds them,
// so that the description finds them among the lines it speaks.
void TestSceneDescription::notableLinesAreCatalogueLines()
{
    // Counts the values looked at, so that the test cannot pass merely because no substance has
    // notable lines.
    int named = 0;
    for (const QString &entry : substanceEntries()) {
        const std::string name = toUtf8(entry);
        const LineSet lines = readLineSet(builtInCatalogue(), name);
        for (double value : notableLines(name)) {
            ++named;
            // std::find compares doubles exactly, so a notable line must have the catalogue's full
            // value and unit: 58.96 would not be found where the set holds 58.95932.
            QVERIFY2(std::find(lines.begin(), lines.end(), value) != lines.end(),
                     qPrintable(QStringLiteral("%1: %2").arg(entry).arg(value)));
        }
    }
    QVERIFY(named > 0);
}

LUMIDROM_GUI_TEST_MAIN(TestSceneDescription)
#include "tst_scenedescription.moc"
