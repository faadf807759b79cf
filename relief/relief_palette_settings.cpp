/*
 * Fills the float fields of a new settings image with 40, 100 or plus or minus 127; the Reserved
 * bytes keep whatever the caller's struct held.
 */
#include "relief/relief_palette_settings.h"

namespace pelo {

void ReliefPalettesDefaults(ParReliefPalettes& s) {
  s.Real16 = 100.0f;
  s.Real25 = 127.0f;
  s.Real29 = 40.0f;
  s.Real33 = -127.0f;
  s.Real41 = 40.0f;
  s.Real58 = 127.0f;
  s.Real79 = 127.0f;
  s.Real100 = 127.0f;
  s.Real104 = -127.0f;
  s.Real108 = -127.0f;
  s.Real125 = 127.0f;
  s.Real129 = 127.0f;
  s.Real133 = -127.0f;
  s.Real150 = -127.0f;
  s.Real154 = 127.0f;
  s.Real158 = 127.0f;
  s.Real175 = 127.0f;
  s.Real179 = -127.0f;
  s.Real183 = 127.0f;
}

}  // namespace pelo
