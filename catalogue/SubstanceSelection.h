#pragma once

#include "ListNavigation.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumidrom {

// How the substance list answers the user, without any front end: which
// entry a key press or a mouse press selects and whether that counts as a
// choice (the choice handler runs).
//
//  - A mouse press on an entry selects it and is a choice, also on the entry
//    already selected.
//  - The arrows, Page Up/Down, Home and End move the selection as in every
//    list of the window (navigationTarget); reaching another entry is a
//    choice.
//  - Typing collects a search text and selects the first entry that begins
//    with it, letter case ignored: a choice each time an entry is found. A
//    pause of kSearchPause ms or more between two key presses (navigation
//    keys count) starts a new search text; navigation keys keep it otherwise.
//    Backspace removes the last character; when that empties the search text,
//    the first entry is selected as a choice. Backspace on an empty search
//    text does nothing.
//  - Selecting in code is never a choice.
class SubstanceSelection
{
public:
    using Key = ListKey;
    struct Outcome
    {
        bool handled = false;  // the key belongs to the list
        int entry = -1;        // the selected entry afterwards, -1 for none
        bool fires = false;    // the choice handler runs
        bool operator==(const Outcome &) const = default;
    };
    static constexpr std::int64_t kSearchPause = 500;

    SubstanceSelection(std::span<const std::string_view> entries, int visibleRows);

    void setEntries(std::vector<std::string> entries);
    void setVisibleRows(int rows) { m_visibleRows = rows; }
    int entryCount() const { return static_cast<int>(m_entries.size()); }
    int selected() const { return m_selected; }
    const std::string &searchText() const { return m_search; }

    // Selecting in code: -1 or an index outside the entries selects nothing.
    void select(int entry);
    Outcome press(int entry);
    Outcome key(Key key, std::int64_t nowMs);
    // One typed character, UTF-8.
    Outcome type(std::string_view character, std::int64_t nowMs);

private:
    void keyPressed(std::int64_t nowMs);
    Outcome choose(int entry);
    Outcome unchanged(bool handled) const { return Outcome{handled, m_selected, false}; }

    std::vector<std::string> m_entries;
    int m_visibleRows;
    int m_selected = -1;
    std::string m_search;
    std::int64_t m_lastKey = 0;
    bool m_anyKey = false;
};

}  // namespace lumidrom
