#include "formats/export_source_check.h"

#include <cmath>

#include "nc/nc_path_check.h"
#include "platform/disk_helpers.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_record.h"
#include "platform/path_slot_walk.h"

namespace pelo {

namespace {

// The values of a record that the writers take as lengths, depths, feeds
// or radii. The tool records hold a colour, a station and a life (where a
// huge value means none) beside them, which stay out.
NcPathFault FaultOf(const PathRecord& r) {
  float values[3];
  int n = 0;
  switch (r.type) {
    case kPathTool150:
      values[n++] = r.x, values[n++] = r.y, values[n++] = r.z;
      break;
    case kPathTool151:
      values[n++] = r.x;
      break;
    case kPathTool155:
      values[n++] = r.z;
      break;
    case kPathTool156:
      values[n++] = r.x, values[n++] = r.y, values[n++] = r.z;
      break;
    case kPathTool157:
      values[n++] = r.x;
      break;
    default:
      if (PathRecordSound(r)) return NcPathFault::None;
      values[n++] = r.x, values[n++] = r.y, values[n++] = r.z;
  }
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(values[i])) return NcPathFault::NotFinite;
    if (!FileCoordinateSound(values[i])) return NcPathFault::TooLarge;
  }
  return NcPathFault::None;
}

}  // namespace

bool ExportSourceSound(const std::string& pathFile) {
  if (!FileExistsEx(pathFile)) return true;
  std::int16_t slot = 0;
  DatBuffers(kDatPathOpen, true);
  DatOpen(pathFile, kDatPathOpen, slot);
  if (slot == 0) {
    DatBuffers(kDatPathOpen, false);
    return true;
  }
  NcPathFault fault = NcPathFault::None;
  ForEachSlotBlock(slot, [&](const PathRecord* records, std::int32_t n) {
    for (std::int32_t i = 0; i < n && fault == NcPathFault::None; ++i) fault = FaultOf(records[i]);
    return fault == NcPathFault::None;
  });
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  if (fault == NcPathFault::None) return true;
  ShowMessageBox(NcPathFaultText(fault));
  return false;
}

}  // namespace pelo
