#include "relief/ui/relief_new_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_state.h"
#include "platform/stored_settings.h"
#include "relief/relief_io.h"
#include "relief/relief_work_files.h"
#include "tests/relief/relief_fixtures.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

// Six lines kept, then the two steps typed.
void TypeSteps(test::InputScript& s, const char* x, const char* y) {
  // In one wait, so that the form takes them all before the next step.
  s.text(std::string(6, '\r') + x + '\r' + y + '\r');
}

struct ReliefNewDialogTest : ::testing::Test {
  test::TempProgramFolder folder;
  test::HeadlessScreen screen;
  test::InputScript script{screen};
  void SetUp() override {
    folder.copyFromProgramDir("PELO.TX0");
    ErrorState = 0;
    WorkArea = {{0, 0, 0}, {0, 9, 5}};
  }
};

TEST_F(ReliefNewDialogTest, StepsThatDivideTheAreaCreateTheReliefWithoutAQuestion) {
  TypeSteps(script, "1", "0.5");
  float zSize = 4;
  ReliefNewDialog(zSize, 0);
  EXPECT_EQ(ErrorState, 0);
  EXPECT_EQ(script.overruns, 0);
  ReliefHeader h;
  ReadWorkReliefHeader(h);
  EXPECT_EQ(h.columns, 10);
  EXPECT_EQ(h.rows, 11);
  EXPECT_FLOAT_EQ(h.xStep, 1.0f);
  EXPECT_FLOAT_EQ(zSize, 4.0f);
}

TEST_F(ReliefNewDialogTest, CancelInTheFormOrInTheQuestionCreatesNothing) {
  script.keys({test::kEsc});
  float zSize = 4;
  ReliefNewDialog(zSize, 0);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_FALSE(ReliefFileExists("RELAR0.TMR"));

  // A step of 2 on a width of 9 does not fit: the question comes, Esc ends it.
  ErrorState = 0;
  TypeSteps(script, "2", "0.5");
  script.keys({test::kEsc});
  ReliefNewDialog(zSize, 0);
  EXPECT_EQ(ErrorState, 1);
  EXPECT_FALSE(ReliefFileExists("RELAR0.TMR"));
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
