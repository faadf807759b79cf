/*
 * Measures the surface under a task's paths on a regular grid and bends the paths to it.
 * ProbeGridTask lays the grid out, marks the nodes near the paths, collects them in travel order,
 * has them probed, fills in the heights and projects the paths. One array of 16-bit values serves
 * all these steps: a node is first unknown, then 1 if marked, and finally a height, so the steps
 * depend on their order.
 */
#include "machine/probe_grid.h"

#include <algorithm>
#include <cmath>

#include "machine/digitise_settings.h"
#include "machine/machine_coords.h"
#include "machine/machine_dispatcher.h"
#include "machine/probe_and_mill.h"
#include "machine/surface_projection.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/world_view.h"
#include "relief/relief_header.h"

namespace pelo {

namespace {

// The lowest 16-bit value, so that the test for marks above 0 passes over it.
constexpr std::int16_t kUnknown = -32768;
// A coordinate this close to a grid line counts as lying on it, which saves probing the node on
// the other side.
constexpr float kOnLine = 0.05f;
constexpr ColorCode kMarkColour = 13, kNodeColour = 1;
constexpr int kNodeMarkerSize = 2;

// Cuts a length into pieces no longer than g: 10 with g 4 gives 3. An exact multiple gets one
// piece more, so 8 also gives 3. The cap keeps the cast within int.
int Parts(float length, float g) {
  return length <= g ? 1 : static_cast<int>(std::min(length / g, 1e6f)) + 1;
}

// Limits the value before the cast, so a height out of range ends at the nearest limit and does
// not wrap.
std::int16_t Clamp16(double v) {
  return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// The nodes of one axis around a coordinate: one when it lies on a grid
// line, else the two on either side.
int AxisNodes(float v, float origin, float g, int count, int nodes[2]) {
  // Clamped as a double, since casting a value beyond int would be undefined. The index then stops
  // at count - 2, which leaves room for the node after it.
  const double cell = std::clamp(static_cast<double>(v - origin) / g, 0.0, 65535.0);
  const int d = std::clamp(static_cast<int>(cell), 0, std::max(count - 2, 0));
  // With origin 0 and g 5, 10.02 gives node 2 alone, 14.97 gives node 3 alone, and 12 gives nodes
  // 2 and 3.
  const float line = origin + static_cast<float>(d) * g;
  if (std::fabs(v - line) <= kOnLine) {
    nodes[0] = d;
    return 1;
  }
  if (std::fabs(v - (line + g)) <= kOnLine) {
    nodes[0] = d + 1;
    return 1;
  }
  nodes[0] = d;
  nodes[1] = d + 1;
  return 2;
}

// Marks one node at a crossing, two on a grid line and four inside a cell. A node may be marked
// repeatedly, which changes nothing.
void MarkPoint(ProbeGrid& g, float x, float y) {
  int cols[2], rows[2];
  const int nc = AxisNodes(x, g.x0, g.step, g.columns(), cols);
  const int nr = AxisNodes(y, g.y0, g.step, g.rows(), rows);
  SetColor(kNodeColour);
  for (int i = 0; i < nr; ++i)
    for (int j = 0; j < nc; ++j) {
      if (cols[j] >= g.columns() || rows[i] >= g.rows()) continue;
      g.at(cols[j], rows[i]) = 1;
      DrawSquareMarker(kNodeMarkerSize, g.x0 + static_cast<float>(cols[j]) * g.step,
                       g.y0 + static_cast<float>(rows[i]) * g.step);
    }
}

}  // namespace

bool ProbeGridLayout(const std::vector<PathRecord>& records, float g, ProbeGrid& grid,
                     bool& empty) {
  empty = false;
  PathBounds b;
  XYZBoundsInit(b);
  for (const PathRecord& r : records) {
    switch (r.type) {
      case kPathDraw3D:
        b.min.z = std::min(+b.min.z, +r.z);
        b.max.z = std::max(+b.max.z, +r.z);
        [[fallthrough]];
      case kPathDraw:
      case kPathMove:
      case kPathDrawPoint:
      case kPathCorner:
        b.min.x = std::min(+b.min.x, +r.x);
        b.min.y = std::min(+b.min.y, +r.y);
        b.max.x = std::max(+b.max.x, +r.x);
        b.max.y = std::max(+b.max.y, +r.y);
        break;
      // The y of this record is counted as a height, so it can widen the z range but not the grid.
      case kPathTool156:
        b.max.z = std::max(+b.max.z, +r.y);
        break;
      default:
        break;
    }
  }
  // Bounds still the wrong way round mean that no path record was counted.
  if (b.min.x > b.max.x || b.min.y > b.max.y) {
    empty = true;
    return false;
  }
  // Written as a negation so that NaN is refused as well.
  if (!(g > 0)) {
    ShowErrorBox(
        "Die Tastaufl\xF6sung muss gr\xF6\xDF"
        "er als 0 sein!");
    return false;
  }
  const float x0 = b.min.x - g, y0 = b.min.y - g;
  // Cells across the paths, one more on the far side, and the nodes of
  // both ends.
  const double cellsX = std::ceil(static_cast<double>(b.max.x - x0) / g) + 1;
  // For paths from 0 to 10 and g 4, the start is -4, (10 + 4) / 4 rounds up to 4, and one more
  // makes 5 cells with 6 nodes, at -4 to 16.
  const double cellsY = std::ceil(static_cast<double>(b.max.y - y0) / g) + 1;
  const double columns = cellsX + 1, rows = cellsY + 1;
  // Tested while still double, because the header takes 16-bit counts and a cast of a larger value
  // would lose it.
  if (!std::isfinite(columns * rows) || columns > 65534 || rows > 65534 ||
      columns * rows > static_cast<double>(kProbeGridMaxNodes)) {
    ShowMessageBox(GetMessageText(4631, -39) + "\r\n" + GetMessageText(3087, -39));
    return false;
  }
  // The minimum of 100 also covers paths without any z, whose range is not positive.
  const float range = std::max(b.max.z - b.min.z, 100.0f);
  const float zStep = ReliefZStepForRange(range);
  ReliefHeaderInit(grid.grid.header, static_cast<std::uint16_t>(rows),
                   static_cast<std::uint16_t>(columns), kUnknown,
                   Clamp16(std::trunc(range / zStep)), g, g, zStep, x0, y0, 0, kProbeGridName);
  if (!ReliefGridAllocRows(grid.grid)) return false;
  // ProbeGridFill writes neighbours only where a node is unknown, so the whole grid has to start
  // that way.
  ReliefGridFill(grid.grid, kUnknown);
  grid.x0 = x0;
  grid.y0 = y0;
  grid.step = g;
  return true;
}

void ProbeGridMark(const std::vector<PathRecord>& records, ProbeGrid& grid) {
  float px = 0, py = 0;
  // Set by a move and cleared by the first draw after it. The start of a line is thus marked once,
  // and a move that no draw follows marks nothing.
  bool armed = true;
  SetColor(kMarkColour);
  for (const PathRecord& r : records) {
    if (r.type == kPathMove) {
      armed = true;
    } else if (r.type == kPathDraw || r.type == kPathDraw3D) {
      if (armed) MarkPoint(grid, px, py);
      armed = false;
      const float dx = r.x - px, dy = r.y - py;
      const int n = Parts(std::hypot(dx, dy), grid.step);
      for (int j = 1; j <= n; ++j) {
        // Taken as a fraction of the whole draw, not added up piece by piece, so rounding does not
        // build up towards its end.
        const float t = static_cast<float>(j) / static_cast<float>(n);
        const float x = px + t * dx, y = py + t * dy;
        // Set again for each piece, as MarkPoint changes the colour.
        SetColor(kMarkColour);
        WorldMoveTo(px + static_cast<float>(j - 1) / static_cast<float>(n) * dx,
                    py + static_cast<float>(j - 1) / static_cast<float>(n) * dy);
        WorldLineTo(x, y);
        MarkPoint(grid, x, y);
      }
      // Esc is looked for once per draw. ErrorState then keeps ProbeGridTask from probing the
      // half-marked grid.
      if (CheckEscAbort()) {
        ErrorState = 1;
        return;
      }
    }
    px = r.x;
    py = r.y;
  }
}

bool ProbeGridCollect(ProbeGrid& g, ProbePointList& points) {
  points.Count = 0;
  bool forward = true;
  std::vector<int> marks;
  marks.reserve(kProbeMaxRowMarks);
  for (int row = 0; row < g.rows(); ++row) {
    marks.clear();
    for (int c = 0; c < g.columns(); ++c)
      if (g.at(c, row) > 0) marks.push_back(c);
    // An empty row does not turn the direction, so the travel still alternates between the rows
    // that are probed.
    if (marks.empty()) continue;
    if (static_cast<int>(marks.size()) > kProbeMaxRowMarks) {
      ErrorState = 1;
      return false;
    }
    // If one row has marks 3, 4, 5 and the next 5, 6, the order is 3, 4, 5 and then 6, 5, which
    // keeps the way between rows short.
    if (!forward) std::reverse(marks.begin(), marks.end());
    for (int c : marks)
      if (!points.append(static_cast<float>(c) * g.step + g.x0,
                         static_cast<float>(row) * g.step + g.y0)) {
        ErrorState = 1;
        return false;
      }
    forward = !forward;
  }
  return true;
}

void ProbeGridFill(ProbeGrid& g, const ProbePointList& p) {
  ReliefHeader& h = g.grid.header;
  std::int16_t rawMin = 32767, rawMax = -32768;
  // Turns a point back into its node by rounding, the reverse of the sum in ProbeGridCollect.
  auto node = [&](int i, int& c, int& r) {
    c = static_cast<int>(std::clamp(std::nearbyint((p.X[i] - g.x0) / g.step), 0.0f,
                                    static_cast<float>(g.columns() - 1)));
    r = static_cast<int>(std::clamp(std::nearbyint((p.Y[i] - g.y0) / g.step), 0.0f,
                                    static_cast<float>(g.rows() - 1)));
  };
  // Depths count downwards and relief heights upwards, hence the sign. With zOrigin 0 and zStep
  // 0.01, a depth of 1.5 is stored as -150.
  auto height = [&](int i) { return Clamp16(std::nearbyint((-p.Z[i] - h.zOrigin) / h.zStep)); };
  // Takes only unknown nodes. A marked node holds 1 until its own height arrives, so a neighbour
  // cannot fill it first.
  auto offer = [&](int c, int r, std::int16_t v) {
    if (c >= 0 && r >= 0 && c < g.columns() && r < g.rows() && g.at(c, r) == kUnknown)
      g.at(c, r) = v;
  };
  for (int i = 0; i < p.Count; ++i) {
    int c, r;
    node(i, c, r);
    const std::int16_t v = height(i);
    rawMin = std::min(rawMin, v);
    rawMax = std::max(rawMax, v);
    g.at(c, r) = v;
    offer(c - 1, r, v);
    offer(c + 1, r, v);
    offer(c, r - 1, v);
    offer(c, r + 1, v);
  }
  // A second pass, so that a node beside one point and diagonal to another gets the height of the
  // nearer one.
  for (int i = 0; i < p.Count; ++i) {
    int c, r;
    node(i, c, r);
    const std::int16_t v = height(i);
    offer(c - 1, r - 1, v);
    offer(c + 1, r - 1, v);
    offer(c - 1, r + 1, v);
    offer(c + 1, r + 1, v);
  }
  // Zero is always included, because the nodes left unknown are later set to 0. Without any point
  // both limits become 0.
  h.rawMin = std::min<std::int16_t>(rawMin, 0);
  h.rawMax = std::max<std::int16_t>(rawMax, 0);
}

float ProbeGridDepthAt(const ProbeGrid& g, float x, float y) {
  const float u = (x - g.x0) / g.step, v = (y - g.y0) / g.step;
  // Cut towards zero, so that a point a fraction of a step before the
  // first node still uses the first cell.
  if (!(u > -1 && v > -1 && u < static_cast<float>(g.columns() - 1) &&
        v < static_cast<float>(g.rows() - 1)))
    return 0;
  // The test above keeps d and r at least one below the last node, so d + 1 and r + 1 exist.
  const int d = static_cast<int>(u), r = static_cast<int>(v);
  const float fx = u - static_cast<float>(d), fy = v - static_cast<float>(r);
  const auto& row0 = g.grid.rows[static_cast<std::size_t>(r)];
  const auto& row1 = g.grid.rows[static_cast<std::size_t>(r + 1)];
  const auto c = static_cast<std::size_t>(d);
  const float a = static_cast<float>(row0[c]) + (static_cast<float>(row0[c + 1]) - row0[c]) * fx;
  const float b = static_cast<float>(row1[c]) + (static_cast<float>(row1[c + 1]) - row1[c]) * fx;
  // Turns the sign back: a blended value of -150 with zStep 0.01 gives a depth of 1.5.
  return -((a + (b - a) * fy) * g.grid.header.zStep);
}

void ProbeGridTask(const std::string& input, const std::string& output, std::int32_t first,
                   std::int32_t last, ParMachine& m) {
  ErrorState = 0;
  const std::vector<PathRecord> records = ReadPathRange(input, first, last);
  ParDigitise s = ParGetRecord<ParDigitise>(kParDigitiseSection);
  ProbeGrid grid;
  bool empty = false;
  if (!ProbeGridLayout(records, s.ResolutionX, grid, empty)) return;

  ProbeGridMark(records, grid);
  // Only a grid that was probed whole (or had nothing to probe) becomes
  // the relief and the projected path: a refused or failed run leaves both
  // as they were.
  bool complete = false;
  if (ErrorState == 0) {
    ProbePointList points;
    if (!ProbeGridCollect(grid, points)) {
      // More nodes than one probing run holds: nothing is probed.
      ShowMessageBox(GetMessageText(3088, -39) + "\r\n" + GetMessageText(3089, -39));
    } else if (points.Count > 0) {
      // On another machine type the points keep depth 0, so the grid comes out flat.
      if (MachineIsMcg(m)) ProbePointListRun(m, s, points);
      if (MachineJobState == 0) {
        MachineStoreLastXY(m, points.X[points.Count - 1], points.Y[points.Count - 1]);
        ProbeGridFill(grid, points);
        complete = true;
      }
    } else {
      complete = true;
    }
  }
  if (!complete || ErrorState != 0) {
    ReliefGridFree(grid.grid);
    return;
  }
  {
    // By now each marked node has its height. The nodes out of reach of the paths become height 0,
    // since -32768 would be blended in as a deep hole.
    for (auto& row : grid.grid.rows)
      std::replace(row.begin(), row.end(), kUnknown, std::int16_t{0});
    SurfaceProjection p;
    p.depthAt = [&grid](float x, float y) { return ProbeGridDepthAt(grid, x, y); };
    const float g = grid.step;
    // Goes by the longer of dx and dy, unlike the marking, which goes by the true length: 3 and 4
    // with g 4 stay one piece here.
    p.parts = [g](float dx, float dy) { return Parts(std::max(std::fabs(dx), std::fabs(dy)), g); };
    p.operationCode = 33;
    ProjectOntoSurface(records, p, output);
  }
  ReliefGridSave(grid.grid, "RELAR0.TMR", true);
  ReliefGridFree(grid.grid);
}

}  // namespace pelo
