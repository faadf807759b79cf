#pragma once
// The milling simulation: the cutter's profile is sampled into a table of
// depths by radius and stamped along the segments of a tool-path file into
// an empty height grid, which then becomes a relief of the cut.
#include <array>
#include <cstddef>  // path_record.h uses offsetof without including it
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "platform/tool_record.h"
#include "relief/relief_grid.h"
#include "relief/relief_header.h"

namespace pelo {

inline constexpr int kProfileEntries = 10000;

// Depth of the cutter by radius: entry k belongs to radius k * radiusStep;
// the tip carries the largest depth, the outer radius about 0.
struct ToolProfileTable {
  float maxRadius = 0;
  float radiusStep = 1;
  float maxDepth = 0.001f;
  std::array<float, kProfileEntries> entries{};
};

// Reads a profile polyline of (radius, depth) points and samples it. ".LG1"
// and ".TMP" files hold 13-byte path records, ".H2R" and ".PLI" files 9-byte
// 2D records; any other name, or a point that is no number or beyond any
// cutter, gives the empty profile. False for a file with such a point: it
// is damaged, and the caller says so.
bool LoadProfileCurve(const std::string& fileName, ToolProfileTable& table);
float ProfileCurveMax(const ToolProfileTable& table);

// The profile polyline of a cutter: x the radius, y the depth below the
// outer edge. Empty when the tool has no outer radius or no cutting shape.
std::vector<PathRecord> ToolProfilePolyline(const ToolRecord& tool);

// The profile as the simulation builds it: the polyline goes through the
// work files "VekAR2.TMP" and "SPVERL.TMP" and is read back. reference is
// set to the table's tip depth when the table is not empty.
void BuildToolProfileTable(const ToolRecord& tool, ToolProfileTable& table, float& reference);

// What a stamp needs: the grid (rows upwards from its y origin), the
// profile and its tip depth.
struct StampTool {
  const ToolProfileTable* table = nullptr;
  float reference = 0;
};

// Stamps a block of path records (10 and 12 points, 11, 13 and 27 only
// positions) into the grid: every cell keeps the larger of its value and
// the depth of the cutter's surface below the tool position. threads: 0 all
// cores, 1 the plain reference; the result does not depend on it. Esc sets
// ErrorState 1 and ends the stamp.
void StampToolAlongPaths(ReliefGrid& grid, const StampTool& tool, const PathRecord* records,
                         std::size_t count, unsigned threads = 0);

// One run of the simulation over a path file.
struct SimulationState {
  ReliefGrid grid;
  ReliefBox box{};
  ToolRecord tool{};
  ToolProfileTable table;
  float reference = 0;
  bool toolValid = false;
  float depth = 0;
  float zOffset = 0;
  std::vector<PathRecord> buffer;
  PathRecord previous{};
  std::int64_t recordsRead = 0;
  bool aborted = false;
  unsigned threads = 0;
};

// True when the tool can cut: a depth, a tip or ball and a change station.
bool SimulationToolValid(const ToolRecord& tool);

// Reads the path file in blocks and stamps it into state.grid.
void ReadAndStampPathFile(SimulationState& state, const std::string& pathFileName);

// The simulated area of the path file: its extents, raised to the tool's
// depth, with the work area unless limitsMode is 1. False (and the abort
// flag set) when the file is too small or the area narrower or lower than
// 0.1 mm.
bool PrepareSimulation(SimulationState& state, const std::string& pathFileName,
                       std::int16_t toolNumber, int limitsMode);

// One simulation at a cell-size factor: the working relief goes to its
// backup when moveToBackup, a flat relief over the box replaces it and the
// cut is subtracted from it. Esc restores the working relief.
void SimulateAtFactor(SimulationState& state, const std::string& pathFileName, float factor,
                      bool moveToBackup);

// The cell-size factor of a resolution index 0..5.
float SimulationFactor(int index);

}  // namespace pelo
