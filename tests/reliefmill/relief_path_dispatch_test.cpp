/*
 * Runs the finishing and roughing dispatchers on a small dome in a temporary folder and judges
 * them by the path files left behind. The outline goes to VekAR1.TMP, the draped path to
 * VekAR2.TMP and the finished layers to LAYER.TMP, so a file that is missing, empty or unchanged
 * shows how far a dispatch got. Global state codes steer the run: a nonzero OperationState keeps
 * the dispatcher from working, which is why the fixture clears it around each test.
 * AlternatePieceDirections is tested apart, on hand-made pieces compared byte for byte.
 */
#include "reliefmill/relief_path_dispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/error_state.h"
#include "platform/quiet_files.h"
#include "relief/relief_io.h"
#include "reliefmill/relief_depth_layers.h"
#include "reliefmill/relief_milling_state.h"
#include "reliefmill/relief_path_builders.h"
#include "tests/reliefmill/relief_surface_fixtures.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/clearing_params.h"

namespace pelo {
namespace {

using test::Line;
using test::Move;
using test::Point;

class PathDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OperationState = 0;
    ErrorState = 0;
    DepthSignFlag = 0;
    InitParamDefaults(values_.clearing);
    values_.rampAngle = 10;
    values_.layers = 3;
    values_.tolerance = 0.01f;
    // A dome 3 mm high over 10 x 10 mm.
    test::WriteSurface16("SURF.TMR", 51, 51, 0.2f, [](double x, double y) {
      // The dome meets the floor at sqrt(24) = 4.9 mm from the centre, just inside the square.
      // Without the max a corner would lie at 3 - 50 / 8 = -3.25 mm.
      return std::max(0.0, 3 - ((x - 5) * (x - 5) + (y - 5) * (y - 5)) / 8);
    });
    CreateEmptyFileQuiet("LAYER.TMP");
  }
  void TearDown() override {
    OperationState = 0;
    ErrorState = 0;
  }

  ReliefStrategyValues values_;
  test::TempProgramFolder folder_;
};

TEST_F(PathDispatchTest, FinishingReadsRAsTheRowPairsOfS) {
  FinishingPathDispatch("SURF.TMR", "LAYER.TMP", "VekArZw.TMP", 'A', 'R', 0, 0.5f, 50, values_);
  ASSERT_EQ(OperationState, 0);
  // The working rectangle: the box shrunk by 0.8 grid steps.
  const float m = 0.8f * 0.2f, high = 0.2f * 50.0f;
  // The rectangle runs from 0.16 to 9.84 mm on both axes. The row spacing 0.25 is half of the 0.5
  // given to the dispatcher, so the S rows lie twice as dense as the spacing asked for R.
  LineRowBuilder('S', 'A', "S.TMP", m, m, high - m, high - m, 0.25f, 0);
  const auto built = test::ReadPathRecords("VekAR1.TMP");
  ASSERT_FALSE(built.empty());
  EXPECT_EQ(built.size(), test::ReadPathRecords("S.TMP").size());
  EXPECT_EQ(test::readFileBytes("VekAR1.TMP"), test::readFileBytes("S.TMP"));
  EXPECT_FALSE(test::ReadPathRecords("LAYER.TMP").empty());
}

TEST_F(PathDispatchTest, LettersWithoutABuilderDrapeNothing) {
  const std::vector<PathRecord> stale{Move(1, 1), Line(9, 9)};
  test::WritePathRecords("VekAR1.TMP", stale);
  RoughingPathDispatch("SURF.TMR", "LAYER.TMP", "VekArZw.TMP", 'A', 'U', 0, 0.5f, 50, values_);
  EXPECT_EQ(test::ReadPathRecords("VekAR1.TMP").size(), stale.size());
  // The stale outline has records that could be draped, so a missing VekAR2.TMP shows that the
  // dispatcher did not go on with it.
  EXPECT_FALSE(std::filesystem::exists("VekAR2.TMP"));
  EXPECT_TRUE(test::ReadPathRecords("LAYER.TMP").empty());
}

TEST_F(PathDispatchTest, AFailingBuilderDrapesNoOutlineLeftFromBefore) {
  // No contours: the hatch of A fails and reports it.
  test::WritePathRecords("VekAR1.TMP", {Move(1, 1), Line(9, 9)});
  CreateEmptyFileQuiet("VekArZw.TMP");
  RoughingPathDispatch("SURF.TMR", "LAYER.TMP", "VekArZw.TMP", 'A', 'A', 0, 0.5f, 50, values_);
  EXPECT_GE(ErrorState, 40);
  EXPECT_LE(ErrorState, 45);
  EXPECT_FALSE(std::filesystem::exists("VekAR2.TMP"));
  EXPECT_TRUE(test::ReadPathRecords("LAYER.TMP").empty());
}

TEST_F(PathDispatchTest, SlantedLinesGetNoRampsWhateverTheRampAngle) {
  auto layers = [&](char letter, float angle) {
    values_.rampAngle = angle;
    // Emptied before each run so that the returned bytes come from this letter and angle alone.
    CreateEmptyFileQuiet("LAYER.TMP");
    RoughingPathDispatch("SURF.TMR", "LAYER.TMP", "VekArZw.TMP", 'A', letter, 0, 0.5f, 100,
                         values_);
    EXPECT_EQ(OperationState, 0);
    return test::readFileBytes("LAYER.TMP");
  };
  for (char letter : {'r', 's'}) {
    SCOPED_TRACE(letter);
    const std::string steep = layers(letter, 90);
    EXPECT_FALSE(steep.empty());
    EXPECT_EQ(layers(letter, 10), steep);
  }
  // The ramp angle does matter for other letters.
  EXPECT_NE(layers('H', 10), layers('H', 90));
}

// Pieces of a given length: a move at (k, 0) and 3D points (k, 1..n, k).
std::vector<PathRecord> Pieces(const std::vector<int>& lengths) {
  std::vector<PathRecord> out;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    // The piece number doubles as x and z, so a record that lands in the wrong piece shows in the
    // comparison.
    const float x = static_cast<float>(k + 1);
    out.push_back(Move(x, 0));
    for (int i = 1; i <= lengths[k]; ++i) out.push_back(Point(x, static_cast<float>(i), x));
  }
  return out;
}

TEST_F(PathDispatchTest, AlternatePieceDirectionsMakesOneZigzag) {
  // The second case has a piece across the reading blocks of 100000 records;
  // the third a backward piece of its move alone.
  for (const std::vector<int>& lengths :
       {std::vector<int>{3, 4, 2, 5}, std::vector<int>{30000, 80000, 5, 20000},
        std::vector<int>{2, 0, 3}}) {
    SCOPED_TRACE(lengths[1]);
    test::WritePathRecords("VekAR2.TMP", Pieces(lengths));
    AlternatePieceDirections("VekAR2.TMP");
    ASSERT_EQ(OperationState, 0);
    EXPECT_FALSE(std::filesystem::exists("VekAR2.BAK"));
    const auto out = test::ReadPathRecords("VekAR2.TMP");

    // One move remains for the whole file; the other pieces lose theirs, and those with odd k run
    // backward. Lengths 3, 4, 2, 5 thus turn 18 records into 1 + 14 = 15.
    std::vector<PathRecord> expected{Move(1, 0)};
    for (std::size_t k = 0; k < lengths.size(); ++k) {
      const float x = static_cast<float>(k + 1);
      const int n = lengths[k];
      if (k % 2 == 0) {
        for (int i = 1; i <= n; ++i) expected.push_back(Point(x, static_cast<float>(i), x));
      } else if (n == 0) {
        // A backward piece without points leaves its move position as a 3D point at z 0, so
        // lengths 2, 0, 3 give 1 + 2 + 1 + 3 = 7 records.
        expected.push_back(Point(x, 0, 0));
      } else {
        for (int i = n; i >= 1; --i) expected.push_back(Point(x, static_cast<float>(i), x));
      }
    }
    ASSERT_EQ(out.size(), expected.size());
    EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), out.size() * sizeof(PathRecord)));
  }
}

TEST_F(PathDispatchTest, NothingHappensAfterAnEarlierFailure) {
  test::WritePathRecords("VekAR1.TMP", {Move(1, 1), Line(9, 9)});
  OperationState = 1001;
  FinishingPathDispatch("SURF.TMR", "LAYER.TMP", "VekArZw.TMP", 'A', 'H', 0, 0.5f, 50, values_);
  EXPECT_EQ(test::ReadPathRecords("VekAR1.TMP").size(), 2u);
  EXPECT_TRUE(test::ReadPathRecords("LAYER.TMP").empty());
}

}  // namespace
}  // namespace pelo
