#pragma once
// Program-wide state of the LOG reader.

namespace pelo {

// The pause after an unknown statement has been shown, in ms, so that the
// message can be read; the fuzz target and the tests set it to 0.
inline int NillRitzUnknownPauseMs = 50;

}  // namespace pelo
