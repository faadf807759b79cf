/*
 * Exercises the functions that inspect, rewrite, convert and copy vector files made of 13-byte
 * path records. Most tests write a small file, call one function on it and compare the record
 * types and chosen fields afterwards. The fixture gives each test its own folder and settings
 * image, replaces the question about pen records by PenQuestion, and restores the hooks and
 * globals that the tests change. Copying also depends on a replaceable query for free space, with
 * which a full medium can be played through.
 */
#include "vector/lg1_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"
#include "vector/export_menu_settings.h"
#include "vector/lg1_state.h"
#include "vector/vector_loader.h"

namespace pelo {
namespace {

using test::PathTypes;
using test::ReadPathRecords;
using test::WritePathRecords;

PathRecord R(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}

std::vector<PathRecord> Types(std::initializer_list<int> types) {
  std::vector<PathRecord> out;
  // The fields 1, 2, 3 all differ from zero and from each other, so a later check can tell a kept
  // field from a cleared or replaced one.
  for (int t : types) out.push_back(R(static_cast<std::uint8_t>(t), 1, 2, 3));
  return out;
}

// Answers of the pen-record question, and how often it was asked.
struct PenQuestion {
  static inline int Asked = 0;
  static inline int Answer = -1;  // -1 cancels
  // A cancelled question returns false and leaves the caller's answer as it was; any other answer
  // is handed over and confirmed with true.
  static bool Ask(std::uint8_t& answer) {
    ++Asked;
    if (Answer < 0) return false;
    answer = static_cast<std::uint8_t>(Answer);
    return true;
  }
};

class Lg1File : public ::testing::Test {
 protected:
  void SetUp() override {
    ParImageAllocate();
    savedForms_ = Lg1FormSlots;
    savedArea_ = WorkArea;
    Lg1FormSlots.askPenRemoval = PenQuestion::Ask;
    PenQuestion::Asked = 0;
    PenQuestion::Answer = -1;
  }
  void TearDown() override {
    Lg1FormSlots = savedForms_;
    WorkArea = savedArea_;
    Lg1FreeSpaceQuery = nullptr;
    ErrorState = 0;
    ParImageFree();
  }
  test::TempProgramFolder folder_;
  Lg1Forms savedForms_;
  PathBounds2D savedArea_{};
};

TEST_F(Lg1File, PathHeaderRunStartsWithinFiveRecordsAfterTheApproach) {
  WritePathRecords("a.LG1", Types({132, 1, 5, 6, 7, 150, 151, 152}));
  EXPECT_TRUE(IsPathFileWithHeader("a.LG1"));
  // The run from 1 to 152 is seven records long. Here it starts at index 5 and ends at index 11,
  // the last of the twelve records read.
  WritePathRecords("b.LG1", Types({132, 11, 10, 10, 10, 1, 5, 6, 7, 150, 151, 152}));
  EXPECT_TRUE(IsPathFileWithHeader("b.LG1"));
  // Six records after the 132: the run reaches past the twelve records read.
  WritePathRecords("c.LG1", Types({132, 11, 10, 10, 10, 10, 1, 5, 6, 7, 150, 151, 152}));
  EXPECT_FALSE(IsPathFileWithHeader("c.LG1"));
  // The run breaks off before its 152, so it is no header.
  WritePathRecords("d.LG1", Types({1, 5, 6, 7, 150, 151}));
  EXPECT_FALSE(IsPathFileWithHeader("d.LG1"));
}

TEST_F(Lg1File, HeaderRewriteCountsTheBlockAndSetsTheWorkArea) {
  // Differs on purpose from the extents of the draws below, which reach from 0 to 98 in x. The
  // values found in the header must therefore come from the work area and not from measuring.
  WorkArea = PathBounds2D{{kPathBoundsMin, -5, -6}, {kPathBoundsMax, 300, 200}};
  std::vector<PathRecord> file = Types({1, 5, 6, 7, 150, 151, 152, 153, 154, 155, 156, 157});
  file.push_back(R(128, 4));
  file.push_back(R(11));
  for (int i = 0; i < 99; ++i) file.push_back(R(10, float(i), 1, -1));
  file.push_back(R(9));
  // A second block reaching over the 5000-record block boundary.
  for (int t : {1, 5, 155}) file.push_back(R(static_cast<std::uint8_t>(t), 7, 8, 9));
  for (int i = 0; i < 6000; ++i) file.push_back(R(10, 1, 1, -1));
  file.push_back(R(9));
  WritePathRecords("p.LG1", file);
  UpdateFileHeaderRecords("p.LG1", true);
  const auto out = ReadPathRecords("p.LG1");
  ASSERT_EQ(out.size(), file.size());
  // The 12 header records, the pen, the move, 99 draws and the end record make 114. The second
  // block starts at index 114 and counts 3 + 6000 + 1 = 6004.
  EXPECT_EQ(out[0].zInt(), 114);
  EXPECT_EQ(+out[0].x, -5.0f);
  EXPECT_EQ(+out[0].y, -6.0f);
  EXPECT_EQ(+out[1].x, 300.0f);
  EXPECT_EQ(+out[1].y, 200.0f);
  EXPECT_EQ(+out[1].z, 3.0f);
  // Index 5 is the 151 record, which loses its y but keeps its x. Index 9 is the 155 record,
  // cleared in all three fields.
  EXPECT_EQ(+out[5].y, 0.0f);
  EXPECT_EQ(+out[5].x, 1.0f);
  EXPECT_EQ(+out[9].x, 0.0f);
  EXPECT_EQ(+out[9].y, 0.0f);
  EXPECT_EQ(+out[9].z, 0.0f);
  EXPECT_EQ(+out[20].x, +file[20].x);  // path records are not touched
  EXPECT_EQ(out[114].zInt(), 6004);
  EXPECT_EQ(+out[116].z, 0.0f);

  // Without clearing the feed the 155 record keeps its z.
  WritePathRecords("q.LG1", Types({1, 5, 155, 9}));
  UpdateFileHeaderRecords("q.LG1", false);
  EXPECT_EQ(+ReadPathRecords("q.LG1")[2].z, 3.0f);
  EXPECT_EQ(ReadPathRecords("q.LG1")[0].zInt(), 4);
}

TEST_F(Lg1File, DepthConversionPlungesLiftsAndDropsStrayRecords) {
  const std::vector<PathRecord> file = {R(1),
                                        R(5),
                                        R(150),
                                        R(151, 1, 7, 9),
                                        R(156, 0, -9, 0),  // after a 151: dropped, sets no depth
                                        R(11, 0, 0, 4),
                                        R(10, 1, 0),  // before the feed pair: stays a 2D draw
                                        R(155),
                                        R(156, 1, 1.5f, 5),
                                        R(11, 10, 10, 4),
                                        R(10, 11, 10),
                                        R(128, 3),
                                        R(10, 12, 10),
                                        R(11, 20, 20),
                                        R(12, 21, 20, -2),
                                        R(27, 30, 30, 1),
                                        R(158),
                                        R(9)};
  WritePathRecords("d.LG1", file);
  // The last argument is the clearance: lifts go that far below the smallest z of the 3D draws,
  // here -2 - 1 = -3. Smaller z is therefore further up.
  AddDepthToVectorFile("d.LG1", true, 1.0f);
  const auto out = ReadPathRecords("d.LG1");
  // The lowest 3D draw is -2: lifts go to -3.
  EXPECT_EQ(PathTypes(out), "1 5 150 151 13 10 155 156 13 13 12 12 12 13 13 12 13 9 ");
  // The 151 record keeps its place, but its y of 7 is cleared.
  EXPECT_EQ(out[3].y, 0.0f);
  EXPECT_EQ(+out[4].z, -3.0f);  // the first move: no lift before it
  EXPECT_EQ(+out[8].x, 1.0f);   // the lift at the end of the first contour
  EXPECT_EQ(+out[8].z, -3.0f);
  // The move to (10, 10) follows the lift as a 3D move, and the plunge is added at the same point.
  // Its z of 1.5 is the y of the 156 record that stands behind the 155.
  EXPECT_EQ(+out[9].x, 10.0f);
  EXPECT_EQ(+out[10].x, 10.0f);  // the plunge at the contour's start
  EXPECT_EQ(+out[10].z, 1.5f);
  EXPECT_EQ(out[11].z, 1.5f);
  // The contour's end at (12, 10) gets a lift of its own before the travel to (20, 20). No plunge
  // is added there, because the contour starts with a 3D draw that brings its own depth; output 15
  // is that draw.
  EXPECT_EQ(+out[12].x, 12.0f);
  EXPECT_EQ(+out[13].x, 12.0f);
  EXPECT_EQ(+out[16].z, -3.0f);  // the 27 becomes a lift

  // Without moves the moves stay and rapid 3D moves fall to z 0.
  WritePathRecords("e.LG1", {R(155), R(156, 1, 1, 5), R(11, 1, 1, 4), R(10, 2, 1), R(27, 3, 3, 7)});
  AddDepthToVectorFile("e.LG1", false, 1.0f);
  const auto e = ReadPathRecords("e.LG1");
  // The move keeps its type and its z of 4. A plunge to depth 1 is added at its point, the draw
  // becomes a 3D draw, and the 27 ends as a plain move.
  EXPECT_EQ(PathTypes(e), "155 156 11 12 12 11 ");
  EXPECT_EQ(+e[2].z, 4.0f);
  EXPECT_EQ(+e[5].z, 0.0f);
  EXPECT_EQ(PenQuestion::Asked, 0);
}

TEST_F(Lg1File, PlainDrawingOnlyLosesItsPensWhenTheUserSaysYes) {
  const std::vector<PathRecord> drawing = {R(128, 2), R(11), R(10, 1), R(128, 3), R(10, 2)};
  // Cancelled, no and yes, in this order. The drawing is written anew in each round, because a yes
  // changes the file.
  for (int answer : {-1, 0, 1}) {
    WritePathRecords("v.LG1", drawing);
    PenQuestion::Answer = answer;
    AddDepthToVectorFile("v.LG1", true, 1.0f);
    EXPECT_EQ(PathTypes(ReadPathRecords("v.LG1")), answer == 1 ? "11 10 10 " : "128 11 10 128 10 ")
        << answer;
    const auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
    // Both yes and no have to be found in the settings afterwards; a cancelled question gives no
    // answer to compare.
    if (answer >= 0) {
      EXPECT_EQ(s.CompactAnswer, answer);
    }
  }
  EXPECT_EQ(PenQuestion::Asked, 3);
  // Tool data without 3D draws: nothing changes, nothing is asked.
  WritePathRecords("t.LG1", {R(150), R(128), R(10)});
  AddDepthToVectorFile("t.LG1", true, 1.0f);
  EXPECT_EQ(PathTypes(ReadPathRecords("t.LG1")), "150 128 10 ");
  EXPECT_EQ(PenQuestion::Asked, 3);
}

TEST_F(Lg1File, SlotRecordsCompleteTheHeaderOfOneBlock) {
  WritePathRecords("s.TMP", std::vector<PathRecord>(20, R(10, 1, 1, 1)));
  std::int16_t slot = 0;
  DatOpen("s.TMP", kDatPathOpen, slot);
  ASSERT_NE(slot, 0);
  PathHeaderBlock header;
  ToolRecord tool{};
  FillPathHeaderRecords(4, tool, header, 40.0f);
  const PathBounds2D box{{kPathBoundsMin, -1, -2}, {kPathBoundsMax, 30, 40}};
  // First and last record of the block, both included: 15 - 2 + 1 = 14 records, the count found in
  // the block's first record.
  std::int32_t start = 2, end = 15;
  ReadSlotRecords(slot, box, header, start, end);
  DatClose(slot);
  const auto out = ReadPathRecords("s.TMP");
  // The 24 characters end inside the tenth type, so the final 1 is the beginning of a 10. Four
  // header records replace indices 2 to 5, while those before and directly behind remain draws.
  ASSERT_EQ(PathTypes(out).substr(0, 24), "10 10 1 5 6 7 10 10 10 1");
  EXPECT_EQ(+out[2].x, -1.0f);
  EXPECT_EQ(out[2].zInt(), 14);
  // The record of type 5 holds the largest x and, in z, the smallest x; the record of type 7 holds
  // the smallest y.
  EXPECT_EQ(out[3].x, 30.0f);
  EXPECT_EQ(out[3].z, -1.0f);
  EXPECT_EQ(+out[5].y, -2.0f);
  EXPECT_EQ(out[5].zInt(), 4);
  EXPECT_EQ(out[15].type, kPathBlockEnd);
  // The end record replaces the one at the given end, and the next record is left alone.
  EXPECT_EQ(out[16].type, kPathDraw);
}

TEST_F(Lg1File, PointFilesBecomePathRecords) {
  const PathRecord2D points[2] = {{11, 1, 2}, {10, 3, 4}};
  test::writeFileBytes("p.H2R", std::string(reinterpret_cast<const char*>(points), sizeof points));
  // The first call creates the file and the second appends to it, so the two points appear twice.
  // Point records have no z, which becomes 0.
  PointFileToVectorFile("p.H2R", "v.TMP", false);
  PointFileToVectorFile("p.H2R", "v.TMP", true);
  const auto out = ReadPathRecords("v.TMP");
  EXPECT_EQ(PathTypes(out), "11 10 11 10 ");
  EXPECT_EQ(out[3].x, 3.0f);
  EXPECT_EQ(out[3].z, 0.0f);
}

// A point file with a point that is no number or lies beyond any drawing,
// or a folder of the name, is refused and nothing is written.
TEST_F(Lg1File, PointFilesWithImpossiblePointsWriteNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::filesystem::create_directory("folder.H2R");
  for (const PathRecord2D bad : {PathRecord2D{10, nan, 2}, PathRecord2D{10, 1, 1e34f}}) {
    // The bad point comes second, so a converter that wrote while reading would already have
    // appended the good one.
    const PathRecord2D points[2] = {{11, 1, 2}, bad};
    test::writeFileBytes("p.H2R",
                         std::string(reinterpret_cast<const char*>(points), sizeof points));
    for (const char* name : {"p.H2R", "folder.H2R"}) {
      SCOPED_TRACE(name);
      // The target holds one move beforehand and the call asks for appending; after the refusal
      // exactly that move must remain.
      WritePathRecords("v.TMP", {{kPathMove, 7, 7, 0}});
      // Cleared before each call, so that a failure left by the previous round cannot pass for
      // this one's.
      OperationState = 0;
      PointFileToVectorFile(name, "v.TMP", true);
      EXPECT_NE(OperationState, 0);
      EXPECT_EQ(PathTypes(ReadPathRecords("v.TMP")), "11 ");
    }
  }
  // The state is global, and the failures provoked here must not reach a later test.
  OperationState = 0;
}

// A medium of 400 kB that is swapped for an empty one at the prompt.
struct Medium {
  static inline std::int64_t Free = 0;
  static inline int Swaps = 0;
  static std::int64_t Query(const std::string&) { return Free; }
};

TEST_F(Lg1File, CopyThatDoesNotFitAsksForTheNextMedium) {
  ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
  OpenMessageTextFile();
  // 614400 / 13 gives 47261, and one more makes 47262 records or 614406 bytes, just over the 600
  // kB that the message names.
  const std::int32_t records = 600 * 1024 / 13 + 1;
  std::vector<PathRecord> file;
  // Each x is the record's index, so the seam between the two parts can be checked for lost or
  // doubled records. A float holds whole numbers of this size exactly.
  for (std::int32_t i = 0; i < records; ++i) file.push_back(R(10, float(i), 0, 0));
  WritePathRecords("src.TMP", file);
  Medium::Free = 400 * 1024;
  Medium::Swaps = 0;
  Lg1FreeSpaceQuery = Medium::Query;
  std::vector<MessageBoxRequest> boxes;
  // The presenter is a plain function pointer and its lambda cannot capture, so it reaches the
  // local list through a static pointer.
  static std::vector<MessageBoxRequest>* Boxes = &boxes;
  auto* previous = MessageBoxPresenter;
  MessageBoxPresenter = [](const MessageBoxRequest& r) {
    Boxes->push_back(r);
    // True when the box text begins with message 719, the prompt for the next medium. The first
    // box, with the size, is merely recorded and confirmed.
    if (r.text.rfind(GetMessageText(719, -40), 0) == 0) {
      // The full medium comes out, an empty one goes in.
      std::rename("out/t.LG1", "out/disk1.LG1");
      Medium::Free = 10 * 1024 * 1024;
      ++Medium::Swaps;
    }
    return true;
  };
  std::filesystem::create_directory("out");
  CopyVectorFileToDisk("src.TMP", "out/t.LG1");
  MessageBoxPresenter = previous;
  CloseMessageTextFile();

  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, GetMessageText(717, -40) + " 600 kByte\r\n" + GetMessageText(718, -40));
  EXPECT_EQ(boxes[1].text, GetMessageText(719, -40) + "\r\n" + GetMessageText(15, -40));
  EXPECT_EQ(Medium::Swaps, 1);
  const auto first = ReadPathRecords("out/disk1.LG1");
  const auto rest = ReadPathRecords("out/t.LG1");
  // The first medium takes whole records only: 409600 / 13 gives 31507. The remaining 15755 follow
  // on the second, starting with x = 31507.
  EXPECT_EQ(first.size(), std::size_t(400 * 1024 / 13));
  ASSERT_EQ(first.size() + rest.size(), file.size());
  EXPECT_EQ(+rest.front().x, float(first.size()));
  EXPECT_EQ(+rest.back().x, float(records - 1));
}

TEST_F(Lg1File, CopyDeclinedWhenTooSmallWritesNothing) {
  WritePathRecords("src.TMP", Types({10, 10, 10}));
  // The three records need 39 bytes, so 20 are not enough and the question comes up; the capture
  // answers it with no.
  Medium::Free = 20;
  Lg1FreeSpaceQuery = Medium::Query;
  test::MessageBoxCapture boxes(false);
  CopyVectorFileToDisk("src.TMP", "t.LG1");
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(ReadPathRecords("t.LG1").empty());
}

// A copy that cannot be written whole (a full disk here, a kill alike)
// leaves the file there was, and no temporary file beside it.
TEST_F(Lg1File, ACopyThatFailsLeavesThePreviousFile) {
  std::vector<PathRecord> big;
  for (int i = 0; i < 20000; ++i) big.push_back({kPathDraw, float(i), 0, 0});
  // Written before the limit applies, because its 260000 bytes are far more than the 50000 allowed
  // during the copy.
  WritePathRecords("src.TMP", big);
  test::writeFileBytes("t.LG1", "previous");
  const int status = test::RunWithFileSizeLimit(50000, [] {
    CopyVectorFileToDisk("src.TMP", "t.LG1");
    return 0;
  });
  // The action returned normally, so the failed write did not end it.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::readFileBytes("t.LG1"), "previous");
  EXPECT_FALSE(std::filesystem::exists(ReplacementFileName("t.LG1")));
}

}  // namespace
}  // namespace pelo
