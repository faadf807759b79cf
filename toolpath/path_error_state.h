#pragma once
// The slot through which a path computation learns the number of the
// command it runs under, filled by the shell.
#include <cstdint>

namespace pelo {

// The number of the command that ran last, whose event-log line is marked
// when the user stopped it; filled by the start-up with the command loop's
// current number. Without it the mark goes to command 0.
inline std::int32_t (*PathErrorCommandNumber)() = nullptr;

}  // namespace pelo
