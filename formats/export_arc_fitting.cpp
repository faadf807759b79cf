/*
 * Reads the export arc tolerance and, if it is above 0, has arcs fitted into a working file whose
 * name then replaces the source name.
 */
#include "formats/export_arc_fitting.h"

#include "platform/general_options.h"
#include "platform/settings_image.h"
#include "toolpath/arc_fitting.h"

namespace pelo {

float ExportArcTolerance() {
  return ParGetRecord<ParGeneralOptions>(kParGeneralSection).ExportArcTolerance;
}

std::string FitArcsForExport(const std::string& source, float maxSweep) {
  const float tolerance = ExportArcTolerance();
  // Written as a negated test so that a NaN tolerance also leaves the source unfitted.
  if (!(tolerance > 0)) return source;
  FitArcsInPathFile(source, "VekAR2.TMP", kArcFitArcRecords, 10000, tolerance, maxSweep);
  return "VekAR2.TMP";
}

}  // namespace pelo
