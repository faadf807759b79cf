#include "vector/scan_settings.h"

namespace pelo {

void ScanSettingsDefaults(ParScanSettings& s) {
  s.Long0 = 1;
  s.Long4 = 1;
  s.Long8 = 300;
  s.Byte12 = 1;
  s.Char14 = 'N';
  s.Long15 = 100;
  s.Long19 = 6;
  s.Long23 = 6;
  s.Long27 = 6;
}

}  // namespace pelo
