/*
 * Runs the NC program writer on small path files and compares what comes out: the program text
 * byte for byte, fields of the run state, the message boxes and the global ErrorState. A path goes
 * to disk with WritePathFile and the settings into the stored record with PutNcSettings; both must
 * happen before WriteNcProgram or NcInitRunState, which work from them. The environment object at
 * the top of a test collects the message boxes in env.boxes and answers yes/no questions from a
 * prepared list. ErrorState outlives a single run, so tests that do several runs reset it in
 * between.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/esc_check.h"
#include "nc/nc_path_scan.h"
#include "nc/nc_program_head.h"
#include "nc/nc_program_writer.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

using test::Rec;

// A small job: one tool, two pieces of 2D cuts and a piece of 3D cuts.
std::vector<PathRecord> SmallJob() {
  // The tool records give numbers to look for in the output: 1.5 becomes the feed F1500, depth 1
  // becomes Z-1, 5 is the lift height Z5, 12000 the speed and 3 the tool T3. FileTitle expects
  // exactly 14 records here, so a change of this list has to be made there as well.
  return {
      Rec(kPathBoundsMin, 0, 0, 0),   Rec(kPathBoundsMax, 20, 10, 1), Rec(kPathTool156, 1.5f, 1, 5),
      Rec(kPathTool157, 12000, 0, 3), Rec(kPathMove, 0, 0, 0),        Rec(kPathDraw, 10, 0, 0),
      Rec(kPathDraw, 10, 10, 0),      Rec(kPathMove, 15, 5, 0),       Rec(kPathDraw, 20, 5, 0),
      Rec(kPathRapid3D, 0, 0, 0),     Rec(kPathDraw3D, 1, 1, 0.5f),   Rec(kPathDraw3D, 2, 1, 0.75f),
      Rec(kPathRotary, 0, 0, 0),      Rec(kPathPen, 999, 0, 0),
  };
}

ParNcOutput Settings() {
  return test::GetNcSettings();
}

// Changes the chosen controller in the stored record and keeps its other fields, by reading the
// record, setting one field and writing it back.
void StoreDialect(int d) {
  ParNcOutput rec = Settings();
  rec.Dialect = static_cast<std::int16_t>(d);
  test::PutNcSettings(rec);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t lf = text.find('\n', start);
    // A last piece without a line feed is still taken: pointing lf at the final character makes
    // the substring run to the end and lets the loop finish. "a\nb" gives "a\n" and "b"; an empty
    // text gives no lines.
    if (lf == std::string::npos) lf = text.size() - 1;
    lines.push_back(text.substr(start, lf - start + 1));
    start = lf + 1;
  }
  return lines;
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The length is compared first, since the unsigned subtraction would wrap round for a string
  // shorter than the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The number of lines that the program start of the dialect writes for the
// small job.
std::size_t StartLineCount(int d) {
  // Runs the writer's first steps by hand in the order set-up, path scan, program start, and
  // counts the lines that are then in the buffer. No moves have been written at that point, so the
  // count is the index of the first line after the start.
  auto st = std::make_unique<NcWriterState>();
  NcInitRunState(*st, "job.tmp", "unused.nc", "prog", true, static_cast<std::uint8_t>(d));
  NcScanPathFile(*st);
  WriteNcProgramStart(*st);
  return Lines(test::Buffered(*st)).size();
}

// Every dialect writes its moves as terminated blocks; the last lines are the
// program end, whose raw closing lines each dialect chooses itself.
TEST(NcProgramWriter, EveryDialectWritesAProgramOfTerminatedBlocks) {
  test::NcTestEnvironment env;
  test::WritePathFile("job.tmp", SmallJob());
  for (int d = 0; d < kNcDialectCount; ++d) {
    // The stored choice is kept equal to the dialect passed to the writer, because some settings
    // are taken from the entry of the stored controller and not from that of the run.
    StoreDialect(d);
    const std::size_t start = StartLineCount(d);
    const std::string out = "prog" + std::to_string(d) + ".nc";
    WriteNcProgram("job.tmp", out, "prog", 1, static_cast<std::uint8_t>(d));
    const std::string text = test::readFileBytes(out);
    ASSERT_FALSE(text.empty()) << d;
    // Two dialects close their blocks with a mark before the line end: " *" for 1 and ";" for 24.
    const std::string end = d == 1 ? " *\r\n" : d == 24 ? ";\r\n" : "\r\n";
    const std::vector<std::string> lines = Lines(text);
    // The program start carries raw lines of its own; the blocks follow it.
    for (std::size_t i = start; i + 4 < lines.size(); ++i) {
      const std::string& line = lines[i];
      EXPECT_TRUE(EndsWith(line, end)) << "dialect " << d << ": " << line;
      // The first carriage return must stand right before the line feed, which rules out a doubled
      // or stray one inside the block.
      EXPECT_EQ(line.find('\r'), line.size() - 2) << "dialect " << d << ": " << line;
    }
    // The run must leave nothing in these two work files, whichever dialect was written.
    EXPECT_EQ(test::readFileBytes("VekAR2.TMP"), "") << d;
    EXPECT_EQ(test::readFileBytes("VekAR3.TMP"), "") << d;
  }
  // The job file is input; its size of 14 records has to survive the runs of the whole loop.
  EXPECT_EQ(test::readFileBytes("job.tmp").size(), SmallJob().size() * sizeof(PathRecord));
}

TEST(NcProgramWriter, ProgramOfDialectZero) {
  test::NcTestEnvironment env;
  test::WritePathFile("job.tmp", SmallJob());
  ParNcOutput rec = Settings();
  // Mode 1 numbers each line of the expected text, the closing "%" included.
  rec.BlockNumbering = 1;
  rec.DialectSettings[0].HeaderComments = 2;
  test::PutNcSettings(rec);
  WriteNcProgram("job.tmp", "job.nc", "job", 1, 0);
  // Heights change sign on the way out, as path depth counts downward: 0.5 becomes Z-0.5.
  // Coordinates that stay the same are dropped, so the cut from (0,0) to (10,0) is "G1 X10" and
  // the next one "G1 Y10". The plunge has its own feed F1000, and F1500 is written again on the
  // cut after it.
  EXPECT_EQ(test::readFileBytes("job.nc"),
            "N1 G90 G40 G17\r\n"
            "N2 T3\r\n"
            "N3 S12000 M3\r\n"
            "N4 G0 X0 Y0\r\n"
            "N5 G0 Z10\r\n"
            "N6 G0 Z5\r\n"
            "N7 G1 Z-1 F1000 M8\r\n"
            "N8 G1 X10 F1500 M8\r\n"
            "N9 G1 Y10 M8\r\n"
            "N10 G0 Z5\r\n"
            "N11 G0 X15 Y5\r\n"
            "N12 G1 Z-1 F1000 M8\r\n"
            "N13 G1 X20 F1500 M8\r\n"
            "N14 G0 X0 Y0 Z0\r\n"
            "N15 G1 X1 Y1 Z-0.5 M8\r\n"
            "N16 G1 X2 Z-0.75 M8\r\n"
            "N17 M9\r\n"
            "N18 S0\r\n"
            "N19 G0 Z10\r\n"
            "N20 G0 X0 Y0\r\n"
            "N21 M30\r\n"
            "N22 %\r\n");
}

// An arc, a safe-height record with its rotary rapid and a second tool,
// which takes over at the retract before the next piece.
TEST(NcProgramWriter, ArcRotaryRapidAndSecondToolOfDialectZero) {
  test::NcTestEnvironment env;
  test::WritePathFile("job.tmp", {
                                     Rec(kPathTool156, 1.5f, 1, 5),
                                     Rec(kPathTool157, 12000, 0, 3),
                                     Rec(kPathMove, 10, 0, 0),
                                     Rec(kPathArcMark, 0, 0, 0),
                                     Rec(kPathDraw, 0, -10, 0),
                                     Rec(kPathNcApproach, 40, 7, 0),
                                     Rec(kPathTool156, 1.2f, 2, 4),
                                     Rec(kPathTool157, 8000, 0, 4),
                                     Rec(kPathMove, 20, 0, 0),
                                     Rec(kPathDraw, 25, 0, 0),
                                 });
  ParNcOutput rec = Settings();
  // In this mode the centre is written as an absolute position. The arc starts at (10,0) round
  // (0,0), so the expected words are I0 J0, where an offset from the start would read I-10.
  rec.ArcCentreMode = 1;
  rec.DialectSettings[0].HeaderComments = 2;
  test::PutNcSettings(rec);
  WriteNcProgram("job.tmp", "job.nc", "job", 1, 0);
  // The mark's z of 0 means clockwise, hence G2 from (10,0) to (0,-10). The second tool brings its
  // own values with it: T4, S8000, lift Z4, depth Z-2 and feed F1200. The numbers N1 and N2 stand
  // at the two tool changes. The closing move has just X0, because Y is 0 already.
  EXPECT_EQ(test::readFileBytes("job.nc"),
            "G90 G40 G17\r\n"
            "N1 T3\r\n"
            "S12000 M3\r\n"
            "G0 X0 Y0\r\n"
            "G0 Z10\r\n"
            "G0 Z5\r\n"
            "G0 X10\r\n"
            "G1 Z-1 F1000 M8\r\n"
            "G2 I0.0000 J0.0000 X0 Y-10 F1500\r\n"
            "G0 Z10\r\n"
            "G0 A40\r\n"
            "G0 Z10\r\n"
            "N2 T4\r\n"
            "S8000 M3\r\n"
            "G0 Z4\r\n"
            "G0 X20 Y0\r\n"
            "G1 Z-2 F1000 M8\r\n"
            "G1 X25 F1200 M8\r\n"
            "M9\r\n"
            "S0\r\n"
            "G0 Z10\r\n"
            "G0 X0\r\n"
            "M30\r\n"
            "%\r\n");
}

// A worn tool: the cut that uses up its life announces the replacement, and
// the next cut lifts, changes and plunges back where the cut stopped.
TEST(NcProgramWriter, AWornToolIsReplacedWhereItStopped) {
  test::NcTestEnvironment env;
  test::WritePathFile("job.tmp", {
                                     Rec(kPathTool156, 1.5f, 1, 5),
                                     Rec(kPathTool157, 12000, 10, 3),
                                     Rec(kPathMove, 0, 0, 0),
                                     Rec(kPathDraw, 20, 0, 0),
                                     Rec(kPathDraw, 20, 5, 0),
                                 });
  ParNcOutput rec = Settings();
  // The replacement's number is the worn tool's plus this offset: T3 becomes T103.
  rec.ReplacementToolOffset = 100;
  rec.DialectSettings[0].HeaderComments = 2;
  test::PutNcSettings(rec);
  WriteNcProgram("job.tmp", "job.nc", "job", 1, 0);
  // The cut to X20 is written whole and is not split where the life runs out. The change follows
  // at Z10, and the plunge needs no X or Y because the tool still stands at (20,0); the next cut
  // then goes on with Y5.
  EXPECT_EQ(test::readFileBytes("job.nc"),
            "G90 G40 G17\r\n"
            "N1 T3\r\n"
            "S12000 M3\r\n"
            "G0 X0 Y0\r\n"
            "G0 Z10\r\n"
            "G0 Z5\r\n"
            "G1 Z-1 F1000 M8\r\n"
            "G1 X20 F1500 M8\r\n"
            "G0 Z10\r\n"
            "N2 T103\r\n"
            "S12000 M3\r\n"
            "G0 Z5\r\n"
            "G1 Z-1 F1000 M8\r\n"
            "G1 Y5 F1500 M8\r\n"
            "M9\r\n"
            "S0\r\n"
            "G0 Z10\r\n"
            "G0 X0 Y0\r\n"
            "M30\r\n"
            "%\r\n");
}

TEST(NcProgramWriter, RefusedWritesStopTheRunAndSaySo) {
  test::NcTestEnvironment env;
  // A list with one entry: comparing the complete list also proves that a failed run reports once,
  // however many writes were refused.
  const std::vector<std::string> message8 = {ErrorNoText(8)};
  // Large enough that the buffer fills during the moves.
  std::vector<PathRecord> job = {Rec(kPathTool156, 1, 1, 5), Rec(kPathTool157, 1000, 0, 1)};
  for (int i = 0; i < 4000; ++i) {
    job.push_back(Rec(kPathMove, float(i), 0, 0));
    job.push_back(Rec(kPathDraw, float(i), 5, 0));
  }
  test::WritePathFile("big.tmp", job);
  ErrorState = 0;
  // On Linux this device opens normally and refuses the writes with "no space left", so the
  // failure comes from writing and not from creating the file.
  WriteNcProgram("big.tmp", "/dev/full", "full", 1, 0);
  EXPECT_EQ(env.boxes.texts(), message8);
  EXPECT_EQ(ErrorState, kIoBlockReadWrite);

  // A program small enough for one buffer fails only at the last flush,
  // which is reported too.
  test::WritePathFile("small.tmp", SmallJob());
  // The boxes pile up over the runs of a test; without clearing them the next comparison would see
  // the earlier message too.
  env.boxes.boxes.clear();
  ErrorState = 0;
  WriteNcProgram("small.tmp", "/dev/full", "full", 1, 0);
  EXPECT_EQ(env.boxes.texts(), message8);
  EXPECT_EQ(ErrorState, kIoBlockReadWrite);

  // An output file that cannot be created.
  env.boxes.boxes.clear();
  ErrorState = 0;
  WriteNcProgram("small.tmp", "no/such/folder/x.nc", "x", 1, 0);
  EXPECT_EQ(env.boxes.texts(), message8);
  // The user sees the same message as for a refused write; the error code is what tells the two
  // cases apart.
  EXPECT_EQ(ErrorState, kIoCreate);
  ErrorState = 0;
}

TEST(NcProgramWriter, DiskFullMidwayKeepsThePreviousProgram) {
  test::NcTestEnvironment env;
  std::vector<PathRecord> job = {Rec(kPathTool156, 1, 1, 5), Rec(kPathTool157, 1000, 0, 1)};
  for (int i = 0; i < 4000; ++i) {
    job.push_back(Rec(kPathMove, float(i), 0, 0));
    job.push_back(Rec(kPathDraw, float(i), 5, 0));
  }
  // Both files must be written before the limit is set, because the 8002 records of the job alone
  // take more than 12000 bytes.
  test::WritePathFile("big.tmp", job);
  test::writeFileBytes("job.nc", "the previous program");
  // The file system takes 12000 bytes of this process's files, no more.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write call fails instead, and the writer gets to handle it.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowering the soft limit and leaving the hard one alone is what allows an ordinary process to
  // raise it again afterwards.
  small.rlim_cur = 12000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  WriteNcProgram("big.tmp", "job.nc", "job", 1, 0);
  // The limit and the handler belong to the whole process, so they are put back before the checks,
  // whose failure reports may go to a file themselves.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  // No half-written program under the name: the previous one stays.
  EXPECT_EQ(test::readFileBytes("job.nc"), "the previous program");
  EXPECT_FALSE(std::filesystem::exists(ReplacementFileName("job.nc")));
  EXPECT_EQ(env.boxes.texts(), std::vector<std::string>{ErrorNoText(8)});
  EXPECT_EQ(ErrorState, kIoBlockReadWrite);
}

// Esc is polled once per block of 5000 records: answered yes, the moves end
// after the first block and the program still gets its end; answered no,
// the whole path is written.
TEST(NcProgramWriter, EscStopsTheMovesAfterTheBlockButTheEndIsWritten) {
  test::NcTestEnvironment env;
  ScopedEscAbortCheck esc{AskEscAbort};
  OpenMessageTextFile();
  test::SetArcTolerance(0);  // the fitting would take the key first
  std::vector<PathRecord> job = {Rec(kPathTool156, 1, 1, 5), Rec(kPathTool157, 1000, 0, 1)};
  // With the two tool records this makes 12000 records, or blocks of 5000, 5000 and 2000. The
  // first block holds 4998 cuts, X0 to X4997, so X4998 opens the second block and X11997 is the
  // last cut of the path.
  for (int i = 0; i < 11998; ++i) job.push_back(Rec(kPathDraw, float(i), 0, 0));
  test::WritePathFile("job.tmp", job);
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "answered yes" : "answered no");
    env.boxes.boxes.clear();
    env.boxes.answers = {yes};
    ErrorState = 0;
    // A single Esc key is queued. The answer "no" uses it up, so the later blocks find no key and
    // the one box expected below stays the only one.
    KeyBufferPut(27);
    WriteNcProgram("job.tmp", "job.nc", "job", 1, 0);
    const std::string text = test::readFileBytes("job.nc");
    ASSERT_EQ(env.boxes.texts(), std::vector<std::string>{GetMessageText(29, -39)});
    EXPECT_NE(text.find("G1 X4997 "), std::string::npos);
    // The comparison with !yes covers both rounds: the text has to be absent after "yes" and
    // present after "no".
    EXPECT_EQ(text.find("G1 X4998 ") != std::string::npos, !yes);  // the second block
    EXPECT_EQ(text.find("G1 X11997 ") != std::string::npos, !yes);
    EXPECT_TRUE(EndsWith(text, "M30\r\n%\r\n"));
    // Stopping by Esc leaves 1 in ErrorState even though the program was closed with its normal
    // end.
    EXPECT_EQ(ErrorState, yes ? 1 : 0);
  }
  CloseMessageTextFile();
  ErrorState = 0;
}

TEST(NcProgramWriter, RotaryWrapSetUp) {
  test::NcTestEnvironment env;
  struct Case {
    int dialect;
    float diameter;
    bool wrapOn, diameterSet;
    double factor;
    float storedDiameter;
  };
  // The factor is degrees per unit of circumference, 360 / (pi * diameter): 114.59 / 50 gives
  // 2.29. A diameter of 0.0005 counts as none and leaves the factor at 1. For -20 the run keeps
  // the positive 20 with the wrap off; dialect 102 still gets the factor 5.73, while 103 stays at
  // 1. Dialect 74 has its diameter set without the wrap being on.
  const std::vector<Case> cases = {
      {0, 0.0005f, false, false, 1.0, 0.0005f},
      {102, 0.0005f, false, false, 1.0, 0.0005f},
      {0, 50, true, true, 114.59155902616464 / 50, 50},
      {102, -20, false, false, 5.729577951308232, 20},
      {103, -20, false, false, 1.0, 20},
      {74, 50, false, true, 114.59155902616464 / 50, 50},
      {9, 50, true, true, 2 * 114.59155902616464 / 50, 50},
  };
  for (const Case& c : cases) {
    ParNcOutput rec = Settings();
    rec.WrapDiameter = c.diameter;
    // Of the rows above, the one for dialect 9 shows this scale, doubling its factor to 4.58; the
    // others must ignore it.
    rec.IselRotaryScale = 2;
    test::PutNcSettings(rec);
    NcWriterState st;
    NcInitRunState(st, "job.tmp", "job.nc", "job", true, static_cast<std::uint8_t>(c.dialect));
    EXPECT_EQ(st.RotaryWrapOn, c.wrapOn) << c.dialect;
    EXPECT_EQ(st.RotaryDiameterSet, c.diameterSet) << c.dialect;
    EXPECT_NEAR(st.RotaryWrapFactor, c.factor, 1e-5) << c.dialect;
    // The unary plus hands the macro a temporary value, so no reference is bound to the record's
    // own field.
    EXPECT_EQ(+st.Settings.WrapDiameter, c.storedDiameter) << c.dialect;
    EXPECT_EQ(+Settings().WrapDiameter, c.diameter) << "the stored record is not changed";
  }
}

TEST(NcProgramWriter, NumberingSetUpByDialect) {
  test::NcTestEnvironment env;
  struct Case {
    int dialect;
    int storedMode;
    int mode;
    std::int32_t first, limit;
  };
  // The stored mode passes through except in a few dialects: 11, 12 and 14 turn 0 into 1, and 44
  // turns 1 into 0. The second row for 14 shows that a mode other than 0 is left alone there.
  // Numbers start at 1, but at 0 for 22 and 105, and the upper limit depends on the dialect.
  const std::vector<Case> cases = {
      {0, 4, 4, 1, 99999},  {87, 4, 4, 1, 9999},  {22, 4, 4, 0, 99999},     {105, 4, 4, 0, 99999},
      {1, 4, 4, 1, 65535},  {9, 4, 4, 1, 999999}, {30, 4, 4, 1, 999999999}, {67, 4, 4, 1, 8999},
      {11, 0, 1, 1, 99999}, {12, 0, 1, 1, 99999}, {14, 0, 1, 1, 99999},     {14, 3, 3, 1, 99999},
      {44, 1, 0, 1, 99999},
  };
  for (const Case& c : cases) {
    ParNcOutput rec = Settings();
    rec.BlockNumbering = static_cast<std::int16_t>(c.storedMode);
    test::PutNcSettings(rec);
    NcWriterState st;
    NcInitRunState(st, "job.tmp", "job.nc", "job", true, static_cast<std::uint8_t>(c.dialect));
    EXPECT_EQ(+st.Settings.BlockNumbering, c.mode) << c.dialect;
    EXPECT_EQ(st.BlockNumber, c.first) << c.dialect;
    EXPECT_EQ(st.BlockNumberLimit, c.limit) << c.dialect;
    EXPECT_TRUE(st.NumberNextPositioning);
    // The position before the first move is set far away from the coordinates used in these jobs.
    EXPECT_EQ(+st.LastPosition.x, -9999.999f);
  }
}

TEST(NcProgramWriter, StartQuestionsAndOptions) {
  test::NcTestEnvironment env;
  // One answer for each of the two set-ups below, which ask although they run in automatic mode.
  // Dialect 12 puts two message texts into one box, so two boxes are expected in total.
  env.boxes.answers = {true, true};
  NcWriterState a;
  NcInitRunState(a, "j", "o", "t", true, 12);
  EXPECT_TRUE(NcOwn<NcG41QuestionState>(a).G41Answer);
  NcWriterState b;
  NcInitRunState(b, "j", "o", "t", true, 31);
  EXPECT_TRUE(NcOwn<NcVariableZeroState>(b).VariableZeroAnswer);
  EXPECT_EQ(env.boxes.texts(), (std::vector<std::string>{
                                   GetMessageText(1247, -39) + "\r\n" + GetMessageText(1248, -39),
                                   GetMessageText(2432, -39)}));
  EXPECT_EQ(env.boxes.boxes[0].buttons, MessageBoxRequest::Buttons::YesNo);

  ParNcOutput rec = Settings();
  rec.KuhlmannZOffset = 0.5f;
  // The stored controller differs from the run's dialect 5 on purpose: the compensation mode 3
  // below can then only have come from entry 39.
  rec.Dialect = 39;
  rec.DialectSettings[39].RadiusComp = 3;
  rec.DialectSettings[39].CAxisSign = -1;
  test::PutNcSettings(rec);
  NcWriterState k;
  NcInitRunState(k, "j", "o", "t", true, 5);
  EXPECT_EQ(k.DepthReduction, 0.5f);
  EXPECT_EQ(k.CompensationMode, 3);  // from the chosen controller's entry
  NcWriterState m;
  // This state must be set up before the record changes, since its checks at the end of the test
  // rely on controller 39 and its C axis sign of -1.
  NcInitRunState(m, "j", "o", "t", true, 39);
  // With no controller chosen the run's own entry stands in.
  rec.Dialect = -1;
  // Entry 7 gets a value different from the 3 in entry 39, so the result shows which of the two
  // was read.
  rec.DialectSettings[7].RadiusComp = 2;
  test::PutNcSettings(rec);
  NcWriterState none;
  NcInitRunState(none, "j", "o", "t", true, 7);
  EXPECT_EQ(none.CompensationMode, 2);
  EXPECT_EQ(m.AngleFactorC, -1);
  EXPECT_EQ(m.RotaryAxisLetter, 4);
  EXPECT_EQ(m.WrappedAxis, 3);
}

TEST(NcProgramWriter, LatheToolChangerForm) {
  test::NcTestEnvironment env;
  // The form is replaced by a lambda without captures, which can reach local variables only if
  // they are static.
  static int forms;
  static int startChoice, startOption;
  // Static variables keep their value when the test is repeated in one process, so the counter
  // starts afresh here.
  forms = 0;
  NcUi().runToolChangerForm = [](int& choice, int& option) {
    ++forms;
    startChoice = choice;
    startOption = option;
    choice = 2;
    option = 1;
    return 8;
  };
  // An automatic run must not open the form and takes the type 0x10 from the settings as they are.
  NcWriterState automatic;
  NcInitRunState(automatic, "j", "o", "t", true, 32);
  EXPECT_EQ(forms, 0);
  EXPECT_EQ(NcOwn<NcLatheState>(automatic).ToolChangerType, 0x10);

  NcWriterState interactive;
  NcInitRunState(interactive, "j", "o", "t", false, 32);
  EXPECT_EQ(forms, 1);
  EXPECT_EQ(startChoice, 1);
  EXPECT_EQ(startOption, 0);
  // The form's choice 2 and option 1 become type 0x15, both in the run state and in the stored
  // record, so a later run starts from it.
  EXPECT_EQ(NcOwn<NcLatheState>(interactive).ToolChangerType, 0x15);
  EXPECT_EQ(+Settings().LatheToolChanger, 0x15);

  // With the wrap on, the integrated changer is marked by bit 5.
  ParNcOutput rec = Settings();
  rec.WrapDiameter = 40;
  test::PutNcSettings(rec);
  NcWriterState wrapped;
  NcInitRunState(wrapped, "j", "o", "t", true, 32);
  EXPECT_TRUE(NcOwn<NcLatheState>(wrapped).WrapX);
  // The stored 0x15 turns into 0x25: bit 4 gives way to bit 5 and the low bits stay.
  EXPECT_EQ(NcOwn<NcLatheState>(wrapped).ToolChangerType, 0x25);

  // The form changes the choice before it is cancelled. The type must still be 0x25 afterwards, so
  // edits count only when the form is accepted, as with the return value 8 above.
  NcUi().runToolChangerForm = [](int& choice, int&) {
    choice = 3;
    return 3;  // cancelled
  };
  NcWriterState cancelled;
  NcInitRunState(cancelled, "j", "o", "t", false, 32);
  EXPECT_EQ(NcOwn<NcLatheState>(cancelled).ToolChangerType, 0x25);
}

TEST(NcProgramWriter, CAxisWarningOfDialect108) {
  test::NcTestEnvironment env;
  // One angle on either side of the limit. The 0.015 in the expectation merely separates these two
  // values; the test does not fix the exact limit.
  for (float c : {0.02f, 0.01f}) {
    env.boxes.boxes.clear();
    test::WritePathFile("job.tmp", {Rec(kPathRotary, 0, 0, c), Rec(kPathMove, 1, 1, 0)});
    StoreDialect(108);
    WriteNcProgram("job.tmp", "job.nc", "job", 1, 108);
    EXPECT_EQ(env.boxes.texts(), c > 0.015f ? std::vector<std::string>{"Warnung: Achse C <> 0!"}
                                            : std::vector<std::string>{})
        << c;
  }
}

TEST(NcProgramWriter, AutomaticExport) {
  test::NcTestEnvironment env;
  test::WritePathFile("VekAR1.TMP", SmallJob());

  ExportDinIsoAuto("VekAR1.TMP");
  EXPECT_EQ(env.boxes.texts(), std::vector<std::string>{GetMessageText(1675, -39)});
  // Guards the line before it: if the text were missing, an empty box would match an empty
  // expectation.
  EXPECT_FALSE(GetMessageText(1675, -39).empty());

  ParNcOutput rec = Settings();
  rec.LastNcFile.set("auto.nc");
  // A file name alone is not enough. With no controller chosen the export shows a second box and
  // creates no file.
  rec.Dialect = -1;
  test::PutNcSettings(rec);
  ExportDinIsoAuto("VekAR1.TMP");
  EXPECT_EQ(env.boxes.boxes.size(), 2u);
  EXPECT_FALSE(FileExistsEx("auto.nc"));

  rec.Dialect = 24;
  test::PutNcSettings(rec);
  ExportDinIsoAuto("VekAR1.TMP");
  // Still two boxes: once the name and the controller are both set, the export runs without a
  // message.
  EXPECT_EQ(env.boxes.boxes.size(), 2u);
  EXPECT_TRUE(EndsWith(test::readFileBytes("auto.nc"), "M30;\r\n"));
}

TEST(NcProgramWriter, NoControllerOfThatNumber) {
  test::NcTestEnvironment env;
  test::WritePathFile("job.tmp", SmallJob());
  // A dialect number without a controller must leave no output file behind, although the job
  // itself is valid.
  WriteNcProgram("job.tmp", "job.nc", "job", 1, 112);
  EXPECT_FALSE(FileExistsEx("job.nc"));
}

TEST(NcProgramWriter, FileTitle) {
  test::NcTestEnvironment env;
  // The folder and the extension are dropped and the blank inside the name stays; a name with
  // neither comes back unchanged.
  EXPECT_EQ(NcFileTitle("/home/user/NC/Teil 1.nc"), "Teil 1");
  EXPECT_EQ(NcFileTitle("PROG"), "PROG");
  test::WritePathFile("job.tmp", SmallJob());
  EXPECT_EQ(DatRecordCount("job.tmp"), 14);
}

}  // namespace
}  // namespace pelo
