#pragma once
// Command 1718: a dragged rectangle of the working relief is replaced by
// straight ramps across its shorter side.

namespace pelo {

void ReliefInterpolateRectangle();
// One written cell in the view, in the colour of its height (file row
// counted from the top).
void ReliefPaintCell(int column, int row, int raw);

}  // namespace pelo
