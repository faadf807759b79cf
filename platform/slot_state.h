#pragma once
// The slots of the platform that start-up and the layers above fill: the
// exit hook and the process end, the message area, the message box, the
// relief view and the free-memory query of the memory files. An empty slot
// does the harmless thing its header names.
#include <cstdint>
#include <string>

#include "platform/path_record.h"

namespace pelo {

using ExitHookProc = void (*)();
// Run by ProgramHalt, and by a close of the main window. Null while no
// shutdown is installed.
inline ExitHookProc ExitHook = nullptr;
// The end of the process, std::exit unless a test replaced it. A
// replacement must not return either.
using ProcessExitProc = void (*)(int);
inline ProcessExitProc ProcessExit = nullptr;

struct MessageAreaSlots {
  // A prompt line in the message area.
  void (*prompt)(const std::string& text) = nullptr;
  // Clears the whole message area.
  void (*clear)() = nullptr;
  // Clears it and shows the idle state (what a redraw leaves behind).
  void (*clearIdle)() = nullptr;
  // One numbered line of the message area in the given colour codes.
  void (*line)(int line, const std::string& text, std::int16_t back, std::int16_t fore) = nullptr;
};

inline MessageAreaSlots MessageAreaServices;

struct ReliefViewHookSlots {
  void (*resetScreenPalette)() = nullptr;
  void (*applyColourScheme)() = nullptr;
  void (*selectPaletteByCode)(std::int16_t code) = nullptr;
  void (*applySavedPalette)() = nullptr;
  void (*drawPaletteButton)() = nullptr;
  void (*drawPaletteGradientBand)(int referenceY, int x1, int y1, int x2, int y2) = nullptr;
  // Paints the working relief in its display style with its overlays.
  void (*redrawRelief)() = nullptr;
  void (*drawReliefFileStyled)(const std::string& reliefName) = nullptr;
  void (*drawReliefShadow)() = nullptr;
  void (*drawReliefSlopeImage)() = nullptr;
  // The grey ramp (mode 1 ascending) and the ramp shaped by the relief gamma.
  void (*applyGreyRamp)(int mode) = nullptr;
  void (*applyReliefRampGamma)() = nullptr;
  // The box of the working relief; an empty slot leaves the box as given.
  void (*workReliefExtents)(PathBounds2D& box) = nullptr;
};

inline ReliefViewHookSlots ReliefViewHooks;

// One message box as the program asks for it: caption, text and buttons. All
// boxes are modal over the main window with the exclamation icon.
struct MessageBoxRequest {
  // OkCancel: a prompt that the user answers with OK to go on; Esc or
  // "Abbrechen" stop what it waits for.
  enum class Buttons { Ok, YesNo, OkCancel };
  std::string caption;
  std::string text;  // lines separated by CR LF
  Buttons buttons = Buttons::Ok;
};

// Shows a box and returns true for OK or Yes, false for No or a closed box.
// Empty, boxes are drawn over the main window while it is open; without a
// window an OK box and a prompt count as answered and a question as
// declined. Tests put
// a recorder here.
inline bool (*MessageBoxPresenter)(const MessageBoxRequest& request) = nullptr;

// The free memory test used before a block is allocated; the default asks
// the system. Tests replace it to run out of memory on purpose.
inline std::int64_t (*RamFileFreeMemory)() = nullptr;

}  // namespace pelo
