/*
 * Shows a modal memo for a short note and brings the accepted text down to four lines of 50
 * characters. EditFileNote fills the form, runs it and reads the memo back. By then the close
 * query has already rewritten the memo, so the limits are applied in that one place.
 */
#include "dialogs/note_form.h"

#include <algorithm>

#include "platform/message_box_window.h"
#include "platform/message_boxes.h"
#include "platform/os_services.h"

namespace pelo {

namespace {

constexpr std::size_t kNoteLines = 4;
constexpr std::size_t kNoteLineLength = 50;

// Prefers the installed presenter, then the drawn box. With neither the answer is No, which leaves
// the note uncut and the form open. The wait lets the click that pressed OK end before the
// question appears.
bool Ask(const MessageBoxRequest& request) {
  WaitMouseButtonsReleased();
  if (MessageBoxPresenter) return MessageBoxPresenter(request);
  if (MessageBoxWindowAvailable()) return DrawnMessageBox(request);
  return false;
}

}  // namespace

TKTextForm::TKTextForm()
    : MemoText(Add<FormMemo>()),
      OKButton(Add<FormButton>()),
      CancelButton(Add<FormButton>()),
      QuestionCaption("Abfrage"),
      // Held in the DOS code page as every text of the interface.
      QuestionText(
          "Die Dateinotiz ist auf 4 x 50 Zeichen beschr\x84"
          "nkt. \x9a"
          "bersch\x81ssige Zeichen entfernen?") {
  Caption = "Dateinotiz-Eingabe - maximal 4 x 50 Zeichen";
  ClientWidth = 442;
  ClientHeight = 178;
  MemoText.SetBounds(8, 8, 425, 113);
  MemoText.FontName = "Courier New";
  MemoText.FontPixels = 13;
  MemoText.ScrollBars = FormScrollBars::Both;
  OKButton.SetBounds(112, 136, 81, 25);
  OKButton.Caption = "OK";
  OKButton.ModalResult = kMrOk;
  CancelButton.SetBounds(248, 136, 81, 25);
  CancelButton.Caption = "Abbrechen";
  CancelButton.ModalResult = kMrCancel;
  CancelButton.Cancel = true;
}

MessageBoxRequest TKTextForm::QuestionRequest() const {
  return {QuestionCaption, QuestionText, MessageBoxRequest::Buttons::YesNo};
}

bool TKTextForm::FormCloseQuery(int result) {
  if (result != kMrOk) return true;
  // This is a reference, so the trimming changes the memo itself and stays even when the question
  // is answered No.
  std::vector<std::string>& lines = MemoText.Lines;
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  const bool overflow = lines.size() > kNoteLines ||
                        std::any_of(lines.begin(), lines.end(),
                                    [](const auto& l) { return l.size() > kNoteLineLength; });
  if (overflow) {
    MemoText.Invalidate();
    MessageBeepKind(3);
    if (!Ask(QuestionRequest())) {
      MemoText.Invalidate();
      return false;
    }
  }
  std::string note;
  // Missing lines count as empty, so the result holds three line breaks whatever was typed: a lone
  // "abc" becomes abc followed by three CR LF pairs.
  for (std::size_t i = 0; i < kNoteLines; ++i) {
    if (i) note += "\r\n";
    if (i < lines.size()) note += lines[i].substr(0, kNoteLineLength);
  }
  MemoText.SetText(note);
  return true;
}

bool EditFileNote(std::string& text, const char* okCaption, const char* cancelCaption,
                  const char* questionCaption, const char* windowCaption,
                  const char* questionText) {
  TKTextForm form;
  form.MemoText.SetText(text);
  if (okCaption) form.OKButton.Caption = okCaption;
  if (cancelCaption) form.CancelButton.Caption = cancelCaption;
  if (questionCaption) form.QuestionCaption = questionCaption;
  if (windowCaption) form.Caption = windowCaption;
  if (questionText) form.QuestionText = questionText;
  form.SetFocus(form.MemoText);
  if (form.ShowModal() != kMrOk) return false;
  text = form.MemoText.Text();
  return true;
}

}  // namespace pelo
