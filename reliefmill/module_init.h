#pragma once

namespace pelo {

// Registers what the relief milling subsystem hooks into the layers below:
// the defaults of settings section 25.
void InitReliefmillModule();

}  // namespace pelo
