#include "vector/text_params.h"

namespace pelo {

void TextParamsDefaults(ParTextParams& s) {
  s.Text8.set("G1500010.HZE");
  s.Char21 = 'K';
  s.Real22 = 10.0f;
  s.Char26 = 'V';
  s.Real27 = 1.0f;
  s.Real31 = 1.0f;
  s.Real39 = 2.5f;
  s.Byte43 = 90;
  s.Char52 = 'P';
  s.Real53 = 15.0f;
}

}  // namespace pelo
