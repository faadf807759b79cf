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

}  // namespace pelo
