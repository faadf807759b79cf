#pragma once
// The command table of the main loop: one handler per command number. The
// rows of the main loop are registered at start-up; every subsystem that
// brings commands of its own registers them the same way, so the table
// grows without a switch that each of them edits.
#include <cstdint>

namespace pelo {

using CommandHandler = void (*)();

// Puts a handler into the row of number (replacing one there).
void RegisterCommand(std::uint16_t number, CommandHandler handler);
// The handler of number, or null when it has no row.
CommandHandler FindCommand(std::uint16_t number);
// Runs the row of number; false when it has none (nothing runs then).
bool DispatchCommand(std::uint16_t number);

// The rows of the main loop itself.
void RegisterMainLoopCommands();

}  // namespace pelo
