#pragma once
// The path listing: a path file shown record by record in a panel at the
// right edge of the screen while the view traces it. The user steps by
// line, page, piece, to the end or to a record picked in the view, and may
// edit the coordinates of a move or draw in place.
#include <string>

#include "platform/main_window.h"

namespace pelo {

// Lists fileName when it holds records, else the floating selection, else
// the current layer (message 42 when that has fewer than 2 records).
void ShowPathListing(const std::string& fileName);
// The listing of one file, its segments drawn in colour when they are
// stepped back over. Ends on Esc, a right click or a requested repaint,
// with the screen under the panel put back.
void ListingRun(const std::string& fileName, ColorCode colour);

}  // namespace pelo
