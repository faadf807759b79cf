#pragma once
// A path file drawn as the trace of a tool: every cut becomes a filled band
// as wide as the cutter at its depth, with round ends.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/path_file_ops.h"
#include "platform/tool_record.h"

namespace pelo {

// Track flags.
constexpr int kTrackWidthMask = 3;     // 0: width by depth; else the tip radius
constexpr int kTrackPenOutline = 8;    // outline colour from pen records
constexpr int kTrackLayerTool = 0x10;  // the current layer's tool instead of the default
constexpr int kTrackIgnoreToolData = 0x20;

// The tool of a track without the layer's tool.
ToolRecord DefaultTrackTool();

// Nothing when the file does not exist; ErrorState 1 when the user stopped.
void DrawToolTrackFile(const std::string& name, int trackFlags, ColorCode colour);
void DrawPathFileToolTrack(const std::string& name, int trackFlags, ColorCode colour,
                           const ToolRecord& tool);
void DrawToolTrackList(const PathList& list, int trackFlags, int rasterOp, const ToolRecord& tool,
                       ColorCode colour);

// The points of the filled disc of radius r around (cx, cy) (none below 1;
// r is capped at 1000).
std::vector<ScreenPoint> DiscPoints(int cx, int cy, int r);
// The same into out (room for 24); the number of points.
int DiscPointsInto(int cx, int cy, int r, ScreenPoint* out);

}  // namespace pelo
