/*
 * Connects the relief code to the layers below it by registering defaults for three settings
 * sections, handing over two named bitmaps and filling the painter slots of the view hooks. It
 * runs straight through and reports no result, so a hook slot holds its relief function only once
 * this has run.
 */
#include "relief/module_init.h"

#include "platform/bitmap_library.h"
#include "platform/relief_view_hooks.h"
#include "platform/settings_image.h"
#include "relief/relief_correction_settings.h"
#include "relief/relief_display.h"
#include "relief/relief_display_settings.h"
#include "relief/relief_header.h"
#include "relief/screen_palette.h"

namespace pelo {

void InitReliefModule() {
  ParRegisterDefaults(kParReliefCorrectionSection,
                      ParFillDefaults<ParReliefCorrection, ReliefCorrectionDefaults>);
  // The invert button of the user palettes and the zero-point picture of
  // the relief placement are the program's own pictures (asked for with a
  // leading "_"); they come with the bitmap library.
  for (const char* name : {"GRAFINVERS", "RELIEFNULLPUNKT"}) {
    // A picture that cannot be loaded is passed over without a message here. The loaded bitmap
    // belongs to this loop, which deletes it right after registering it.
    if (HostBitmap* b = LoadBitmapByName(name)) {
      RegisterOwnBitmap(name, *b);
      delete b;
    }
  }
  ParRegisterDefaults(kParReliefDisplaySection, FillReliefDisplaySectionDefaults);
  ParRegisterDefaults(kParUserPaletteSection, FillUserPaletteSectionDefaults);
  ReliefViewHooks.resetScreenPalette = ResetScreenPalette;
  ReliefViewHooks.applyColourScheme = ApplyColourScheme;
  ReliefViewHooks.selectPaletteByCode = SelectPaletteByCode;
  ReliefViewHooks.applySavedPalette = ApplySavedPalette;
  ReliefViewHooks.drawPaletteButton = DrawPaletteButton;
  ReliefViewHooks.drawPaletteGradientBand = DrawPaletteGradientBand;
  ReliefViewHooks.redrawRelief = RedrawRelief;
  ReliefViewHooks.drawReliefFileStyled = DrawReliefFileStyled;
  ReliefViewHooks.drawReliefShadow = DrawReliefShadow;
  ReliefViewHooks.drawReliefSlopeImage = DrawReliefSlopeImage;
  ReliefViewHooks.applyGreyRamp = ApplyGreyRamp;
  ReliefViewHooks.applyReliefRampGamma = ApplyReliefRampGamma;
  // The hook wants two corner records while the relief gives separate limits, so the lambda
  // converts between them and copies the one flag into both corners.
  ReliefViewHooks.workReliefExtents = [](PathBounds2D& box) {
    ReliefBox relief{};
    GetWorkReliefExtents(relief, false);
    box.min = {relief.flag, relief.minX, relief.minY};
    box.max = {relief.flag, relief.maxX, relief.maxY};
  };
}

}  // namespace pelo
