#include "relief/pending_services.h"

namespace pelo {

void ReliefProfileView() {}
void ReliefPointToolsMenu() {}
void ReliefTwoPointLine() {}
void ReliefFourPointCommand() {}
void CutLinesIntoRelief() {}
void ReliefMirrorRotateMenu() {}
void ReliefPlacementMenu() {}
void ReliefScaleMenu(int) {}
void ReliefFilterMenu() {}
void ReliefZLimitsDialog() {}
void ReliefInfoCommand() {}
void ReliefLimitsMenu(int) {}
void ReliefSetFrameFromDialog() {}
void ReliefExcerptCommand() {}
void ReliefAddBorderDialog() {}

}  // namespace pelo
