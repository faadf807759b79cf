// Every variable of every state header, changed, comes back to the start
// value written in its header after one ResetProgramState.
#include <gtest/gtest.h>

#include <string>

#include "shell/program_state.h"
#include "tests/state/reset_check.h"

namespace pelo {
namespace {

std::string NameOf(const test::StateVariable& v) {
  return std::string("\n  ") + v.name + " (" + v.header + ")";
}

TEST(ProgramStateReset, PutsEveryStateVariableBackToTheValueItsHeaderWrites) {
  ASSERT_GT(kStateVariableCount, 200u);
  std::string stale, unseen, unchanged;
  for (std::size_t i = 0; i < kStateVariableCount; ++i)
    if (!kStateVariables[i].atStart()) stale += NameOf(kStateVariables[i]);
  EXPECT_EQ(stale, "") << "not at the start value before any change";
  for (std::size_t i = 0; i < kStateVariableCount; ++i) {
    if (!kStateVariables[i].change())
      unchanged += NameOf(kStateVariables[i]);
    else if (kStateVariables[i].atStart())
      unseen += NameOf(kStateVariables[i]);
  }
  // A change the comparison cannot see would prove nothing.
  EXPECT_EQ(unseen, "") << "changed, yet still compared equal to the start value";
  ResetProgramState();
  stale.clear();
  for (std::size_t i = 0; i < kStateVariableCount; ++i)
    if (!kStateVariables[i].atStart()) stale += NameOf(kStateVariables[i]);
  EXPECT_EQ(stale, "") << "not put back by the reset";
  // Pointers to what the reset closes, and records of strings without a
  // comparison, are only compared, never changed.
  RecordProperty("unchanged", unchanged);
  std::printf("left unchanged:%s\n", unchanged.c_str());
}

}  // namespace
}  // namespace pelo
