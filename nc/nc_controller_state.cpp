#include "nc/nc_controller_state.h"

namespace pelo {

NcControllerState NcControllerStateFor(NcDialect d) {
  switch (kNcDialectTable[d < kNcDialectCount ? d : 0].OwnState) {
    case NcOwnState::G41Question:
      return NcDialect12State{};
    case NcOwnState::ToolDown:
      return NcToolDownState{};
    case NcOwnState::VariableZeroQuestion:
      return NcDialect31State{};
    case NcOwnState::Lathe:
      return NcLatheState{};
    case NcOwnState::ToolUseCounter:
      return NcDialect40State{};
    case NcOwnState::PieceStartY:
      return NcDialect55State{};
    case NcOwnState::CAxisWarning:
      return NcDialect108State{};
    case NcOwnState::None:
      break;
  }
  return std::monostate{};
}

}  // namespace pelo
