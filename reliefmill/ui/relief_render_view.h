#pragma once
// The light panel of the light-rendered view.
#include "reliefmill/relief_render.h"

namespace pelo {

// Sets the light from the panel's angles and distance (kind 12) and stores
// them in settings section 5; a cancel leaves kind 0 and the settings.
void LightDirectionDialog(RenderLight& light);

}  // namespace pelo
