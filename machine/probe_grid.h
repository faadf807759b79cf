#pragma once
// The grid task of probe and mill: the nodes of a regular grid near the
// task's paths are probed, the depths become a height grid (also stored
// as the working relief), and the paths are rewritten as 3D draws that
// follow it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "relief/relief_grid.h"

namespace pelo {

struct ParMachine;

inline constexpr const char* kProbeGridName = "TastRel";
// The largest grid a task may probe over, in nodes.
inline constexpr std::int64_t kProbeGridMaxNodes = 4000000;
inline constexpr int kProbeMaxRowMarks = 1001;

struct ProbeGrid {
  ReliefGrid grid;
  float x0 = 0, y0 = 0, step = 0;
  int columns() const { return grid.header.columns; }
  int rows() const { return grid.header.rows; }
  std::int16_t& at(int column, int row) {
    return grid.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
};

// Sets up the grid over the task's records with step g; false (with a
// message for a bad step or too large a grid) when there is none to make,
// also for a task without any path.
bool ProbeGridLayout(const std::vector<PathRecord>& records, float g, ProbeGrid& grid, bool& empty);
// Marks the nodes near the paths with 1.
void ProbeGridMark(const std::vector<PathRecord>& records, ProbeGrid& grid);
// The marked nodes in serpentine row order; false when more than the point
// list holds (ErrorState 1).
struct ProbePointList;
bool ProbeGridCollect(ProbeGrid& grid, ProbePointList& points);
// Fills the grid from the probed points: each node and then its free edge
// neighbours, then the free diagonal ones.
void ProbeGridFill(ProbeGrid& grid, const ProbePointList& points);
// The surface depth at a point, bilinear between the nodes; 0 outside.
float ProbeGridDepthAt(const ProbeGrid& grid, float x, float y);

void ProbeGridTask(const std::string& input, const std::string& output, std::int32_t first,
                   std::int32_t last, ParMachine& machine);

}  // namespace pelo
