#pragma once

namespace pelo {

// Fills the hook slots through which the drawing engine reaches its
// dialogs: the font chooser.
void InitVectorUiModule();

}  // namespace pelo
