/*
 * Asks the system locale for its decimal separator on each call.
 */
#include "RegionalNumbers.h"

#include <QLocale>

namespace lumidrom {

QString regionalDecimalSeparator()
{
    return QLocale::system().decimalPoint();
}

}  // namespace lumidrom
