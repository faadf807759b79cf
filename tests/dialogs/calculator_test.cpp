#include "dialogs/calculator.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/dialog_script.h"

namespace pelo {
namespace {

class CalculatorEngine : public ::testing::Test {
 protected:
  void SetUp() override { CalculatorClear(s); }
  void keys(const std::string& text) {
    for (char c : text) CalculatorInput(s, 0, static_cast<unsigned char>(c), false);
  }
  void press(int button) { CalculatorInput(s, button, -1, false); }
  bool endsWith(const std::string& tail) const {
    return s.tape.size() >= tail.size() &&
           s.tape.compare(s.tape.size() - tail.size(), tail.size(), tail) == 0;
  }
  CalculatorState s;
};

TEST_F(CalculatorEngine, SumOnTheTapeAndOk) {
  EXPECT_EQ(s.tape.size(), 46u);
  keys("2+3=");
  EXPECT_TRUE(endsWith("2 + 3 = 5.000000")) << s.tape;
  EXPECT_EQ(s.tape.size(), 46u);
  press(36);
  EXPECT_TRUE(s.finished);
  EXPECT_EQ(s.result, "5.000000");
}

TEST_F(CalculatorEngine, NewCalculationBehindTheResult) {
  keys("2+3=7+1=");
  EXPECT_TRUE(endsWith(" \xBA 7 + 1 = 8.000000")) << s.tape;
  keys("4*");
  keys("2,5=");
  EXPECT_TRUE(endsWith("4 * 2.5 = 10.00000")) << s.tape;
}

TEST_F(CalculatorEngine, LeadingZeroAndDelete) {
  EXPECT_TRUE(endsWith(" 0"));
  CalculatorClear(s);
  s.newEntry = false;
  keys("0");
  EXPECT_TRUE(endsWith(" 0"));
  keys("5");
  EXPECT_TRUE(endsWith(" 5")) << s.tape;
  keys("..3");
  EXPECT_TRUE(endsWith(" 5.3"));
  CalculatorInput(s, 0, 8, false);
  CalculatorInput(s, 0, 83, true);
  EXPECT_TRUE(endsWith(" 5"));
  EXPECT_FALSE(s.dotEntered);
}

TEST_F(CalculatorEngine, FunctionsInDegreesAndMemory) {
  keys("30");
  press(21);
  EXPECT_TRUE(endsWith(")=0.5000000")) << s.tape;
  CalculatorClear(s);
  keys("45");
  press(23);
  EXPECT_NE(s.tape.find("tan(0.7853982)="), std::string::npos) << s.tape;
  CalculatorClear(s);
  keys("9");
  press(18);
  EXPECT_TRUE(endsWith("=3.000000")) << s.tape;
  press(29);  // STO
  press(34);  // Clr clears the memory
  press(30);
  EXPECT_TRUE(endsWith(" RCL0.00000000")) << s.tape;
  press(24);
  EXPECT_FALSE(s.degrees);
  // Alt+Q squares, Alt+R is OK.
  CalculatorClear(s);
  keys("3");
  CalculatorInput(s, 0, 128 + 'Q', false);
  EXPECT_TRUE(endsWith("=9.000000")) << s.tape;
  CalculatorInput(s, 0, 210, false);
  EXPECT_EQ(s.result, "9.000000");
}

TEST_F(CalculatorEngine, UndefinedResultsShowTheErrorMark) {
  const struct {
    const char* keys;
    int function;
  } cases[] = {{"0", 19}, {"2", 25}, {"1.5", 26}};
  for (const auto& c : cases) {
    CalculatorClear(s);
    keys(c.keys);
    press(c.function);
    EXPECT_TRUE(endsWith("=Fehler")) << c.function << ": " << s.tape;
    press(36);
    EXPECT_EQ(s.result, "") << c.function;
  }
  CalculatorClear(s);
  keys("5:0=");
  EXPECT_TRUE(endsWith(" Fehler")) << s.tape;
  CalculatorClear(s);
  keys("5:0+");
  EXPECT_TRUE(endsWith(" Fehler")) << s.tape;
  // In range asin still works.
  CalculatorClear(s);
  keys("1");
  press(25);
  EXPECT_TRUE(endsWith("=90.00000")) << s.tape;
}

TEST(CentisecondTimer, CountsOverTheFullSecond) {
  std::int16_t last = 95;
  EXPECT_FALSE(CentisecondTimerElapsedAt(last, 11, 5));
  EXPECT_EQ(last, 95);
  EXPECT_TRUE(CentisecondTimerElapsedAt(last, 10, 5));
  EXPECT_EQ(last, 5);
  EXPECT_FALSE(CentisecondTimerElapsedAt(last, 100, 4));
}

TEST(CalculatorDialog, KeysThenOkButtonAndRightClick) {
  test::HeadlessScreen screen(640, 480);
  test::InputScript script(screen);
  const ColorRef before = screen.pixel(200, 100);
  std::string result = "x";
  script.text("2+3=").click(358 + 26, 130 + 11);
  Calculator(result);
  EXPECT_EQ(result, "5.000000");
  EXPECT_EQ(screen.pixel(200, 100), before);

  script.text("7").click(100, 100, 4);
  Calculator(result);
  EXPECT_EQ(result, "");
  script.text("7").keys({test::kEsc});
  Calculator(result);
  EXPECT_EQ(result, "");
  script.text("8").extended(test::kScanF1);
  Calculator(result);
  EXPECT_EQ(result, "8.000000");
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
