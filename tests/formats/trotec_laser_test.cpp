// The laser export: parameter sets, placement on the bed, moves and arcs in
// laser units, the start and end blocks, Esc and the file channel.
#include "formats/trotec_laser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cancel.h"
#include "platform/settings_state.h"
#include "platform/slot_state.h"
#include "tests/formats/hpgl_test_support.h"

namespace pelo {
namespace {

using test::HpglRec;
using Lines = std::vector<std::string>;

const Lines kSpeedySet1 = {"VL200000", "VS200000", "AX9", "AY4",    "AV1",    "AC1",
                           "CA1500",   "CM",       "LC0", "LF3000", "LP5000", "TA100",
                           "TB5000",   "TC50",     "ED3", "ED4"};
const Lines kSpeedyEnd = {"PU", "VS200000", "PA0,0", "EO3", "EO4", "EC"};

std::vector<std::string> StatusLines;

class TrotecLaserTest : public test::HpglFolder {
 protected:
  void SetUp() override {
    test::HpglFolder::SetUp();
    savedArea = WorkArea;
    savedLine = MessageAreaServices.line;
    StatusLines.clear();
    MessageAreaServices.line = [](int line, const std::string& text, std::int16_t, std::int16_t) {
      StatusLines.push_back(std::to_string(line) + ":" + text);
    };
    // A sheet of 0..100 in x and y: a point (x, y) lies at (x, 100 - y)
    // on the bed.
    WorkArea = {{1, 0, 0}, {5, 100, 100}};
  }
  void TearDown() override {
    WorkArea = savedArea;
    MessageAreaServices.line = savedLine;
    test::HpglFolder::TearDown();
  }

  // The lines of a job to a named file; every line must end with CR LF.
  Lines Job(std::int16_t model, const std::vector<PathRecord>& records) {
    const std::string bytes =
        WriteWith([model](const std::string& in,
                          const std::string& out) { WriteTrotecLaser(in, out, model); },
                  records, "out.plt");
    return Split(bytes);
  }
  static Lines Split(const std::string& bytes) {
    Lines lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", at);
      EXPECT_NE(end, std::string::npos) << "a line without CR LF";
      if (end == std::string::npos) break;
      lines.push_back(bytes.substr(at, end - at));
      EXPECT_EQ(lines.back().find_first_of(";\r\n"), std::string::npos) << lines.back();
      at = end + 2;
    }
    return lines;
  }
  // The body between the start block (IN, AP, set 1, PU) and the end block.
  static Lines Body(const Lines& all, std::size_t startSize, std::size_t endSize) {
    if (all.size() < startSize + endSize) return {};
    return Lines(all.begin() + static_cast<long>(startSize),
                 all.end() - static_cast<long>(endSize));
  }
  static Lines SpeedyStart() {
    Lines l = {"IN", "AP"};
    l.insert(l.end(), kSpeedySet1.begin(), kSpeedySet1.end());
    l.push_back("PU");
    return l;
  }

  PathBounds2D savedArea{};
  decltype(MessageAreaSlots::line) savedLine = nullptr;
};

TEST_F(TrotecLaserTest, ParameterSetsFollowTheirModelAndTheirValues) {
  ParLaserParameterSet set{};
  LaserParameterSetDefaults(set);
  EXPECT_EQ(LaserParameterSetLines(kLaserSpeedy, set), kSpeedySet1);
  // 1.0 / 0.001047 x 1000 lies above the Professional's 955000.
  Lines professional = {"VL955000", "VS955000", "AX3", "AY3",    "AV1",    "AC1",
                        "CA1500",   "CM",       "LC0", "LF3000", "LP5000", "TA100",
                        "TB5000",   "TC50",     "ED3", "ED4",    "EO13",   "EO14"};
  EXPECT_EQ(LaserParameterSetLines(kLaserProfessional, set), professional);

  set.VlFraction = 0.5f;
  set.VsFraction = 0.001f;
  set.Av = 9;
  set.Ca = 0.25f;
  set.Cm = 0;
  set.Lc = 12.5f;
  set.Lp = 99.99f;
  set.Tc = 10;
  set.Ed3 = 0;
  set.Ed4 = 0;
  set.Ed13 = 1;
  set.Ed14 = 1;
  EXPECT_EQ(LaserParameterSetLines(kLaserSpeedy, set),
            (Lines{"VL100000", "VS200", "AX9", "AY4", "AV9", "AC1", "CA25", "CO", "LC1250",
                   "LF3000", "LP9999", "TA100", "TB5000", "TC1000", "EO3", "EO4"}));
  const Lines p = LaserParameterSetLines(kLaserProfessional, set);
  ASSERT_EQ(p.size(), 18u);
  EXPECT_EQ(p[0], "VL477555");  // 0.5 / 0.001047 x 1000
  EXPECT_EQ(Lines(p.end() - 2, p.end()), (Lines{"ED13", "ED14"}));
  EXPECT_TRUE(LaserParameterSetLines(3, set).empty());
  EXPECT_EQ(LaserModelName(1), "Trotec Speedy");
  EXPECT_EQ(LaserModelName(2), "Trotec Professional");
  EXPECT_EQ(LaserModelName(0), "unbekannt");
}

TEST_F(TrotecLaserTest, ASpeedyJobIsStartBodyAndEndInLaserUnits) {
  const Lines all = Job(kLaserSpeedy, {HpglRec(kPathPen, 0, 0), HpglRec(kPathMove, 10, 90),
                                       HpglRec(kPathDraw, 20, 90), HpglRec(kPathDraw3D, 20, 80, -1),
                                       HpglRec(kPathRapid3D, 50, 50, 5)});
  const Lines start = SpeedyStart();
  ASSERT_GE(all.size(), start.size() + kSpeedyEnd.size());
  EXPECT_EQ(Lines(all.begin(), all.begin() + static_cast<long>(start.size())), start);
  EXPECT_EQ(Lines(all.end() - static_cast<long>(kSpeedyEnd.size()), all.end()), kSpeedyEnd);
  // (10, 90) is (10, 10) on the bed, 2000 units of 0.005 mm; z and the 3D
  // rapid are not written.
  EXPECT_EQ(Body(all, start.size(), kSpeedyEnd.size()),
            (Lines{"PA2000,2000", "PD", "PA4000,2000", "PA4000,4000"}));
  EXPECT_EQ(StatusLines, Lines{"1:" + GetMessageText(193, -8) + " Laser Trotec Speedy"});
  EXPECT_EQ(Plotter().LaserModel, kLaserSpeedy);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(TrotecLaserTest, PensAndToolsChooseTheParameterSets) {
  ParPlotter p = Plotter();
  for (int n = 0; n < 16; ++n) p.LaserSets[n].Av = static_cast<std::int16_t>(n % 9 + 1);
  p.LaserSets[1].VlFraction = 0.5f;
  p.LaserSets[15].Lf = 1234;
  p.LaserSets[4].Tb = 7777;
  Store(p);
  const Lines all =
      Job(kLaserSpeedy, {HpglRec(kPathPen, 0, 0), HpglRec(kPathMove, 10, 90),
                         HpglRec(kPathPen, 1, 0), HpglRec(kPathPen, 1, 0), HpglRec(kPathPen, 20, 0),
                         HpglRec(kPathTool157, 0, 0, 5), HpglRec(kPathPen, -7, 0)});
  Lines vl, lf, tb, av;
  for (const std::string& l : all) {
    if (l.rfind("VL", 0) == 0) vl.push_back(l);
    if (l.rfind("LF", 0) == 0) lf.push_back(l);
    if (l.rfind("TB", 0) == 0) tb.push_back(l);
    if (l.rfind("AV", 0) == 0) av.push_back(l);
  }
  // Set 1 at the start; pen 0 is set 1 again and sends nothing; pen 1 is
  // set 2 once; pen 20 is set 16; the tool record's z 5 is set 5; a
  // negative pen is set 1.
  EXPECT_EQ(av, (Lines{"AV1", "AV2", "AV7", "AV5", "AV1"}));
  EXPECT_EQ(vl, (Lines{"VL200000", "VL100000", "VL200000", "VL200000", "VL200000"}));
  EXPECT_EQ(lf[2], "LF1234");
  EXPECT_EQ(tb[3], "TB7777");
}

TEST_F(TrotecLaserTest, MovesSkipWhatTheLaserCannotSeeAndArcsTurnAboutTheGrid) {
  // Two travels after a cut: one PU. A cut within 0.005 mm of the last
  // one: nothing. A quarter turn after a travel: PD first, then AA with
  // the centre in units and 9000 hundredths of a degree.
  const Lines all =
      Job(kLaserSpeedy,
          {HpglRec(kPathMove, 10, 90), HpglRec(kPathDraw, 20, 90), HpglRec(kPathDraw, 20.004f, 90),
           HpglRec(kPathMove, 30, 90), HpglRec(kPathMove, 40, 90), HpglRec(kPathMove, 40.003f, 90),
           HpglRec(kPathArcMark, 40.0012f, 15, std::numbers::pi_v<float> / 2),
           HpglRec(kPathDraw, 45, 85), HpglRec(kPathDraw, 50, 85)});
  EXPECT_EQ(Body(all, SpeedyStart().size(), kSpeedyEnd.size()),
            (Lines{"PA2000,2000", "PD", "PA4000,2000", "PU", "PA6000,2000", "PA8000,2000", "PD",
                   "AA8000,3000,9000", "PA10000,3000"}));
  // A clockwise arc after a cut: no PD, a negative sweep.
  const Lines cw = Job(kLaserSpeedy, {HpglRec(kPathMove, 10, 90), HpglRec(kPathDraw, 20, 90),
                                      HpglRec(kPathArcMark, 20, 15, -std::numbers::pi_v<float>),
                                      HpglRec(kPathDraw, 20, 80)});
  EXPECT_EQ(Body(cw, SpeedyStart().size(), kSpeedyEnd.size()),
            (Lines{"PA2000,2000", "PD", "PA4000,2000", "AA4000,3000,-18000"}));
}

TEST_F(TrotecLaserTest, TheProfessionalEndsWithItsOwnBlock) {
  const Lines all = Job(kLaserProfessional, {HpglRec(kPathMove, 1.047f, 100)});
  ASSERT_GE(all.size(), 8u);
  EXPECT_EQ(Lines(all.end() - 8, all.end()),
            (Lines{"PU", "VS955000", "PA0,0", "EO3", "EO4", "EO13", "EO14", "EC"}));
  EXPECT_EQ(all[all.size() - 9], "PA1000,0");
  // Any other model writes no command at all.
  EXPECT_TRUE(Job(7, {HpglRec(kPathMove, 1, 1)}).empty());
  EXPECT_EQ(Plotter().LaserModel, 7);
}

TEST_F(TrotecLaserTest, TheJobIsPlacedByTheWorkAreaAndTheLaserOffsets) {
  ParPlotter p = Plotter();
  p.LaserOffsetX = 5;
  p.LaserOffsetY = -2.5f;
  Store(p);
  WorkArea = {{1, -10, 20}, {5, 90, 70}};
  // x + 5 + 10, 70 - 2.5 - y.
  const Lines all = Job(kLaserSpeedy, {HpglRec(kPathMove, -10, 67.5f), HpglRec(kPathDraw, 0, 20)});
  EXPECT_EQ(Body(all, SpeedyStart().size(), kSpeedyEnd.size()),
            (Lines{"PA1000,0", "PD", "PA3000,9500"}));
  // The caller's path stays as it is.
  EXPECT_EQ(+test::ReadPathRecords("job.TMP")[0].x, -10.0f);
}

TEST_F(TrotecLaserTest, APointOffTheBedWritesNothing) {
  const std::string warning = GetMessageText(2955, -39) + " " + GetMessageText(1170, -39);
  struct Case {
    std::int16_t model;
    PathRecord point;
  };
  // The Speedy's bed is 610 x 305 mm, the Professional's 1000 x 600 mm;
  // the work area's top is at y 100.
  const Case cases[] = {{kLaserSpeedy, HpglRec(kPathDraw, -0.1f, 50)},
                        {kLaserSpeedy, HpglRec(kPathMove, 10, 100.1f)},
                        {kLaserSpeedy, HpglRec(kPathDraw3D, 610.1f, 50)},
                        {kLaserSpeedy, HpglRec(kPathRapid3D, 10, -205.1f)},
                        {kLaserProfessional, HpglRec(kPathDraw, 1000.1f, 50)},
                        {kLaserProfessional, HpglRec(kPathMove, 10, -500.1f)}};
  for (const Case& c : cases) {
    boxes.boxes.clear();
    const Lines all = Job(c.model, {HpglRec(kPathMove, 10, 50), c.point});
    EXPECT_TRUE(all.empty()) << c.point.x << " " << c.point.y;
    EXPECT_FALSE(std::filesystem::exists("out.plt"));
    EXPECT_EQ(ErrorState, 1);
    EXPECT_EQ(boxes.texts(), Lines{warning});
  }
  // The corners of the beds themselves are on them.
  boxes.boxes.clear();
  EXPECT_FALSE(
      Job(kLaserSpeedy, {HpglRec(kPathMove, 0, 100), HpglRec(kPathDraw, 610, -205)}).empty());
  EXPECT_FALSE(Job(kLaserProfessional, {HpglRec(kPathMove, 0, 100), HpglRec(kPathDraw, 1000, -500)})
                   .empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(TrotecLaserTest, EscStillSendsTheEndBlockAndKeepsWhatWasWritten) {
  int calls = 0;
  static int* counter = nullptr;
  counter = &calls;
  ScopedEscAbortCheck esc([] { return ++*counter == 2; });
  const Lines all = Job(kLaserSpeedy, {HpglRec(kPathMove, 10, 90), HpglRec(kPathDraw, 20, 90),
                                       HpglRec(kPathDraw, 30, 90)});
  EXPECT_EQ(ErrorState, 1);
  EXPECT_EQ(Body(all, SpeedyStart().size(), kSpeedyEnd.size()),
            (Lines{"PA2000,2000", "PD", "PA4000,2000"}));
  EXPECT_EQ(Lines(all.end() - static_cast<long>(kSpeedyEnd.size()), all.end()), kSpeedyEnd);
}

TEST_F(TrotecLaserTest, TheFileChannelAsksForItsNameAndTakesThePrinterQueueLetter) {
  for (char channel : {'J', 'D'}) {
    ParPlotter p = Plotter();
    p.Channel = channel;
    p.FileExtension.set("TXT");
    Store(p);
    test::ScopedExportAnswer answer(folder.dir() + "laser.txt");
    test::WritePathRecords("job.TMP", {HpglRec(kPathMove, 10, 90)});
    WriteTrotecLaser("job.TMP", "", kLaserSpeedy);
    EXPECT_EQ(test::ScopedExportAnswer::asked, ".TXT") << channel;
    EXPECT_EQ(Split(test::readFileBytes(folder.dir() + "laser.txt")).front(), "IN") << channel;
  }
  // No name chosen: nothing is written.
  std::filesystem::remove(folder.dir() + "laser.txt");
  test::ScopedExportAnswer none("");
  WriteTrotecLaser("job.TMP", "", kLaserSpeedy);
  EXPECT_EQ(test::ScopedExportAnswer::times, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.dir() + "laser.txt"));
}

// The arc fitting of the exports turns a quarter circle of draws into one
// AA command.
TEST_F(TrotecLaserTest, FittedArcsAreSentAsArcs) {
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  general.ExportArcTolerance = 0.01f;
  ParPutRecord(kParGeneralSection, general);
  std::vector<PathRecord> path = {HpglRec(kPathMove, 30, 50)};
  for (int i = 1; i <= 30; ++i) {
    const double a = i * std::numbers::pi / 60;
    path.push_back(HpglRec(kPathDraw, static_cast<float>(20 + 10 * std::cos(a)),
                           static_cast<float>(50 + 10 * std::sin(a))));
  }
  const Lines all = Job(kLaserSpeedy, path);
  int arcs = 0, moves = 0;
  for (const std::string& l : all) {
    if (l.rfind("AA", 0) == 0) ++arcs;
    if (l.rfind("PA", 0) == 0) ++moves;
  }
  EXPECT_GE(arcs, 1);
  EXPECT_LT(moves, 10);
}

}  // namespace
}  // namespace pelo
