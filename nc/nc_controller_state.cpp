/*
 * Turns a dialect number into the fresh state its table row's OwnState asks for, with every field
 * at its default.
 */
#include "nc/nc_controller_state.h"

namespace pelo {

NcControllerState NcControllerStateFor(NcDialect d) {
  // A number at or past kNcDialectCount reads row 0 instead of running off the table.
  switch (kNcDialectTable[d < kNcDialectCount ? d : 0].OwnState) {
    case NcOwnState::G41Question:
      return NcG41QuestionState{};
    case NcOwnState::ToolDown:
      return NcToolDownState{};
    case NcOwnState::VariableZeroQuestion:
      return NcVariableZeroState{};
    case NcOwnState::Lathe:
      return NcLatheState{};
    case NcOwnState::ToolUseCounter:
      return NcToolUseCounterState{};
    case NcOwnState::PieceStartY:
      return NcPieceStartYState{};
    case NcOwnState::CAxisWarning:
      return NcCAxisWarningState{};
    case NcOwnState::None:
      break;
  }
  return std::monostate{};
}

}  // namespace pelo
