#include "vector/relief_display_settings.h"

namespace pelo {

void ReliefDisplayDefaults(ParReliefDisplay& s) {
  s.Real0 = 20.0f;
  s.Byte4 = 1;
  s.Byte5 = 1;
  s.RenderShown = 3;
  s.Byte7 = 3;
  s.Real8 = 1.0f;
  s.Word12 = 800;
  s.Word14 = 1;
  s.Word81 = -1;
  s.Word97 = 1;
}

}  // namespace pelo
