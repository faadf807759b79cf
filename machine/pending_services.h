#pragma once
// The least form of the machine transfer close that the shutdown calls,
// until the machine transfer is built: with no transfer open it does
// nothing.

namespace pelo {

void CloseMcgTransfer();

}  // namespace pelo
