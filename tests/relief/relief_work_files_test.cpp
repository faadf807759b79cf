/*
 * Checks the files behind the working relief: undo from the backup, edits that go from the backup
 * to a new file, block copying, new flat reliefs and the clamped copy. RELAR0.TMR is the working
 * relief and RELAR0.BAK its undo copy. An edit leaves the former relief in the backup, and undo
 * uses that copy up, so a second undo finds nothing and reports error 42. A file of 128 zero bytes
 * counts as a relief without data throughout.
 */
#include <gtest/gtest.h>

#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/stored_settings.h"
#include "relief/relief_io.h"
#include "relief/relief_work_files.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::ServiceRecorder;
using test::TempProgramFolder;

TEST(ReliefUndo, RestoresThePreviousReliefByteForByteOnce) {
  TempProgramFolder folder;
  ServiceRecorder recorder;
  test::WriteRelief("RELAR0.TMR", {{1, 2, 3}, {4, 5, 6}});
  const std::string before = test::readFileBytes("RELAR0.TMR");
  // The edit receives the source and the target as paths and returns whether it succeeded. It
  // writes a relief of another size, so the undo has to bring back the header as well as the
  // cells.
  ReliefEditFromBackup([](const std::string&, const std::string& target) {
    test::WriteRelief(target, {{9, 9}});
    return true;
  });
  ASSERT_NE(test::readFileBytes("RELAR0.TMR"), before);

  // Undo asks first. After No the edited relief stays and the backup is still there for the next
  // call, which is answered with Yes.
  ServiceRecorder::answerYes = false;
  ReliefUndoCommand();
  EXPECT_NE(test::readFileBytes("RELAR0.TMR"), before);
  ServiceRecorder::answerYes = true;
  ReliefUndoCommand();
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  EXPECT_TRUE(ServiceRecorder::errorNumbers.empty());
  // The backup has been used up by now. A further undo reports error 42 and must not overwrite the
  // restored relief.
  ReliefUndoCommand();
  EXPECT_EQ(ServiceRecorder::errorNumbers, std::vector<int>{42});
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
}

TEST(ReliefUndo, EmptyBackupMeansNothingToUndo) {
  TempProgramFolder folder;
  ServiceRecorder recorder;
  test::WriteRelief("RELAR0.TMR", {{1, 2}});
  // As long as a header but without cells; the working relief must not be replaced by it.
  test::writeFileBytes("RELAR0.BAK", std::string(128, '\0'));
  ReliefUndoCommand();
  EXPECT_EQ(ServiceRecorder::errorNumbers, std::vector<int>{42});
  EXPECT_TRUE(ReliefFileHasData("RELAR0.TMR"));
}

TEST(ReliefUndo, ExitLeavesAnEmptyUndoCopyAndTheWorkingRelief) {
  TempProgramFolder folder;
  ServiceRecorder recorder;
  for (const char* name : {"RELAR0.TMR", "RELAR0.BAK", "RELAR1.TMR", "RELAR2.BAK"})
    test::WriteRelief(name, {{1, 2}});
  // The undo copy of the working relief stays as a file without data, while the other scratch
  // files disappear. The user's relief itself has to survive.
  ReliefDeleteScratchFiles();
  EXPECT_TRUE(ReliefFileHasData("RELAR0.TMR"));
  EXPECT_TRUE(ReliefFileExists("RELAR0.BAK"));
  EXPECT_FALSE(ReliefFileHasData("RELAR0.BAK"));
  EXPECT_FALSE(ReliefFileExists("RELAR1.TMR"));
  EXPECT_FALSE(ReliefFileExists("RELAR2.BAK"));
  ReliefUndoCommand();
  EXPECT_EQ(ServiceRecorder::errorNumbers, std::vector<int>{42});
}

TEST(ReliefEditFromBackup, FailedOrEmptyEditLeavesTheWorkingReliefAsItWas) {
  // The first edit fails openly. The second reports success but leaves a relief without data, so
  // the result has to be examined as well as the return value.
  const std::function<bool(const std::string&, const std::string&)> edits[] = {
      [](const std::string&, const std::string&) { return false; },
      [](const std::string&, const std::string& target) {
        test::writeFileBytes(target, std::string(128, '\0'));
        return true;
      },
  };
  for (const auto& edit : edits) {
    TempProgramFolder folder;
    test::WriteRelief("RELAR0.TMR", {{1, 2}, {3, 4}});
    const std::string before = test::readFileBytes("RELAR0.TMR");
    EXPECT_FALSE(ReliefEditFromBackup(edit));
    EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), before);
  }
}

TEST(CopyFileBlocks, CopiesWholeBlocksAndEmptyFiles) {
  TempProgramFolder folder;
  ServiceRecorder recorder;
  for (std::size_t size : {std::size_t{0}, std::size_t{100000}, std::size_t{250001}}) {
    std::string bytes(size, '\0');
    // Stepping by 7 runs through all 256 byte values before it repeats, so a shift within the
    // copy, or one byte wrongly repeated, shows up.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
    test::writeFileBytes("SRC.BIN", bytes);
    // False is the good result here: the call returns whether something went wrong.
    EXPECT_FALSE(CopyFileBlocks("SRC.BIN", "DST.BIN")) << size;
    EXPECT_EQ(test::readFileBytes("DST.BIN"), bytes) << size;
  }
  EXPECT_TRUE(ServiceRecorder::errorNumbers.empty());
}

TEST(FlatRelief, BoxPitchFollowsTheView) {
  TempProgramFolder folder;
  ReliefBox box{};
  box.maxX = 100;
  box.maxY = 50;
  box.maxZ = 10;
  // The view is 800 x 400 pixels for a box of 100 x 50, which makes 0.125 per pixel. Both borders
  // carry a cell, hence 801 columns and 401 rows.
  ViewRect.left = 10;
  ViewRect.right = 810;
  ViewRect.top = 20;
  ViewRect.bottom = 420;
  CreateFlatReliefForBox(box, 1.0f);
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  EXPECT_FLOAT_EQ(h.xStep, 0.125f);
  EXPECT_FLOAT_EQ(h.yStep, 0.125f);
  EXPECT_EQ(h.columns, 801);
  EXPECT_EQ(h.rows, 401);
  // The z step is chosen for a range of 20, twice maxZ, so raw values reach equally far above and
  // below 0.
  EXPECT_FLOAT_EQ(h.zStep, ReliefZStepForRange(20));
  EXPECT_EQ(h.rawMax, static_cast<int>(10.0f / h.zStep));
  EXPECT_EQ(h.name.str(), "DEFREL");
  // 128 bytes of header, then two bytes per cell.
  EXPECT_EQ(ReliefFileSizeByName("RELAR0.TMR"), 128u + 2u * 801u * 401u);
  const auto rows = test::ReadRows("RELAR0.TMR");
  ASSERT_EQ(rows.size(), 401u);
  EXPECT_EQ(rows[200][400], 0);
}

TEST(FlatRelief, NewReliefIsCentredOnItsHeightWithinTheCheckedRange) {
  TempProgramFolder folder;
  test::writeFileBytes("ROSICH.TMR", "x");
  ReliefNewValues v{1, 0, 2, 10, 5, 6, 0.5f, 0.5f};
  // With sides of 10 and 5 and a step of 0.5 there are 21 x 11 cells. The origin 2 plus half the
  // height 6 puts raw 0 at 5. The step 0.0002 then needs 15000 raw units for the 3 above it, and
  // the cells start at the lowest value.
  ReliefNewCreate(v);
  EXPECT_FLOAT_EQ(+WorkArea.max.x, 11.0f);
  EXPECT_FALSE(ReliefFileExists("ROSICH.TMR"));
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  EXPECT_EQ(h.columns, 21);
  EXPECT_EQ(h.rows, 11);
  EXPECT_FLOAT_EQ(h.zStep, 0.0002f);
  EXPECT_EQ(h.rawMax, 15000);
  EXPECT_EQ(h.rawMin, -15001);
  EXPECT_FLOAT_EQ(h.zOrigin, 5.0f);
  EXPECT_EQ(test::ReadRows("RELAR0.TMR")[0][0], -15001);

  v.zOrigin = 5000;  // beyond what the start-up check accepts
  ReliefNewCreate(v);
  ReadWorkReliefHeader(h);
  EXPECT_FLOAT_EQ(h.zOrigin, kReliefMaxZOrigin);
  ValidateWorkRelief();
  EXPECT_TRUE(WorkReliefHasData());
}

TEST(FlatRelief, StepQuestionOnlyWhenTheGridChanges) {
  WorkArea.min.x = WorkArea.min.y = 0;
  WorkArea.max.x = 90;
  WorkArea.max.y = 50;
  const ReliefNewValues proposal = ReliefNewProposal(10, 0);
  EXPECT_FLOAT_EQ(proposal.xStep, 0.025f);
  EXPECT_FALSE(ReliefNewAdjustedSteps(proposal, proposal).ask);
  ReliefNewValues entered = proposal;
  // 90 / 0.7 is about 128.6, so 129 gaps are taken and the step becomes 90 / 129, about 0.698.
  // With 0.5 there are 180 and 100 whole gaps and no question is needed.
  entered.xStep = entered.yStep = 0.7f;  // 90 / 0.7 is not whole
  const ReliefNewSteps adjusted = ReliefNewAdjustedSteps(entered, proposal);
  EXPECT_TRUE(adjusted.ask);
  EXPECT_FLOAT_EQ(adjusted.xStep, 90.0f / 129.0f);
  entered.xStep = entered.yStep = 0.5f;  // divides both sides
  EXPECT_FALSE(ReliefNewAdjustedSteps(entered, proposal).ask);
}

TEST(ReliefZClampCopy, ShiftsClampsAndHalvesWideRanges) {
  TempProgramFolder folder;
  test::WriteRelief("SRC.HRL", {{50, 100, 150}, {-32767, 40000 - 32768, 32000}});
  // The lower bound 100 becomes raw 0, and the rest is clamped to 0 to 40: 150 would be 50 and
  // ends at 40. The cell -32767 is clamped like any low value.
  ReliefZClampCopy("SRC.HRL", "DST.HRL", 100, 140, false);
  EXPECT_EQ(test::ReadRows("DST.HRL"), (test::Rows16{{0, 0, 40}, {0, 40, 40}}));
  ReliefZClampCopy("SRC.HRL", "DST.HRL", 100, 140, true);
  // With the flag set, cells at or below the lower bound become -1 instead of 0; this includes the
  // cell exactly at 100.
  EXPECT_EQ(test::ReadRows("DST.HRL"), (test::Rows16{{-1, -1, 40}, {-1, 40, 40}}));

  ReliefZClampCopy("SRC.HRL", "DST.HRL", 100, 40000, false);  // wide: values halved
  ReliefHeader src, dst;
  ReadReliefHeader("SRC.HRL", src);
  ReadReliefHeader("DST.HRL", dst);
  // The range 39900 does not fit into 16 bits with sign, so values are halved to 19950 and the z
  // step doubles, which keeps the heights. The cell 150 becomes (150 - 100) / 2 = 25.
  EXPECT_EQ(dst.rawMax, 39900 / 2);
  EXPECT_FLOAT_EQ(dst.zStep, 2 * src.zStep);
  EXPECT_EQ(test::ReadRows("DST.HRL")[0], (std::vector<std::int16_t>{0, 0, 25}));
}

}  // namespace
}  // namespace pelo
