#pragma once

#include "RegionalNumbers.h"

#include "catalogue/CatalogueRows.h"
#include "render/Picture.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

// What the Qt front ends need between Qt's types and the core's: texts,
// pictures, the scene font and the regional decimal separator.
namespace lumidrom {

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

// A message's text as tr() gives it, with its places {1} to {9} filled by
// the arguments in order (fillPlaces).
QString filledPlaces(const QString &pattern, const QStringList &arguments);

// The picture as a 32-bit image sharing its pixels: valid while the picture
// lives and is not changed.
QImage imageView(const Picture &picture);
// A picture with the image's pixels (any format; converted to 32 bits).
Picture pictureFromImage(const QImage &image);

// The substance entries and the built-in catalogue rows as Qt texts.
QStringList substanceEntries();
QStringList builtInCatalogueRows();

// The wavelength texts of an entry, as Qt texts.
QStringList listedWavelengths(const CatalogueRows &rows, const QString &entry,
                              const QString &decimalSeparator);

// The family the program's fonts ask for: "Verdana" where it is installed,
// else the first installed of its substitutes (DejaVu Sans on Debian). Asking
// for a family that is there spares the font system a search for a
// replacement for each size and weight.
QString fontFamily();

// The scene font: "Verdana" 13 pixels (10 point), without smoothing so that
// the texts have exact pixels.
QFont sceneFont();

// Whether the scene font can draw letters: some installed font writes the
// Latin alphabet (without one every text would be drawn as boxes).
bool sceneFontAvailable();

// Where "Verdana" is not installed, a similar sans-serif face of the same
// pixel size takes its place.
void installFontSubstitutes();

}  // namespace lumidrom
