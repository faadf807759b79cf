#pragma once
// The text editor the drivers open their command file in; the machine
// dialogs module fills it. Empty, the file is left unopened.
#include <string>

namespace pelo {

inline void (*MachineCommandFileEditor)(const std::string& fileName) = nullptr;

}  // namespace pelo
