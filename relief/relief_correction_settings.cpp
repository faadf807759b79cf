/*
 * Fills a relief correction settings record with its starting values, overwriting every field.
 */
#include "relief/relief_correction_settings.h"

namespace pelo {

void ReliefCorrectionDefaults(ParReliefCorrection& s) {
  s.Real0 = 2.0f;
  s.Real4 = 1.0f;
  s.Word8 = 1;
  s.sweepType = 2;
  s.Word12 = 1;
  s.Word14 = 1;
  s.radius = 0.1f;
  s.cutterShape = 0;
}

}  // namespace pelo
