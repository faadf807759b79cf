/*
 * Drains the exit hook slot, then calls ProcessExit if set, and std::exit after it.
 */
#include "platform/program_halt.h"

#include <cstdlib>

namespace pelo {

void ProgramHalt(int exitCode) {
  while (ExitHook) {
    const ExitHookProc hook = ExitHook;
    ExitHook = nullptr;
    hook();
  }
  if (ProcessExit) ProcessExit(exitCode);
  std::exit(exitCode);
}

}  // namespace pelo
