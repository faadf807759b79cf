#pragma once

#include <cstdint>
#include <string>

namespace pelo {

// What the NC writer needs of the screen, the keys and the message texts.
// The slots start with quiet forms (no box, no key, every question answered
// no); start-up points them at the program's message boxes and key buffer.
struct NcUiHooks {
  void (*ShowErrorNo)(int number);
  void (*ShowMessageBox)(const std::string& text);
  bool (*AskYesNo)(const std::string& text);
  bool (*KeyPressed)();
  int (*ReadKey)();
  bool (*WaitYesNo)();
  // Message text n: |length| characters, trailing blanks removed when length
  // is negative.
  std::string (*MessageText)(int number, int length);
  void (*ClearMessageArea)();
  void (*ShowMessageLine)(int line, const std::string& text, int background, int foreground);
  void (*HideCursor)();
  void (*SetDrawMode)(int rop, int color);
  void (*SleepMs)(int milliseconds);
  // The tool-changer form of the lathe controller: fills the choice (1..3)
  // and the option (0/1) from their start values; returns the form's exit
  // code (3 = cancelled).
  int (*RunToolChangerForm)(int& choice, int& option);
  // Redraws the view from a path file after a run that drew a rotated copy.
  void (*RedrawView)(const std::string& pathFile);
};

NcUiHooks& NcUi();
// Puts every slot back to its quiet form.
void NcUiResetHooks();

// Number text in the manner of the dialog toolkit: with decimals below width
// the fixed-point value right-aligned in width (width 8 cut to 8 characters);
// otherwise the value with that many decimals, for 3 decimals without
// trailing zeros and bare point, and without leading blanks.
std::string NcRealToStr(int width, int decimals, float value);

// Capitals of a text, the Windows code page letters ae, oe, ue included.
std::string NcUpperCase(const std::string& text);

}  // namespace pelo
