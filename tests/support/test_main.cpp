// The main of every test program. Pictures are compared with text drawn
// in the real fonts, so FreeType is installed as the program installs it;
// every test starts from the program state put back, so that a whole test
// program gives the same results in one process as one case a process.
#include <gtest/gtest.h>

#include "host/font_freetype.h"
#include "shell/program_state.h"

namespace {

class ProgramStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { pelo::ResetProgramState(); }
};

}  // namespace

int main(int argc, char** argv) {
  pelo::HostUseFreeTypeFonts();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
  return RUN_ALL_TESTS();
}
