/*
 * Presets two of the three LG1 option fields and leaves Byte0 untouched.
 */
#include "vector/lg1_options.h"

namespace pelo {

void Lg1OptionsDefaults(ParLg1Options& s) {
  s.Real1 = 1.0f;
  s.Byte5 = 1;
}

}  // namespace pelo
