#pragma once

#include <string>

namespace pelo {

// The program folder with its trailing separator. Start-up sets it to the
// folder of the executable and makes that the current folder; until then it
// is empty, so names built from it are bare names in the current folder.
inline std::string ProgramFolder;

}  // namespace pelo
