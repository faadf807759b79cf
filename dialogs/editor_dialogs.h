#pragma once
// The small dialogs of the text editor: the question with Yes, No and
// Cancel, find, replace, print and printer set-up.
#include <string>

#include "dialogs/form_controls.h"

namespace pelo {

// Asks with a question mark and the buttons Ja, Nein and Abbrechen; kMrYes,
// kMrNo or kMrCancel (also for Esc and the close box). Lines of text are
// separated by CR.
int AskYesNoCancel(const std::string& caption, const std::string& text);

// What the find and replace dialogs hold between their runs.
struct FindSettings {
  std::string findText;
  std::string replaceText;
  bool matchCase = false;
};

enum class FindAction { Cancel, FindNext, Replace, ReplaceAll };

// The find dialog (whole word and direction are not offered): FindNext or
// Cancel.
FindAction RunFindDialog(FindSettings& settings);
// The replace dialog: FindNext, Replace, ReplaceAll or Cancel.
FindAction RunReplaceDialog(FindSettings& settings);

// The print dialog: the printer the job goes to; true to print.
bool RunPrintDialog(std::string& printer);
// The printer set-up: the printer's name (empty for the system's default,
// "file:" and a path to print into a file); true when taken.
bool RunPrinterSetupDialog(std::string& printer);

}  // namespace pelo
