#pragma once

namespace pelo {

// Fills the view's redraw slot after zoom and pan.
void InitVectorModule();
// The start-up checks of the drawing layer files: values repaired, missing
// files created. They run once the program folder is the current folder and
// the settings are loaded.
void CheckLayerFilesAtStart();

}  // namespace pelo
