#pragma once

#include "nc/nc_output_settings.h"

namespace pelo {

// Whole-section copies of settings section 14 for the NC output.
void NcSettingsGet(ParNcOutput& rec);
void NcSettingsPut(const ParNcOutput& rec);

}  // namespace pelo
