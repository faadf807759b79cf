#include "formats/export_arc_fitting.h"

#include <cstring>

#include "platform/settings_image.h"
#include "toolpath/arc_fitting.h"

namespace pelo {

float ExportArcTolerance() {
  std::uint8_t section[152] = {};
  ParGet(0, section, sizeof section);
  float tolerance;
  std::memcpy(&tolerance, section + 27, sizeof tolerance);
  return tolerance;
}

std::string FitArcsForExport(const std::string& source, float maxSweep) {
  const float tolerance = ExportArcTolerance();
  if (!(tolerance > 0)) return source;
  FitArcsInPathFile(source, "VekAR2.TMP", kArcFitArcRecords, 10000, tolerance, maxSweep);
  return "VekAR2.TMP";
}

}  // namespace pelo
