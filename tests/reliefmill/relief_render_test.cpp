/*
 * Exercises the relief renderer through its files: RenderReliefImage reads RELAR0.BAK and writes
 * the picture, itself a relief, to RELAR0.TMR. The tests read the result's header for size and
 * name, or compare whole files byte for byte. ReprojectRelief and the small table functions are
 * also called directly, to pin grid sizes, light steps and the independence from the number of
 * bands. RefreshReliefRender starts from RELAR0.TMR instead and works with the settings image that
 * the fixture allocates.
 */
#include "reliefmill/relief_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/relief_display_record.h"
#include "platform/settings_image.h"
#include "relief/relief_header.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

std::string FileBytes(const std::string& name) {
  // A file that cannot be opened yields an empty string, not an error.
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A dome of the given size, with a 0.1 mm step.
ReliefRaster Dome(int rows, int columns) {
  ReliefRaster r;
  ReliefHeaderInit(r.header, static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns),
                   0, 1000, 0.1f, 0.1f, 0.01f, 0, 0, 0, "Kuppel");
  EXPECT_TRUE(AllocReliefRows(r));
  const double cr = (rows - 1) / 2.0, cc = (columns - 1) / 2.0;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const double d = std::hypot((j - cr) / std::max(cr, 1.0), (i - cc) / std::max(cc, 1.0));
      r.rows[j][i] = static_cast<std::int16_t>(std::lround(std::max(0.0, 1 - d * d) * 1000));
    }
  return r;
}

class ReliefRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    ParImageAllocate();
    std::memset(ParImageBytes(), 0, kParTotalSize);
  }
  void TearDown() override {
    ErrorState = 0;
    ParImageFree();
  }
  test::TempProgramFolder folder_;
};

TEST_F(ReliefRenderTest, ModeTables) {
  // The sizes sit on both sides of the limits at 1500, 2100 and 2800, so a limit moved by one
  // fails.
  const struct {
    int size;
    float factor;
  } thinning[] = {{1499, 1.0f},     {1500, 0.5f},     {2100, 0.5f},
                  {2101, 1.0f / 3}, {2800, 1.0f / 3}, {2801, 0.25f}};
  for (const auto& c : thinning) EXPECT_FLOAT_EQ(RenderThinningFactor(c.size), c.factor) << c.size;
  EXPECT_FLOAT_EQ(RenderHeightFactor(1), 0.5f);
  EXPECT_FLOAT_EQ(RenderHeightFactor(2), 1.0f);
  EXPECT_FLOAT_EQ(RenderHeightFactor(3), 2.0f);
  EXPECT_FLOAT_EQ(RenderHeightFactor(4), 4.0f);
  // The expected x and y equal -1000 times the sine of 30 and of -90 degrees, while z stays at the
  // full 1000.
  const RenderLight light = LightFromAngles(30, -90, 1000);
  EXPECT_EQ(+light.kind, 12);
  EXPECT_NEAR(+light.x, -500, 1e-3);
  EXPECT_NEAR(+light.y, 1000, 1e-3);
  EXPECT_FLOAT_EQ(+light.z, 1000);
}

TEST_F(ReliefRenderTest, LightPanelStepsAreHeldWithinNinetyDegrees) {
  const struct {
    int key;
    float wx, wy, toX, toY;
  } cases[] = {{4, 85, 0, 90, 0},      {6, -85, 0, -90, 0},   {8, 0, -84.6f, 0, -90},
               {2, 0, 89, 0, 90},      {7, 3.4f, 0, 13, -10}, {3, 0, 0, -10, 10},
               {5, 12.3f, 1, 12.3f, 1}};
  // A step is 10 degrees, so 85 would become 95 and is held at 90. The 3.4 that ends at 13 loses
  // its fraction in the step, while key 5 leaves 12.3 as it is.
  for (const auto& c : cases) {
    float wx = c.wx, wy = c.wy;
    LightPanelStep(c.key, wx, wy);
    EXPECT_FLOAT_EQ(wx, c.toX) << c.key;
    EXPECT_FLOAT_EQ(wy, c.toY) << c.key;
  }
}

TEST_F(ReliefRenderTest, PlanRenderOfALargeReliefIsThinnedToHalfSize) {
  SaveRelief16(Dome(1200, 2000), "RELAR0.BAK", false);
  // The 2000 columns fall into the range that is halved, which gives 1000 by 600.
  RenderReliefImage(2, 1, 3, 0, 0, LightFromAngles(-30, 30, 5000), -1);
  ASSERT_EQ(ErrorState, 0);
  ReliefHeader h{};
  ReadReliefHeader("RELAR0.TMR", h);
  EXPECT_NEAR(h.columns, 1000, 1);
  EXPECT_NEAR(h.rows, 600, 1);
  // Resolution 2 keeps the whole grid.
  RenderReliefImage(2, 2, 3, 0, 0, LightFromAngles(-30, 30, 5000), -1);
  ReadReliefHeader("RELAR0.TMR", h);
  EXPECT_EQ(h.columns, 2000);
  EXPECT_EQ(h.rows, 1200);
}

TEST_F(ReliefRenderTest, ContrastActsOnlyInThePerspectiveRender) {
  SaveRelief16(Dome(40, 50), "RELAR0.BAK", false);
  const RenderLight light = LightFromAngles(-30, 30, 500);
  RenderReliefImage(1, 1, 2, 0, 0, light, -1);
  const std::string flatLow = FileBytes("RELAR0.TMR");
  // RenderHeightFactor gives 0.5 for contrast 1 and 4 for contrast 4. With both angles 0 the
  // difference must not show; the angles 0.5 and 0.2 below select the perspective view, where it
  // must.
  RenderReliefImage(4, 1, 2, 0, 0, light, -1);
  EXPECT_EQ(FileBytes("RELAR0.TMR"), flatLow);
  RenderReliefImage(1, 1, 3, 0.5f, 0.2f, light, -1);
  const std::string tiltedLow = FileBytes("RELAR0.TMR");
  RenderReliefImage(4, 1, 3, 0.5f, 0.2f, light, -1);
  EXPECT_NE(FileBytes("RELAR0.TMR"), tiltedLow);
  ReliefHeader h{};
  ReadReliefHeader("RELAR0.TMR", h);
  EXPECT_EQ(h.name.str(), "ProjAnsicht");
  EXPECT_GE(h.columns, 500);
}

TEST_F(ReliefRenderTest, BandsGiveTheOneThreadGrid) {
  const ReliefRaster dome = Dome(120, 90);
  for (float turn : {0.0f, 0.6f, -1.2f}) {
    ReliefRaster one, many;
    ASSERT_TRUE(ReprojectRelief(dome, 0.7f, turn, 2, 1, one, 1));
    ASSERT_TRUE(ReprojectRelief(dome, 0.7f, turn, 2, 1, many, 7));
    ASSERT_EQ(one.header.rows, many.header.rows);
    EXPECT_TRUE(one.rows == many.rows) << turn;
    // Equal grids could both be empty; a top near the 16-bit limit of 32767 rules that out.
    int top = 0;
    for (const auto& row : one.rows)
      for (std::int16_t v : row) top = std::max<int>(top, v);
    EXPECT_GT(top, 30000);  // the dome's top is in the picture
  }
}

TEST_F(ReliefRenderTest, GridSizeIsCapped) {
  double fx, fy;
  // 40000 source cells at resolution 2 would need 80000 columns.
  ReprojectCellsPerMm(4000, 10, 0.1, 0.1, 2, fx, fy);
  EXPECT_LE(std::lround(4000 * fx) + 1, kReprojectMaxSide);
  ReprojectCellsPerMm(6000, 6000, 0.1, 0.1, 2, fx, fy);
  // The factors 1.0 force both products into floating point, where they cannot overflow an integer
  // type.
  EXPECT_LE((std::lround(6000 * fx) + 1.0) * std::lround(6000 * fy), 1.0 * kReprojectMaxCells);
  // Small reliefs get at least 500 cells across.
  ReprojectCellsPerMm(5, 4, 0.1, 0.1, 1, fx, fy);
  // At 0.1 mm the 5 mm would give 50 cells; the minimum raises fx to 100 and fy to 125 cells per
  // mm.
  EXPECT_NEAR(5 * fx, 500, 1e-6);
  EXPECT_NEAR(4 * fy, 500, 1e-6);
}

TEST_F(ReliefRenderTest, EscStopsTheReprojection) {
  SaveRelief16(Dome(100, 80), "RELAR0.BAK", false);
  const std::string before = FileBytes("RELAR0.BAK");
  ScopedEscAbortCheck esc{[] { return true; }};
  RenderReliefImage(2, 1, 3, 0.4f, 0, LightFromAngles(0, 0, 500), -1);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(FileBytes("RELAR0.BAK"), before);
}

TEST_F(ReliefRenderTest, RefreshRendersTheMeshReliefAndRestoresTheDisplayStyle) {
  auto display = ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
  display.displayStyle = 3;
  ParPutRecord(kParReliefDisplaySection, display);
  SaveRelief16(Dome(30, 30), "RELAR0.TMR", false);
  const std::string mesh = FileBytes("RELAR0.TMR");
  // The refresh keeps the mesh from RELAR0.TMR as RELAR0.BAK and puts the picture in its place, so
  // the mesh survives in the backup.
  RefreshReliefRender();
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(FileBytes("RELAR0.BAK"), mesh);
  EXPECT_NE(FileBytes("RELAR0.TMR"), mesh);
  EXPECT_EQ(+ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection).displayStyle, 3);
}

}  // namespace
}  // namespace pelo
