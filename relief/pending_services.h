#pragma once
// The least form of the relief services that start-up, the command loop and
// the shutdown call before the relief display, palette and editing commands
// are built. Each stands for the routine of the same name that its owner
// builds; the commands do nothing yet.
#include <cstdint>
#include <string>

namespace pelo {

// The layer file that relief commands use as auxiliary layer.
inline std::string AuxLayerFileName = "VekArZw.TMP";

void ResetScreenPalette();
void SelectPaletteByCode(std::int16_t code);
void ApplySavedPalette();
void DrawPaletteButton();
// The start picture: a colour ramp of horizontal lines over the rectangle.
void DrawPaletteGradientBand(int y0, int x1, int y1, int x2, int y2);
bool ReliefSaveAsDialog();
bool ReliefDisplayDialog();

void ReliefProfileView();
void ReliefPointToolsMenu();
void ReliefTwoPointLine();
void ReliefFourPointCommand();
void CutLinesIntoRelief();
void ReliefMirrorRotateMenu();
void ReliefPlacementMenu();
void ReliefScaleMenu(int mode);
void ReliefFilterMenu();
void ReliefZLimitsDialog();
void ReliefInfoCommand();
void ReliefLimitsMenu(int mode);
void ReliefSetFrameFromDialog();
void ReliefExcerptCommand();
void ReliefAddBorderDialog();

}  // namespace pelo
