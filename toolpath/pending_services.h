#pragma once
// The least form of the tool library editor that the command loop
// dispatches, until it is built; it changes nothing.

namespace pelo {

bool EditToolLibraryAt(int index, int mode);

}  // namespace pelo
