#include "reliefmill/milling_simulation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/tool_header.h"
#include "relief/relief_header.h"
#include "relief/relief_raster.h"
#include "reliefmill/path_block_reader.h"
#include "reliefmill/tool_centre_surface.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/progress_field.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ToolRecord Cutter(float tip, float angle, float ball, float outer, float depth) {
  ToolRecord t{};
  t.Version = kToolRecordVersion;
  t.Name.set("Fraeser");
  t.TipRadius = tip;
  t.FlankAngle = angle;
  t.BallRadius = ball;
  t.ShankRadius = outer;
  t.PlungeDepth = depth;
  t.FlyHeight = 2;
  t.FeedXY = 1;
  t.PlungeFeed = 1;
  t.ChangeStation = 1;
  return t;
}

std::vector<PathRecord> ToolBlock(const ToolRecord& tool) {
  PathHeaderBlock block;
  ToolToHeaderRecords(1, tool, block, 40.0f);
  return {block.records, block.records + kPathHeaderRecords};
}

// An empty grid over [0, columns - 1] x [0, rows - 1] cells of the step.
ReliefGrid EmptyGrid(int rows, int columns, float step, float zStep) {
  ReliefGrid g;
  ReliefHeaderInit(g.header, static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns),
                   0, 100, step, step, zStep, 0, 0, 0, "Test");
  EXPECT_TRUE(ReliefGridAllocRows(g));
  ReliefGridFill(g, kReliefNoHeight);
  return g;
}

int StampedCells(const ReliefGrid& g) {
  int n = 0;
  for (const auto& row : g.rows)
    for (std::int16_t v : row) n += v != kReliefNoHeight;
  return n;
}

class MillingSimulation : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
    folder_.copyFromProgramDir(kMessageTextFileName);
    keepView_ = ViewRect;
    keepArea_ = WorkArea;
    ViewRect = {1, 0, 0, 400, 300};
  }
  void TearDown() override {
    ViewRect = keepView_;
    WorkArea = keepArea_;
    ParImageFree();
    ErrorState = 0;
  }
  test::TempProgramFolder folder_;
  ScreenRect keepView_;
  PathBounds2D keepArea_;
};

TEST_F(MillingSimulation, ProfileTableSamplesThePolyline) {
  // A flat tip of radius 1 and depth 2, then a straight flank to radius 3;
  // the 136 records are no points.
  WritePathFile("PROF.TMP",
                {{136, 9, 9, 9}, {11, 0, 2, 0}, {10, 1, 2, 0}, {137, 5, 5, 0}, {10, 3, 0, 0}});
  ToolProfileTable t;
  LoadProfileCurve("PROF.TMP", t);
  EXPECT_FLOAT_EQ(t.maxRadius, 3.0f);
  EXPECT_FLOAT_EQ(t.radiusStep, 3.0f / 9999);
  EXPECT_FLOAT_EQ(t.maxDepth, 0.001f);
  EXPECT_EQ(t.entries[0], t.entries[1]);
  EXPECT_FLOAT_EQ(ProfileCurveMax(t), 2.0f);
  EXPECT_NEAR(t.entries[5000], 2.0f - (5000 * 3.0f / 9999 - 1), 1e-4);
  EXPECT_NEAR(t.entries[9999], 0.0f, 1e-5);

  // The same points as 2D records; leading 135..139 records are dropped.
  const PathRecord2D points[] = {{135, 7, 7}, {11, 0, 2}, {10, 1, 2}, {10, 3, 0}};
  {
    std::ofstream out("PROF.PLI", std::ios::binary);
    out.write(reinterpret_cast<const char*>(points), sizeof points);
  }
  ToolProfileTable t2;
  LoadProfileCurve("PROF.PLI", t2);
  EXPECT_EQ(t2.maxRadius, t.maxRadius);
  EXPECT_EQ(t2.entries, t.entries);

  // A point that is no number or beyond any cutter leaves no profile.
  const PathRecord2D far[] = {{11, 0, 2}, {10, NAN, 2}, {10, 3, 1e34f}};
  {
    std::ofstream out("FAR.PLI", std::ios::binary);
    out.write(reinterpret_cast<const char*>(far), sizeof far);
  }
  WritePathFile("FAR.TMP", {{11, 0, 2, 0}, {10, 1e34f, 2, 0}});
  for (const char* name : {"PROF.DAT", "PROF", "FAR.PLI", "FAR.TMP"}) {
    ToolProfileTable empty;
    empty.maxRadius = 5;
    // A file whose points are no numbers is damaged, and says so.
    EXPECT_EQ(LoadProfileCurve(name, empty), std::string(name).rfind("FAR", 0) != 0) << name;
    EXPECT_EQ(empty.maxRadius, 0.0f) << name;
    EXPECT_EQ(empty.radiusStep, 1.0f) << name;
    EXPECT_EQ(ProfileCurveMax(empty), 0.0f) << name;
  }
}

TEST_F(MillingSimulation, ToolProfilesFollowTheCutterShape) {
  const struct {
    ToolRecord tool;
    float tipDepth;  // depth of the tip below the outer edge
  } cases[] = {
      {Cutter(0.1f, 45, 0, 2, 1), 1.9f},     // cone: (2 - 0.1) / tan 45
      {Cutter(0, 0, 1, 1, 1), 1.0f},         // ball: its radius
      {Cutter(0.5f, 30, 0.5f, 3, 1), 0.0f},  // corner arc then flank, checked below
  };
  for (const auto& c : cases) {
    ToolProfileTable table;
    float reference = 0;
    BuildToolProfileTable(c.tool, table, reference);
    EXPECT_FLOAT_EQ(table.maxRadius, c.tool.ShankRadius);
    EXPECT_FLOAT_EQ(reference, ProfileCurveMax(table));
    CutterShape shape{c.tool.TipRadius, c.tool.FlankAngle, c.tool.BallRadius, c.tool.ShankRadius};
    const double full = CutterProfileHeight(shape, c.tool.ShankRadius);
    if (c.tipDepth > 0) {
      EXPECT_NEAR(reference, c.tipDepth, 1e-4);
    }
    // Every entry is the cutter's height at the outer radius less its
    // height at the entry's radius.
    // The arc is a polyline of about 12 points a radian, hence the margin.
    for (int k : {1, 2500, 5000, 7500, 9000}) {
      const double r = k * static_cast<double>(table.radiusStep);
      EXPECT_NEAR(table.entries[k], full - CutterProfileHeight(shape, r), 3e-3) << k;
    }
  }
  ToolProfileTable untouched;
  float reference = 7;
  BuildToolProfileTable(Cutter(0.5f, 30, 0, 0, 1), untouched, reference);
  EXPECT_EQ(untouched.maxRadius, 0.0f);
}

TEST_F(MillingSimulation, StampsKeepTheDeepestCutAboveTheThreshold) {
  ToolProfileTable table;
  float reference = 0;
  BuildToolProfileTable(Cutter(0, 0, 1, 1, 1), table, reference);
  const StampTool tool{&table, reference};
  const float xs = 0.1f;
  {
    // A step of 0.4 cells is swept from end to end, not stamped as one disc
    // at its deeper end: the cell at its start is cut by that end only as
    // deep as the ball reaches 0.04 mm beside it.
    ReliefGrid a = EmptyGrid(41, 61, xs, 0.001f), b = EmptyGrid(41, 61, xs, 0.001f);
    const std::vector<PathRecord> step = {{11, 3, 2, 0}, {12, 3, 2, 0.5f}, {12, 3.04f, 2, 0.6f}};
    const std::vector<PathRecord> disc = {{11, 3, 2, 0}, {12, 3, 2, 0.6f}};
    StampToolAlongPaths(a, tool, step.data(), step.size(), 1);
    StampToolAlongPaths(b, tool, disc.data(), disc.size(), 1);
    EXPECT_NE(a.rows, b.rows);
    EXPECT_LT(a.rows[20][30], 600);
    EXPECT_GE(a.rows[20][30], 598);
  }
  {
    // A tool position that cuts 0.0004 deep leaves every cell empty; a
    // shallow pass over a deep one leaves the deep one.
    ReliefGrid g = EmptyGrid(41, 61, xs, 0.0001f);
    const std::vector<PathRecord> shallow = {{11, 3, 2, 0}, {12, 3, 2, 0.0004f}};
    StampToolAlongPaths(g, tool, shallow.data(), shallow.size(), 1);
    EXPECT_EQ(StampedCells(g), 0);
    const std::vector<PathRecord> deep = {{11, 3, 2, 0}, {12, 3, 2, 0.3f}};
    const std::vector<PathRecord> lighter = {{11, 2, 2, 0}, {12, 4, 2, 0.1f}};
    StampToolAlongPaths(g, tool, deep.data(), deep.size(), 1);
    StampToolAlongPaths(g, tool, lighter.data(), lighter.size(), 1);
    EXPECT_EQ(g.rows[20][30], 3000);
    EXPECT_EQ(g.rows[20][40], 1000);
    ReliefGrid reversed = EmptyGrid(41, 61, xs, 0.0001f);
    StampToolAlongPaths(reversed, tool, lighter.data(), lighter.size(), 1);
    StampToolAlongPaths(reversed, tool, deep.data(), deep.size(), 1);
    EXPECT_EQ(reversed.rows, g.rows);
  }
}

TEST_F(MillingSimulation, BandsOfThreadsGiveTheOneThreadResult) {
  ToolProfileTable table;
  float reference = 0;
  BuildToolProfileTable(Cutter(0.2f, 30, 0.3f, 1.5f, 1), table, reference);
  const StampTool tool{&table, reference};
  std::vector<PathRecord> path = {{11, 0.5f, 0.5f, 0}};
  for (int i = 0; i < 400; ++i) {
    const float t = i * 0.05f;
    path.push_back(
        {12, 0.5f + t * 0.45f, 3.0f + 2.5f * std::sin(t * 1.7f), 0.4f + 0.3f * std::cos(t)});
  }
  path.push_back({11, 1, 9, 0});
  path.push_back({12, 8, 1, 0.8f});
  ReliefGrid one = EmptyGrid(100, 100, 0.1f, 0.001f), many = EmptyGrid(100, 100, 0.1f, 0.001f);
  StampToolAlongPaths(one, tool, path.data(), path.size(), 1);
  StampToolAlongPaths(many, tool, path.data(), path.size(), 7);
  EXPECT_GT(StampedCells(one), 1000);
  EXPECT_EQ(one.rows, many.rows);

  ScopedEscAbortCheck esc{[] { return true; }};
  for (unsigned threads : {1u, 7u}) {
    ErrorState = 0;
    ReliefGrid stopped = EmptyGrid(100, 100, 0.1f, 0.001f);
    StampToolAlongPaths(stopped, tool, path.data(), path.size(), threads);
    EXPECT_EQ(ErrorState, 1) << threads;
  }
}

// A cutter moving down or up a ramp cuts each cell as deep as any of its
// positions along the way reaches it: the stamp equals a swept volume
// worked out here by sampling the segment densely with the cutter's
// profile, to one height step, with one thread and with all.
// The cutter's edge above its tip at a distance, from its profile.
double CutterRise(const ToolProfileTable& table, float reference, double d) {
  const double f = d / table.radiusStep;
  const int k = std::min(static_cast<int>(f), kProfileEntries - 2);
  return reference - (table.entries[k] + (table.entries[k + 1] - table.entries[k]) * (f - k));
}

TEST_F(MillingSimulation, RampsCutTheSweptVolumeOfTheCutter) {
  const struct {
    const char* name;
    ToolRecord tool;
  } shapes[] = {{"flat", Cutter(0.5f, 0, 0, 0.5f, 1)},
                {"ball", Cutter(0, 0, 0.5f, 0.5f, 1)},
                {"V 30", Cutter(0, 30, 0, 1, 1)}};
  const float xs = 0.1f, zs = 0.001f;
  for (const auto& shape : shapes) {
    ToolProfileTable table;
    float reference = 0;
    BuildToolProfileTable(shape.tool, table, reference);
    const StampTool tool{&table, reference};
    const double radius = table.maxRadius;
    const auto rise = [&](double d) { return CutterRise(table, reference, d); };
    for (const double slope : {0.05, 0.2, 0.5, 1.0}) {
      for (const bool down : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << shape.name << " slope " << slope << (down ? " down" : " up"));
        const float zLow = 0.2f, zHigh = static_cast<float>(0.2 + 4 * slope);
        const float z0 = down ? zLow : zHigh, z1 = down ? zHigh : zLow;
        const std::vector<PathRecord> path = {{11, 1, 2, 0}, {12, 1, 2, z0}, {12, 5, 2, z1}};
        ReliefGrid one = EmptyGrid(41, 71, xs, zs), all = EmptyGrid(41, 71, xs, zs);
        StampToolAlongPaths(one, tool, path.data(), path.size(), 1);
        StampToolAlongPaths(all, tool, path.data(), path.size(), 0);
        EXPECT_EQ(one.rows, all.rows);
        int worst = 0, compared = 0;
        for (int r = 10; r <= 30; ++r) {
          const double y = r * xs, dy = std::fabs(y - 2);
          for (int c = 0; c < 71; ++c) {
            const double x = c * xs;
            // A cell on the rim of the cut is cut or not by rounding alone.
            const double rim = std::hypot(std::max({0.0, 1 - x, x - 5}), dy);
            if (std::fabs(rim - radius) < 1e-3) continue;
            double deepest = -1e9;
            for (int k = 0; k <= 8000; ++k) {
              const double t = k / 8000.0;
              const double d = std::hypot(x - (1 + 4 * t), dy);
              if (d < radius) deepest = std::max(deepest, z0 + (z1 - z0) * t - rise(d));
            }
            const int expected = deepest > 0.0005 ? static_cast<int>(std::lround(deepest / zs)) : 0;
            const int v = one.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const int got = v == kReliefNoHeight ? 0 : v;
            if (std::abs(got - expected) > 1 && worst <= 1)
              ADD_FAILURE() << "cell " << r << ", " << c << ": " << got << " for " << expected;
            worst = std::max(worst, std::abs(got - expected));
            if (expected > 0) ++compared;
          }
        }
        EXPECT_LE(worst, 1);
        EXPECT_GT(compared, 100);
      }
    }
  }
}

// A ramp, a level line and a helix, each cut into pieces of 0.01, 0.04,
// 0.06 and 1 mm, under flat, ball and V cutters: every cell is cut as deep
// as the cutter swept along the pieces reaches (computed here by sampling
// each piece finely), within one height step, with one thread and with
// all of them alike. Pieces far shorter than a cell are no exception.
TEST_F(MillingSimulation, PathsInPiecesOfAnyLengthCutTheirSweptVolume) {
  const struct {
    const char* name;
    ToolRecord tool;
  } shapes[] = {{"flat", Cutter(0.5f, 0, 0, 0.5f, 1)},
                {"ball", Cutter(0, 0, 0.5f, 0.5f, 1)},
                {"V 30", Cutter(0, 30, 0, 1, 1)}};
  using Point = std::array<double, 3>;
  const struct {
    const char* name;
    std::function<Point(double)> at;  // along the path, t from 0 to 1
    double length;
  } paths[] = {{"ramp",
                [](double t) {
                  return Point{1 + 3 * t, 2, 0.2 + 3 * t};
                },
                3 * std::sqrt(2.0)},
               {"level line",
                [](double t) {
                  return Point{1 + 4 * t, 2, 0.5};
                },
                4},
               {"helix",
                [](double t) {
                  const double a = 2 * std::numbers::pi * t;
                  return Point{3 + 1.5 * std::cos(a), 2 + 1.5 * std::sin(a), 0.2 + 0.5 * t};
                },
                2 * std::numbers::pi * 1.5}};
  const float xs = 0.1f, zs = 0.01f;
  for (const auto& shape : shapes) {
    ToolProfileTable table;
    float reference = 0;
    BuildToolProfileTable(shape.tool, table, reference);
    const StampTool tool{&table, reference};
    const double radius = table.maxRadius;
    const auto rise = [&](double d) { return CutterRise(table, reference, d); };
    for (const auto& line : paths) {
      for (const double piece : {0.01, 0.04, 0.06, 1.0}) {
        SCOPED_TRACE(testing::Message()
                     << shape.name << ", " << line.name << " in pieces of " << piece << " mm");
        const int pieces = static_cast<int>(std::ceil(line.length / piece - 1e-9));
        std::vector<Point> points;
        for (int i = 0; i <= pieces; ++i)
          points.push_back(line.at(std::min(1.0, i * piece / line.length)));
        std::vector<PathRecord> path = {
            {11, static_cast<float>(points[0][0]), static_cast<float>(points[0][1]), 0}};
        for (const Point& p : points)
          path.push_back(
              {12, static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
        ReliefGrid one = EmptyGrid(41, 61, xs, zs), all = EmptyGrid(41, 61, xs, zs);
        StampToolAlongPaths(one, tool, path.data(), path.size(), 1);
        StampToolAlongPaths(all, tool, path.data(), path.size(), 0);
        EXPECT_EQ(one.rows, all.rows);
        // The swept depth at every cell: each piece sampled every 2 µm. A
        // cutter position whose rim passes through the cell cuts it or not
        // by rounding alone: such positions may deepen it, never must.
        std::vector<double> deepest(41 * 61, -1e9), onRim(41 * 61, -1e9);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
          const Point &a = points[i], &b = points[i + 1];
          const int samples =
              std::max(1, static_cast<int>(std::hypot(b[0] - a[0], b[1] - a[1]) / 0.002));
          for (int k = 0; k <= samples; ++k) {
            const double t = static_cast<double>(k) / samples;
            const double px = a[0] + (b[0] - a[0]) * t, py = a[1] + (b[1] - a[1]) * t,
                         pz = a[2] + (b[2] - a[2]) * t;
            const int c0 = std::max(0, static_cast<int>((px - radius) / xs)),
                      c1 = std::min(60, static_cast<int>((px + radius) / xs) + 1);
            const int r0 = std::max(0, static_cast<int>((py - radius) / xs)),
                      r1 = std::min(40, static_cast<int>((py + radius) / xs) + 1);
            for (int r = r0; r <= r1; ++r)
              for (int c = c0; c <= c1; ++c) {
                const double d = std::hypot(c * xs - px, r * xs - py);
                const std::size_t cell = static_cast<std::size_t>(r * 61 + c);
                if (std::fabs(d - radius) < 0.003)
                  onRim[cell] = std::max(onRim[cell], pz - rise(std::min(d, radius)));
                else if (d < radius)
                  deepest[cell] = std::max(deepest[cell], pz - rise(d));
              }
          }
        }
        int worst = 0, compared = 0;
        for (int r = 0; r < 41; ++r)
          for (int c = 0; c < 61; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * 61 + c);
            const auto raw = [zs](double z) {
              return z > 0.0005 ? static_cast<int>(std::lround(z / zs)) : 0;
            };
            const int expected = raw(deepest[i]), deeper = std::max(expected, raw(onRim[i]));
            const int v = one.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const int got = v == kReliefNoHeight ? 0 : v;
            const int off = got < expected ? expected - got : std::max(0, got - deeper);
            if (off > 1 && worst <= 1)
              ADD_FAILURE() << "cell " << r << ", " << c << ": " << got << " for " << expected;
            worst = std::max(worst, off);
            if (expected > 0) ++compared;
          }
        EXPECT_LE(worst, 1);
        EXPECT_GT(compared, 100);
      }
    }
  }
}

// Level moves stamp exactly the grid they stamped before sloped moves were
// swept: the hash of a fixed set of level segments under four cutters, with
// one thread and with seven, is the one the earlier stamp gave.
TEST_F(MillingSimulation, LevelMovesStampTheGridTheyAlwaysStamped) {
  const ToolRecord cutters[] = {Cutter(0.5f, 0, 0, 0.5f, 1), Cutter(0, 0, 0.5f, 0.5f, 1),
                                Cutter(0, 30, 0, 1, 1), Cutter(0.2f, 30, 0.3f, 1.5f, 1)};
  std::uint64_t hash = 1469598103934665603ull;
  for (const ToolRecord& cutter : cutters) {
    ToolProfileTable table;
    float reference = 0;
    BuildToolProfileTable(cutter, table, reference);
    const StampTool tool{&table, reference};
    std::vector<PathRecord> path;
    for (int i = 0; i < 60; ++i) {
      const float a = 0.7f * static_cast<float>(i), z = 0.1f + 0.023f * static_cast<float>(i % 7);
      // A plunge where the move ends, then two level segments.
      const float x0 = 5 + 3.1f * std::cos(a), y0 = 5 + 2.9f * std::sin(a);
      path.push_back({11, x0, y0, 0});
      path.push_back({12, x0, y0, z});
      path.push_back({12, 5 + 3.3f * std::cos(a + 2), 5 + 3.2f * std::sin(a + 2), z});
      path.push_back({12, 5 + 1.7f * std::cos(a + 2.5f), 5 + 1.3f * std::sin(a + 2.5f), z});
    }
    ReliefGrid one = EmptyGrid(100, 100, 0.1f, 0.001f), many = EmptyGrid(100, 100, 0.1f, 0.001f);
    StampToolAlongPaths(one, tool, path.data(), path.size(), 1);
    StampToolAlongPaths(many, tool, path.data(), path.size(), 7);
    EXPECT_EQ(one.rows, many.rows);
    EXPECT_GT(StampedCells(one), 1000);
    for (const auto& row : one.rows)
      for (const auto v : row) hash = (hash ^ static_cast<std::uint16_t>(v)) * 1099511628211ull;
  }
  // The hash of the stamp before sloped moves were swept.
  EXPECT_EQ(hash, 6301812044808776142ull);
}

// Runs one simulation of the path file at factor 1 over the working relief.
struct SimRun {
  SimulationState state;
  ReliefRaster result;
};

void Simulate(const std::vector<PathRecord>& path, SimRun& run, int limitsMode = 1) {
  WritePathFile("VekAR1.TMP", path);
  ASSERT_TRUE(PrepareSimulation(run.state, "VekAR1.TMP", 0, limitsMode));
  run.state.threads = 1;
  SimulateAtFactor(run.state, "VekAR1.TMP", 1.0f, true);
  LoadRelief16("RELAR0.TMR", run.result);
}

// Height of the simulated relief at a point, in mm.
float HeightAt(const ReliefRaster& r, float x, float y) {
  const int column = static_cast<int>(std::lround((x - r.header.xOrigin) / r.header.xStep));
  const int rowUp = static_cast<int>(std::lround((y - r.header.yOrigin) / r.header.yStep));
  return r.rows[r.header.rows - 1 - rowUp][column] * r.header.zStep;
}

TEST_F(MillingSimulation, GroovesFollowTheCutter) {
  {
    // A cone of 45 degrees, tip radius 0.1, cutting 1 mm deep along y = 5.
    std::vector<PathRecord> path = ToolBlock(Cutter(0.1f, 45, 0, 3, 1));
    path.insert(path.end(), {{11, 1, 5, 0}, {10, 19, 5, 0}, {9, 0, 0, 0}});
    path.insert(path.end(), {{11, 0, 0, 0}, {11, 20, 10, 0}});
    SimRun run;
    Simulate(path, run);
    EXPECT_FALSE(run.state.aborted);
    const float step = run.result.header.yStep;
    for (float dy = 0; dy < 1.5f; dy += step) {
      const float expected = -std::max(0.0f, 1.0f - std::max(0.0f, dy - 0.1f));
      EXPECT_NEAR(HeightAt(run.result, 10, 5 + dy), expected, 0.02f) << dy;
      EXPECT_NEAR(HeightAt(run.result, 10, 5 - dy), expected, 0.02f) << dy;
    }
  }
  {
    // A ball of radius 1, 0.5 deep: the section is the ball's, within one
    // z step and the arc's polyline.
    std::vector<PathRecord> path = ToolBlock(Cutter(0, 0, 1, 1, 0.5f));
    path.insert(path.end(), {{11, 1, 5, 0}, {10, 19, 5, 0}, {11, 0, 0, 0}, {11, 20, 10, 0}});
    SimRun run;
    Simulate(path, run);
    const float step = run.result.header.yStep, zStep = run.result.header.zStep;
    for (float dy = 0; dy < 1.0f; dy += step) {
      const float expected = -std::max(0.0f, 0.5f - (1.0f - std::sqrt(1.0f - dy * dy)));
      EXPECT_NEAR(HeightAt(run.result, 10, 5 + dy), expected, zStep + 2e-3f) << dy;
    }
  }
}

// The progress bar of the stamping goes when the run ends.
TEST_F(MillingSimulation, TheProgressBarGoesWhenTheRunEnds) {
  test::HeadlessScreen screen(640, 480);
  const test::ProgressField bar(screen);
  ProgressClear();
  const std::vector<ColorRef> idle = bar.field();
  std::vector<PathRecord> path = ToolBlock(Cutter(0.5f, 0, 0, 0.5f, 0));
  path.insert(path.end(), {{11, 2, 5, 0}, {10, 18, 5, 0}, {11, 0, 0, 0}, {11, 20, 10, 0}});
  SimRun run;
  Simulate(path, run);
  EXPECT_FALSE(run.state.aborted);
  EXPECT_EQ(bar.field(), idle) << "the bar stays after the run";
}

TEST_F(MillingSimulation, ThePathIsLiftedAboveItsLowestDepth) {
  // 3D draws from z -2 to 0: lifted by 2, the cut deepens from 0 to 2.
  std::vector<PathRecord> path = ToolBlock(Cutter(0.5f, 0, 0, 0.5f, 0));
  path.insert(path.end(),
              {{11, 2, 5, 0}, {12, 2, 5, -2}, {12, 18, 5, 0}, {11, 0, 0, 0}, {11, 20, 10, 0}});
  SimRun run;
  Simulate(path, run);
  EXPECT_FLOAT_EQ(run.state.zOffset, 2.0f);
  EXPECT_NEAR(HeightAt(run.result, 18, 5), -2.0f, 0.01f);
  // The flat cutter of radius 0.5 cuts each cell as deep as its front
  // edge gets: half a millimetre further down the ramp of slope 1/8.
  EXPECT_NEAR(HeightAt(run.result, 10, 5), -1.0625f, 0.01f);
  EXPECT_NEAR(HeightAt(run.result, 2.1f, 5), -0.075f, 0.01f);
}

TEST_F(MillingSimulation, AreaAndToolChecks) {
  // 13 bytes or fewer: nothing; a path narrower than 0.1 mm: aborted unless
  // the work area widens it.
  WorkArea = {{1, 0, 0}, {5, 50, 40}};
  SimulationState state;
  WritePathFile("ONE.TMP", {{11, 1, 1, 0}});
  EXPECT_FALSE(PrepareSimulation(state, "ONE.TMP", 0, 0));
  EXPECT_FALSE(state.aborted);
  std::vector<PathRecord> thin = ToolBlock(Cutter(0.5f, 0, 0, 0.5f, 1));
  thin.insert(thin.end(), {{11, 3, 1, 0}, {10, 3.05f, 9, 0}});
  WritePathFile("THIN.TMP", thin);
  EXPECT_FALSE(PrepareSimulation(state, "THIN.TMP", 0, 1));
  EXPECT_TRUE(state.aborted);
  ASSERT_TRUE(PrepareSimulation(state, "THIN.TMP", 0, 0));
  EXPECT_FLOAT_EQ(state.box.maxX, 50);
  EXPECT_FLOAT_EQ(state.box.maxY, 40);
  EXPECT_FLOAT_EQ(state.box.minY, 0);

  // Draws without a tool block and with an unusable tool 0: message 508.
  test::MessageBoxCapture boxes;
  SimRun run;
  Simulate({{11, 1, 1, 0}, {10, 9, 9, 0}, {10, 9, 1, 0}}, run, 1);
  EXPECT_TRUE(run.state.aborted);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0], GetMessageText(508, 39));
}

TEST_F(MillingSimulation, EscWhileStampingBringsBackTheWorkingRelief) {
  ReliefRaster user;
  ReliefHeaderInit(user.header, 20, 30, 0, 500, 0.5f, 0.5f, 0.01f, 0, 0, 0, "Nutzer");
  ASSERT_TRUE(AllocReliefRows(user));
  FillRelief(user, 3.0f);
  SaveRelief16(user, "RELAR0.TMR", false);
  const std::string before = FileBytes("RELAR0.TMR");
  std::vector<PathRecord> path = ToolBlock(Cutter(0.5f, 0, 0, 0.5f, 1));
  path.insert(path.end(), {{11, 1, 1, 0}, {10, 9, 9, 0}});
  ScopedEscAbortCheck esc{[] { return true; }};
  SimRun run;
  Simulate(path, run);
  EXPECT_TRUE(run.state.aborted);
  EXPECT_EQ(FileBytes("RELAR0.TMR"), before);
}

}  // namespace
}  // namespace pelo
