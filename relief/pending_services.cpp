#include "relief/pending_services.h"

namespace pelo {

void ReliefProfileView() {}
void ReliefPointToolsMenu() {}
void ReliefTwoPointLine() {}
void ReliefFourPointCommand() {}
void CutLinesIntoRelief() {}
void ReliefPlacementMenu() {}
void ReliefScaleMenu(int) {}
void ReliefZLimitsDialog() {}
void ReliefLimitsMenu(int) {}
void ReliefSetFrameFromDialog() {}
void ReliefExcerptCommand() {}
void ReliefAddBorderDialog() {}

bool ImportPictureAsRelief(const std::string&, int) {
  return false;
}
bool ImportStlRelief(int, const std::string&, int, int) {
  return false;
}
bool ImportDxf3dFaceRelief(int, const std::string&, int, int) {
  return false;
}

}  // namespace pelo
