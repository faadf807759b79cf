#pragma once
// The text editor: a modal form with a plain-text edit control, a menu of
// file, edit and search commands and the open, save, find, replace, print
// and printer set-up dialogs. A launcher fills the request with the file,
// the window place and the captions from the message file.
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/editor_dialogs.h"
#include "dialogs/form_controls.h"
#include "dialogs/form_main_menu.h"
#include "dialogs/form_text_edit.h"
#include "dialogs/standard_file_dialog.h"

namespace pelo {

enum TextEditorCaption : int {
  kEdDatei,
  kEdNeu,
  kEdOeffnen,
  kEdSpeichernUnter,
  kEdDruckeinrichtung,
  kEdDrucken,
  kEdBeenden,
  kEdBearbeiten,
  kEdRueckgaengig,
  kEdAusschneiden,
  kEdKopieren,
  kEdEinfuegen,
  kEdLoeschen,
  kEdSuchen,
  kEdWeitersuchen,
  kEdErsetzen,
  kEdAllesMarkieren,
  kTextEditorCaptionCount
};

// One run of the editor. A text that is not given is null.
struct TextEditorRequest {
  HostWindow* owner = nullptr;
  const char* caption = nullptr;
  const char* fileName = nullptr;
  // Used when longer than 2 characters, and in 8..99.
  const char* fontName = nullptr;
  std::int32_t fontSize = 0;
  // Used when valid; written back when the form closes.
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::array<const char*, kTextEditorCaptionCount> menuCaptions{};
  const char* questionCaption = nullptr;
  const char* questionText = nullptr;
  const char* errorCaption = nullptr;
  const char* loadErrorText = nullptr;
  const char* saveErrorText = nullptr;
  const char* filter = nullptr;
  const char* defaultExtension = nullptr;
  const char* printTitle = nullptr;
};

// The first occurrence of what in text at or after start (a character
// index), or -1; without matchCase both are compared in lower case.
int SearchText(const FormTextEdit& edit, const std::string& what, int start, bool matchCase);
// The same from a text position; false when nothing is found.
bool SearchFrom(const FormTextEdit& edit, const std::string& what, TextPosition from,
                bool matchCase, TextPosition& found);

class TTextEditorQZ : public Form {
 public:
  explicit TTextEditorQZ(TextEditorRequest& request);

  TextEditorRequest& Request;
  FormTextEdit& RichEdit;
  FormMainMenu& MainMenu;
  FindSettings Find;

  void FormShow();
  // Enables the menu items by the state of the text and the clipboard.
  void UpdateMenuState();

  // The commands of the menu.
  void NeuClick();
  void OeffnenClick();
  void SpeichernUnterClick();
  void DruckeinrichtungClick();
  void DruckenClick();
  void SuchenClick();
  void WeitersuchenClick();
  void ErsetzenClick();
  // Finds from the end of the selection (or the start); true when found.
  bool FindNext();
  void ReplaceOnce();
  void ReplaceAll();

  // The error messages as the editor shows them.
  std::string LoadErrorMessage(const std::string& fileName) const;
  std::string SaveErrorMessage(const std::string& fileName) const;

  bool CloseQuery(int result) override;
  void OnShow() override;
  void OnPoll() override;

 private:
  std::string FilterText() const;
  void ShowError(const std::string& text);
  void RunMenuKey(const char* item);
};

// Shows the editor for the request modally; true when the text was
// modified at the end.
bool ShowTextEditor(TextEditorRequest& request);
// Edits a file widthInCharacters wide and heightInLines high (0: down to
// the view's bottom).
bool EditTextFile(const std::string& fileName, int widthInCharacters, int heightInLines);
void EditFileInEditor(const std::string& fileName);
void EditTextFileIfExists(const std::string& fileName);
// 0: a file chosen in the file dialog; 2, 3, 5, 6, 7, 8: LAYERINH.TXT,
// ADRESSE.TXT, MENUREC.TXT, EIGENSCH.TMP, ReliefVTR.TXT, HS05.TMP of the
// program folder, created empty when missing.
void EditProgramTextFile(int kind);
// The system's simple word processor: there is none here, so path stays.
void FindWordPad(std::string& path);

}  // namespace pelo
