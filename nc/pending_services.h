#pragma once
// The least form of the NC hand-over menu that the command loop dispatches,
// until it is built; it does nothing.

namespace pelo {

void ChooseControllerHandOver();

}  // namespace pelo
