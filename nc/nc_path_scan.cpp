#include "nc/nc_path_scan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_slots.h"

namespace pelo {

// Thin form: the first move, the first tool's data, the bounds and the tool
// count; the tool table entries are not filled yet.
void NcScanPathFile(NcWriterState& st) {
  st.FileToolCount = 0;
  st.FileBoundsMin = PathRecord{kPathBoundsMin, 10000, 10000, 0};
  st.FileBoundsMax = PathRecord{kPathBoundsMax, -10000, -10000, 0};
  st.PlungeDepth3D = 0;
  st.FirstFlyHeight = 0;
  st.FirstToolSpindle = st.SpindleInEffect;
  st.FirstToolStation = static_cast<std::int16_t>(st.ToolInEffect);
  st.RotaryRecordsPresent = false;
  float depth = 0;
  bool firstTool = true;
  bool firstMove = true;

  FileRec file;
  FileAssign(file, st.SourcePathFile);
  FileReset(file, sizeof(PathRecord), 0);
  if (file.isOpen()) {
    std::vector<PathRecord> block(kDatBlockRecords);
    std::int32_t n = 0;
    do {
      FileBlockReadL(file, block.data(), kDatBlockRecords, n);
      for (std::int32_t i = 0; i < n; ++i) {
        const PathRecord& r = block[i];
        switch (r.type) {
          case kPathDraw:
          case kPathMove:
          case kPathDraw3D:
          case kPathRapid3D:
          case kPathMoveNoFeed:
            if (r.x < st.FileBoundsMin.x) st.FileBoundsMin.x = r.x;
            if (r.y < st.FileBoundsMin.y) st.FileBoundsMin.y = r.y;
            if (r.x > st.FileBoundsMax.x) st.FileBoundsMax.x = r.x;
            if (r.y > st.FileBoundsMax.y) st.FileBoundsMax.y = r.y;
            if (r.z > depth) depth = r.z;
            if (firstMove && r.type != kPathDraw && r.type != kPathDraw3D) {
              st.FirstMove = r;
              firstMove = false;
            }
            break;
          case kPathRotary:
            st.RotaryRecordsPresent = true;
            break;
          case kPathTool156:
            if (firstTool) {
              st.PlungeDepth3D = r.y;
              st.FirstFlyHeight = r.z;
            }
            if (r.y > depth) depth = r.y;
            break;
          case kPathTool157:
            if (firstTool) {
              st.FirstToolSpindle = r.x;
              st.FirstToolStation = static_cast<std::int16_t>(std::nearbyint(r.z));
              firstTool = false;
            }
            if (st.FileToolCount < 199) st.FileToolCount += 1;
            break;
          case 158:
            st.Type158Value = r.z;
            break;
          default:
            break;
        }
      }
    } while (n == kDatBlockRecords);
    FileClose(file);
  }
  if (firstMove) st.FirstMove.x = st.FirstMove.y = st.FirstMove.z = 0;
  depth = std::max(depth, st.PlungeDepth3D);
  st.FileBoundsMin.z = -depth;
  st.FileBoundsMax.z = 0;
}

void AddPathLength(NcWriterState& st, const PathRecord& rec) {
  const long double dx = static_cast<long double>(rec.x) - st.LastPosition.x;
  const long double dy = static_cast<long double>(rec.y) - st.LastPosition.y;
  st.PathLength += static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

// Thin form: the replacement-tool change is not written yet.
void NcCheckPathLength(NcWriterState&) {}

}  // namespace pelo
