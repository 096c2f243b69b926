/*
 * Keeps the selected entry of a list and the search text typed into it. Mouse presses, keys and
 * characters each end in choose() when they pick an entry, or in an unchanged outcome when they do
 * not. Key presses and typed characters share one clock, which decides when the search text starts
 * afresh.
 */
#include "SubstanceSelection.h"

#include "CaseFolding.h"

namespace lumidrom {

SubstanceSelection::SubstanceSelection(std::span<const std::string_view> entries, int visibleRows)
    : m_entries(entries.begin(), entries.end()), m_visibleRows(visibleRows)
{
}

void SubstanceSelection::setEntries(std::vector<std::string> entries)
{
    // The selection is kept by place, not by text: the same index may now name another entry.
    m_entries = std::move(entries);
    if (m_selected >= entryCount())
        m_selected = -1;
}

void SubstanceSelection::select(int entry)
{
    m_selected = entry >= 0 && entry < entryCount() ? entry : -1;
}

SubstanceSelection::Outcome SubstanceSelection::choose(int entry)
{
    // Does not check the range; callers pass only valid places.
    m_selected = entry;
    return Outcome{true, entry, true};
}

SubstanceSelection::Outcome SubstanceSelection::press(int entry)
{
    if (entry < 0 || entry >= entryCount())
        return unchanged(false);
    return choose(entry);
}

// A pause of kSearchPause or more since the last key press starts a new
// search text.
void SubstanceSelection::keyPressed(std::int64_t now)
{
    // Before the first key there is no earlier time to measure from, hence the flag.
    if (!m_anyKey || now - m_lastKey >= kSearchPause)
        m_search.clear();
    m_anyKey = true;
    m_lastKey = now;
}

SubstanceSelection::Outcome SubstanceSelection::key(Key key, std::int64_t now)
{
    const int last = entryCount() - 1;
    if (last < 0)
        return unchanged(false);
    // Must come before the search text is used: after a pause, Backspace finds it already empty
    // and moves nothing.
    keyPressed(now);

    if (key == Key::Backspace) {
        if (m_search.empty())
            return unchanged(true);
        // Remove the last character, with all the bytes of its UTF-8 form.
        std::size_t end = m_search.size() - 1;
        // For "Mä" it steps from the second byte of "ä" back to its first, leaving "M".
        while (end > 0 && (static_cast<unsigned char>(m_search[end]) & 0xC0u) == 0x80u)
            --end;
        m_search.erase(end);
        if (m_search.empty())
            return choose(0);
        for (int i = 0; i <= last; ++i)
            if (startsWithIgnoringCase(m_entries[static_cast<std::size_t>(i)], m_search))
                return choose(i);
        return unchanged(true);
    }

    const int target = navigationTarget(key, m_selected, entryCount(), m_visibleRows).value_or(m_selected);
    // End on the last entry, for instance, chooses nothing anew.
    if (target == m_selected)
        return unchanged(true);
    return choose(target);
}

SubstanceSelection::Outcome SubstanceSelection::type(std::string_view character, std::int64_t now)
{
    if (character.empty() || entryCount() == 0)
        return unchanged(false);
    keyPressed(now);
    // Kept even when nothing matches, so later characters extend it until Backspace or a pause.
    // "n" then "e" searches for "ne".
    m_search += character;
    for (int i = 0; i < entryCount(); ++i)
        if (startsWithIgnoringCase(m_entries[static_cast<std::size_t>(i)], m_search))
            return choose(i);
    return unchanged(true);
}

}  // namespace lumidrom
