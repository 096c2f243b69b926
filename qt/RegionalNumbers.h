#pragma once

#include <QString>

namespace lumidrom {

// The decimal separator of the user's regional settings as they stand now.
// Qt's core alone: lumidrom-render, which draws without a font engine, asks
// it without loading Qt's graphics.
QString regionalDecimalSeparator();

}  // namespace lumidrom
