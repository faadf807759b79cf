/*
 * Runs jobs through the machine dispatcher and checks the program text that reaches the disk,
 * often line by line against literal expectations. A typical test adjusts the machine record and
 * the job, calls begin with a dialect number, sends moves and tool changes, ends the job and
 * splits the file into lines. Changes to the record or the tool list belong before begin, because
 * the header is built from them. The driver registration, its context, the fixed clock and the two
 * state words are global, so the fixture puts them back after each test. Job heights count
 * downwards: a z of 1 is written as Z-1, a z of -2 as Z2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "machine/din_file_driver.h"
#include "machine/din_file_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_io.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"

namespace pelo {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

// The file driver behind the dispatcher, writing AUSGABE.TXT into a fresh
// program folder with the clock fixed at 05.03.24 14:07:09.
class DinFileTest : public ::testing::Test {
 protected:
  // Defaults come first, since they would overwrite the fields set after them. The registered
  // drivers are cleared before this one is registered, so nothing left by another test answers for
  // the machine type. The single tool's values reappear in the header lines the tests expect, for
  // example JobPathLength 1234.4 as Weg=1234.
  void SetUp() override {
    MachineRecordDefaults(m);
    m.MachineType = kMachineDinIso;
    m.ParkX = 300;
    m.ParkY = 200;
    m.ParkZ = 10;
    std::tm moment{};
    // std::tm counts years from 1900 and months from 0, so 124 and 2 stand for March 2024, printed
    // as 05.03.24.
    moment.tm_year = 124;
    moment.tm_mon = 2;
    moment.tm_mday = 5;
    moment.tm_hour = 14;
    moment.tm_min = 7;
    moment.tm_sec = 9;
    IsoFixedMoment = moment;
    MachineUnregisterDrivers();
    IsoRegisterDriver();
    ToolRecord t{};
    InitToolRecord(t, 1);
    t.Name.set("V30");
    t.ChangeStation = 1;
    t.SpindleSpeed = 18000;
    t.JobPathLength = 1234.4f;
    t.PlungeDepth = 1;
    t.FlyHeight = 2;
    t.TipRadius = 0.1f;
    t.FlankAngle = 30;
    t.BallRadius = 0;
    t.FeedXY = 1.5f;
    t.PlungeFeed = 0.5f;
    t.StepDepth = 0.25f;
    job.Items = {t};
  }
  // A failed ASSERT leaves a test between begin and finish, so a context may still exist here. It
  // is released by hand to keep it out of the next test.
  void TearDown() override {
    MachineDriverContext.release<IsoContext>();
    MachineUnregisterDrivers();
    IsoFixedMoment = savedMoment;
    ErrorState = savedErrorState;
    MachineJobState = savedJobState;
  }

  // The cast lets values above 32767 through unchanged, which the test with dialect 40000 relies
  // on. The job is passed by address and is a fixture member, so it outlives the run.
  void begin(int dialect) {
    m.DinIsoDialect = static_cast<std::uint16_t>(dialect);
    MachineBeginJob(m, &job);
  }
  // The job has to end before the file is read. Tests that set OutputFileName call MachineEndJob
  // themselves, because this reads AUSGABE.TXT only.
  std::string finish() {
    MachineEndJob(m);
    return readFileBytes(folder.path() / "AUSGABE.TXT");
  }
  // The lines of the file without their ends.
  static std::vector<std::string> lines(const std::string& text, const std::string& end = "\r\n") {
    // Splits at the complete end mark. "A\r\nB" gives "A" and "B<no line end>", so a missing last
    // line end shows up as a mismatch; text that closes with the mark adds no empty last entry.
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t next = text.find(end, at);
      if (next == std::string::npos) {
        out.push_back(text.substr(at) + "<no line end>");
        break;
      }
      out.push_back(text.substr(at, next - at));
      at = next + end.size();
    }
    return out;
  }
  // The lines of a job: the move calls between begin and finish.
  std::vector<std::string> job0(int dialect, void (*moves)(const ParMachine&)) {
    begin(dialect);
    moves(m);
    return lines(finish(), dialect == 1 ? " *\r\n" : "\r\n");
  }

  test::TempProgramFolder folder;
  ParMachine m{};
  MachineJob job;
  // These initialisers run when the fixture is constructed, before SetUp, and so capture the
  // values from before the test changed anything.
  const std::optional<std::tm> savedMoment = IsoFixedMoment;
  const std::int16_t savedErrorState = ErrorState;
  const std::uint16_t savedJobState = MachineJobState;
};

TEST_F(DinFileTest, Dialect0BeginsWithTheDateTheToolLinesAndTheHeader) {
  begin(0);
  const std::vector<std::string> l = lines(finish());
  ASSERT_GE(l.size(), 7u);
  EXPECT_EQ(l[0], "( 05.03.24  14:07:09 h  )");
  EXPECT_EQ(l[1], "( WSt=1  Weg=1234  FrText=V30  ---)");
  EXPECT_EQ(l[2], "( FEt=1  Off=2  FrS=0.1  FWi=30)");
  EXPECT_EQ(l[3], "( FrK=0  VXY=1.5  EVZ=0.5  Spd=18000)");
  EXPECT_EQ(l[4], "( Zu1=0.25  Zu2=0  Zu3=0  Zu4=0  Zu5=0)");
  EXPECT_EQ(l[5], "N1 T1 G17 S18000 M6");
  EXPECT_EQ(l[6], "G0 G40 G90 X0 Y0");
  // The split removed only whole "\r\n" pairs, so a lone carriage return or line feed would still
  // be inside a line and is caught here.
  for (const std::string& line : l) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

TEST_F(DinFileTest, SpindleSpeedByProgramOffWritesS0AndTheToolListStopsAtToolZero) {
  m.SpindleSpeedControl = 'N';
  ToolRecord second = job.Items[0], unused = job.Items[0];
  second.ChangeStation = 2;
  unused.ChangeStation = 0;
  // The record with station 0 stands between two usable tools. If the list skipped it instead of
  // stopping, index 5 would hold the first comment line of tool 2 rather than the N1 line.
  job.Items = {job.Items[0], unused, second};
  begin(0);
  const std::vector<std::string> l = lines(finish());
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(l[5], "N1 T1 G17 S0 M6");  // four lines of tool 1 only
}

TEST_F(DinFileTest, MovesWriteTheirChangedAxesAndTheLazyWords) {
  m.Output1DuringJob = 'J';  // spray at start: the coolant word
  begin(0);
  MachineContourStart(m);
  MachineMove(m, true, 10, 20, 0);  // z unchanged: no Z word
  MachineToolChange(2, m);
  MachineSetSpeedXY(m, 20);          // 20 mm/s = 1.2 m/min
  MachineMove(m, false, 10, 20, 0);  // no coordinate changes: nothing, no F
  MachineMove(m, true, 15, 20, -2);  // the change goes out with this rapid
  MachineMove(m, false, 15, 20, 1);
  MachineMove(m, false, 25, 20, 1);  // feed and spindle-on written once
  MachineSetSpindleSpeed(m, 12000);
  // Both speed calls feed the same F word, and the one set last counts. The plunge above went out
  // with the XY speed, 20 x 60 = F1200; this 10 mm/s becomes F600 on a move that changes all three
  // axes.
  MachineSetSpeedZ(m, 10);
  MachineMove(m, false, 25.5f, -0.25f, 1.125f);
  const std::vector<std::string> l = lines(finish());
  // Seven header lines are skipped: the date, four tool lines, the N1 line and the G0 G40 G90
  // line.
  const std::vector<std::string> tail(l.begin() + 7, l.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "N2 G0 X10 Y20",
                      "G0 Z10",  // the retract at park height
                      "T2 S18000",
                      "G0 X15",
                      "G0 Z2",
                      "G1 Z-1 F1200 M8",
                      "G1 X25",
                      "G1 X25.5 Y-0.25 Z-1.125 S12000 F600",
                      "M9",
                      "S0",
                      "G0 Z10",
                      "G0 X300 Y200",
                      "M30",
                  }));
}

// With the park height at the surface (its default 0) the end rises to the
// height the job's rapids crossed at before it moves sideways, and a tool's
// name leaves in the ANSI code page the NC output writes.
TEST_F(DinFileTest, TheEndRisesToTheJobsSafeHeightAndNamesAreAnsi) {
  m.ParkZ = 0;
  // The umlaut is byte 84 hex in the DOS code page and E4 hex in the ANSI one. A hex escape in a
  // literal swallows every hex digit that follows, and it ends properly here only because "s" is
  // not one.
  job.Items[0].Name.set("Fr\x84ser");  // held in the DOS code page
  begin(0);
  MachineMove(m, true, 10, 20, -5);  // across the work at Z 5
  MachineMove(m, false, 10, 20, 1);
  MachineMove(m, false, 30, 20, 1);
  const std::string text = finish();
  EXPECT_NE(text.find("FrText=Fr\xE4ser "), std::string::npos);
  EXPECT_EQ(text.find('\x84'), std::string::npos);
  const std::vector<std::string> l = lines(text);
  const std::vector<std::string> tail(l.end() - 5, l.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"M9", "S0", "G0 Z5", "G0 X300 Y200", "M30"}));
}

TEST_F(DinFileTest, AMoveLineIsNeverCut) {
  m.Output1DuringJob = 'J';
  begin(0);
  MachineSetSpeedXY(m, 20);
  // Every axis changes and both lazy words are due, which makes a line of 43 characters. A float
  // near 1234 has steps of about 0.00012, so the three decimals survive the conversion.
  MachineMove(m, false, -1234.567f, -1234.567f, 123.456f);
  const std::vector<std::string> l = lines(finish());
  EXPECT_EQ(l[7], "G1 X-1234.567 Y-1234.567 Z-123.456 F1200 M8");
}

// A bare context with only its dialect set is enough for the formatter. Values that round to
// nothing give "0" without a minus sign. Dialect 4 keeps the decimal point on whole numbers;
// dialect 9 writes whole thousandths, so -0.0125 is -12.5 and rounds away from zero to -13. The
// values are doubles because a float near 123456 could not hold the .001.
TEST_F(DinFileTest, NumbersKeepUpToThreeDecimalsAtAnyLength) {
  IsoContext c;
  const struct {
    int dialect;
    double value;
    const char* text;
  } cases[] = {
      {0, 12.5, "12.5"},
      {0, 12, "12"},
      {0, -0.25, "-0.25"},
      {0, 0.0004, "0"},
      {0, -0.0004, "0"},
      {0, 0.1, "0.1"},
      {0, 12345.5, "12345.5"},
      {0, -12345.001, "-12345.001"},
      {0, 123456.001, "123456.001"},
      {0, -12345, "-12345"},
      {4, 12, "12."},
      {4, 12.5, "12.5"},
      {9, 10, "10000"},
      {9, -0.0125, "-13"},
  };
  for (const auto& k : cases) {
    c.Dialect = static_cast<std::int16_t>(k.dialect);
    EXPECT_EQ(IsoFormatNumber(c, k.value), k.text) << k.dialect << " " << k.value;
  }
}

// Lengths and the feed are in thousandths here: X10 becomes X10000 and 20 mm/s becomes VEL 20000.
// The first rapid brings the lift to park height, the tool and the spindle start before its own X
// and Y, and goes down last.
TEST_F(DinFileTest, Dialect9NumbersEveryLineAndWritesItsOwnWords) {
  begin(9);
  MachineMove(m, true, 10, 20, 0);
  MachineSetSpeedXY(m, 20);
  MachineMove(m, false, 10, 20, 1);
  const std::string text = finish();
  const std::vector<std::string> l = lines(text);
  std::vector<std::string> bare;
  for (std::size_t i = 0; i < l.size(); ++i) {
    const std::string number = "N" + std::to_string(i + 1) + " ";
    // rfind with position 0 can match only at the start of the line, so this is a prefix test. The
    // number is then cut off, which leaves the expected list free of numbering.
    ASSERT_EQ(l[i].rfind(number, 0), 0u) << l[i];
    bare.push_back(l[i].substr(number.size()));
  }
  EXPECT_EQ(bare, (std::vector<std::string>{
                      "IMF_PBL",
                      "; 05.03.24  14:07:09 h  ",
                      "; WSt=1  Weg=1234  FrText=V30  ---",
                      "; FEt=1  Off=2  FrS=0.1  FWi=30",
                      "; FrK=0  VXY=1.5  EVZ=0.5  Spd=18000",
                      "; Zu1=0.25  Zu2=0  Zu3=0  Zu4=0  Zu5=0",
                      "FASTVEL 16700",
                      "FASTABS X0 Y0",
                      "FASTABS Z10000",  // the first tool comes with the first rapid
                      "GETTOOL 1",
                      "SPINDLE CW RPM18000 TIME2000",
                      "FASTABS X10000 Y20000",
                      "FASTABS Z0",
                      "VEL 20000",
                      "COOLANT OFF",
                      "MOVEABS Z-1000",
                      "FASTABS Z10000",
                      "FASTABS X300000 Y200000",
                      "PROGEND",
                  }));
}

TEST_F(DinFileTest, Dialect1EndsEveryLineWithAStarAndClosesWithTheProgramName) {
  m.OutputFileName.set("sub/PROGRAMM1.NC");
  // The driver does not make a missing folder, so this one has to exist before begin.
  std::filesystem::create_directory(folder.path() / "sub");
  begin(1);
  MachineMove(m, true, 5, 5, 0);
  MachineEndJob(m);
  const std::string text = readFileBytes(folder.path() / "sub" / "PROGRAMM1.NC");
  const std::vector<std::string> l = lines(text, " *\r\n");
  ASSERT_GE(l.size(), 3u);
  // The program name is the file name without folder and extension, cut to eight characters:
  // sub/PROGRAMM1.NC gives PROGRAMM.
  EXPECT_EQ(l.back(), "N9999 %PROGRAMM G71");
  EXPECT_EQ(l[5], "N1 %PROGRAMM G71");
  EXPECT_EQ(l[6], "G30 G17 X0 Y0 Z0");
  EXPECT_EQ(l[7], "G31 G90 X480 Y300 Z60");
  // The split looks for " *\r\n", so a line written without its star would stay joined to the next
  // one and show a line feed here.
  for (const std::string& line : l) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST_F(DinFileTest, Dialect4WritesPointsAPercentSpindleAndTheRetractOfItsRapidPrefix) {
  job.Items[0].SpindleSpeed = 60000;
  begin(4);
  MachineMove(m, true, 12, 0.5f, 0);
  MachineToolChange(3, m);
  MachineMove(m, true, 12, 0.5f, -5);
  const std::vector<std::string> l = lines(finish());
  const std::vector<std::string> from(l.begin() + 5, l.end());
  EXPECT_EQ(
      from,
      (std::vector<std::string>{
          "N1 G90", "R X0. Y0.", "R Z10.",          "M05",           "G49 R", "M1201",
          "T1 M06", "G48 R",     "M03 S100 R Z0.0", "R X12. Y0.5",
          "R Z10.",  // tool change retract
          "M05",    "G49 R",     "M1201",           "T3 M06",        "G48 R", "M03 S100 R Z5.",
          "M9",     "M5",        "R Z10.",          "R X300. Y200.", "M2",
      }));
}

// The job's Y of 7 leaves as Z7 and the depth of 2 as Y-2. The closing moves swap too: park height
// 10 is Y10 and ParkY 200 is Z200.
TEST_F(DinFileTest, Dialect11SwapsTheYAndZLetters) {
  begin(11);
  MachineMove(m, true, 0, 7, 0);
  MachineMove(m, false, 0, 7, 2);
  const std::vector<std::string> l = lines(finish());
  const std::vector<std::string> tail(l.begin() + 5, l.end());
  EXPECT_EQ(l[0], "N1 %PM9000");  // no comments in this dialect
  EXPECT_EQ(tail, (std::vector<std::string>{"G0 Z7", "G1 Y-2 M9", "G0 Y10", "G0 X300 Z200", "M30",
                                            "\x04"}));
}

// Dialects with their own order of tool change and spindle-on word: 10
// skips the retract of its first change, 12 sends its coolant word with a
// rapid of its own, 5 says M66 without the automatic tool changer. After a
// change the tool goes across at the height it stands at, then down.
TEST_F(DinFileTest, ToolChangesAndTheFirstCutOfTheSpecialDialects) {
  const struct {
    int dialect;
    char coolant;
    std::vector<std::string> tail;  // after the header's start line
  } cases[] = {
      {10,
       'N',
       {"T1 S18000 M3", "G0 X1 Y2", "G0 Z2", "G1 Z-1 M3", "G0 Z10", "M6", "T2 S18000 M3", "G0 X3",
        "G0 Z2", "M9", "M5", "G0 Z10", "G0 X300 Y200", "M30"}},
      {12, 'J', {"G0 X1 Y2 Z2", "G0 M36", "G1 Z-1", "G0 Z10",       "M37",
                 "M5 S0",       "h0",     "G79 Z0", "T2 M6",        "h2",
                 "M3 S18000",   "G0 X3",  "G0 Z2",  "G0 M05 S0",    "M37",
                 "h0",          "G79 Z0", "G0 Z10", "G0 X300 Y200", "M30"}},
      {5,
       'N',
       {"G0 X1 Y2 Z2", "G1 Z-1 ", "G0 Z10", "S0 M0", "T2 M66", "S18000 M3", "G0 X3", "G0 Z2",
        "G0 Z10", "G0 X300 Y200", "M30"}},
  };
  for (const auto& k : cases) {
    m.Output1DuringJob = k.coolant;
    begin(k.dialect);
    MachineMove(m, true, 1, 2, -2);
    MachineMove(m, false, 1, 2, 1);
    MachineToolChange(2, m);
    // Only X differs from the last position, so after the change the expected lines hold X3
    // without a Y word, and then the descent to Z2.
    MachineMove(m, true, 3, 2, -2);
    const std::vector<std::string> l = lines(finish());
    // Header lengths differ between these dialects, so the comparison starts after the first line
    // that ends in " X0 Y0". Without such a line, start reaches the size and the ASSERT stops the
    // test before the iterator arithmetic.
    std::size_t start = 0;
    while (start < l.size() && !l[start].ends_with(" X0 Y0")) ++start;
    ASSERT_LT(start, l.size()) << k.dialect;
    EXPECT_EQ(std::vector<std::string>(l.begin() + static_cast<std::ptrdiff_t>(start) + 1, l.end()),
              k.tail)
        << "dialect " << k.dialect;
  }
}

// With radius 10, a Y of 10 is 10 / 10 = 1 radian, or 57.296 degrees. The origin of 5 stays a
// length in the header, Y5 rather than 28.648 degrees.
TEST_F(DinFileTest, RotaryAxisTurnsYIntoAnAngleButNotInTheHeader) {
  m.RotaryRadius = 10;
  m.ClampDevices[0].OriginY = 5;
  for (const auto& [dialect, header, word] : {std::tuple{0, "G0 G40 G90 X0 Y5", "G0 A57.296"},
                                              std::tuple{1, "G0 G40 G90 X0 Y5", "G0 B57.296"}}) {
    begin(dialect);
    MachineMove(m, true, 0, 10, 0);
    const std::vector<std::string> l = lines(finish(), dialect == 1 ? " *\r\n" : "\r\n");
    // Dialect 1 has three more lines in front, its program line and the G30 and G31 lines, which
    // moves the header line from index 6 to 9.
    const std::size_t at = dialect == 1 ? 9 : 6;
    ASSERT_GT(l.size(), at + 1);
    EXPECT_EQ(l[at], header);
    EXPECT_EQ(l[at + 1], word);
  }
}

TEST_F(DinFileTest, FinishReplacesAnOldFileAndFreesTheContext) {
  // The old content is far longer than the new program, so any part of it that survived would show
  // as a "#".
  writeFileBytes(folder.path() / "AUSGABE.TXT", std::string(20000, '#'));
  m.ParkAfterJob = 'N';  // the park move is written all the same
  begin(0);
  ASSERT_NE(MachineDriverContext.find<IsoContext>(), nullptr);
  MachineRepeatPause(m);
  const std::string text = finish();
  EXPECT_EQ(MachineDriverContext.find<IsoContext>(), nullptr);
  EXPECT_EQ(text.find('#'), std::string::npos);
  const std::vector<std::string> l = lines(text);
  // The pause has already lifted the tool to Z10, so the end goes from S0 straight to the sideways
  // move without a second lift.
  const std::vector<std::string> tail(l.begin() + 7, l.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"M05", "M09", "G0 Z10", "M01", "M03", "M9", "S0",
                                            "G0 X300 Y200", "M30"}));
  // Operations without a job write nothing and do not fail.
  MachineMove(m, true, 1, 2, 3);
  MachineRepeatPause(m);
  MachineEndJob(m);
  EXPECT_EQ(readFileBytes(folder.path() / "AUSGABE.TXT"), text);
}

TEST_F(DinFileTest, AFileThatCannotBeMadeIsTheFileLayersErrorNotTheJobs) {
  m.OutputFileName.set("no such folder/AUSGABE.TXT");
  // Cleared so that the check after begin sees only this run's error. The file is opened in begin,
  // so the failure is already visible there; the move and the end must still run through without
  // it.
  ErrorState = 0;
  begin(0);
  EXPECT_NE(ErrorState, 0);
  MachineMove(m, true, 1, 2, 3);
  MachineEndJob(m);
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(MachineDriverContext.find<IsoContext>(), nullptr);
}

TEST_F(DinFileTest, ALongJobGoesThroughTheBufferWhole) {
  m.Output1DuringJob = 'J';
  begin(0);
  std::string expected;
  // Odd steps cut and even steps are rapids, giving "G1 X1 M8", "G0 X2", "G1 X3" and so on. Y and
  // Z stay at 0, so no other axis word appears, and whole numbers up to 3000 are exact in a float.
  for (int i = 1; i <= 3000; ++i) {
    MachineMove(m, i % 2 == 0, static_cast<float>(i), 0, 0);
    expected += (i % 2 == 0 ? "G0 X" : "G1 X") + std::to_string(i);
    if (i == 1) expected += " M8";  // no feed asked for yet: no F word
    expected += "\r\n";
  }
  const std::string text = finish();
  // 18 is the length of the searched header line with its two end characters, so the comparison
  // begins at the first move.
  const std::size_t start = text.find("G0 G40 G90 X0 Y0\r\n") + 18;
  ASSERT_EQ(text.compare(start, expected.size(), expected), 0) << text.substr(start, 200);
}

TEST_F(DinFileTest, AKilledOrFullDiskRunKeepsThePreviousProgram) {
  const auto target = folder.path() / "AUSGABE.TXT";
  // The callback runs after move 1500 of 3000, at a point where the job is open and part of its
  // output has been produced.
  const auto run = [this](const std::function<void()>& halfway) {
    begin(0);
    for (int i = 1; i <= 3000; ++i) {
      MachineMove(m, i % 2 == 0, static_cast<float>(i), 0, 0);
      if (i == 1500) halfway();
    }
    MachineEndJob(m);
  };
  writeFileBytes(target, "previous");
  EXPECT_TRUE(test::KillWriterHalfWay(run));
  EXPECT_EQ(readFileBytes(target), "previous");

  // Clears whatever the killed run left under the replacement name, so the last check speaks for
  // the full-disk run alone. remove does not fail when there is no such file.
  std::filesystem::remove(folder.path() / ReplacementFileName("AUSGABE.TXT"));
  // The 3000 move lines come to nearly 29,000 bytes, so the limit of 20000 is reached before the
  // program is complete.
  const int status = test::RunWithFileSizeLimit(20000, [&run] {
    ErrorState = 0;
    run([] {});
    return ErrorState >= kIoOpenExisting ? 1 : 0;
  });
  EXPECT_EQ(status, 1) << "the full disk is an I/O error";
  EXPECT_EQ(readFileBytes(target), "previous");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / ReplacementFileName("AUSGABE.TXT")));
}

TEST_F(DinFileTest, ADialectOutsideTheTablesIsWrittenAsDialect0WithAWarning) {
  // Starts with an empty log, so that the number found at the end was logged by this test.
  writeFileBytes(folder.path() / kEventLogName, "");
  begin(0);
  const std::string dialect0 = finish();
  // 15 is the first number past the valid 0 to 14. 40000 fits the record's unsigned field but
  // would be -25536 as a signed 16-bit number, so the search in the log also shows that the
  // warning names the value as it was set.
  for (int dialect : {15, 40000}) {
    begin(dialect);
    EXPECT_EQ(finish(), dialect0) << dialect;
  }
  const std::string log = readFileBytes(folder.path() / kEventLogName);
  EXPECT_NE(log.find("40000"), std::string::npos) << log;
}

}  // namespace
}  // namespace pelo
