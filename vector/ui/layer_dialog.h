#pragma once
// The layer chooser: a panel at the top right listing every layer in two
// columns with its record count, its text objects and its tool name.
#include <cstdint>

#include "dialogs/panels.h"

namespace pelo {

enum LayerDialogMode : int {
  kLayerChooseCurrent = 0,
  kLayerChooseAndSwitch = 1,  // also switches layers on and off
  kLayerChooseForField = 4,
};

// Modes 0 and 4: true when a layer was chosen, which is then CurrentLayer.
// Mode 1: true when a layer was chosen or a flag switched; the 51 flags
// come back changed.
bool LayerDialog(int mode, std::uint8_t* flags);
// The panel in mode 4 with the field's layer shown as current; on a choice
// the field receives it. CurrentLayer is the same afterwards.
bool ChooseLayerForField(std::int16_t& layer);

// Where the panel puts things, for a given mode and layer count.
struct LayerPanelLayout {
  Panel panel;
  int rows = 0;
  ClickArea cells[51];
  ClickArea toggles[51];
  ClickArea cancel;
  ClickArea current;
  ClickArea cancelStrip;
};
LayerPanelLayout LayOutLayerPanel(int mode);

}  // namespace pelo
