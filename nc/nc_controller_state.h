#pragma once

#include <cstdint>
#include <variant>

#include "nc/nc_output_settings.h"

namespace pelo {

// What a single controller keeps during a run beyond the shared writer state.
// A run holds the one piece of its own controller; the others do not exist in
// it, so a routine of another controller cannot read or change them.

// Dialect 12: the start question whether pieces that begin above or right of
// the zero are approached with G41, and the G27 that follows a tool call.
struct NcDialect12State {
  bool G41Answer = false;
  bool UseG41ForTool = false;
  bool G27Due = true;
};

// Dialects 25 and 81: the tool-down output (M12 on, M22 off) and, on 25, the
// D offset of a tool number above 1000 (M38 on, M48 off).
struct NcToolDownState {
  bool MOn = false;
  std::int16_t DOffsetInEffect = 0;
};

// Dialect 31: the start question whether the zero is taken from variables.
struct NcDialect31State {
  bool VariableZeroAnswer = false;
};

// Dialect 40: the counter of the tool-use conditions ($nutze1, $nutze2, ...).
struct NcDialect40State {
  std::int16_t ToolUseCounter = 0;
};

// Dialect 55: the y of the last piece start, taken off the records of the
// piece that follows when pieces are minded.
struct NcDialect55State {
  float PieceStartY = 0;
};

// Dialect 32 (lathe): the turret form (bits 0-1 changer kind, 2-3 repeat,
// 4-5 suffix) and whether the rotary wrap turns x into the lathe's z.
struct NcLatheState {
  std::uint8_t ToolChangerType = 0;
  bool WrapX = false;
};

// Dialect 108: a rotary record with c off zero was met.
struct NcDialect108State {
  bool CAxisWarning = false;
};

using NcControllerState =
    std::variant<std::monostate, NcDialect12State, NcToolDownState, NcDialect31State,
                 NcDialect40State, NcDialect55State, NcLatheState, NcDialect108State>;

// The fresh state of a controller whose sequences are those of dialect d:
// the kind its row names.
NcControllerState NcControllerStateFor(NcDialect d);

}  // namespace pelo
