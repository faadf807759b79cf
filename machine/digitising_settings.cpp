/*
 * Writes six of the reals; the reserved bytes keep what they held.
 */
#include "machine/digitising_settings.h"

namespace pelo {

void DigitisingDefaults(ParDigitising& s) {
  s.Real12 = 10.0f;
  s.Real16 = 10.0f;
  s.Real24 = 1.0f;
  s.Real28 = 1.0f;
  s.Real32 = 3.0f;
  s.Real36 = 10.0f;
}

}  // namespace pelo
