/*
 * The projection commands have empty bodies here, so calling one returns at once and leaves all
 * state as it was.
 */
#include "reliefmill/pending_services.h"

namespace pelo {

void ProjectionLoadVectors() {}
void ProjectionCentre() {}
void ProjectionReferencePosition() {}
void ProjectionShiftXY() {}
void ProjectionScale() {}
void ProjectionDistortPercent() {}
void ProjectionRun() {}
void ProjectionPreviewNormal() {}
void ProjectionPreviewZoom() {}
void ProjectionExport() {}
void ProjectionMenu() {}

}  // namespace pelo
