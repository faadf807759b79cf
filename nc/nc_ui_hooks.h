#pragma once

#include <cstdint>
#include <string>

namespace pelo {

// What the NC writer needs of the message area, the view and the dialog
// toolkit that the layers below do not offer yet. The slots start with quiet
// forms (every answer no, a form cancelled); start-up points them at the
// program's own routines.
struct NcUiHooks {
  void (*ClearMessageArea)();
  void (*ShowMessageLine)(int line, const std::string& text, int background, int foreground);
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

}  // namespace pelo
