/*
 * Registers the function that fills the relief milling settings with defaults, then hooks the
 * relief filters into their slots.
 */
#include "reliefmill/module_init.h"

#include "platform/settings_image.h"
#include "reliefmill/relief_correction_filter.h"
#include "reliefmill/relief_mill_settings.h"

namespace pelo {

void InitReliefmillModule() {
  ParRegisterDefaults(kReliefMillingSection, FillReliefMillingSectionDefaults);
  InstallReliefCorrectionFilter();
}

}  // namespace pelo
