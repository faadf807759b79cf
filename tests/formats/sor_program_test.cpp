/*
 * Runs small SOR programs and checks the path records, the error code and the unknown keywords
 * that come back. The first tests pass lines straight to RunSorProgram and cover statements,
 * sections, arcs and calls; programs built to run forever must end at the limit that fits them.
 * The file tests go through ImportSorFile and SorPreviewToPathFile in a temporary folder and check
 * that targets survive a failed import and that no work file stays.
 */
#include "formats/sor_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "platform/path_record.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Runs with the default limits; tests that need tighter ones call RunSorProgram themselves.
SorRunResult Sor(const std::vector<std::string>& lines) {
  return RunSorProgram(lines);
}

// "type (x, y)" of each record to 4 decimals; z only for 3D draws.
std::string Show(const std::vector<PathRecord>& records) {
  // Adding 0.0 turns a negative zero into a plain one, which "%g" would otherwise print as "-0".
  const auto near = [](float v) { return std::round(v * 1e4) / 1e4 + 0.0; };
  std::string s;
  for (const PathRecord& r : records) {
    char buf[96];
    if (r.type == kPathDraw3D)
      std::snprintf(buf, sizeof buf, "%d (%g, %g, %g) ", r.type, near(r.x), near(r.y), near(r.z));
    else
      std::snprintf(buf, sizeof buf, "%d (%g, %g) ", r.type, near(r.x), near(r.y));
    s += buf;
  }
  return s;
}

// Each body is wrapped in MAIN and run alone. RQ takes a corner and a size, RQA two corners: "RQ 1
// 1 2 3" reaches (1 + 2, 1 + 3) = (3, 4), the same rectangle as "RQA 1 1 3 4". D3A stores its
// depth with the sign turned, WZ rounds 2.6 to 3, and a semicolon cuts the line, so "D 1 ; 2"
// lacks its second number.
TEST(SorProgram, StatementsGiveTheirRecordsOrErrors) {
  struct Case {
    std::vector<std::string> body;  // between "PR MAIN" and "END"
    std::int16_t error;
    const char* records;
  } cases[] = {
      {{"M 0 0", "D 10 0", "D 10 10"}, kSorOk, "11 (0, 0) 10 (10, 0) 10 (10, 10) "},
      {{"D 5 5"}, kSorOk, "10 (5, 5) "},
      {{"M 1 1"}, kSorOk, ""},  // a move is written only when a draw follows
      {{" D 5 5"}, kSorOk, ""},
      {{"D 1,5 2"}, kSorOk, "10 (1.5, 2) "},
      {{"d +3 -4"}, kSorOk, "10 (3, -4) "},
      {{"D 1.2.3 4"}, kSorBadNumber, ""},
      {{"D 5"}, kSorNoNumber, ""},
      {{"D 1 ; 2"}, kSorNoNumber, ""},
      {{"D3A 1 2 3"}, kSorOk, "12 (1, 2, -3) "},
      {{"WZ 2.6"}, kSorOk, "128 (3, 0) "},
      {{"M 1 1", "WZ 1"}, kSorOk, "11 (1, 1) 128 (1, 0) "},
      {{"M 1 2", "DR 3 0", "MR 0 1", "DR 0 1"}, kSorOk, "11 (1, 2) 10 (4, 2) 11 (4, 3) 10 (4, 4) "},
      {{"PIK 2 3"}, kSorOk, "11 (2, 3) 10 (2, 3) "},
      {{"RQ 1 1 2 3"}, kSorOk, "11 (1, 1) 10 (3, 1) 10 (3, 4) 10 (1, 4) 10 (1, 1) "},
      {{"RQA 1 1 3 4"}, kSorOk, "11 (1, 1) 10 (3, 1) 10 (3, 4) 10 (1, 4) 10 (1, 1) "},
      {{"M 0 0", "D 1 0", "M 0 0", "D 0 1"}, kSorOk, "11 (0, 0) 10 (1, 0) 10 (0, 1) "},
      {{"RA", "RE", "; D 1 1", "D 1 1 ; ok"}, kSorOk, "10 (1, 1) "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{"PR MAIN"};
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    lines.push_back("END");
    const SorRunResult r = Sor(lines);
    EXPECT_EQ(r.error, c.error) << c.body.front();
    // The first statement of the body names the failing case.
    EXPECT_EQ(Show(r.records), c.records) << c.body.front();
  }
}

TEST(SorProgram, SectionsAndKeywords) {
  EXPECT_EQ(Sor({"pr main", "D 1 1", "END"}).error, kSorNoMain);
  EXPECT_EQ(Sor({"D 1 1"}).error, kSorNoMain);
  const SorRunResult nested = Sor({"PR MAIN", "D 1 1", "PR SUB", "END"});
  // The nested PR throws away the record that "D 1 1" had already made.
  EXPECT_EQ(nested.error, kSorNestedPr);
  EXPECT_TRUE(nested.records.empty());
  // A section without END runs on into the next; the file's end ends it.
  EXPECT_EQ(Show(Sor({"PR MAIN", "D 1 1", "END", "PR A", "D 2 2"}).records), "10 (1, 1) ");
  const SorRunResult unknown = Sor({"PR MAIN", "FOO 1 2", "; comment", "verylongkeyword", "END"});
  EXPECT_EQ(unknown.error, kSorOk);
  // Unknown keywords are collected in upper case, cut to 9 characters and followed by a blank; the
  // comment line is not among them.
  EXPECT_EQ(unknown.unknownKeywords, "FOO VERYLONGK ");
  std::vector<std::string> many{"PR MAIN"};
  // Listed in full these would take 10 * 5 + 90 * 6 = 590 characters with their blanks, so the
  // list must stop exactly at its limit.
  for (int k = 0; k < 100; ++k) many.push_back("XYZ" + std::to_string(k));
  many.push_back("END");
  EXPECT_EQ(Sor(many).unknownKeywords.size(), kSorUnknownChars);
  // The table holds MAIN and 999 others.
  std::vector<std::string> subs{"PR MAIN", "END"};
  // With MAIN this makes 1001 sections, one more than the table holds.
  for (int k = 0; k < 1000; ++k) subs.insert(subs.end(), {"PR S" + std::to_string(k), "END"});
  EXPECT_EQ(Sor(subs).error, kSorTooManySubs);
}

TEST(SorProgram, CornerRoundingAndArcs) {
  // At a right angle the rounding takes its radius off both lines: the first ends at (10 - 2, 0) =
  // (8, 0), and the arc about (8, 2) meets the second line at (10, 2).
  const SorRunResult round = Sor({"PR MAIN", "M 0 0", "D 10 0", "R 2", "D 10 10", "END"});
  ASSERT_EQ(round.error, kSorOk);
  ASSERT_GE(round.records.size(), 5u);
  EXPECT_EQ(Show({round.records[0], round.records[1]}), "11 (0, 0) 10 (8, 0) ");
  // The last record is the end of the second line, so the arc ends one before it.
  const PathRecord& arcEnd = round.records[round.records.size() - 2];
  EXPECT_NEAR(arcEnd.x, 10, 1e-3);
  EXPECT_NEAR(arcEnd.y, 2, 1e-3);
  // Runs over the arc's points alone: records 0 and 1 belong to the first line, the last one to
  // the second.
  for (std::size_t k = 2; k + 1 < round.records.size(); ++k)
    EXPECT_NEAR(std::hypot(round.records[k].x - 8, round.records[k].y - 2), 2, 1e-3);
  EXPECT_EQ(Show({round.records.back()}), "10 (10, 10) ");

  // A radius of 20 would need 20 units of a line that is 10 long.
  EXPECT_EQ(Sor({"PR MAIN", "M 0 0", "D 10 0", "R 20", "D 10 10", "END"}).error, kSorRounding);

  const SorRunResult circle = Sor({"PR MAIN", "OK 5", "END"});
  ASSERT_EQ(circle.error, kSorOk);
  ASSERT_GT(circle.records.size(), 10u);
  EXPECT_EQ(Show({circle.records[0]}), "11 (5, 0) ");
  EXPECT_NEAR(circle.records.back().x, 5, 1e-4);
  EXPECT_NEAR(circle.records.back().y, 0, 1e-4);
  // After the opening move the circle consists of draws alone, with every point at distance 5 from
  // the origin.
  for (std::size_t k = 1; k < circle.records.size(); ++k) {
    EXPECT_EQ(circle.records[k].type, kPathDraw);
    EXPECT_NEAR(std::hypot(circle.records[k].x, circle.records[k].y), 5, 1e-4);
  }

  // A half circle about (5, 0) from (0, 0): counterclockwise with "+" goes
  // through (5, -5), clockwise through (5, 5).
  for (const char* sign : {"+", "-"}) {
    const SorRunResult half = Sor({"PR MAIN", "M 0 0", std::string("O 5 0 5 10 0 ") + sign, "END"});
    ASSERT_EQ(half.error, kSorOk) << sign;
    // Both start at 0, the height at which the arc begins and ends. The unary plus below gives
    // std::min and std::max a copy of the field instead of a reference into the record.
    float lowest = 0, highest = 0;
    for (const PathRecord& r : half.records)
      lowest = std::min(lowest, +r.y), highest = std::max(highest, +r.y);
    EXPECT_NEAR(*sign == '+' ? lowest : highest, *sign == '+' ? -5 : 5, 1e-2) << sign;
    EXPECT_NEAR(half.records.back().x, 10, 1e-3) << sign;
  }
  // Without the direction sign the arc is undecided, and the run ends with an error of its own,
  // not the one for a missing number.
  EXPECT_EQ(Sor({"PR MAIN", "M 0 0", "O 5 0 5 10 0", "END"}).error, kSorStopped);

  const SorRunResult three = Sor({"PR MAIN", "OP 0 0 5 5 10 0", "END"});
  ASSERT_EQ(three.error, kSorOk);
  EXPECT_NEAR(three.records.back().x, 10, 1e-2);
  // The arc through (5, 5) is the upper half, so no point may fall below the axis beyond rounding.
  for (const PathRecord& r : three.records) EXPECT_GE(+r.y, -0.01);
  EXPECT_TRUE(Sor({"PR MAIN", "OP 0 1 1 2 2 3", "END"}).records.empty());  // on a line

  // Angles are in degrees. From angle 0 to 90 with radius 10 the arc ends at (10 cos 90, 10 sin
  // 90) = (0, 10). OBM also names its centre: from (2, 1) about (1, 1), -90 degrees ends at (1,
  // 0).
  const SorRunResult ob = Sor({"PR MAIN", "M 10 0", "OB 0 90 10", "END"});
  EXPECT_NEAR(ob.records.back().x, 0, 1e-3);
  EXPECT_NEAR(ob.records.back().y, 10, 1e-3);
  const SorRunResult obm = Sor({"PR MAIN", "M 2 1", "OBM 0 -90 1 1 1", "END"});
  EXPECT_NEAR(obm.records.back().x, 1, 1e-3);
  EXPECT_NEAR(obm.records.back().y, 0, 1e-3);
}

TEST(SorProgram, CallsTransformTheirRecords) {
  const SorRunResult r =
      Sor({"PR MAIN", "CALL SUB 2 1 90 0 X 1", "D 0 9", "END", "PR SUB", "D 1 0", "END"});
  EXPECT_EQ(r.error, kSorOk);
  // Scale 2 and angle 90 turn (1, 0) into (0, 2). The repetition starts where the first run ended
  // and reaches (0, 4); "D 0 9" back in MAIN is not transformed.
  EXPECT_EQ(Show(r.records), "10 (0, 2) 10 (0, 4) 10 (0, 9) ");
  // Scale 0 counts as 1, the factor multiplies it at each repetition, the
  // angle step turns each further run.
  EXPECT_EQ(Show(Sor({"PR MAIN", "CALL S 0 2 0 90 ; 2", "END", "PR S", "D 1 0", "END"}).records),
            "10 (1, 0) ");
  // The second run is 1 * 2 = 2 long, makes a quarter turn and starts at (1, 0), which leads to
  // (1, -2). In the call before, the semicolon cuts off the repetition, so S runs once.
  EXPECT_EQ(Show(Sor({"PR MAIN", "CALL S 1 2 0 90 Y 1", "END", "PR S", "D 1 0", "END"}).records),
            "10 (1, 0) 10 (1, -2) ");
  const SorRunResult undefined = Sor({"PR MAIN", "CALL NONE 1 1 0 0 X 3", "D 1 1", "END"});
  // A call of an unknown section is passed over, and the program goes on.
  EXPECT_EQ(undefined.error, kSorOk);
  EXPECT_EQ(Show(undefined.records), "10 (1, 1) ");
  EXPECT_EQ(Sor({"PR MAIN", "CALL MAIN", "END"}).error, kSorOk);  // MAIN cannot be called
  EXPECT_EQ(Sor({"PR MAIN", "CALL S 1.2.3", "END", "PR S", "END"}).error, kSorBadNumber);
}

TEST(SorProgram, HostileProgramsEndWithTheirOwnErrors) {
  EXPECT_EQ(Sor({"PR MAIN", "CALL SUB", "END", "PR SUB", "D 1 1", "CALL SUB", "END"}).error,
            kSorCallDepth);
  // Two sections calling each other must be stopped like one calling itself.
  EXPECT_EQ(
      Sor({"PR MAIN", "CALL A", "END", "PR A", "CALL B", "END", "PR B", "CALL A", "END"}).error,
      kSorCallDepth);
  EXPECT_EQ(
      Sor({"PR MAIN", "CALL SUB 1 1 0 0 X 1000000000", "END", "PR SUB", "D 1 1", "END"}).error,
      kSorRepeatCount);
  // Each level repeats 10000 times: the statement limit ends it.
  std::vector<std::string> deep{"PR MAIN", "CALL L0 1 1 0 0 X 9999", "END"};
  for (int k = 0; k < 8; ++k)
    deep.insert(deep.end(), {"PR L" + std::to_string(k),
                             "CALL L" + std::to_string(k + 1) + " 1 1 0 0 X 9999", "END"});
  // L8 draws nothing, so the record limit cannot end the run first. Nine nested calls of 10000
  // runs each would make 10^36 runs of L8, yet the nesting itself must stay within the call depth.
  deep.insert(deep.end(), {"PR L8", "R 1", "END"});
  EXPECT_EQ(Sor(deep).error, kSorStepLimit);
  SorRunLimits few;
  few.maxRecords = 100;
  const SorRunResult huge = RunSorProgram({"PR MAIN", "OB 0 100000000 5", "END"}, few);
  EXPECT_EQ(huge.error, kSorRecordLimit);
  // The records made up to the limit are handed back along with the error.
  EXPECT_EQ(huge.records.size(), 100u);
  few.maxTime = std::chrono::milliseconds(1);
  // Lifts the step limit, so that the clock is what ends the same program.
  few.maxSteps = INT64_MAX;
  EXPECT_EQ(RunSorProgram(deep, few).error, kSorTimeLimit);
}

class SorFileTest : public ::testing::Test {
 protected:
  static void WriteText(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends exactly as the test wrote them.
    std::ofstream(name, std::ios::binary) << text;
  }
  test::TempProgramFolder folder;
};

TEST_F(SorFileTest, ImportsIntoTheTargetAndLeavesNoWorkFile) {
  WriteText("a.sor", "PR MAIN\r\nM 0 0\r\nD 10 0\r\nFOO 1 2\r\nEND\r\n");
  // The starting values of text and error are ones the import has to replace.
  std::string text = "kept";
  std::int16_t error = 99;
  ImportSorFile("a.sor", "out.TMP", text, error, 3);
  EXPECT_EQ(error, kSorOk);
  EXPECT_EQ(text, "FOO");
  EXPECT_EQ(Show(test::ReadPathRecords("out.TMP")), "11 (0, 0) 10 (10, 0) ");
  EXPECT_FALSE(FileExistsEx("SORTypD.SOR"));

  // A missing file, a folder of the name and an empty file are no program:
  // said so, and the target is untouched.
  std::filesystem::create_directory("folder.sor");
  WriteText("empty.sor", "");
  for (const char* name : {"missing.sor", "folder.sor", "empty.sor"}) {
    text = "kept";
    error = 99;
    ImportSorFile(name, "out.TMP", text, error);
    EXPECT_EQ(error, kSorNoFile) << name;
    EXPECT_EQ(text, "kept");
    // These are the two records of the successful import above.
    EXPECT_EQ(test::ReadPathRecords("out.TMP").size(), 2u);  // untouched
  }

  // A line counts with its first 59 characters.
  WriteText("b.sor", "PR MAIN\nD 1 " + std::string(60, ' ') + "2\nEND");
  ImportSorFile("b.sor", "out.TMP", text, error);
  EXPECT_EQ(error, kSorNoNumber);
  EXPECT_FALSE(FileExistsEx("SORTypD.SOR"));
}

TEST_F(SorFileTest, PreviewEndsHostileProgramsInBoundedTime) {
  WriteText("self.sor", "PR MAIN\nCALL SUB\nEND\nPR SUB\nD 1 1\nCALL SUB\nEND\n");
  // A run stopped by the call depth still counts as a preview, because it has records to show; the
  // refused repetition count below gives none.
  EXPECT_TRUE(SorPreviewToPathFile("self.sor", "VekAR2.TMP"));
  WriteText("count.sor", "PR MAIN\nCALL SUB 1 1 0 0 X 1000000000\nEND\nPR SUB\nD 1 1\nEND\n");
  EXPECT_FALSE(SorPreviewToPathFile("count.sor", "VekAR2.TMP"));
  // This asks for 10000 * 10000 = 10^8 draws, so the preview's record limit has to end it, and the
  // file must hold exactly that many records.
  WriteText("many.sor",
            "PR MAIN\nCALL SUB 1 1 0 0 X 9999\nEND\nPR SUB\nCALL T 1 1 0 0 X 9999\nEND\n"
            "PR T\nD 1 1\nEND\n");
  EXPECT_TRUE(SorPreviewToPathFile("many.sor", "VekAR2.TMP"));
  EXPECT_EQ(test::ReadPathRecords("VekAR2.TMP").size(), SorPreviewLimits().maxRecords);
}

}  // namespace
}  // namespace pelo
