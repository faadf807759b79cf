/*
 * Bodies that do nothing, so calling these commands changes nothing.
 */
#include "relief/pending_services.h"

namespace pelo {

void CutLinesIntoRelief() {}
void ReliefZLimitsDialog() {}
void ReliefLimitsMenu(int) {}
void ReliefExcerptCommand() {}
void ReliefAddBorderDialog() {}

}  // namespace pelo
