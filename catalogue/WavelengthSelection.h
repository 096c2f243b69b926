#pragma once

#include "ListNavigation.h"

namespace lumidrom {

// How the wavelength list answers the user, without any front end. The list
// is for reading: selecting in it runs no handler.
//
//  - A mouse press on an entry selects it.
//  - The arrows, Page Up/Down, Home and End move the selection as in every
//    list of the window (navigationTarget); they belong to the list also
//    while it is empty, so that they never scroll what lies around it.
//  - Filling the list anew (setEntryCount) selects nothing.
class WavelengthSelection
{
public:
    using Key = ListKey;
    struct Outcome
    {
        bool handled = false;  // the key or press belongs to the list
        int entry = -1;        // the selected entry afterwards, -1 for none
        bool operator==(const Outcome &) const = default;
    };

    explicit WavelengthSelection(int visibleRows = kWavelengthListRows) : m_visibleRows(visibleRows) {}

    void setEntryCount(int count);
    void setVisibleRows(int rows) { m_visibleRows = rows; }
    [[nodiscard]] int entryCount() const { return m_count; }
    [[nodiscard]] int selected() const { return m_selected; }

    Outcome press(int entry);
    Outcome key(Key key);

private:
    int m_count = 0;
    int m_visibleRows;
    int m_selected = -1;
};

}  // namespace lumidrom
