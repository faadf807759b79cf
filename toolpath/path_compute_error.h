#pragma once

#include <cstdint>
#include <string>

#include "toolpath/path_error_state.h"

namespace pelo {

// How the error reporter answers one ErrorState code.
enum class PathErrorBox : std::uint8_t {
  kNone,      // nothing shown
  kAborted,   // the command's log line is marked as stopped with Esc
  kError,     // error box ("Error" caption) with text, or message number
  kMessage,   // ordinary box with the product caption
  kNumbered,  // ShowErrorNo with number
  kIo,        // ShowErrorNo(code + 10000), a log line, and the state cleared
};

struct PathErrorReaction {
  PathErrorBox box;
  const char* text;      // fixed text in the DOS code page, or nullptr
  std::uint16_t number;  // message number when text is nullptr
};

// The reaction to a code, without showing anything.
PathErrorReaction PathComputeErrorReaction(std::int32_t code);

// Turns the current ErrorState into the one message the user sees; run by
// the main loop after every command.
void ShowPathComputeError();

// The current OperationState.
std::uint16_t GetStatusCode();

}  // namespace pelo
