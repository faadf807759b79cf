/*
 * Fills a scan settings record with starting values; the 1 by 1 raster counts as unavailable in
 * ScanBitmapAvailable without making LoadScanSettings delete the file, and ScanTraceMode is left
 * untouched.
 */
#include "vector/scan_settings.h"
#include "vector/scan_state.h"

namespace pelo {

void ScanSettingsDefaults(ParScanSettings& s) {
  s.ScanWidth = 1;
  s.ScanHeight = 1;
  s.ScanResolution = 300;
  s.ScanTraceTolerance = 1;
  s.Char14 = 'N';
  s.Long15 = 100;
  s.Long19 = 6;
  s.Long23 = 6;
  s.Long27 = 6;
}

}  // namespace pelo
