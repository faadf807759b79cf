#pragma once
// What every dialog loop shares: a short block in the host between two
// looks at the input, so that a loop that waits does not keep a core busy.

namespace pelo {

// Returns when input has arrived or after at most 10 ms.
void DialogWait();

}  // namespace pelo
