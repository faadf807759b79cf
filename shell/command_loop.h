#pragma once
// The command number that every user action becomes, the chooser that
// watches keys, mouse and menus until one is chosen, the command journal and
// the main command loop.
#include <cstdint>
#include <string_view>

#include "platform/session_state.h"
#include "shell/command_loop_state.h"

namespace pelo {

// Chooses number in the current chooser pass.
void ChooseCommand(std::uint16_t number);

void MainCommandLoop();
// The passes of the main loop without its preparation: run again when the
// exit question is answered no.
void MainCommandLoopPasses();
void RunMenuUntilCommand();
void LogChosenCommand();
void LogCommandLine(std::int32_t number, std::string_view text);
bool CommandRepeatsOnViewClick(std::uint16_t number);
void HandleMenuHotkey(std::uint8_t code);
// The menu text of a command from the menu text file: columns 1 to 19 of the
// first line whose columns 37 to 40 read as the number; empty when none.
std::string_view MenuTextOfCommand(std::uint16_t number, std::string& text);
void RestoreDefaultCursorType();

}  // namespace pelo
