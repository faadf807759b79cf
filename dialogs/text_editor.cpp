/*
 * Runs a plain-text editor as a modal form and offers entry points that open it for given files.
 * EditTextFile gathers captions and window place in a TextEditorRequest, and ShowTextEditor hands
 * that either to TextEditorPresenter or to a new form. The form keeps a reference to the request:
 * FormShow and OnShow read captions, place and file from it, and CloseQuery writes the final
 * window place back, so the request and its strings must outlive the form. Menu clicks and
 * shortcuts end in the same OnClick handlers, which refresh the enabled items afterwards.
 * RichEdit.Modified links the commands, the question on closing and the value returned to the
 * caller.
 */
#include "dialogs/text_editor.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "dialogs/file_dialog.h"
#include "dialogs/print_state.h"
#include "dialogs/text_editor_state.h"
#include "host/clipboard.h"
#include "host/printer.h"
#include "platform/disk_helpers.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_box_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/pstring.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

constexpr const char* kDefaultFilter = "Textdateien (*.txt)|*.txt|Alle Dateien|*.*";
constexpr const char* kDefaultQuestionCaption = "Abfrage";
// "Geänderten Text übernehmen?" in the DOS code page.
constexpr const char* kDefaultQuestionText =
    "Ge\x84nderten Text \x81"
    "bernehmen?";
constexpr const char* kLoadErrorDefault = "Fehler:\rDie Textdaten konnten nicht geladen werden!\r";
constexpr const char* kSaveErrorDefault =
    "Fehler:\rDie Textdaten konnten nicht geschrieben werden!\r";
constexpr std::size_t kCaptionMax = 40;

// Null alone means "not given"; an empty string counts as given and replaces the default.
bool Given(const char* text) {
  return text != nullptr;
}

// A dot counts only after the last slash. "dir.x/name" has its dot at 3 and its slash at 5, so it
// has no extension and SpeichernUnterClick appends one; "dir/name.txt" stays as it is.
bool HasExtension(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// Works byte by byte, so the result is as long as the input and an offset found in it is valid in
// the original text. SearchFrom and ReplaceAll depend on this. The cast to uint8_t keeps codes
// above 127, such as the umlauts, from becoming negative where char is signed.
std::string Lowered(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(OemLower(static_cast<std::uint8_t>(c)));
  return out;
}

FormMenuItem Item(const char* name, const char* caption, const char* shortCut = "") {
  FormMenuItem item;
  item.Name = name;
  item.Caption = caption;
  item.ShortCut = shortCut;
  return item;
}

// The menu of the form as its resource defines it.
std::vector<FormMenu> EditorMenus() {
  // The names are the keys by which the constructor, UpdateMenuState, RunMenuKey and kCaptionItems
  // find an item, so a renamed item must be renamed in all of them. The shortcut texts are labels
  // here; the keys themselves are handled in OnKeyPress and OnKeyDown.
  std::vector<FormMenu> menus(2);
  menus[0] = {"DateiMenuItem",
              "&Datei",
              {Item("NeuMenuItem", "&Neu", "Strg+N"), Item("", "-"),
               Item("OeffnenMenuItem", "\x99&ffnen...", "Strg+O"),
               Item("SpeichernUnterMenuItem", "Speichern &unter...", "Strg+S"), Item("", "-"),
               Item("DruckeinrichtungMenuItem", "Druck&einrichtung...", ""),
               Item("DruckenMenuItem", "&Drucken...", "Strg+P"), Item("", "-"),
               Item("BeendenMenuItem", "&Beenden", "")}};
  // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
  // and the "c" of "ckg" would be one. Before "n" or "g" no split is needed.
  menus[1] = {"BearbeitenMenuItem",
              "&Bearbeiten",
              {Item("RueckgaengigMenuItem",
                    "&R\x81"
                    "ckg\x84ngig",
                    "Strg+Z"),
               Item("", "-"), Item("AusschneidenMenuItem", "&Ausschneiden", "Strg+X"),
               Item("KopierenMenuItem", "&Kopieren", "Strg+C"),
               Item("EinfuegenMenuItem", "&Einf\x81gen", "Strg+V"),
               Item("LoeschenMenuItem", "&L\x94schen", "Strg+Entf"), Item("", "-"),
               Item("SuchenMenuItem", "&Suchen", "Strg+F"),
               Item("WeitersuchenMenuItem", "&Weitersuchen", "F3"),
               Item("ErsetzenMenuItem", "Erset&zen", "Strg+R"), Item("", "-"),
               Item("AllesMarkierenMenuItem", "Alles &markieren", "Strg+A")}};
  return menus;
}

// The item names in the order of the request's 17 menu captions.
constexpr const char* kCaptionItems[kTextEditorCaptionCount] = {"DateiMenuItem",
                                                                "NeuMenuItem",
                                                                "OeffnenMenuItem",
                                                                "SpeichernUnterMenuItem",
                                                                "DruckeinrichtungMenuItem",
                                                                "DruckenMenuItem",
                                                                "BeendenMenuItem",
                                                                "BearbeitenMenuItem",
                                                                "RueckgaengigMenuItem",
                                                                "AusschneidenMenuItem",
                                                                "KopierenMenuItem",
                                                                "EinfuegenMenuItem",
                                                                "LoeschenMenuItem",
                                                                "SuchenMenuItem",
                                                                "WeitersuchenMenuItem",
                                                                "ErsetzenMenuItem",
                                                                "AllesMarkierenMenuItem"};

// The presenter takes precedence over the drawn box. With neither available the request counts as
// answered with true, so callers do not block.
bool ShowBox(const MessageBoxRequest& request) {
  WaitMouseButtonsReleased();
  if (MessageBoxPresenter) return MessageBoxPresenter(request);
  if (MessageBoxWindowAvailable()) return DrawnMessageBox(request);
  return true;
}

// CR as the message box shows a line break.
std::string BoxLines(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // A CR that already has its LF is left alone, so "a\rb" becomes "a\r\nb" while "a\r\nb" is
    // unchanged. A CR at the very end gets an LF too.
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) out += '\n';
  }
  return out;
}

}  // namespace

// Compares line by line, so a search text with a line break can never match and is refused at
// once. Negative positions count as 0, and found is written only on success.
bool SearchFrom(const FormTextEdit& edit, const std::string& what, TextPosition from,
                bool matchCase, TextPosition& found) {
  if (what.empty() || edit.Empty()) return false;
  if (what.find_first_of("\r\n") != std::string::npos) return false;
  const std::string key = matchCase ? what : Lowered(what);
  for (std::size_t i = static_cast<std::size_t>(std::max(0, from.line)); i < edit.Lines.size();
       ++i) {
    const std::string& raw = edit.Lines[i];
    // A column beyond the end of the line makes find return npos, and the search moves on to the
    // next line.
    const std::size_t at =
        (matchCase ? raw : Lowered(raw)).find(key, static_cast<std::size_t>(std::max(0, from.col)));
    if (at != std::string::npos) {
      found = {static_cast<int>(i), static_cast<int>(at)};
      return true;
    }
    from.col = 0;
  }
  return false;
}

// Converts the index to a line position, lets SearchFrom do the work and converts the hit back, so
// both share the same matching rules.
int SearchText(const FormTextEdit& edit, const std::string& what, int start, bool matchCase) {
  TextPosition found;
  if (!SearchFrom(edit, what, edit.PositionOf(start), matchCase, found)) return -1;
  return edit.IndexOf(found);
}

TTextEditorQZ::TTextEditorQZ(TextEditorRequest& request)
    : Request(request), RichEdit(Add<FormTextEdit>()), MainMenu(Add<FormMainMenu>()) {
  Caption = "Texteditor - []";
  ClientWidth = 536;
  ClientHeight = 351;
  MainMenu.Menus = EditorMenus();
  // Wraps a command so that the menu state is refreshed after it has run. A name that is not in
  // the menu is skipped silently.
  auto on = [this](const char* name, void (TTextEditorQZ::*command)()) {
    if (FormMenuItem* item = MainMenu.Item(name))
      item->OnClick = [this, command] {
        (this->*command)();
        UpdateMenuState();
      };
  };
  on("NeuMenuItem", &TTextEditorQZ::NeuClick);
  on("OeffnenMenuItem", &TTextEditorQZ::OeffnenClick);
  on("SpeichernUnterMenuItem", &TTextEditorQZ::SpeichernUnterClick);
  on("DruckeinrichtungMenuItem", &TTextEditorQZ::DruckeinrichtungClick);
  on("DruckenMenuItem", &TTextEditorQZ::DruckenClick);
  on("SuchenMenuItem", &TTextEditorQZ::SuchenClick);
  on("WeitersuchenMenuItem", &TTextEditorQZ::WeitersuchenClick);
  on("ErsetzenMenuItem", &TTextEditorQZ::ErsetzenClick);
  // From here on the result of Item is used without a check, so these names must exist in
  // EditorMenus. Closing needs no refresh of the menu state, unlike the handlers below.
  MainMenu.Item("BeendenMenuItem")->OnClick = [this] { Close(kMrOk); };
  MainMenu.Item("RueckgaengigMenuItem")->OnClick = [this] {
    RichEdit.Undo();
    UpdateMenuState();
  };
  MainMenu.Item("AusschneidenMenuItem")->OnClick = [this] {
    RichEdit.CutToClipboard();
    UpdateMenuState();
  };
  MainMenu.Item("KopierenMenuItem")->OnClick = [this] {
    RichEdit.CopyToClipboard();
    UpdateMenuState();
  };
  MainMenu.Item("EinfuegenMenuItem")->OnClick = [this] {
    RichEdit.PasteFromClipboard();
    UpdateMenuState();
  };
  MainMenu.Item("LoeschenMenuItem")->OnClick = [this] {
    RichEdit.DeleteSelection();
    UpdateMenuState();
  };
  MainMenu.Item("AllesMarkierenMenuItem")->OnClick = [this] {
    RichEdit.SelectAll();
    UpdateMenuState();
  };
  RichEdit.OnInput = [this] { UpdateMenuState(); };
  RichEdit.OnChange = [this] { UpdateMenuState(); };
  // The handler returns true for every menu shortcut, even when the item is disabled and
  // RunMenuKey does nothing. Ctrl+X without a selection, for instance, arrives as 24, runs no
  // command and still returns true.
  RichEdit.OnKeyPress = [this](std::uint8_t c) {
    // The shortcuts of the menu: Ctrl and a letter arrive as codes 1 to 26.
    switch (c) {
      case 14:
        RunMenuKey("NeuMenuItem");
        return true;
      case 15:
        RunMenuKey("OeffnenMenuItem");
        return true;
      case 19:
        RunMenuKey("SpeichernUnterMenuItem");
        return true;
      case 16:
        RunMenuKey("DruckenMenuItem");
        return true;
      case 26:
        RunMenuKey("RueckgaengigMenuItem");
        return true;
      case 24:
        RunMenuKey("AusschneidenMenuItem");
        return true;
      case 3:
        RunMenuKey("KopierenMenuItem");
        return true;
      case 22:
        RunMenuKey("EinfuegenMenuItem");
        return true;
      case 6:
        RunMenuKey("SuchenMenuItem");
        return true;
      case 18:
        RunMenuKey("ErsetzenMenuItem");
        return true;
      case 1:
        RunMenuKey("AllesMarkierenMenuItem");
        return true;
      default:
        return false;
    }
  };
  // F3 and Ctrl+Del have no letter code, so they are recognised by scan code here. Del without
  // Ctrl returns false.
  RichEdit.OnKeyDown = [this](std::uint8_t scan) {
    if (scan == 61) {  // F3
      RunMenuKey("WeitersuchenMenuItem");
      return true;
    }
    if (scan == 83 && (MouseKeyFlags & 8)) {  // Ctrl+Del
      RunMenuKey("LoeschenMenuItem");
      return true;
    }
    return false;
  };
  // The menu bar takes the top kBarHeight pixels and the edit control the rest. FormShow repeats
  // both calls because it may change the client size.
  MainMenu.PlaceOn(*this);
  RichEdit.SetBounds(0, FormMainMenu::kBarHeight, ClientWidth,
                     ClientHeight - FormMainMenu::kBarHeight);
}

// Goes through the item's own Enabled flag and handler, so a shortcut can do no more than a click
// on the item.
void TTextEditorQZ::RunMenuKey(const char* name) {
  FormMenuItem* item = MainMenu.Item(name);
  if (item && item->Enabled && item->OnClick) item->OnClick();
}

// The flags stay as they are until the next call, and RunMenuKey obeys them too. A new handler
// that changes the text, the selection or the clipboard therefore has to end with this call.
void TTextEditorQZ::UpdateMenuState() {
  const bool selected = RichEdit.HasSelection();
  std::string clip;
  MainMenu.Item("RueckgaengigMenuItem")->Enabled = RichEdit.CanUndo();
  MainMenu.Item("AusschneidenMenuItem")->Enabled = selected;
  MainMenu.Item("KopierenMenuItem")->Enabled = selected;
  MainMenu.Item("LoeschenMenuItem")->Enabled = selected;
  // Pasting needs both a successful read of the clipboard and some text in it.
  MainMenu.Item("EinfuegenMenuItem")->Enabled = HostClipboardGet(clip) && !clip.empty();
  MainMenu.Item("AllesMarkierenMenuItem")->Enabled = !RichEdit.Empty();
}

// Caption and text are used only as a pair; if either is null the whole German default applies, so
// the two languages never mix. "Error" and "Cannot load" give "Error:\rCannot load\r" plus the
// file name, which thus stands on a line of its own.
std::string TTextEditorQZ::LoadErrorMessage(const std::string& fileName) const {
  if (Given(Request.errorCaption) && Given(Request.loadErrorText))
    return std::string(Request.errorCaption) + ":\r" + Request.loadErrorText + "\r" + fileName;
  return kLoadErrorDefault + fileName;
}

std::string TTextEditorQZ::SaveErrorMessage(const std::string& fileName) const {
  if (Given(Request.errorCaption) && Given(Request.saveErrorText))
    return std::string(Request.errorCaption) + ":\r" + Request.saveErrorText + "\r" + fileName;
  return kSaveErrorDefault + fileName;
}

void TTextEditorQZ::ShowError(const std::string& text) {
  ShowBox({kProductName, BoxLines(text), MessageBoxRequest::Buttons::Ok});
}

std::string TTextEditorQZ::FilterText() const {
  return Given(Request.filter) ? Request.filter : kDefaultFilter;
}

// Applies the request to the form and must run before ShowModal, as ShowTextEditor does. What the
// request leaves out keeps the constructor's value.
void TTextEditorQZ::FormShow() {
  if (Given(Request.caption)) Caption = Request.caption;
  for (int i = 0; i < kTextEditorCaptionCount; ++i) {
    const char* text = Request.menuCaptions[static_cast<std::size_t>(i)];
    // A null entry keeps the built-in caption. EditTextFile fills no entry for the two printer
    // items, so these stay as EditorMenus names them.
    if (!text) continue;
    // The index is a TextEditorCaption value, so kCaptionItems must keep the order of that enum;
    // otherwise captions land on the wrong items.
    const std::string name = kCaptionItems[i];
    bool done = false;
    // Two of the names, DateiMenuItem and BearbeitenMenuItem, are the menus themselves, so the
    // menu titles are tried before the items.
    for (FormMenu& m : MainMenu.Menus)
      if (m.Name == name) m.Caption = text, done = true;
    if (!done)
      if (FormMenuItem* item = MainMenu.Item(name)) item->Caption = text;
  }
  const int screenW = ScreenMaxX + 1, screenH = ScreenMaxY + 1;
  const TextEditorRequest& r = Request;
  // The place is taken as a whole or not at all: one value out of range leaves the form's own
  // position and size. The upper limits on left and top keep more than 50 pixels between the
  // corner and the screen's edge.
  if (r.left >= 0 && r.left < screenW - 50 && r.top >= 0 && r.top < screenH - 50 && r.width > 50 &&
      r.width <= screenW && r.height > 50 && r.height <= screenH) {
    Left = r.left;
    Top = r.top;
    // The request gives the outer size, which is cut at the screen's edge before it is converted
    // to a client size. On a screen 800 wide, left 200 and width 700 pass the test above, and the
    // window becomes 600 wide.
    ClientWidth = std::max(60, ClientWidthFor(std::min(r.width, screenW - r.left)));
    // The launcher's height may reach below the screen; the form ends there.
    ClientHeight = std::max(FormMainMenu::kBarHeight + 40,
                            ClientHeightFor(std::min(r.height, screenH - r.top)));
  }
  MainMenu.PlaceOn(*this);
  RichEdit.SetBounds(0, FormMainMenu::kBarHeight, ClientWidth,
                     ClientHeight - FormMainMenu::kBarHeight);
  if (r.fontName && std::string(r.fontName).size() > 2) RichEdit.FontName = r.fontName;
  // Sizes outside 8 to 99, such as the -12 that EditTextFile passes, leave FontPixels unchanged.
  if (r.fontSize >= 8 && r.fontSize <= 99) RichEdit.FontPixels = r.fontSize;
  SetFocus(RichEdit);
}

// A failed load is reported, but the form stays open.
void TTextEditorQZ::OnShow() {
  const std::string name = Request.fileName ? Request.fileName : "";
  if (!RichEdit.LoadFromFile(name)) ShowError(LoadErrorMessage(name));
  // Cleared after loading, whether it worked or not, so that CloseQuery asks only about changes
  // made from here on.
  RichEdit.Modified = false;
  UpdateMenuState();
  Repaint();
}

void TTextEditorQZ::OnPoll() {
  // A press beside the open menu list closes the list.
  if (MainMenu.OpenIndex() >= 0 && (GetMouseButtons() & 2) &&
      !MainMenu.ScreenRect().Contains(MouseX, MouseY))
    MainMenu.CloseMenu();
}

// The request's file remains the target. Modified is set by hand so that CloseQuery asks before
// the emptied text is written there.
void TTextEditorQZ::NeuClick() {
  RichEdit.SetText("");
  RichEdit.Modified = true;
}

// Brings the contents of another file into the editor but leaves Request.fileName alone: answering
// yes on closing writes the opened text to the request's file. That is why a successful load sets
// Modified. A failed one leaves the flag as it was.
void TTextEditorQZ::OeffnenClick() {
  StandardFileDialog dialog(FileDialogKind::Open, kOfHideReadOnly | kOfNoChangeDir |
                                                      kOfPathMustExist | kOfFileMustExist |
                                                      kOfEnableSizing);
  dialog.Filter = FilterText();
  if (!dialog.Execute()) return;
  if (RichEdit.LoadFromFile(dialog.FileName))
    RichEdit.Modified = true;
  else
    ShowError(LoadErrorMessage(dialog.FileName));
  Repaint();
}

// Writes to the chosen name and leaves Request.fileName alone, so the question on closing still
// concerns the request's file.
void TTextEditorQZ::SpeichernUnterClick() {
  StandardFileDialog dialog(FileDialogKind::Save, kOfOverwritePrompt | kOfHideReadOnly |
                                                      kOfNoChangeDir | kOfPathMustExist |
                                                      kOfEnableSizing);
  dialog.Filter = FilterText();
  if (!dialog.Execute()) return;
  std::string name = dialog.FileName;
  if (!HasExtension(name))
    name += Given(Request.defaultExtension) ? Request.defaultExtension : ".txt";
  if (!RichEdit.SaveToFile(name)) ShowError(SaveErrorMessage(name));
  Repaint();
}

void TTextEditorQZ::DruckeinrichtungClick() {
  RunPrinterSetupDialog(EditorPrinter);
}

void TTextEditorQZ::DruckenClick() {
  // The print dialog works on a copy, so a change it makes to this argument holds for this print
  // only. The set-up command passes EditorPrinter itself.
  std::string printer = EditorPrinter;
  if (!RunPrintDialog(printer)) return;
  const std::string title = Given(Request.printTitle) ? Request.printTitle : "TextEditor";
  if (!HostPrintText(printer, title, RichEdit.Text() + "\r\n"))
    ShowError("Fehler:\rDer Text konnte nicht gedruckt werden!\r" + printer);
}

// Selects the hit, from anchor at its start to caret at its end, so the next call goes on right
// behind it. In "abab" the first search for "ab" selects columns 0 to 2 and the second starts at
// 2. The search does not wrap round: after the last hit it returns false and the selection stays.
bool TTextEditorQZ::FindNext() {
  const TextPosition start = RichEdit.HasSelection() ? RichEdit.SelectionEnd() : TextPosition{};
  TextPosition at;
  if (!SearchFrom(RichEdit, Find.findText, start, Find.matchCase, at)) return false;
  SetFocus(RichEdit);
  RichEdit.Anchor = at;
  // A hit lies within one line and is as long as the search text, so the end needs only an
  // addition to the column.
  RichEdit.Caret = {at.line, at.col + static_cast<int>(Find.findText.size())};
  RichEdit.ScrollToCaret();
  RichEdit.Invalidate();
  return true;
}

// Searches first and replaces the hit it finds; without a hit the text is untouched. The start is
// saved before ReplaceSelection because that call replaces the very selection it is read from.
void TTextEditorQZ::ReplaceOnce() {
  if (!FindNext()) return;
  const TextPosition start = RichEdit.SelectionStart();
  RichEdit.ReplaceSelection(Find.replaceText);
  RichEdit.Anchor = start;
}

void TTextEditorQZ::ReplaceAll() {
  // Every occurrence in turn, the search going on after the inserted text;
  // the find text holds no line break, so each line is done on its own.
  const std::string& what = Find.findText;
  // This guard is needed for the loop below to end: an empty key would be found at the same place
  // again and again, with from never moving on.
  if (what.empty() || RichEdit.Empty()) return;
  const std::string key = Find.matchCase ? what : Lowered(what);
  std::vector<std::string> lines;
  // The new lines are collected apart from RichEdit.Lines, which the loop is still reading.
  lines.reserve(RichEdit.Lines.size());
  bool any = false;
  for (const std::string& raw : RichEdit.Lines) {
    const std::string seen = Find.matchCase ? raw : Lowered(raw);
    std::string out;
    std::size_t from = 0;
    // Hits are looked up in seen, but the text between them is copied from raw, so its upper and
    // lower case survive. Replacing "x" by "--" in "aXbxc" without matchCase: the hit at 1 gives
    // "a--" and from 2, the hit at 3 gives "a--b--" and from 4, and the rest makes "a--b--c".
    // Inserted text is not searched again, so replacing "a" by "aa" ends too.
    for (std::size_t at = seen.find(key); at != std::string::npos; at = seen.find(key, from)) {
      out.append(raw, from, at - from);
      out += Find.replaceText;
      from = at + key.size();
      any = true;
    }
    out.append(raw, from, std::string::npos);
    lines.push_back(std::move(out));
  }
  // Without a hit the control is not touched at all.
  if (any) RichEdit.ReplaceAllLines(std::move(lines));
}

void TTextEditorQZ::SuchenClick() {
  if (RunFindDialog(Find) == FindAction::FindNext) FindNext();
}

void TTextEditorQZ::WeitersuchenClick() {
  // With nothing to search for yet, F3 acts like the search command and asks for the text first.
  if (Find.findText.empty()) {
    SuchenClick();
    return;
  }
  FindNext();
}

void TTextEditorQZ::ErsetzenClick() {
  switch (RunReplaceDialog(Find)) {
    case FindAction::FindNext:
      FindNext();
      break;
    case FindAction::Replace:
      ReplaceOnce();
      break;
    case FindAction::ReplaceAll:
      ReplaceAll();
      break;
    case FindAction::Cancel:
      break;
  }
}

// Ignores the result code, so the question comes up however the form is closed. Returning false
// keeps the form open.
bool TTextEditorQZ::CloseQuery(int) {
  MainMenu.CloseMenu();
  bool closes = true;
  if (RichEdit.Modified) {
    // As with the error messages, caption and question are used only as a pair.
    const bool given = Given(Request.questionCaption) && Given(Request.questionText);
    const int answer = AskYesNoCancel(given ? Request.questionCaption : kDefaultQuestionCaption,
                                      given ? Request.questionText : kDefaultQuestionText);
    if (answer == kMrCancel) {
      closes = false;
    } else if (answer == kMrYes) {
      const std::string name = Request.fileName ? Request.fileName : "";
      // If the text cannot be written the form stays open, so the user's changes are not lost and
      // can be saved elsewhere.
      if (!RichEdit.SaveToFile(name)) {
        ShowError(SaveErrorMessage(name));
        closes = false;
      }
    }
  }
  // An answer of no reaches this point without saving. The place goes back into the request only
  // when the form really closes, limited to the screen: a left edge of -5 is stored as 0.
  if (closes) {
    const FormRect w = WindowRect();
    Request.left = std::max(0, w.x1);
    Request.top = std::max(0, w.y1);
    Request.width = std::min(w.Width(), ScreenMaxX + 1);
    Request.height = std::min(w.Height(), ScreenMaxY + 1);
  } else {
    Repaint();
  }
  return closes;
}

// The order matters: FormShow sets captions and size before the modal loop starts, and the form
// has to live until Modified has been read. Closing with no does not clear that flag, so the
// result is true then too.
bool ShowTextEditor(TextEditorRequest& request) {
  if (TextEditorPresenter) return TextEditorPresenter(request);
  auto form = std::make_unique<TTextEditorQZ>(request);
  form->FormShow();
  form->ShowModal();
  return form->RichEdit.Modified;
}

bool EditTextFile(const std::string& fileName, int widthInCharacters, int heightInLines) {
  TextEditorRequest r;
  r.owner = MainWindow;
  // Limits the menu and message texts to 40 characters. The window caption below is not cut, so
  // the file name shows in full.
  auto cut = [](std::string s) { return s.substr(0, kCaptionMax); };
  // The texts live as long as the editor runs; a deque keeps them in place.
  std::deque<std::string> texts;
  // The request stores bare pointers, so each text needs a home until ShowTextEditor returns. In a
  // vector, growth would move the strings and could leave earlier c_str() pointers dangling.
  auto keep = [&texts](std::string s) {
    texts.push_back(std::move(s));
    return texts.back().c_str();
  };
  const std::string caption = GetMessageText(1651, -16) + " - [" + fileName + "]";
  r.caption = keep(caption);
  r.fileName = keep(fileName);
  r.fontName = "Courier New";
  r.fontSize = -12;
  const int mainLeft = 0, mainTop = 0;
  // Counts 8 pixels per character and puts the right edge next to the side panel. With SidePanelX
  // at 900 and 75 characters, left is 900 - 1 - 600 = 299. A width that does not fit starts at 0.
  r.left = std::max({SidePanelX - 1 - 8 * widthInCharacters, 0, mainLeft});
  r.width = std::min<int>(ScreenMaxX, 8 * widthInCharacters);
  r.top = std::max(ViewRect.top + 4, mainTop + 20);
  // Counts 16 pixels per line, so 20 lines ask for 320, limited by the space below top. Zero or
  // less derives the height from the view's bottom instead. FormShow checks the result again and
  // ignores the whole place if the height is 50 or less.
  r.height = heightInLines >= 1 ? std::min(ScreenMaxY - r.top, 16 * heightInLines)
                                : ViewRect.bottom + 20 + mainTop - r.top;
  struct Caption {
    int index, message, length;
  };
  const Caption captions[] = {{kEdDatei, 692, -19},          {kEdNeu, 747, -8},
                              {kEdOeffnen, 598, -29},        {kEdSpeichernUnter, 597, -29},
                              {kEdBeenden, 3369, -20},       {kEdBearbeiten, 3370, -20},
                              {kEdRueckgaengig, 3371, -20},  {kEdAusschneiden, 3372, -20},
                              {kEdKopieren, 3373, -20},      {kEdEinfuegen, 3374, -20},
                              {kEdLoeschen, 3375, -20},      {kEdSuchen, 3376, -20},
                              {kEdWeitersuchen, 3377, -20},  {kEdErsetzen, 3378, -20},
                              {kEdAllesMarkieren, 3379, -20}};
  for (const Caption& c : captions)
    r.menuCaptions[static_cast<std::size_t>(c.index)] =
        keep(cut(GetMessageText(c.message, c.length)));
  r.questionCaption = keep(cut(GetMessageText(3380, -20)));
  r.questionText = keep(cut(GetMessageText(3381, -39)));
  r.errorCaption = keep(cut(GetMessageText(3382, -20)));
  r.loadErrorText = keep(cut(GetMessageText(3383, -20)));
  r.saveErrorText = keep(cut(GetMessageText(3384, -20)));
  r.filter =
      keep(cut(GetMessageText(3385, -20) + " (*.txt)|*.txt|" + GetMessageText(3386, -20) + "|*.*"));
  const bool modified = ShowTextEditor(r);
  PollMouse();
  return modified;
}

void EditFileInEditor(const std::string& fileName) {
  EditTextFile(fileName, 75, 0);
}

// A missing file is passed over silently; neither an editor nor an error appears.
void EditTextFileIfExists(const std::string& fileName) {
  if (!FileExistsEx(fileName)) return;
  std::string full;
  // The full path goes into the caption and is the one written on closing, so it does not depend
  // on the current folder while the editor is open.
  ExpandPath(fileName, full);
  EditFileInEditor(full);
}

void EditProgramTextFile(int kind) {
  PString<255> folder{};
  // Entry 11 holds the folder as a whole PString<255>; ParPut below must write the same type and
  // size.
  ParGet(11, &folder, sizeof folder);
  if (kind == 0) {
    std::string name;
    SelectFileName(folder.str(), ".*", 10, 0, name);
    // Without a chosen file the stored folder stays as it was.
    if (name.empty()) return;
    std::string chosenFolder;
    ExtractDir(name, chosenFolder);
    folder.set(chosenFolder);
    // The folder is remembered before the editor opens, so the next choice starts there whatever
    // becomes of the edit.
    ParPut(11, &folder, sizeof folder);
    EditFileInEditor(name);
    return;
  }
  const char* name = nullptr;
  switch (kind) {
    case 2:
      name = "LAYERINH.TXT";
      break;
    case 3:
      name = "ADRESSE.TXT";
      break;
    case 5:
      name = "MENUREC.TXT";
      break;
    case 6:
      name = "EIGENSCH.TMP";
      break;
    case 7:
      name = "ReliefVTR.TXT";
      break;
    case 8:
      name = "HS05.TMP";
      break;
    // Other numbers, 1 and 4 among them, return before any file is created.
    default:
      return;
  }
  // Created first so that the editor finds a file to load.
  if (!FileExistsEx(name)) CreateEmptyFileQuiet(name);
  std::string full;
  ExpandPath(name, full);
  EditFileInEditor(full);
}

void FindWordPad(std::string&) {}

}  // namespace pelo
