#pragma once

namespace pelo {

// Fills the hook slots through which the drawing engine reaches its
// dialogs (the font chooser), empties the orientation panel's memory and
// registers its own pictures.
void InitVectorUiModule();

}  // namespace pelo
