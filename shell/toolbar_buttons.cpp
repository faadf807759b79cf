#include "shell/toolbar_buttons.h"

#include <cstdint>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/view_toolbar.h"
#include "platform/drawing.h"
#include "platform/session_state.h"
#include "platform/view_cursor.h"

namespace pelo {

namespace {

constexpr const char* kNamedButtons[] = {"KHilfe1",     "Parameter",  "GRAFIKALLES", "GRAFIKNEU",
                                         "GrafikHintG", "GRAFIKAUSW", "HANDVERSCH",  "EXPORTFR",
                                         "Printer16",   "SPEICHE",    "ReDo",        "UnDo"};

}  // namespace

void DrawViewButton(int number, bool pressed) {
  if (number < 1 || number > 7) return;
  // The pick buttons 5 and 6 follow the menu state; the others their area.
  const bool enabled = number == 5 || number == 6 ? (MenuStateFlags & 2) != 0
                                                  : ButtonBarRects.view[number].enabled != 0;
  DrawViewToolbarButton(number, enabled, pressed);
}

void DrawNamedButton(const char* name, bool pressed) {
  std::int16_t x1, y1, x2, y2;
  if (!ToolbarButtonRect(name, x1, y1, x2, y2)) return;
  HideCursor();
  ClickArea area{1, x1, y1, x2, y2};
  DrawIconButton(" ", name, area, kColorFace, kColorFace, pressed);
  // The help button carries the marker of its key below its icon.
  if (std::string(name) == "KHilfe1") DrawButtonMarker(x1 + 12 - 14);
}

void ReleaseToolbarButtons() {
  for (int n = 1; n <= 7; ++n) DrawViewButton(n, false);
  for (const char* name : kNamedButtons) DrawNamedButton(name, false);
}

}  // namespace pelo
