/*
 * Checks the text that the HP-GL family writer produces, first step by step and then for whole
 * jobs. The lower tests build a job in memory, set the state fields that one dialect looks at,
 * call a single move, arc, tool change or block, and read the text from the job's buffer. That
 * state (last point, tool, speed) carries over from call to call, so the order of the calls within
 * a test matters. The upper tests store settings in a program folder, write path records to a
 * file, run the complete writer and compare the resulting lines or bytes.
 */
#include "formats/hpgl_writer.h"

#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/hpgl_dialects.h"
#include "formats/hpgl_job.h"
#include "nc/nc_hand_over.h"
#include "nc/nc_ui_hooks.h"
#include "platform/cancel.h"
#include "platform/file_slots.h"
#include "platform/nc_output_record.h"
#include "platform/program_folder.h"
#include "tests/formats/hpgl_test_support.h"

namespace pelo {
namespace {

using test::HpglRec;

// Lines of an output, CR LF taken off; a last piece without one is kept.
std::vector<std::string> Lines(const std::string& text) {
  // The loop ends when the position reaches the end, so a closing CR LF adds no empty piece:
  // "a\r\nb" gives a and b, while "\r\n" alone gives one empty line. A lone LF does not split and
  // stays inside its line.
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The match is on the whole line, so a command that is only part of a longer line is not found.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A job of a device that writes into its buffer (no file is open).
struct BareJob {
  // The job already exists when this body runs, as it is created by the member initializer. The
  // default resolution of 0.025 mm means 40 units per mm, so 1 mm is expected as 40 in the texts
  // below.
  explicit BareJob(std::int16_t device, float res = 0.025f) {
    PlotterDefaults(job->settings);
    job->device = device;
    job->res = res;
  }
  // The length comes from the fill count, so bytes of an earlier, longer text behind it do not
  // show.
  std::string out() const { return std::string(job->buffer, job->fill); }
  // Empties the text only. Last point, tool and speed stay, which lets a test look at the second
  // of two calls by itself.
  void clear() const { job->fill = 0; }
  std::unique_ptr<HpglJob> job = std::make_unique<HpglJob>();
};

// Ties go to the even neighbour (0.5 gives 0, 1.5 gives 2, -2.5 gives -2), a small negative value
// loses its sign, and values beyond 32 bits stop at the limits. NaN becomes 0.
TEST(HpglNumbers, RoundedAndTrimmedTexts) {
  struct Int {
    double x;
    const char* text;
  } ints[] = {{0.5, "0"},
              {1.5, "2"},
              {-2.5, "-2"},
              {-0.4, "0"},
              {1234.6, "1235"},
              {3e9, "2147483647"},
              {-3e9, "-2147483648"},
              {1e300, "2147483647"},
              {std::numeric_limits<double>::quiet_NaN(), "0"}};
  for (const Int& c : ints) EXPECT_EQ(FormatRoundedInt(c.x), c.text) << c.x;
  // At most four decimals are kept and zeros are cut only behind the decimal point, so 90 and -100
  // keep theirs. Infinity becomes 0 here.
  struct Real {
    double x;
    const char* text;
  } reals[] = {
      {90, "90"},     {12.5, "12.5"},        {0.125, "0.125"},
      {-90, "-90"},   {1.05, "1.05"},        {0, "0"},
      {-100, "-100"}, {33.33333, "33.3333"}, {std::numeric_limits<double>::infinity(), "0"}};
  for (const Real& c : reals) EXPECT_EQ(FormatTrimmedReal(c.x), c.text) << c.x;
  // Taken as m/min, 0.03 is 0.5 mm/s and is raised to 1, while 100 is about 1667 mm/s and is held
  // at 1000. NaN falls to the lower limit, so a speed command still gets a usable number.
  EXPECT_EQ(SpeedMmPerSecond(0.03f), 1.0f);
  EXPECT_EQ(SpeedMmPerSecond(100.0f), 1000.0f);
  EXPECT_EQ(SpeedMmPerSecond(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(HpglOutput, AFullBufferIsWrittenBeforeTheLineThatWouldNotFit) {
  test::TempProgramFolder folder;
  BareJob b(-1);
  FileAssign(b.job->file, "out.plt");
  FileRewrite(b.job->file, 1);
  HpglEmit(*b.job, std::string(4990, 'a'));
  EXPECT_EQ(b.job->fill, 4990);
  HpglWriteLine(*b.job, std::string(20, 'b'));
  // Twenty letters and CR LF make 22 bytes. The fill counts only the new line, so the 4990 earlier
  // bytes went out whole and the line was not split between two writes.
  EXPECT_EQ(b.job->fill, 22);
  EXPECT_EQ(FileSizeByName("out.plt"), 4990);
  // The last 22 bytes exist only in the buffer until this call, so it has to come before the
  // close.
  HpglFlushBuffer(*b.job);
  FileClose(b.job->file);
  EXPECT_EQ(test::readFileBytes("out.plt"), std::string(4990, 'a') + std::string(20, 'b') + "\r\n");
}

TEST(HpglMoves, DialectSkipsAndRemembers) {
  {
    // Within the resolution: -1 neither writes nor moves its last point,
    // 15 moves it.
    BareJob plain(-1), zuend(15);
    for (BareJob* b : {&plain, &zuend}) {
      b->job->lastKind = kPathMove;
      b->job->lastX = b->job->lastY = 10;
      HpglMoveTo(*b->job, kPathMove, 10.02f, 10, 0);
      EXPECT_EQ(b->out(), "");
    }
    // With the last point still at 10, the 0.02 mm is not lost for device -1: the next distance is
    // measured from the old point.
    EXPECT_EQ(plain.job->lastX, 10.0f);
    EXPECT_EQ(zuend.job->lastX, 10.02f);
  }
  {
    // Device 0 steps in whole units and keeps the rounded position.
    BareJob b(0);
    // 0.03 mm is 1.2 units and is written as 1, which puts the device at 0.025. The second target,
    // 0.06 mm, is 2.4 units, rounded 2, so one more unit is due.
    HpglMoveTo(*b.job, kPathDraw, 0.03f, 0, 0);
    EXPECT_EQ(b.out(), "MR1 0 0;\r\n");
    EXPECT_FLOAT_EQ(b.job->lastX, 0.025f);
    b.clear();
    HpglMoveTo(*b.job, kPathDraw, 0.06f, 0, 0);
    EXPECT_EQ(b.out(), "MR1 0 0;\r\n");
  }
  {
    // Device 5: three cuts of 0.01 mm send one unit step once they add up
    // to it, and the last point is where the steps brought the device.
    BareJob b(5);
    b.job->lastKind = kPathDraw;
    // The targets lie at 0.4, 0.8 and 1.2 units. The rounded end is 1, so one step is written in
    // all and the last point is 0.025, not 0.03.
    for (int i = 1; i <= 3; ++i) HpglMoveTo(*b.job, kPathDraw, 0.01f * i, 0, 0);
    EXPECT_EQ(b.out(), "V1,0,0,");
    EXPECT_FLOAT_EQ(b.job->lastX, 0.025f);
  }
  {
    // Device 10 runs Y the other way.
    BareJob b(10, 0.001f);
    // At 0.001 mm a millimetre is 1000 units. Only y changes its sign, z keeps it.
    HpglMoveTo(*b.job, kPathDraw, 0, 5, -1);
    EXPECT_EQ(b.out(), "PA0 -5000 -1000;\r\n");
  }
  {
    // Device 17 leaves out the axes that stay put.
    BareJob b(17);
    b.job->lastKind = kPathDraw;
    b.job->lastX = 1;
    b.job->lastY = 2;
    // An axis that is left out keeps its separator as long as a written axis follows, so that the
    // number is still read for the right axis: two blanks before z, one before y. Behind the last
    // written axis nothing is added.
    HpglMoveTo(*b.job, kPathDraw, 1, 2, -1);
    EXPECT_EQ(b.out(), "PA  -40;\r\n");
    b.clear();
    HpglMoveTo(*b.job, kPathDraw, 2, 2, -1);
    EXPECT_EQ(b.out(), "PA80;\r\n");
    b.clear();
    HpglMoveTo(*b.job, kPathDraw, 2, 3, -1);
    EXPECT_EQ(b.out(), "PA 120;\r\n");
    b.clear();
    HpglMoveTo(*b.job, kPathDraw, 2, 3, -1);
    EXPECT_EQ(b.out(), "");
  }
  {
    // Device 4 after a speed command: the pen goes down again.
    BareJob b(4, 0.0025f);
    b.job->lastKind = kPathDraw;
    // The last record was a cut, so the pen would count as down already; it is the speed command
    // in between that makes the next cut write PD again. At 0.0025 mm, 1 mm is 400 units.
    HpglSetSpeed(*b.job, 0.03f);
    HpglMoveTo(*b.job, kPathDraw, 1, 0, 0);
    EXPECT_EQ(Lines(b.out()), (std::vector<std::string>{"VS1;", "PD;PA400 0 0;"}));
  }
  {
    // Device 9 after a tool change.
    BareJob b(9);
    b.job->toolChangePending = true;
    HpglMoveTo(*b.job, kPathMove, 1, 1, -2);
    EXPECT_EQ(Lines(b.out()), (std::vector<std::string>{"SF100;", "PD40 40 -80;"}));
    // The job remembers the speed in m/min while the command carries mm/s: 6 m/min is the 100 of
    // SF100.
    EXPECT_EQ(b.job->speedSent, 6.0f);
  }
}

// The relative dialects (0 "MR", 2 "PR", 5 "V" steps after an absolute "R")
// replayed by an interpreter of their own steps: every vertex of a path of
// 1 000 cuts of 0.037 mm and of a 72-segment circle is reached within half
// a unit, and the end exactly at its rounded point.
TEST(HpglMoves, RelativeDialectsEndExactlyAtTheRoundedPath) {
  // Cuts the text into fields, then walks them and tracks x and y from 0, 0; z is ignored. Device
  // 5 is not split at blanks, since its numbers are parted by commas. In devices 0 and 5 the first
  // number is joined to the command word, in device 2 PR is a field of its own.
  const auto replay = [](std::int16_t device, const std::string& text) {
    std::vector<std::array<long, 2>> points;
    long x = 0, y = 0;
    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
      if (c == ',' || c == ';' || c == '\r' || c == '\n' || (device != 5 && c == ' ')) {
        if (!field.empty()) fields.push_back(field);
        field.clear();
      } else {
        field.push_back(c);
      }
    }
    if (!field.empty()) fields.push_back(field);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string& f = fields[i];
      const auto number = [&](std::size_t k) { return std::stol(fields[i + k]); };
      if (device == 5 && f[0] == 'R') {
        // R sets the position, while V, MR and PR add to it. An error in one step would therefore
        // shift every point after it.
        x = std::stol(f.substr(1)), y = number(1);
      } else if ((device == 5 && f[0] == 'V') || (device == 0 && f.rfind("MR", 0) == 0)) {
        x += std::stol(f.substr(f[0] == 'V' ? 1 : 2)), y += number(1);
      } else if (device == 2 && f == "PR") {
        x += number(1), y += number(2);
      } else {
        // Plain numbers and other commands end up here and record no point.
        continue;
      }
      points.push_back({x, y});
    }
    return points;
  };
  std::vector<std::vector<std::array<float, 2>>> paths(2);
  // Each cut is 1.48 units. If every cut were rounded by itself, 0.48 units would be lost each
  // time, about 480 units or 12 mm at the end.
  for (int i = 0; i <= 1000; ++i) paths[0].push_back({1 + 0.037f * i, 2});
  // Steps of 5 degrees, with the start repeated as the last point, so the steps run in both
  // directions on both axes.
  for (int i = 0; i <= 72; ++i) {
    const double a = i * std::numbers::pi / 36;
    paths[1].push_back(
        {static_cast<float>(20 + 7.3 * std::cos(a)), static_cast<float>(15 + 7.3 * std::sin(a))});
  }
  for (const std::int16_t device : {0, 2, 5}) {
    for (const auto& path : paths) {
      SCOPED_TRACE(testing::Message() << "device " << device << ", " << path.size() << " points");
      BareJob b(device);
      const float res = b.job->res;
      // Device 0 has no absolute move: it starts from 0, 0.
      std::string text;
      for (std::size_t i = 0; i < path.size(); ++i) {
        HpglMoveTo(*b.job, i == 0 ? kPathMove : kPathDraw, path[i][0], path[i][1], 0);
        // The text is taken out after every move because no file is open that could take over a
        // full buffer.
        text += b.out();
        b.clear();
      }
      const auto reached = replay(device, text);
      ASSERT_FALSE(reached.empty());
      // Each written point lies within half a unit of a vertex at or after
      // the one before it; the last one is the rounded end.
      std::size_t v = 0;
      for (const auto& p : reached) {
        // The index only moves forward. A vertex whose cut was skipped as too small is passed
        // over, but a point off the path or out of order runs it to the end and fails. The extra
        // 0.0001 leaves room for float division when a vertex lies halfway between two units.
        while (v < path.size() && (std::fabs(p[0] - path[v][0] / res) > 0.5001 ||
                                   std::fabs(p[1] - path[v][1] / res) > 0.5001))
          ++v;
        ASSERT_LT(v, path.size()) << p[0] << " " << p[1];
      }
      // The straight path ends at 38, 2, which is unit 1520, 80. Being one unit off fails.
      EXPECT_EQ(reached.back()[0], std::lround(path.back()[0] / res));
      EXPECT_EQ(reached.back()[1], std::lround(path.back()[1] / res));
    }
  }
}

TEST(HpglMoves, ArcSweepInDegreesAndTheEndPointFollowsTheRoundedCentre) {
  BareJob b(9);
  b.job->lastKind = kPathDraw;
  b.job->lastX = 10;
  b.job->lastY = 0;
  b.job->arcMark = HpglRec(kPathArcMark, 0, 0, -std::numbers::pi_v<float> / 2);
  // The mark holds the centre in x and y and the sweep in z, in radians. The command names no end
  // point, so the job works it out by turning the last point about the centre: 10, 0 turned by -90
  // degrees is 0, -10.
  HpglArc(*b.job);
  EXPECT_EQ(b.out(), "AA0 0 -90;\r\n");
  EXPECT_NEAR(b.job->lastX, 0, 1e-4);
  EXPECT_NEAR(b.job->lastY, -10, 1e-4);
  // Type 0 means that no mark is waiting any more.
  EXPECT_EQ(b.job->arcMark.type, 0);
  // Devices without arcs only drop the mark.
  BareJob plain(-1);
  plain.job->arcMark = HpglRec(kPathArcMark, 0, 0, 1);
  HpglArc(*plain.job);
  EXPECT_EQ(plain.out(), "");
  EXPECT_EQ(plain.job->arcMark.type, 0);
}

TEST(HpglBlocks, ToolChangesOfTheFirstAndLaterTools) {
  {
    BareJob b(10);
    HpglStartBlock(*b.job);
    HpglToolChange(*b.job, 1);
    const auto first = Lines(b.out());
    // The buffer was not cleared after the start block, so T1; in front also shows that nothing
    // was written before it.
    EXPECT_EQ(first.front(), "T1;");
    EXPECT_FALSE(Contains(first, "RVS0;"));
    b.clear();
    HpglToolChange(*b.job, 2);
    EXPECT_EQ(Lines(b.out()).front(), "RVS0;");
  }
  {
    BareJob b(13);
    HpglStartBlock(*b.job);
    b.clear();
    HpglToolChange(*b.job, 1);
    EXPECT_EQ(Lines(b.out()), (std::vector<std::string>{"! 1"}));
    b.clear();
    // Only a later change has a tool to leave, so ! 0 and !NR come before the new number; the
    // first change wrote the bare ! 1.
    HpglToolChange(*b.job, 2);
    EXPECT_EQ(Lines(b.out()), (std::vector<std::string>{"! 0", "!NR", "! 2"}));
  }
  {
    BareJob b(8);
    b.job->currentTool = 1;
    b.job->spindleSpeed = 40000;
    // The tool is already the current one, so only the speed line is written. 40000 is cut to
    // 30000 in the text and in the job, which then holds the speed that was really sent.
    HpglToolChange(*b.job, 1);
    EXPECT_EQ(b.out(), "!RC 30000\r\n");
    EXPECT_EQ(b.job->spindleSpeed, 30000.0f);
  }
  {
    // Device 16 changes a tool once; the spindle line only on a new speed.
    BareJob b(16);
    b.job->spindleSpeed = 12000;
    HpglToolChange(*b.job, 3);
    EXPECT_EQ(Lines(b.out()),
              (std::vector<std::string>{"!MC 0", "^PU", "!NR", "!MC 1", "!RC12000"}));
    b.clear();
    HpglToolChange(*b.job, 3);
    EXPECT_EQ(b.out(), "");
  }
  {
    // Device 15 writes its ZP line on every travel, tool changed or not.
    BareJob b(15);
    b.job->flyHeight = 2;
    b.job->plungeDepth = -1;
    // Fly height 2 and plunge depth -1 are 80 and -40 units at 0.025 mm.
    HpglToolChange(*b.job, 0);
    EXPECT_EQ(b.out(), "ZP80,-40;\r\n");
  }
  {
    BareJob b(4, 0.0025f);
    b.job->settings.NeedleChoice = 5;
    HpglStartBlock(*b.job);
    EXPECT_EQ(b.out(), "IN5000;KO2;NS3;@E;I3;SM0010;SS0011;\r\n");
  }
  {
    BareJob b(5);
    b.job->device = 5;
    HpglEndBlock(*b.job);
    const std::string end = b.out();
    // The size has to be checked first, because the substr below counts back 15 bytes from the
    // end.
    ASSERT_EQ(end.size(), 102u);
    EXPECT_EQ(end[0], '\x03');
    EXPECT_EQ(end.substr(end.size() - 15), "0," + std::string(13, ';'));
  }
}

// Each test starts from the fixture's set-up: default settings, no arc fitting, an option form
// that is confirmed and a cleared ErrorState.
class HpglJobTest : public test::HpglFolder {};

TEST_F(HpglJobTest, PlainHpglFrameAndTheFirstTravelAtTheSafeHeight) {
  const auto lines = Lines(Run(-1, test::HpglSmallPath()));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "IN;PA;");
  EXPECT_TRUE(Contains(lines, "PU0 0;"));
  EXPECT_EQ(lines.back(), "SP0;");
  EXPECT_EQ(lines[lines.size() - 2], "PU0 0;");

  const auto mimaki = Lines(Run(7, {HpglRec(kPathMove, 0, 0), HpglRec(kPathDraw, 1, 0)}));
  ASSERT_GE(mimaki.size(), 2u);
  // The travel goes to 0, 0 with z 0 and is still written; its -20 is the job's safe height and
  // does not come from the record.
  EXPECT_EQ(mimaki[1], "ZM0 0 -20;");
}

TEST_F(HpglJobTest, Device4ForcesItsResolutionThenRuns) {
  ASSERT_FALSE(Run(4, test::HpglSmallPath()).empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(1611, -255));
  // The forced resolution is stored, so it also holds for later jobs and not just for this run.
  EXPECT_FLOAT_EQ(Plotter().Resolution, 0.0025f);
  EXPECT_EQ(Plotter().Device, 4);
}

TEST_F(HpglJobTest, ACancelledOptionFormWritesNothing) {
  // With no form installed the job counts as cancelled. The fixture removes out.plt before each
  // run, so an earlier file cannot be mistaken for output.
  HpglOptionFormSlot = nullptr;
  EXPECT_EQ(Run(15, test::HpglSmallPath()), "");
  EXPECT_FALSE(std::filesystem::exists("out.plt"));
}

TEST_F(HpglJobTest, UserBlocksAndPenRecords) {
  test::writeFileBytes("ErgaenzStart.plt", "AB;\r\nCD;\n");
  const std::vector<PathRecord> path = {HpglRec(kPathPen, 0, 1), HpglRec(kPathMove, 1, 1)};
  auto lines = Lines(Run(-1, path));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "AB;");
  // The block was stored with one CR LF and one lone LF, yet both lines come out ending in CR LF.
  EXPECT_EQ(lines[2], "CD;");
  // The inserted block asks for no tool.
  EXPECT_FALSE(Contains(lines, "SP1;"));

  test::writeFileBytes("ErgaenzStart.plt", "");
  lines = Lines(Run(-1, path));
  ASSERT_GE(lines.size(), 2u);
  // An empty block file still gives one empty line, whereas a missing file, as below, gives none.
  EXPECT_EQ(lines[1], "");

  std::filesystem::remove("ErgaenzStart.plt");
  lines = Lines(Run(-1, path));
  EXPECT_EQ(lines[1], "PU40 40;");
  EXPECT_FALSE(Contains(lines, "SP1;"));
  // The block is optional: its absence must leave no error in the shared ErrorState.
  EXPECT_EQ(ErrorState, 0);

  lines = Lines(Run(-1, {HpglRec(kPathPen, 0, 3), HpglRec(kPathMove, 1, 1)}));
  EXPECT_EQ(lines[1], "SP1;");
}

TEST_F(HpglJobTest, StoredDevicesBeyond17WriteNoCommand) {
  for (std::int16_t device : {18, 55, 100}) {
    EXPECT_EQ(Run(device, test::HpglSmallPath()), "") << device;
    // The file is made and stays empty, unlike after a cancelled form, where there is no file.
    EXPECT_TRUE(std::filesystem::exists("out.plt")) << device;
  }
}

TEST_F(HpglJobTest, ACallersNameSkipsTheFileDialog) {
  test::ScopedExportAnswer chooser("chosen.plt");
  Run(-1, test::HpglSmallPath());
  EXPECT_EQ(chooser.times, 0);
  // The empty name is what asks for the dialog. job.TMP is still there from the run above, so both
  // outputs come from the same records.
  WriteHpglFamily("job.TMP", "", -1);
  EXPECT_EQ(chooser.times, 1);
  EXPECT_EQ(test::readFileBytes("chosen.plt"), test::readFileBytes("out.plt"));
}

// Esc after the first record: the head is still parked and the motor
// switched off.
TEST_F(HpglJobTest, AStoppedJobStillWritesItsEndBlock) {
  // The check raises ErrorState and reports a stop at every call, so the end block has to be
  // written although the error is already set. The next test's SetUp clears it again.
  ScopedEscAbortCheck esc([] {
    ErrorState = 1;
    return true;
  });
  const auto lines = Lines(Run(8, test::HpglSmallPath()));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 1], "!ZM 0");
  EXPECT_TRUE(Contains(lines, "!MC 0"));
  EXPECT_FALSE(Contains(lines, "!NR"));
}

TEST_F(HpglJobTest, PathsOfOneRecordOrNoneGetTheEndBlockToo) {
  for (const auto& path : {std::vector<PathRecord>{}, {HpglRec(kPathMove, 5, 5)}}) {
    const auto lines = Lines(Run(7, path));
    // A lone travel gives the same number of lines as an empty path.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "DF;IN;ZP0;IP;SC;IW;RO;VS;!MC1;");
    EXPECT_EQ(lines.back(), "!MC0;");
  }
}

TEST_F(HpglJobTest, ThePrinterQueueGetsTheJobKeepsNoFileAndSpoolsNothingAfterEsc) {
  ParPlotter p = Plotter();
  p.Channel = 'D';
  Store(p);
  test::WritePathRecords("job.TMP", test::HpglSmallPath());
  // No queue named: the spool fails and says so.
  p.PrinterName.clear();
  Store(p);
  // With channel D and no output name the job goes through the spool file in the program folder.
  // That scratch file has to be gone after a failure as well as after a success.
  WriteHpglFamily("job.TMP", "", 16);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Printer error!"});
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder + kHpglSpoolFile));

  // A queue that writes a file gets the same bytes as a file output.
  boxes.boxes.clear();
  const std::string queue = ProgramFolder + "queue.prn";
  p.PrinterName.set("file:" + queue);
  Store(p);
  WriteHpglFamily("job.TMP", "", 16);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder + kHpglSpoolFile));
  const std::string spooled = test::readFileBytes(queue);
  std::filesystem::remove(queue);
  // Channel D is still stored here, but a named output goes to its file all the same.
  EXPECT_EQ(spooled, Run(16, test::HpglSmallPath()));

  boxes.boxes.clear();
  ScopedEscAbortCheck esc([] {
    ErrorState = 1;
    return true;
  });
  WriteHpglFamily("job.TMP", "", 16);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder + kHpglSpoolFile));

  // A file the caller named stays.
  WriteHpglFamily("job.TMP", "named.plt", 16);
  EXPECT_TRUE(std::filesystem::exists("named.plt"));
}

TEST_F(HpglJobTest, Device17ReadsAMirroredCopyAndLeavesThePathAlone) {
  const auto path = test::HpglSmallPath();
  const auto lines = Lines(Run(17, path));
  EXPECT_EQ(lines[0], "/Blank# -1\\;");
  // The first travel, to 10, 10, is 400 units each way; x gets its minus from the mirrored copy.
  EXPECT_TRUE(Contains(lines, "GA-400 -400 -20;"));
  const auto kept = test::ReadPathRecords("job.TMP");
  ASSERT_EQ(kept.size(), path.size());
  // Record 5 is the first travel, behind the five tool records. The plus passes a value instead of
  // a reference to the record's field.
  EXPECT_EQ(+kept[5].x, 10.0f);
  EXPECT_EQ(+test::ReadPathRecords(kHpglMirrorFile)[5].x, -10.0f);

  // A path that is the scratch file's namesake is mirrored elsewhere.
  test::WritePathRecords("vekar3.tmp", path);
  WriteHpglFamily("vekar3.tmp", "other.plt", 17);
  EXPECT_EQ(test::readFileBytes("other.plt"), test::readFileBytes("out.plt"));
  EXPECT_EQ(+test::ReadPathRecords("vekar3.tmp")[5].x, 10.0f);
}

TEST_F(HpglJobTest, ArcDevicesFitArcsIntoThePathFirst) {
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  // The fixture sets this to 0. Each cut spans 5 degrees and strays at most 0.0095 mm from the
  // circle, just under 0.01.
  general.ExportArcTolerance = 0.01f;
  ParPutRecord(kParGeneralSection, general);
  // A half circle of radius 10 about (50, 50) in 36 cuts.
  std::vector<PathRecord> path = {HpglRec(kPathMove, 60, 50)};
  for (int i = 1; i <= 36; ++i) {
    const double a = std::numbers::pi * i / 36;
    path.push_back(HpglRec(kPathDraw, static_cast<float>(50 + 10 * std::cos(a)),
                           static_cast<float>(50 + 10 * std::sin(a))));
  }
  for (std::int16_t device : {9, 14}) {
    const auto lines = Lines(Run(device, path));
    // One arc about the centre, the sweep in degrees as fitted.
    const auto arc = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("AA2000 2000 ", 0) == 0;
    });
    ASSERT_NE(arc, lines.end()) << device << ::testing::PrintToString(lines);
    // The prefix is 12 characters long (50 mm is 2000 units), so the sweep starts right behind it,
    // and stod stops at the semicolon.
    EXPECT_NEAR(std::stod(arc->substr(12)), 180.0, 0.1) << *arc;
    // Fewer lines than the 36 cuts show that the arc replaces them and is not written beside them.
    EXPECT_LT(lines.size(), 20u) << device;
  }
  // Plain HP-GL keeps every cut.
  EXPECT_GT(Lines(Run(-1, path)).size(), 36u);
}

TEST_F(HpglJobTest, DamagedValuesOfAPathAreWrittenAsNumbers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Besides NaN and infinity, 1e30 is a finite float far beyond any 32-bit unit count, so it tests
  // the limits as well.
  const std::vector<PathRecord> path = {
      HpglRec(kPathTool155, 0, 0, nan),   HpglRec(kPathTool156, inf, nan, -inf),
      HpglRec(kPathTool157, nan, 0, inf), HpglRec(kPathMove, nan, 1e30f),
      HpglRec(kPathDraw, -inf, 2),        HpglRec(kPathDraw3D, 1, 2, nan),
      HpglRec(kPathPen, 1e30f, 0)};
  for (std::int16_t device = -1; device <= kHpglLastDevice; ++device) {
    const std::string out = Run(device, path);
    EXPECT_FALSE(out.empty()) << device;
    EXPECT_EQ(out.find("nan"), std::string::npos) << device << out;
    EXPECT_EQ(out.find("inf"), std::string::npos) << device << out;
  }
}

// One golden file per device, reviewed line by line against the dialect
// tables; PELO_UPDATE_GOLDEN=1 writes them anew.
TEST_F(HpglJobTest, GoldenFilePerDevice) {
  const std::string dir = std::string(PELO_TEST_DATA_DIR) + "hpgl/";
  // The variable only has to exist; its value is not looked at.
  const bool update = std::getenv("PELO_UPDATE_GOLDEN") != nullptr;
  for (std::int16_t device = -1; device <= kHpglLastDevice; ++device) {
    // A run can change the stored settings: device 4 stores its own resolution, which would carry
    // over to device 5. The defaults also reset the arc tolerance, so it is set to 0 again in each
    // round.
    ParDefaults();
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    general.ExportArcTolerance = 0;
    ParPutRecord(kParGeneralSection, general);
    const std::string out = Run(device, test::HpglSmallPath());
    const std::string golden = dir + "device_" + std::to_string(device) + ".plt";
    if (update) {
      std::filesystem::create_directories(dir);
      test::writeFileBytes(golden, out);
      // An updating run compares nothing and only writes, so it says nothing about the output.
      continue;
    }
    EXPECT_EQ(out, test::readFileBytes(golden)) << "device " << device;
  }
}

TEST_F(HpglJobTest, WinPcNcHandOverWritesThroughTheWriter) {
  // The hooks are shared by the program, so a copy is put back after the hand-over.
  const NcUiHooks saved = NcUi();
  InitFormatsModule();
  test::WritePathRecords("job.TMP", test::HpglSmallPath());
  auto nc = ParGetRecord<ParNcOutput>(kNcOutputSection);
  nc.OutputMode = kOutputWinPcNcHpgl;
  nc.LastNcFile.set(folder.dir() + "handover.plt");
  nc.WinPcNcPath.set(folder.dir() + "winpcnc.exe");
  ParPutRecord(kNcOutputSection, nc);
  test::writeFileBytes("winpcnc.exe", "");
  // The marker file beside the program says WinPC-NC picks the file up
  // itself, so no program is started.
  test::writeFileBytes("winpcnc.fil", "");
  DirectOutputToControl("job.TMP");
  NcUi() = saved;
  // The hand-over has to give the plain dialect, device -1. Run writes out.plt and leaves
  // handover.plt alone.
  EXPECT_EQ(test::readFileBytes("handover.plt"), Run(-1, test::HpglSmallPath()));
}

}  // namespace
}  // namespace pelo
