#include "nc/nc_controller_state.h"

namespace pelo {

NcControllerState NcControllerStateFor(NcDialect d) {
  switch (d) {
    case 12:
      return NcDialect12State{};
    case 25:
    case 81:
      return NcToolDownState{};
    case 31:
      return NcDialect31State{};
    case 32:
      return NcLatheState{};
    case 40:
      return NcDialect40State{};
    case 55:
      return NcDialect55State{};
    case 108:
      return NcDialect108State{};
    default:
      return std::monostate{};
  }
}

}  // namespace pelo
