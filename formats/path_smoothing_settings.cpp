/*
 * Sets every field of the path smoothing settings, so the caller's struct may start out
 * uninitialised.
 */
#include "formats/path_smoothing_settings.h"

namespace pelo {

void PathSmoothingDefaults(ParPathSmoothing& s) {
  s.Real0 = 50000.0f;
  s.MinVectorLength = 0.001f;
  s.Real8 = 4.0f;
  s.Real12 = 0.05f;
  s.Byte16 = 1;
  s.Real17 = 50.0f;
  s.CornerRadius = 0.1f;
  s.Byte25 = 1;
  s.Char26 = 'J';
  s.Char27 = 'J';
}

}  // namespace pelo
