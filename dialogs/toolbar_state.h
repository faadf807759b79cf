#pragma once
// The click areas and the layout of the view toolbar.
#include <cstdint>

#include "dialogs/panels.h"

namespace pelo {

// The click areas of the button bar: the view buttons 0..7 (0 the layer
// button), then one area per named button, the hidden ones included.
struct ButtonBarRectsRecord {
  ClickArea view[8];
  ClickArea help;               // KHilfe1
  ClickArea parameter;          // Parameter
  ClickArea showAll;            // GRAFIKALLES
  ClickArea newView;            // GRAFIKNEU
  ClickArea backgroundPicture;  // GrafikHintG
  ClickArea select;             // GRAFIKAUSW
  ClickArea handMove;           // HANDVERSCH
  ClickArea exportFrame;        // EXPORTFR
  ClickArea printer;            // Printer16
  ClickArea save;               // SPEICHE
  ClickArea redo;               // ReDo
  ClickArea undo;               // UnDo
};

inline ButtonBarRectsRecord ButtonBarRects;
// The layout of the bar; 2 throughout a run.
inline std::uint8_t ToolbarLayout = 2;

}  // namespace pelo
