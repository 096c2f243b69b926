#include "TestSupport.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LineCatalogue.h"
#include "render/SceneDescription.h"

using namespace lumidrom;

class TestSceneDescription : public QObject
{
    Q_OBJECT

private slots:
    void description_data();
    void description();
};

void TestSceneDescription::description_data()
{
    QTest::addColumn<SpectrumKind>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");

    const QString allColours
        = QStringLiteral("alle Farben von Rot bei 700 Nanometer bis Violett bei 400 Nanometer");
    QTest::newRow("Kontinuum: the glowing solid, whatever the entry")
        << SpectrumKind::Kontinuum << "Natrium"
        << ","
        << "Kontinuierliches Spektrum eines glühenden Festkörpers: " + allColours + ", keine Linien";
    // Rays and marks as drawn: both D lines fall on the same mark, 314.9 nm
    // lies below the fan but has a mark, and 285 and 819 nm are nowhere.
    QTest::newRow("Emission, Natrium: how many of each colour")
        << SpectrumKind::Emission << "Natrium"
        << ","
        << "Emissionsspektrum von Natrium: 10 farbige Strahlen, 9 Striche auf dem Farbband; "
           "2 orange, 2 gelbe, 5 grüne und 3 ultraviolette Linien";
    // 517.3 and 516.7 nm both round to 517: a tenth tells them apart.
    QTest::newRow("Emission, three lines on one ray, decimal comma")
        << SpectrumKind::Emission << "Magnesium I"
        << ","
        << "Emissionsspektrum von Magnesium I: ein farbiger Strahl, 3 Striche auf dem Farbband; "
           "Grün 518, 517,3 und 516,7 Nanometer";
    QTest::newRow("Absorption, three lines on one ray, decimal point")
        << SpectrumKind::Absorption << "Magnesium I"
        << "."
        << "Absorptionsspektrum von Magnesium I: ein dunkler Strahl, 3 Striche auf dem Farbband; "
           "Grün 518, 517.3 und 516.7 Nanometer";
    QTest::newRow("Absorption, one of two lines in the picture")
        << SpectrumKind::Absorption << "Zink"
        << ","
        << "Absorptionsspektrum von Zink: ein dunkler Strahl, ein Strich auf dem Farbband; Orange 636 "
           "Nanometer";
    // 766 and 770 nm are listed but lie beyond the fan and the bar.
    QTest::newRow("Emission, lines only in the list")
        << SpectrumKind::Emission << "Kalium"
        << ","
        << "Emissionsspektrum von Kalium: 3 farbige Strahlen, 3 Striche auf dem Farbband; "
           "eine rote und 2 violette Linien; 2 weitere nur in der Liste";
    QTest::newRow("Absorption, the longest: only the colours")
        << SpectrumKind::Absorption << "Fraunhofer-Linien"
        << ","
        << "Absorptionsspektrum von Fraunhofer-Linien: 21 dunkle Strahlen, 23 Striche auf dem Farbband; "
           "Linien in Rot, Orange, Gelb, Grün, Blau, Violett und Ultraviolett; eine weitere nur in der Liste";
    QTest::newRow("Emission, glowing solid")
        << SpectrumKind::Emission << " Festkörper"
        << ","
        << "Emission eines glühenden Festkörpers: keine Linien, das Spektrum bleibt kontinuierlich, "
               + allColours;
    QTest::newRow("Absorption, glowing solid")
        << SpectrumKind::Absorption << " Festkörper"
        << ","
        << "Absorption eines glühenden Festkörpers: keine Linien, das Spektrum bleibt kontinuierlich, "
               + allColours;
    QTest::newRow("entry without a section")
        << SpectrumKind::Emission << "Xenon"
        << ","
        << "Emission von Xenon: keine Linien, das Spektrum bleibt kontinuierlich, " + allColours;
}

void TestSceneDescription::description()
{
    QFETCH(SpectrumKind, kind);
    QFETCH(QString, entry);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    const std::string name = toUtf8(entry);
    QCOMPARE(
        toQString(sceneDescription(kind, name, readLineSet(builtInCatalogue(), name), toUtf8(separator))),
        text);
}

LUMIDROM_GUI_TEST_MAIN(TestSceneDescription)
#include "tst_scenedescription.moc"
