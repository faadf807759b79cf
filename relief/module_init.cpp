#include "relief/module_init.h"

#include "platform/settings_image.h"
#include "relief/relief_correction_settings.h"
#include "relief/relief_palette_settings.h"

namespace pelo {

void InitReliefModule() {
  ParRegisterDefaults(kParReliefCorrectionSection,
                      ParFillDefaults<ParReliefCorrection, ReliefCorrectionDefaults>);
  ParRegisterDefaults(kParReliefPaletteSection,
                      ParFillDefaults<ParReliefPalettes, ReliefPalettesDefaults>);
}

}  // namespace pelo
