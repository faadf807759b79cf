#pragma once

#include <cstddef>  // path_record.h uses offsetof without it
#include <cstdint>

#include "platform/path_record.h"

// The least form of the view services that the path file operations, the
// layer merge and the contour classification call, until the path drawing,
// the pen colours, the progress bar and the view background are built.
// Each stands for the routine of the same name outside this namespace and
// draws nothing.
namespace pelo::standin {

inline std::int16_t PenColorIndex(int pen) {
  return static_cast<std::int16_t>(pen);
}
inline std::int16_t RecordColorIndex(const PathRecord& /*record*/) {
  return 0;
}
inline void DrawPathRecord(const PathRecord& /*record*/) {}
inline void FlushDashedPolyline() {}
inline void ProgressStart(std::int32_t /*total*/) {}
inline void ProgressStep(std::int32_t /*position*/) {}
inline void ClearView() {}

}  // namespace pelo::standin
