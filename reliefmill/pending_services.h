#pragma once
// The least form of the relief machining commands that the command loop
// dispatches, until the 3D views, the milling jobs and the projection are
// built. Each stands for the routine of the same name and does nothing.

namespace pelo {

void ProjectionLoadVectors();
void ProjectionCentre();
void ProjectionReferencePosition();
void ProjectionShiftXY();
void ProjectionScale();
void ProjectionDistortPercent();
void ProjectionRun();
void ProjectionPreviewNormal();
void ProjectionPreviewZoom();
void ProjectionExport();
void ProjectionMenu();

}  // namespace pelo
