/*
 * Checks the host-side helpers through small tables of input, expected value and expected code,
 * each run through one loop, or through a few direct calls. The two expression tests share the
 * global EvaluatorAngleDiameter, so each sets it before it evaluates and the second puts it back
 * to 0. The program tests work on real files in a temporary folder.
 */
#include "platform/os_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "host/process.h"
#include "platform/stored_settings.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

struct ExprCase {
  const char* text;
  float value;
  int code;  // -1: any code but 0 and 255
};

TEST(EvalNumberExprTest, ReadsWhatTheUserTypesIntoANumberField) {
  // Operators apply strictly from left to right without precedence: 10-2*3 is (10-2)*3 = 24. A
  // comma counts as the decimal point, a colon divides and an x multiplies.
  const ExprCase cases[] = {
      {"2*3+4", 10, 0},
      {"3,5", 3.5f, 0},
      {"1 2", 2, 0},
      {"", 0, 255},
      {"-5", -5, 0},
      {"8/2", 4, 0},
      {"6:3", 2, 0},
      {"2x3", 6, 0},
      {"1e3", 1000, 0},
      {"abc", 0, 255},
      {"10-2*3", 24, 0},
      {"1e", 0, -1},
      // The sign after the exponent letter stays with the number.
      {"1e-3", 0.001f, 0},
      {"2.5E+2", 250, 0},
  };
  EvaluatorAngleDiameter = 0;
  for (const ExprCase& c : cases) {
    int code = 0;
    const float v = EvalNumberExpr(c.text, code);
    EXPECT_FLOAT_EQ(v, c.value) << '"' << c.text << '"';
    if (c.code >= 0)
      EXPECT_EQ(code, c.code) << '"' << c.text << '"';
    else
      EXPECT_TRUE(code != 0 && code != 255) << '"' << c.text << '"';
  }
}

TEST(EvalNumberExprTest, AnAngleBecomesAnArcOnTheCylinderOfTheNcSettings) {
  EvaluatorAngleDiameter = -4;  // the sign of the diameter does not count
  int code = 0;
  // 90 degrees on a diameter of 4 is a quarter of the circumference: pi * 4 / 4 = pi.
  EXPECT_NEAR(EvalNumberExpr("W90", code), std::numbers::pi, 1e-5);
  EXPECT_EQ(code, 0);
  EvaluatorAngleDiameter = 0;
}

TEST(DateTimeTextTest, DayMonthYearAndHoursMinutesSecondsInTwoDigits) {
  std::tm moment{};
  // std::tm counts years from 1900 and months from 0, so 126 and 2 mean March 2026.
  moment.tm_year = 126;
  moment.tm_mon = 2;
  moment.tm_mday = 5;
  moment.tm_hour = 9;
  moment.tm_min = 7;
  moment.tm_sec = 3;
  EXPECT_EQ(DateStringOf(moment), "05.03.26  ");
  EXPECT_EQ(TimeStringOf(moment), "09:07:03 h ");
}

TEST(DateTimeTextTest, PackedFileStampBecomesADateValue) {
  // 5 March 2026, 09:07:02: days since 30 December 1899 and the day's part.
  const std::int32_t packed =
      ((2026 - 1980) << 25) | (3 << 21) | (5 << 16) | (9 << 11) | (7 << 5) | 1;
  // The packed stamp keeps seconds in steps of two, so its lowest field 1 stands for 2 seconds.
  EXPECT_NEAR(FileTimeToDateValue(packed), 46086 + (9 * 3600 + 7 * 60 + 2) / 86400.0, 1e-9);
  EXPECT_EQ(FileTimeToDateValue(0), 0);  // month 0: no date
}

TEST(StrToIntValTest, CodeIsThePositionOfTheFirstBadCharacter) {
  struct Case {
    const char* text;
    std::int32_t value;
    int code;
  } cases[] = {{"42", 42, 0}, {"  -7", -7, 0}, {"12a", 0, 3}, {"", 0, 1}, {"99999999999", 0, 10}};
  // Empty text gives code 1, one past its end. In the last case nine digits still fit 32 bits and
  // the tenth overflows, hence code 10.
  for (const Case& c : cases) {
    int code = -1;
    EXPECT_EQ(StrToIntVal(c.text, code), c.value) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
  }
}

TEST(CommandLineTest, BlanksSeparateAndDoubleQuotesGroup) {
  EXPECT_EQ(SplitCommandLine(R"(prog "a file.nc" -x)"),
            (std::vector<std::string>{"prog", "a file.nc", "-x"}));
  EXPECT_EQ(SplitCommandLine(R"(  p  ""  say\"hi )"),
            (std::vector<std::string>{"p", "", "say\"hi"}));
  EXPECT_TRUE(SplitCommandLine("   ").empty());
}

TEST(RunProgramTest, StartsWithAnArgumentVectorAndNoShell) {
  test::TempProgramFolder folder;
  EXPECT_TRUE(RunProgramAndWait("true", false));
  EXPECT_FALSE(RunProgramAndWait("no-such-program-here", false));
  // Shell syntax is only text for the program started.
  EXPECT_TRUE(RunProgramAndWait("true ; touch injected", false));
  // The touched names are relative, so these checks rely on the folder being the working directory
  // of the started program.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "injected"));
  EXPECT_TRUE(RunProgramAndWait("touch \"two words\"", true));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "two words"));
}

TEST(ClipboardTest, TextsAreCutTo255Characters) {
  ClipboardPutText(std::string(300, 'x'));
  std::string got;
  ClipboardGetText(got);
  EXPECT_EQ(got, std::string(255, 'x'));
  ClipboardPutText("Fr\xe4ser");
  ClipboardGetText(got);
  EXPECT_EQ(got, "Fr\xe4ser");
}

TEST(PStrTest, CopyAndSetLength) {
  std::string r;
  // Positions count from 1, and a start beyond the text gives an empty result instead of an error.
  PStrCopy("Relief", 2, 3, r);
  EXPECT_EQ(r, "eli");
  PStrCopy("Relief", 9, 3, r);
  EXPECT_EQ(r, "");
  std::string t = "abc";
  PStrSetLength(t, 1);
  EXPECT_EQ(t, "a");
}

}  // namespace
}  // namespace pelo
