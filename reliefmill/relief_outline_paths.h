#pragma once
// A relief cleared as a stack of flat layers: every level of the reduced
// relief RELAR1.TMR is sliced, traced into contours, cleared by offsets,
// hatch lines or only its contours, put at the level's depth, its corners
// rounded and its plunges ramped, and appended to the tool's layer file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "relief/relief_header.h"

namespace pelo {

inline constexpr int kMaxReliefLayers = 1000;

// One level of the loop: the depth the plunges start from, the depth of the
// level's paths and the depth at which the relief is sliced.
struct ReliefLayerLevel {
  float top;
  float depth;
  float sliceDepth;
};

// The levels between the box's z minimum (raised to 0 when above it) and its
// z maximum: at most 1000, the last exactly at the z maximum, each sliced
// the allowance deeper but never below the z maximum. None when the range
// is empty.
std::vector<ReliefLayerLevel> PlanReliefLayers(const ReliefBox& box, int layers, float allowance);

// What one level reports beside ErrorState: true when its slice held no
// contour, so the level was skipped without an error.
using ReliefLevelRoutine = std::function<bool(const ReliefLayerLevel& level, int index)>;

// Runs the levels in order; an empty slice leaves ErrorState as it found it
// and goes on, any ErrorState of 1 or more (an Esc confirmed in an engine,
// an error of the clearing) ends the loop.
void RunReliefLayerLoop(const std::vector<ReliefLayerLevel>& levels,
                        const ReliefLevelRoutine& level);

// Starts PLayer<layer>.TMP with the 12 header records of tool number tool.
void WriteLayerToolRecords(std::int32_t layer, std::int32_t tool);

// Moves every line, 3D point and draw record of the file into the box's
// x and y limits, in place.
void ClampPathToBox(std::string_view name, const ReliefBox& box);

// Copies a 2D path as 3D points at one depth: lines and points become 3D
// points, a move is written before the next line as a move at z 0 and a 3D
// point at the depth; other records are dropped.
void WriteSlicePathsAtLevel(std::string_view source, std::string_view destination, bool replace,
                            std::int16_t colour, float level);

struct ReliefOutlineOptions {
  std::string layerFile;  // PLayer0.TMP
  bool withContours;      // hatch mode also mills the slice contours
  char pathMode;          // 'J' offsets, 'N' hatch lines, 'S' contours only
  std::int16_t colour;
  int layers;
  float allowance;  // mm
  float lineAngle;  // degrees
  float stepover;   // mm
};

// Clears RELAR1.TMR level by level into the layer file.
void ReliefOutlinePaths(const ReliefOutlineOptions& options, const ReliefHeader& header,
                        const ReliefBox& box);

// The loop's slots: called before every level (the progress line), and
// with the file of a level's contours once they are traced, clamped into
// the box and, outside the contour mode, thinned.
struct ReliefOutlineSlots {
  std::function<void(int index, int count, float depth)> levelStarted;
  std::function<void(std::string_view contours, int index)> contoursTraced;
};

}  // namespace pelo
