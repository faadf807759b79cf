#pragma once
// The end of the program: the exit hook that start-up installs (the shutdown
// routine) and the halt that runs it before the process ends.

namespace pelo {

using ExitHookProc = void (*)();

// Run by ProgramHalt, and by a close of the main window. Null while no
// shutdown is installed.
extern ExitHookProc ExitHook;

// Ends the program with the exit code: takes the exit hook out of its slot
// and runs it (so that it runs once even when it halts itself), repeating
// while a hook put another one back, then ends the process.
[[noreturn]] void ProgramHalt(int exitCode);

// The end of the process, std::exit unless a test replaced it. A
// replacement must not return either.
using ProcessExitProc = void (*)(int);
extern ProcessExitProc ProcessExit;

}  // namespace pelo
