#pragma once

namespace pelo {

// The initialisations of every module, in dependency order, run once before
// the program's first step (tests call what they need).
void RunModuleInitialisations();

// What the shell hangs on the layers below: the rows of the main loop's
// command table and the hook slots that ask for the current command.
void InitShellModule();

}  // namespace pelo
