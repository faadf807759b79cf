/*
 * Writes the starting values of settings section 3 straight into the caller's record.
 */
#include "platform/view_settings.h"

namespace pelo {

// Fields not assigned here, such as GridStepX, GridStepY, ViewOptions and JobKind, keep what the
// record held on entry, so the caller decides their values.
void ViewSettingsDefaults(ParViewSettings& s) {
  s.ArcSmoothness = 26;
  s.ArcQualityLevel = 10;
  s.ReliefGamma = 5;
  s.DrawingOption13 = 2;
  s.WorkArea = kDefaultWorkArea;
  s.Frame = FrameSettingsRecord{7, 10.0f, 11.0f, 0, 10.0f, 9.0f};
  s.PaletteCode = 1006;
  s.ColourScheme = 2;
  s.DrawingLayer58 = -1;
  s.LayerCount = 32;
  s.CrosshairPattern = 1;
  s.MenuMode = 2;
  s.Print = ParPrint{'J', 'N', 'N', 'N', 0.0f, 'J', 1, 1024, 768, 50};
  s.Check3DPoints = 1;
  s.CheckToolRecords = 1;
  s.DrawingOption84 = 1;
  s.RulersShown = 1;
  s.LegendShown = 1;
  s.NoExitQuestion = 1;
  s.ScratchLayerNumber = 15;
  s.Byte90 = 1;
  s.Char91 = 'L';
  s.Real92 = 10.0f;
  s.Real96 = 10.0f;
  s.HintDelay = 10;
  s.DrawingOption102 = 1;
  s.Word103 = 1;
  s.LogoAnimation = 2;
  s.VectorFile3DMoves = 1;
  s.Word116 = 2;
}

}  // namespace pelo
