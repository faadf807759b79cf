/*
 * Shrinks relief files by a factor and applies this to the working relief for a percentage or a
 * new grid step. Both menu values become a factor, then the edit runs through the backup, so a
 * failed reduction leaves the old relief in place and no view notice is sent.
 */
#include "relief/relief_reduce.h"

#include <cmath>

#include "platform/layer_files.h"
#include "relief/relief_filters.h"
#include "relief/relief_geometry_ops.h"
#include "relief/relief_grid.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"

namespace pelo {

bool ReliefReduceFile16(const std::string& source, const std::string& destination, float factor) {
  ReliefGrid grid;
  ReliefGridLoad(source, grid);
  if (!grid.hasRows() || grid.header.rows == 0) return false;
  ReliefResample(grid, factor);
  ReliefGridSave(grid, destination, false);
  ReliefGridFree(grid);
  return true;
}

bool ReliefReduceFile(const std::string& source, const std::string& destination, float factor) {
  if (!ReliefReduceFile16(source, destination, factor)) return false;
  ReliefRecountMinMax(destination);
  return true;
}

bool ReliefReduce(float factor) {
  return ReliefEditFromBackup([factor](const std::string& source, const std::string& target) {
    return ReliefReduceFile(source, target, factor);
  });
}

void ReliefReduceByPercentValue(float percent) {
  const float factor = std::fabs(percent / 100.0f);
  if (!(factor > 0.0f && factor < 1.0f)) return;
  DeleteRoTmrFiles();
  if (ReliefReduce(factor)) ReliefViewChanged();
}

void ReliefReduceToStepValue(float step) {
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  if (step == 0.0f) return;
  const float factor = std::fabs(header.xStep / step);
  // The negated test also turns away a NaN factor. An xStep of 0.1 and a step of 0.2 give 0.5; a
  // finer step gives more than 1 and ends here.
  if (!(factor > 0.0f && factor < 0.995f)) return;
  DeleteRoTmrFiles();
  if (ReliefReduce(factor)) ReliefViewChanged();
}

}  // namespace pelo
