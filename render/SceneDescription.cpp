#include "SceneDescription.h"

#include "LineSpectrum.h"
#include "Scene.h"
#include "SpectralScale.h"

#include <set>

namespace lumidrom {

int matchedStepCount(const LineSet &lines)
{
    return static_cast<int>(matchedSteps(lines).count());
}

int markerColumnCount(const LineSet &lines)
{
    std::set<int> columns;
    for (double value : lines)
        if (const std::optional<int> x = markerColumn(value))
            columns.insert(*x);
    return static_cast<int>(columns.size());
}

QString sceneDescription(int kind, const QString &entry, const LineSet &lines, const QLocale &locale)
{
    const QString name = entry.trimmed();
    const auto counted = [&](int n, const char *one, const char *many) {
        return locale.toString(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? one : many);
    };
    if (kind == kKontinuum)
        return QStringLiteral("Kontinuierliches Spektrum eines glühenden Festkörpers: alle %1 Farben im Fächer, keine Linien")
            .arg(locale.toString(kSpectralSteps));
    const QString spectrum = kind == kAbsorption ? QStringLiteral("Absorptionsspektrum")
                                                 : QStringLiteral("Emissionsspektrum");
    if (!lineSpectrumShown(kind, lines))
        return QStringLiteral("%1 von %2: keine Linien, alle %3 Farben im Fächer")
            .arg(spectrum, name, locale.toString(kSpectralSteps));
    const QString rays = kind == kAbsorption ? counted(matchedStepCount(lines), "dunkle Linie", "dunkle Linien")
                                             : counted(matchedStepCount(lines), "Linie", "Linien");
    return QStringLiteral("%1 von %2: %3 im Fächer, %4 auf dem Spektrum")
        .arg(spectrum, name, rays, counted(markerColumnCount(lines), "Marke", "Marken"));
}

} // namespace lumidrom
