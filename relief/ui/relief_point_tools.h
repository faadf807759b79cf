#pragma once
// The point tools on the working relief under the view cursor: the point
// operations of the point tools menu, the straight line between two picked
// cells and the block tool that evens out 2 x 2 to 4 x 4 cells. Cells are
// changed in place and painted at once; the header stays as it was and the
// relief is not redrawn.
#include <cstdint>

#include "relief/relief_header.h"

namespace pelo {

// Operation 0 copy, 1 raise to, 2 lower to, 3 add, 4 subtract the picked
// height p; 5 raise by a fifth of the way to the top rawMax, 6 lower by a
// fifth.
struct ReliefPointOpResult {
  std::int16_t value = 0;
  bool write = false;
  bool pickedColour = false;  // the box shows the picked height's colour
};
ReliefPointOpResult ReliefPointOperation(int operation, int v, int p, int rawMax);

// Command 1711.
void ReliefPointToolsMenu();
// One point operation until the right button is pressed.
void ReliefPointEdit(int operation);
// Command 1712.
void ReliefTwoPointLine();
// Sets the cells between (c1, r1) and (c2, r2), both excluded, to the
// heights on the straight line from h1 to h2 (painting each); when the two
// cells are the same or neighbours only the second is set to h2.
void ReliefLineBetweenCells(int c1, int r1, int h1, int c2, int r2, int h2);

// Command 1713.
void ReliefFourPointCommand();
// Mode 1 mean, 2 largest, 3 smallest; count the block edge 2, 3 or 4.
void FourPointMenu(int& mode, int& count);
void ReliefFourPoint(int mode, int count);
// The value a block of count x count values gets in that mode.
std::int16_t ReliefBlockValue(int mode, const std::int16_t* values, int n);
// The top-left cell of the block for the cursor cell: one column left and
// one row up where possible, then moved so that the block stays inside.
void ReliefBlockReference(const ReliefHeader& header, int count, int column, int row,
                          int& refColumn, int& refRow);

}  // namespace pelo
