#pragma once

#include "catalogue/LineCatalogue.h"

#include <QLocale>
#include <QString>

namespace lumidrom {

// A German sentence saying what the scene shows, for screen readers: the
// spectrum kind, the substance and which lines appear, numbers written in the
// given regional format.
QString sceneDescription(int kind, const QString &entry, const LineSet &lines,
                         const QLocale &locale = QLocale::system());

// How many rays the line spectrum draws in its kind's way (matched steps) and
// how many bar columns carry a marker.
int matchedStepCount(const LineSet &lines);
int markerColumnCount(const LineSet &lines);

} // namespace lumidrom
