#pragma once

#include <cstdint>
#include <variant>

#include "nc/nc_output_settings.h"

namespace pelo {

// What a single controller keeps during a run beyond the shared writer state.
// A run holds the one piece of its own controller; the others do not exist in
// it, so a routine of another controller cannot read or change them.

// The start question whether pieces that begin above or right of the zero
// are approached with G41, and the G27 that follows a tool call (the row of
// dialect 12).
struct NcG41QuestionState {
  bool G41Answer = false;
  bool UseG41ForTool = false;
  bool G27Due = true;
};

// The tool-down output (M12 on, M22 off) and, for dialect 25, the D offset
// of a tool number above 1000 (M38 on, M48 off) (the rows of 25 and 81).
struct NcToolDownState {
  bool MOn = false;
  std::int16_t DOffsetInEffect = 0;
};

// The start question whether the zero is taken from variables (dialect 31).
struct NcVariableZeroState {
  bool VariableZeroAnswer = false;
};

// The counter of the tool-use conditions ($nutze1, $nutze2, ...) (dialect 40).
struct NcToolUseCounterState {
  std::int16_t ToolUseCounter = 0;
};

// The y of the last piece start, taken off the records of the piece that
// follows when pieces are minded (dialect 55).
struct NcPieceStartYState {
  float PieceStartY = 0;
};

// The lathe's turret form (bits 0-1 changer kind, 2-3 repeat, 4-5 suffix)
// and whether the rotary wrap turns x into the lathe's z (dialect 32).
struct NcLatheState {
  std::uint8_t ToolChangerType = 0;
  bool WrapX = false;
};

// A rotary record with c off zero was met (dialect 108).
struct NcCAxisWarningState {
  bool CAxisWarning = false;
};

using NcControllerState =
    std::variant<std::monostate, NcG41QuestionState, NcToolDownState, NcVariableZeroState,
                 NcToolUseCounterState, NcPieceStartYState, NcLatheState, NcCAxisWarningState>;

// The fresh state of a controller whose sequences are those of dialect d:
// the kind its row names.
NcControllerState NcControllerStateFor(NcDialect d);

}  // namespace pelo
