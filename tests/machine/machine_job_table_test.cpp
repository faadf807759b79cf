// The machine job built from a path file: tool blocks and their values,
// contours, depths and path lengths, the start record, and what happens to
// files without tool, without drawn point, unreadable or with too many
// tools.
#include "machine/machine_job_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "machine/job_table_state.h"
#include "platform/message_texts.h"
#include "platform/tool_header.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"

namespace pelo {
namespace {

// A relative name: the tests find the file in the temporary program folder, which is the current
// directory while they run.
constexpr const char* kPath = "JOB.TMP";

// Starts from the initial values of a tool record and sets those the table takes over. The station
// may be above 200: 203 is read back from the path file as pocket 3.
ToolRecord Tool(float depth, float fly, float station) {
  ToolRecord t;
  InitToolRecord(t, 3);
  t.Name.set("Stichel 60 Grad");
  t.PlungeDepth = depth;
  t.FlyHeight = fly;
  t.FeedXY = 1.5f;
  t.PlungeFeed = 0.5f;
  t.SpindleSpeed = 20000;
  t.TipRadius = 0.1f;
  t.FlankAngle = 30;
  t.ChangeStation = static_cast<std::uint16_t>(station);
  return t;
}

// The 12 opening records of a tool block.
std::vector<PathRecord> Header(const ToolRecord& tool) {
  // The block is local, so its records are copied into the returned vector. They have the types 1,
  // 5, 6, 7 and 150 to 157 in this order, which puts the 157 record at index 11.
  PathHeaderBlock b;
  FillPathHeaderRecords(1, tool, b, 0.0f);
  return {b.records, b.records + kPathHeaderRecords};
}

PathRecord R(std::uint8_t type, float x, float y, float z = 0) {
  return PathRecord{type, x, y, z};
}

void Append(std::vector<PathRecord>& to, const std::vector<PathRecord>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Two contours: 10 + 5 mm and 4 mm of draws.
std::vector<PathRecord> TwoContours() {
  // Six records, which makes a whole tool block 12 + 6 = 18 records long. Later tests count on
  // this number.
  return {R(kPathMove, 0, 0),  R(kPathDraw, 10, 0), R(kPathDraw, 10, 5),
          R(kPathMove, 20, 0), R(kPathDraw, 20, 4), R(kPathBlockEnd, 0, 0)};
}

class JobTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    // Closes a text file that may still be open from earlier, so that the texts are read from the
    // copy in this test's folder.
    CloseMessageTextFile();
    job.PathFileName = kPath;
  }
  void TearDown() override { CloseMessageTextFile(); }

  std::string Msg(int n) { return GetMessageText(n, -39); }
  // Looks for a part of the box text, since a box can join several messages.
  bool Shown(const std::string& part) {
    for (const std::string& t : boxes.texts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  test::TempProgramFolder folder;
  test::MessageBoxCapture boxes{false};
  MachineJob job;
};

TEST_F(JobTableTest, OneToolBlockWithTwoDrawnContours) {
  std::vector<PathRecord> path = Header(Tool(1.5f, 2.0f, 203));
  Append(path, TwoContours());
  test::WritePathRecords(kPath, path);

  BuildMachinePathTable(job, false, 0);
  EXPECT_EQ(job.Status, 0);
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_EQ(job.ToolCount, 1);
  // The table has room for 200 tools from the start, however few the file has; ToolCount tells how
  // many entries are in use.
  EXPECT_EQ(job.Items.size(), 200u);
  EXPECT_EQ(job.Blocks[0].ContourCount, 2);
  // Counted from 0 in the file: the records 1, 5, 6 and 7 come first, so the block's 150 record is
  // at index 4.
  EXPECT_EQ(job.Blocks[0].HeaderRecord, 4);
  EXPECT_FLOAT_EQ(job.Blocks[0].MaximumDepth, 1.5f);
  // Each contour adds its plunge; moves add nothing.
  EXPECT_FLOAT_EQ(job.Items[0].JobPathLength, 2 * 1.5f + 10 + 5 + 4);
  // The loop takes its limit from the array itself, so it covers each pass however many there are.
  for (std::size_t d = 0; d < std::extent_v<decltype(job.Items[0].PassDepths)>; ++d)
    EXPECT_FLOAT_EQ(job.Items[0].PassDepths[d], 1.5f);
  EXPECT_EQ(job.Items[0].ChangeStation, 3);  // z 203: pocket 3
  EXPECT_FLOAT_EQ(job.Items[0].FlyHeight, 2.0f);
  // Ten characters of each name record: the writer pads them with blanks.
  EXPECT_EQ(job.Items[0].Name.str(), "Stichel 60 Grad     ");
  EXPECT_FLOAT_EQ(job.BoundsMin.x, 0);
  EXPECT_FLOAT_EQ(job.BoundsMax.x, 20);
  EXPECT_FLOAT_EQ(job.BoundsMax.y, 5);
  EXPECT_FLOAT_EQ(job.BoundsMax.z, 3.5f);  // depth + fly height
  EXPECT_EQ(job.StartRecord, 12);          // 1 + index of the 157 record
  EXPECT_EQ(job.StoredStartRecord, 12);
}

TEST_F(JobTableTest, ZOffsetArgumentBecomesEveryFlyHeight) {
  std::vector<PathRecord> path = Header(Tool(1, 4, 1));
  Append(path, TwoContours());
  Append(path, Header(Tool(2, 6, 2)));
  Append(path, TwoContours());
  test::WritePathRecords(kPath, path);

  // An offset other than 0 replaces the tools' own fly heights: 4 and 6 both become 2.5.
  BuildMachinePathTable(job, false, 2.5f);
  ASSERT_EQ(job.ToolCount, 2);
  EXPECT_FLOAT_EQ(job.Items[0].FlyHeight, 2.5f);
  EXPECT_FLOAT_EQ(job.Items[1].FlyHeight, 2.5f);
  EXPECT_FLOAT_EQ(job.Blocks[1].MaximumDepth, 2);
  // The second block starts at record 18, after the whole first block, and its 150 record lies 4
  // further on.
  EXPECT_EQ(job.Blocks[1].HeaderRecord, 18 + 4);

  // With 0 the fly heights of the file count again. The same job can be built twice, as the second
  // run takes its values from the file and keeps nothing of the 2.5.
  BuildMachinePathTable(job, false, 0);
  EXPECT_FLOAT_EQ(job.Items[0].FlyHeight, 4);
  EXPECT_FLOAT_EQ(job.Items[1].FlyHeight, 6);
}

TEST_F(JobTableTest, ThreeDimensionalBlockTakesItsDeepestPointAndItsLength) {
  std::vector<PathRecord> path = Header(Tool(1, 2, 1));
  // The first draw runs from 0,0,0 to 3,4,1, a length of the root of 9 + 16 + 1. The second goes
  // straight down from 1 to 3 and adds 2. No plunge is added, and the deepest point 3 counts
  // instead of the tool's depth 1.
  Append(path, {R(kPathMove, 0, 0), R(kPathDraw3D, 3, 4, 1), R(kPathDraw3D, 3, 4, 3),
                R(kPathBlockEnd, 0, 0)});
  test::WritePathRecords(kPath, path);
  BuildMachinePathTable(job, false, 0);
  EXPECT_EQ(job.Blocks[0].ContourCount, 1);
  EXPECT_FLOAT_EQ(job.Blocks[0].MaximumDepth, 3);
  EXPECT_FLOAT_EQ(job.Items[0].JobPathLength, std::sqrt(26.0f) + 2);
  EXPECT_FLOAT_EQ(job.BoundsMin.z, 0);  // below the start value nothing was lower
  EXPECT_FLOAT_EQ(job.BoundsMax.z, 5);  // z 3 + fly height 2
}

TEST_F(JobTableTest, StartRecordFollowsTheFirstToolRecordAmongTheFirst5000) {
  struct Case {
    const char* name;
    std::size_t lead;  // plain draws before the header
    std::int32_t start;
  };
  // With two records in front, the 157 record is at index 13 and the start is 14. Behind 5000
  // records the header is outside the range searched, and the start falls back to 12.
  const Case cases[] = {{"header first", 0, 12}, {"two before", 2, 14}, {"beyond 5000", 5000, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PathRecord> path(c.lead, R(kPathMove, 1, 1));
    Append(path, Header(Tool(1, 1, 1)));
    Append(path, TwoContours());
    test::WritePathRecords(kPath, path);
    EXPECT_EQ(FindFirstToolEnd(job), c.start);
    ResetJobStart(job);
    EXPECT_EQ(job.StartRecord, c.start);
    // The largest 32-bit number, so a reset job has no end before the end of the file.
    EXPECT_EQ(job.EndRecord, 0x7FFFFFFF);
  }
}

TEST_F(JobTableTest, TypeOneRecordAfterTheFirstToolClosesABlock) {
  std::vector<PathRecord> path = Header(Tool(1, 1, 1));
  Append(path, TwoContours());
  // A header also begins with a record of type 1. One such record alone, with no header after it,
  // is enough to raise the count to 2.
  path.push_back(R(kPathBoundsMin, 0, 0));
  test::WritePathRecords(kPath, path);
  BuildMachinePathTable(job, false, 0);
  EXPECT_EQ(job.ToolCount, 2);
}

TEST_F(JobTableTest, HeaderWithoutDrawnPointGivesMessage42) {
  std::vector<PathRecord> path = Header(Tool(1, 1, 1));
  // The block has its header and its end but no draw between them, so there is a tool and nothing
  // to machine.
  path.push_back(R(kPathBlockEnd, 0, 0));
  test::WritePathRecords(kPath, path);
  BuildMachinePathTable(job, false, 0);
  EXPECT_EQ(job.Status, -2);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(Msg(42)), std::string::npos);
}

TEST_F(JobTableTest, FileWithoutToolDeclinedStaysAsItWas) {
  const std::vector<PathRecord> path = TwoContours();
  test::WritePathRecords(kPath, path);
  // The question whether to add a tool is answered with no. The job then ends with -3 and the
  // record types in the file stay the same.
  boxes.answers = {false};
  BuildMachinePathTable(job, false, 0);
  EXPECT_EQ(job.Status, -3);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Msg(841) + "\r\n" + Msg(1925));
  EXPECT_EQ(test::PathTypes(test::ReadPathRecords(kPath)), test::PathTypes(path));
}

// The tool dialog as the user confirms it, with the plunge depth changed.
bool ConfirmDeeper(const std::string&, ToolTable& tools, std::int16_t& index, int highest,
                   int mode) {
  EXPECT_EQ(index, 0);
  EXPECT_EQ(highest, 0);
  EXPECT_EQ(mode, 128);
  EXPECT_EQ(tools.tools[0].Name.str(), "Export Grafik");
  tools.tools[0].PlungeDepth = 0.4f;
  return true;
}

TEST_F(JobTableTest, FileWithoutToolGetsTheToolHeaderInFront) {
  const std::vector<PathRecord> path = TwoContours();
  test::WritePathRecords(kPath, path);
  const JobToolChooser saved = JobSelectToolDialog;
  JobSelectToolDialog = ConfirmDeeper;
  boxes.answers = {true};
  BuildMachinePathTable(job, false, 0);
  // The dialog slot is global. It is put back before the checks, because a failing ASSERT leaves
  // the test at once.
  JobSelectToolDialog = saved;

  EXPECT_EQ(job.Status, 0);
  EXPECT_EQ(job.ToolCount, 1);
  EXPECT_EQ(job.Items[0].ChangeStation, 1);
  EXPECT_FLOAT_EQ(job.Items[0].SpindleSpeed, 10000);
  for (std::size_t d = 0; d < std::extent_v<decltype(job.Items[0].PassDepths)>; ++d)
    EXPECT_FLOAT_EQ(job.Items[0].PassDepths[d], 0.4f);
  // The confirmed depth 0.4 plus a fly height of 1.
  EXPECT_FLOAT_EQ(job.BoundsMax.z, 1.4f);
  const std::vector<PathRecord> now = test::ReadPathRecords(kPath);
  // Twelve header records in front and one block end behind. The old records stay between them in
  // their order, including their own block end.
  ASSERT_EQ(now.size(), path.size() + 13);
  EXPECT_EQ(test::PathTypes({now.begin(), now.begin() + 12}),
            "1 5 6 7 150 151 152 153 154 155 156 157 ");
  EXPECT_EQ(test::PathTypes({now.begin() + 12, now.end() - 1}), test::PathTypes(path));
  EXPECT_EQ(now.back().type, kPathBlockEnd);
  EXPECT_FLOAT_EQ(now[10].y, 0.4f);  // the confirmed depth in the 156 record

  // Built again, the file has its tool.
  boxes.boxes.clear();
  // The header is now part of the file, so no question comes up. The count of 2 below shows that
  // the additional block end does not open a contour.
  BuildMachinePathTable(job, false, 0);
  EXPECT_EQ(job.Status, 0);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(job.Blocks[0].ContourCount, 2);
}

TEST_F(JobTableTest, CancelledToolDialogLeavesStatusAndFile) {
  const std::vector<PathRecord> path = TwoContours();
  test::WritePathRecords(kPath, path);
  const JobToolChooser saved = JobSelectToolDialog;
  JobSelectToolDialog = [](const std::string&, ToolTable&, std::int16_t&, int, int) {
    return false;
  };
  boxes.answers = {true};
  BuildMachinePathTable(job, false, 0);
  JobSelectToolDialog = saved;
  // Cancelling the tool dialog ends with the same status as declining the question.
  EXPECT_EQ(job.Status, -3);
  EXPECT_EQ(test::ReadPathRecords(kPath).size(), path.size());
}

TEST_F(JobTableTest, HeaderWriteThatFailsLeavesThePathFile) {
  // A long path, so that the old contents are large compared with the header and a partly written
  // file would show in the byte comparison.
  std::vector<PathRecord> path(3000, R(kPathDraw, 1, 2));
  path[0] = R(kPathMove, 0, 0);
  test::WritePathRecords(kPath, path);
  const std::string before = test::readFileBytes(folder.path() / kPath);
  ToolRecord tool = Tool(1, 1, 1);
  // The new file would be 13 records longer than the old one.
  const int status = test::RunWithFileSizeLimit(
      before.size() + 50, [&] { return PrependToolHeader(kPath, tool) ? 1 : 0; });
  EXPECT_EQ(status, 0);
  // The old file must stay whole when the longer one cannot be written, down to its last byte.
  EXPECT_EQ(test::readFileBytes(folder.path() / kPath), before);
  // The same call without the limit succeeds, so the failure above came from the limit and not
  // from the tool or the path.
  EXPECT_TRUE(PrependToolHeader(kPath, tool));
  EXPECT_EQ(test::ReadPathRecords(kPath).size(), path.size() + 13);
}

TEST_F(JobTableTest, UnreadableFileIsNotOfferedATool) {
  job.PathFileName = "MISSING.TMP";
  BuildMachinePathTable(job, false, 0);
  // The status is the same as for a file without a tool. Only the missing question 841 tells the
  // two cases apart.
  EXPECT_EQ(job.Status, -3);
  EXPECT_FALSE(Shown(Msg(841)));
}

TEST_F(JobTableTest, MoreThan200ToolBlocksAreRefused) {
  std::vector<PathRecord> path;
  // One block more than the table can hold.
  for (int i = 0; i < 201; ++i) {
    Append(path, Header(Tool(1, 1, 1)));
    Append(path, TwoContours());
  }
  test::WritePathRecords(kPath, path);
  BuildMachinePathTable(job, false, 0);
  EXPECT_EQ(job.Status, kJobTooManyTools);
  EXPECT_TRUE(Shown(Msg(4577)));

  // Exactly 200 are a job.
  path.resize(path.size() - 18);
  test::WritePathRecords(kPath, path);
  boxes.boxes.clear();
  BuildMachinePathTable(job, false, 0);
  EXPECT_EQ(job.Status, 0);
  EXPECT_EQ(job.ToolCount, 200);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(JobTableTest, FreeReleasesBothTables) {
  std::vector<PathRecord> path = Header(Tool(1, 1, 1));
  Append(path, TwoContours());
  test::WritePathRecords(kPath, path);
  BuildMachinePathTable(job, false, 0);
  // The tables are emptied on the job that built them; the path file is not needed for this.
  FreeMachinePathTable(job);
  EXPECT_TRUE(job.Items.empty());
  EXPECT_TRUE(job.Blocks.empty());
}

}  // namespace
}  // namespace pelo
