#pragma once
// What every dialog loop shares: a short block in the host between two
// looks at the input, so that a loop that waits does not keep a core busy.
#include <cstdint>

namespace pelo {

// Returns when input has arrived or after at most 10 ms.
void DialogWait();

// One look at the input of a field that waits in place for its answer. A
// mouse button ends the field (left 2, middle 9, right alone or with the
// left 3), and so do Enter (2), Tab (5), Esc (3) and the navigation keys;
// then code is set and the result is false. Any other key is returned in
// key, letters in upper case, with the result true. With no input the call
// waits briefly and returns false with code 0.
bool NextFieldKey(std::uint8_t& code, std::uint8_t& key);

}  // namespace pelo
