#pragma once
#include "platform/tool_record.h"

namespace pelo {

// The panel of the twenty preset cutters: a left click on a box copies
// that preset into tool; the cancel button, a right click or Esc close it
// without change.
void ChooseToolPreset(ToolRecord& tool);

// The box of the preset of row i and column j (both from 1), for the
// panel at its fixed place.
struct PresetBox {
  int x1, y1, x2, y2;
};
PresetBox ToolPresetBox(int row, int column);

}  // namespace pelo
