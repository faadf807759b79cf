#include "relief/pending_services.h"

namespace pelo {

bool ReliefSaveAsDialog() {
  return false;
}
bool ReliefDisplayDialog() {
  return false;
}

void CutLinesIntoRelief() {}
void ReliefMirrorRotateMenu() {}
void ReliefScaleMenu(int) {}
void ReliefFilterMenu() {}
void ReliefZLimitsDialog() {}
void ReliefInfoCommand() {}
void ReliefLimitsMenu(int) {}
void ReliefExcerptCommand() {}
void ReliefAddBorderDialog() {}

}  // namespace pelo
