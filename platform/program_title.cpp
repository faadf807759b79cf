#include "platform/program_title.h"

namespace pelo {

std::string GetProgramTitle() {
  return "PELO - CAD/CAM f\xFCr Fr\xE4s-/Graviermaschinen";
}

std::string GetVersionText() {
  return "Ver.: 7.036.0 251211";
}

}  // namespace pelo
