#pragma once
// The handlers of the commands that the main loop runs by number, as the
// module initialisations register them; empty at start.
#include <cstdint>
#include <unordered_map>

#include "shell/command_table.h"

namespace pelo {

inline std::unordered_map<std::uint16_t, CommandHandler> CommandTable;

}  // namespace pelo
