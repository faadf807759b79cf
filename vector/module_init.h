#pragma once

namespace pelo {

// Registers what the vector subsystem hooks into the layers below: the
// defaults of the settings sections it owns (relief projection 5, scan
// settings 8, export menu 21, text parameters 38, LG1 options 71) and the
// view's redraw slot after zoom and pan; no engraving font is current.
void InitVectorModule();
// The start-up checks of the drawing layer files and of the text-object
// work file: values repaired, missing files created. They run once the program folder is the
// current folder and the settings are loaded.
void CheckLayerFilesAtStart();

}  // namespace pelo
