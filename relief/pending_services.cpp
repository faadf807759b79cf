#include "relief/pending_services.h"

namespace pelo {

void CutLinesIntoRelief() {}
void ReliefZLimitsDialog() {}
void ReliefLimitsMenu(int) {}
void ReliefExcerptCommand() {}
void ReliefAddBorderDialog() {}

bool ImportDxf3dFaceRelief(int, const std::string&, int, int) {
  return false;
}

}  // namespace pelo
