#pragma once

#include <optional>

namespace lumidrom {

// The window's two lists share one look: rows of kListRowHeight pixels, the
// substance list showing kSubstanceListRows whole rows, the wavelength list
// kWavelengthListRows.
inline constexpr int kListRowHeight = 14;
inline constexpr int kSubstanceListRows = 11;
inline constexpr int kWavelengthListRows = 16;

// The keys a list answers to. Backspace edits the substance list's search
// text; it does not move.
enum class ListKey { Up, Down, Left, Right, PageUp, PageDown, Home, End, Backspace };

// Where a navigation key moves the selection of a list of count entries that
// shows visibleRows whole rows, from current (-1 for none):
//  - Up and Left one entry back, Down and Right one on; from no selection
//    both go to the first entry;
//  - Page Up and Page Down by one row less than the list shows (at least
//    one); Page Down from no selection goes a page from the top;
//  - Home to the first entry, End to the last;
// always kept inside the list. Nothing for Backspace or an empty list.
[[nodiscard]] std::optional<int> navigationTarget(ListKey key, int current, int count, int visibleRows);

}  // namespace lumidrom
