#pragma once
// The process starters of the host, which tests replace.
#include <functional>
#include <string>
#include <vector>

#include "host/process.h"

namespace pelo {

// When set, HostStartProcess hands the argument vector to this routine and
// returns its answer instead of starting anything; tests record starts here.
inline std::function<int(const std::vector<std::string>&)> HostProcessStarter;
// What the program calls to open a document; tests replace it.
inline bool (*HostOpenDocument)(const std::string& target) = HostOpenWithDesktop;

}  // namespace pelo
