#pragma once

#include "CatalogueRows.h"

#include <QString>
#include <QStringList>

namespace lumidrom {

// A value v is listed when 32 < v < 79, that is between 320 nm and 790 nm.
bool isListedValue(double value);

// A number in the general format with 15 significant digits: rounded to the
// nearest, halves away from zero; fixed-point with the fraction only when a
// non-zero one remains, written with the given decimal separator; scientific
// ("1.5E20") only for numbers below 0.00001 or with more than 15 integer digits.
QString generalNumberText(double number, const QString &decimalSeparator);

// The decimal separator of the user's regional settings as they stand now.
QString regionalDecimalSeparator();

// The wavelength texts, in nm and catalogue order, of the listed values of the
// entry's section. A missing section lists nothing.
QStringList listedWavelengths(const CatalogueRows &rows, const QString &entry,
                              const QString &decimalSeparator);

} // namespace lumidrom
