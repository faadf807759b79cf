#pragma once
// The least form of the relief services that start-up, the command loop and
// the shutdown call before the relief editing commands are built. Each stands for the routine of
// the same name that its owner builds; the commands do nothing yet.
#include <cstdint>
#include <string>

namespace pelo {

// The layer file that relief commands use as auxiliary layer.
inline std::string AuxLayerFileName = "VekArZw.TMP";

void ReliefProfileView();
void ReliefPointToolsMenu();
void ReliefTwoPointLine();
void ReliefFourPointCommand();
void CutLinesIntoRelief();
void ReliefPlacementMenu();
void ReliefScaleMenu(int mode);
void ReliefZLimitsDialog();
void ReliefLimitsMenu(int mode);
void ReliefSetFrameFromDialog();
void ReliefExcerptCommand();
void ReliefAddBorderDialog();
// The imports of the relief workflow: a picture (mode 0: as the working
// relief), an STL mesh and the 3D faces of a DXF file. They import nothing
// yet and return false.
bool ImportPictureAsRelief(const std::string& name, int mode);
bool ImportStlRelief(int mode, const std::string& name, int a, int b);
bool ImportDxf3dFaceRelief(int mode, const std::string& name, int a, int b);

}  // namespace pelo
