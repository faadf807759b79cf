/*
 * Writes six starting lengths; the other fields keep what the record held.
 */
#include "machine/digitise_settings.h"

namespace pelo {

void DigitiseDefaults(ParDigitise& s) {
  s.AreaRightX = 10.0f;
  s.AreaTopY = 10.0f;
  s.ResolutionX = 1.0f;
  s.ResolutionY = 1.0f;
  s.MinProbeTravelZ = 3.0f;
  s.MaxProbeTravelZ = 10.0f;
}

}  // namespace pelo
