#pragma once
// The dialogs of the relief layer job (command 1760): the job's panel with
// its tool symbol and derived values, and the parameter form.
#include <cstdint>

#include "platform/drawing.h"
#include "platform/tool_record.h"
#include "relief/relief_header.h"
#include "reliefmill/relief_mill_settings.h"

namespace pelo {

// The ramp angle (10 to 90 degrees) and the resolution of the reduced
// relief (1 to 6), stored into settings section 0 unless cancelled.
void ReliefLayerParameterForm();

// The job's panel over the relief info panel: edits the roughing block
// (tool, layers, stepover, border, line angle, contours, offset clearing,
// allowance) and loads the chosen tool. The derived values are computed
// from the header of the working relief. Returns 8 when confirmed with a
// tool that can mill, 3 when cancelled (message 508 for a tool that
// cannot).
std::uint8_t ReliefLayerDialog(ReliefMillingToolBlock& block, ToolRecord& tool,
                               const ReliefHeader& header);

// Where the panel draws, for the tests that click and read it.
struct ReliefLayerDialogLayout {
  static constexpr int kPanelX1 = 0, kPanelY1 = 160, kPanelX2 = 448, kPanelY2 = 478;
  // Rows 1 to 8 stand at text rows kFirstRow to kFirstRow + 7, their value
  // cells (8 wide) from text column kValueCol.
  static constexpr int kLabelCol = 2, kValueCol = 24, kFirstRow = 17, kCellWidth = 8;
  // The derived values: three lines from text row kInfoRow, values from
  // column kInfoValueCol, in a box of this light yellow.
  static constexpr int kInfoLabelCol = 17, kInfoValueCol = 36, kInfoRow = 25;
  static constexpr int kInfoLabelWidth = 18;
  static constexpr ColorRef kInfoBack = MakeRgb(255, 255, 180);
  static constexpr int kToolX1 = 264, kToolY1 = 262, kToolX2 = 440, kToolY2 = 398;
  static constexpr int kParameterX1 = 8, kParameterY1 = 404, kParameterX2 = 124, kParameterY2 = 448;
};

}  // namespace pelo
