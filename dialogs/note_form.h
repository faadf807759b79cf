#pragma once
// The note dialog: a memo for the four lines of at most 50 characters that
// a user attaches to a drawing or tool library file, with OK and cancel.
#include <string>

#include "dialogs/form_controls.h"
#include "platform/message_boxes.h"

namespace pelo {

class TKTextForm : public Form {
 public:
  TKTextForm();

  FormMemo& MemoText;
  FormButton& OKButton;
  FormButton& CancelButton;
  // The caption and text of the question asked when the note is too long.
  std::string QuestionCaption;
  std::string QuestionText;

  // The close query: true lets the form close. Closed with OK, the empty
  // lines at the end are removed; a note of more than four lines or with a
  // line longer than 50 characters asks (with a beep) whether to cut it,
  // and No keeps the form open. The memo then holds lines 1 to 4, each cut
  // to 50 characters.
  bool FormCloseQuery(int result);
  // The question as the close query asks it.
  MessageBoxRequest QuestionRequest() const;
  bool CloseQuery(int result) override { return FormCloseQuery(result); }
};

// Edits a note (lines joined by CR LF) in the note dialog; each caption
// that is given (not null) replaces the dialog's own text. True when closed
// with OK; text then holds the new note, else it is unchanged.
bool EditFileNote(std::string& text, const char* okCaption, const char* cancelCaption,
                  const char* questionCaption, const char* windowCaption, const char* questionText);

}  // namespace pelo
