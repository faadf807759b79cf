/*
 * Offers an empty hand-over menu command and a Heidenhain tool change that only adopts the
 * announced tool.
 */
#include "nc/pending_services.h"

#include "nc/nc_tool_change.h"

namespace pelo {

void ChooseControllerHandOver() {}

bool NcToolChangeHeidenhain(NcWriterState& st, std::string_view /*target*/) {
  NcAdoptTool(st);
  return false;
}

}  // namespace pelo
