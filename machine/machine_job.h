#pragma once
// The machine job: what the set-up screen and the milling run know of the
// job's path file once it has been scanned, one tool block per tool.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "platform/tool_record.h"

namespace pelo {

#pragma pack(push, 1)
// One tool block of the job: where its header record lies in the path
// file, how many contours it cuts and its largest cutting depth.
struct JobToolBlock {
  std::int32_t HeaderRecord = 0;
  std::int32_t ContourCount = 0;
  float MaximumDepth = 0;
};
#pragma pack(pop)
static_assert(sizeof(JobToolBlock) == 12);

struct MachineJob {
  // Item n - 1 and block n - 1 belong to tool block n; each item's
  // JobPathLength is the path length of its block. An item's tool number is
  // its ChangeStation; the drivers' tool lists end at the first item with
  // tool number 0.
  std::vector<ToolRecord> Items;
  std::vector<JobToolBlock> Blocks;
  std::int16_t ToolCount = 0;    // tool blocks found, 0 to 200
  std::int16_t SecondCount = 0;  // shown when above 0
  PathRecord BoundsMin{};        // x, y, z of the job's extent
  PathRecord BoundsMax{};
  std::int16_t Status = 0;  // 0 ok, -2 empty, -3 no tool
  std::string PathFileName;
  // The file the set-up screen was opened with; probe and mill points
  // PathFileName at its own file and copies this back afterwards.
  std::string ScreenPathFileName;

  // Where the next run begins and ends. Records at or beyond EndRecord are
  // not streamed.
  std::int16_t PassesDone = 0;
  std::int32_t StartRecord = 12;
  std::int32_t EndRecord = 0x7FFFFFFF;
  std::int16_t StartTool = 1;  // 1-based tool block
  std::int16_t StartDepthPass = 1;
  std::int32_t StartContour = 0;  // shown only
  std::int16_t StartCopyColumn = 1;
  std::int16_t StartCopyRow = 1;

  // The start the start-point dialog returns to when it is cancelled.
  std::int32_t StoredStartRecord = 12;
  std::int16_t StoredStartTool = 1;
  std::int16_t StoredStartDepthPass = 1;
  std::int32_t StoredStartContour = 0;
  std::int16_t StoredStartCopyColumn = 1;
  std::int16_t StoredStartCopyRow = 1;
};

}  // namespace pelo
