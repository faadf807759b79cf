#pragma once
// Outside programs: started from an argument vector with posix_spawn, never
// through a shell, so no character of a name can change what runs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelo {

// Splits a command line into its arguments the way the platform the program
// was designed for does: blanks separate, double quotes group (and are
// dropped), a backslash before a double quote makes it a plain character.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts the program argv[0] (looked up on PATH when it holds no '/').
// Returns the process id, or -1 when it could not be started.
int HostStartProcess(const std::vector<std::string>& argv);

// Opens a file or a web address with the desktop's default program
// (xdg-open), without waiting for it; false when it could not be started.
bool HostOpenWithDesktop(const std::string& target);

// Waits without limit until the process ends; true with its exit code when
// it ended normally.
bool HostWaitProcess(int pid, int& exitCode);

// Collects the exit status of started programs nobody waits for, so that
// they do not stay behind as zombies.
void HostReapFinishedProcesses();

}  // namespace pelo

// The starters above, which tests replace, are kept with the host's state.
#include "host/process_state.h"
