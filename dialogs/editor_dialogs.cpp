#include "dialogs/editor_dialogs.h"

#include <algorithm>
#include <vector>

#include "dialogs/form_paint.h"
#include "platform/message_box_window.h"

namespace pelo {

namespace {

std::vector<std::string> SplitAtCr(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

FormButton& AddButton(Form& form, const char* caption, int x, int y, int result) {
  FormButton& b = form.Add<FormButton>();
  b.SetBounds(x, y, 81, 25);
  b.Caption = caption;
  b.ModalResult = result;
  return b;
}

FormLabel& AddLabel(Form& form, const std::string& caption, int x, int y, int width) {
  FormLabel& l = form.Add<FormLabel>();
  l.SetBounds(x, y, width, 16);
  l.Caption = caption;
  return l;
}

FormEdit& AddEdit(Form& form, const std::string& text, int x, int y, int width) {
  FormEdit& e = form.Add<FormEdit>();
  e.SetBounds(x, y, width, 21);
  e.SetText(text);
  return e;
}

}  // namespace

int AskYesNoCancel(const std::string& caption, const std::string& text) {
  WaitMouseButtonsReleased();
  Form form;
  form.Caption = caption;
  const std::vector<std::string> lines = SplitAtCr(text);
  int width = 3 * 81 + 4 * 12;
  for (const std::string& l : lines) width = std::max(width, 64 + 8 * static_cast<int>(l.size()));
  form.ClientWidth = width;
  const int textHeight = std::max(32, static_cast<int>(lines.size()) * 18);
  form.ClientHeight = 16 + textHeight + 16 + 25 + 12;
  FormPaintBox& icon = form.Add<FormPaintBox>();
  icon.SetBounds(14, 14, 32, 32);
  icon.OnPaint = [](DeviceContext& dc, const FormRect& r) {
    // A question mark on a blue disc.
    dc.SelectPen({PenStyle::Solid, 1, MakeRgb(0, 0, 160)});
    dc.SelectBrush({BrushStyle::Solid, MakeRgb(40, 90, 200), 0});
    dc.Ellipse(r.x1, r.y1, r.x2 + 1, r.y2 + 1);
    formpaint::Text(dc, r.x1 + 10, r.y1 + 6, "?", formpaint::FontFor("Arial", 22, true),
                    MakeRgb(255, 255, 255));
  };
  for (std::size_t i = 0; i < lines.size(); ++i)
    AddLabel(form, lines[i], 60, 16 + static_cast<int>(i) * 18, width - 70);
  const int y = form.ClientHeight - 25 - 12;
  const int x = (width - (3 * 81 + 2 * 12)) / 2;
  AddButton(form, "Ja", x, y, kMrYes);
  AddButton(form, "Nein", x + 93, y, kMrNo);
  AddButton(form, "Abbrechen", x + 186, y, kMrCancel).Cancel = true;
  const int result = form.ShowModal();
  return result == kMrYes || result == kMrNo ? result : kMrCancel;
}

namespace {

constexpr int kFindNext = 100, kReplaceOne = 101, kReplaceAll = 102;

FindAction RunFindOrReplace(FindSettings& s, bool replace) {
  Form form;
  form.Caption = replace ? "Ersetzen" : "Suchen";
  form.ClientWidth = 360;
  form.ClientHeight = replace ? 128 : 96;
  AddLabel(form, "Suchen nach:", 8, 12, 90);
  FormEdit& find = AddEdit(form, s.findText, 100, 8, 160);
  FormEdit* with = nullptr;
  if (replace) {
    AddLabel(form, "Ersetzen durch:", 8, 42, 90);
    with = &AddEdit(form, s.replaceText, 100, 38, 160);
  }
  FormCheckBox& matchCase = form.Add<FormCheckBox>();
  matchCase.SetBounds(8, replace ? 74 : 44, 200, 17);
  matchCase.Caption = "Gro\xe1-/Kleinschreibung";
  matchCase.Checked = s.matchCase;
  FormButton& next = AddButton(form, "Weitersuchen", 270, 8, kFindNext);
  next.Default = true;
  if (replace) {
    AddButton(form, "Ersetzen", 270, 38, kReplaceOne);
    AddButton(form, "Alle ersetzen", 270, 68, kReplaceAll);
  }
  AddButton(form, "Abbrechen", 270, replace ? 98 : 38, kMrCancel).Cancel = true;
  form.SetFocus(find);
  const int result = form.ShowModal();
  if (result == kMrCancel || result == kMrNone) return FindAction::Cancel;
  s.findText = find.Text;
  if (with) s.replaceText = with->Text;
  s.matchCase = matchCase.Checked;
  if (result == kReplaceOne) return FindAction::Replace;
  if (result == kReplaceAll) return FindAction::ReplaceAll;
  return FindAction::FindNext;
}

bool RunPrinterForm(const char* caption, const char* label, std::string& printer) {
  Form form;
  form.Caption = caption;
  form.ClientWidth = 360;
  form.ClientHeight = 92;
  AddLabel(form, label, 8, 12, 340);
  FormEdit& name = AddEdit(form, printer, 8, 30, 340);
  AddButton(form, "OK", 90, 60, kMrOk).Default = true;
  AddButton(form, "Abbrechen", 190, 60, kMrCancel).Cancel = true;
  form.SetFocus(name);
  if (form.ShowModal() != kMrOk) return false;
  printer = name.Text;
  return true;
}

}  // namespace

FindAction RunFindDialog(FindSettings& settings) {
  return RunFindOrReplace(settings, false);
}

FindAction RunReplaceDialog(FindSettings& settings) {
  return RunFindOrReplace(settings, true);
}

bool RunPrintDialog(std::string& printer) {
  return RunPrinterForm("Drucken", "Drucker (leer: Standard, file:Pfad: in Datei):", printer);
}

bool RunPrinterSetupDialog(std::string& printer) {
  return RunPrinterForm("Druckeinrichtung", "Drucker:", printer);
}

}  // namespace pelo
