/*
 * Keeps one selected index, -1 for none, and moves it on mouse presses and through
 * navigationTarget for keys.
 */
#include "WavelengthSelection.h"

#include <algorithm>

namespace lumidrom {

void WavelengthSelection::setEntryCount(int count)
{
    m_count = std::max(count, 0);
    m_selected = -1;
}

WavelengthSelection::Outcome WavelengthSelection::press(int entry)
{
    // With no entries every index fails here; a refused press keeps the current selection.
    if (entry < 0 || entry >= m_count)
        return Outcome{false, m_selected};
    m_selected = entry;
    return Outcome{true, m_selected};
}

WavelengthSelection::Outcome WavelengthSelection::key(Key key)
{
    if (key == Key::Backspace)
        return Outcome{false, m_selected};
    if (const std::optional<int> target = navigationTarget(key, m_selected, m_count, m_visibleRows))
        m_selected = *target;
    return Outcome{true, m_selected};
}

}  // namespace lumidrom
