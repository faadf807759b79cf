#pragma once

namespace pelo {

// The drawing dialogs at program start: the orientation panel's memory is
// empty and its own pictures are registered.
void InitVectorUiModule();

}  // namespace pelo
