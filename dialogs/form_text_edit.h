#pragma once
// A plain-text edit control for whole files: lines without word wrap, a
// selection between an anchor and the caret, undo of every change, the
// clipboard, both scroll bars always shown, tabs accepted. Only the lines
// in sight are drawn, so a file of many megabytes scrolls as fast as a
// short one. Texts are held in the DOS code page.
//
// A character position counts each line break as one character.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/form_controls.h"

namespace pelo {

struct TextPosition {
  int line = 0, col = 0;
  auto operator<=>(const TextPosition&) const = default;
};

class FormTextEdit : public FormControl {
 public:
  FormTextEdit();

  // Never empty: an empty text is one empty line.
  std::vector<std::string> Lines{std::string()};
  bool Modified = false;
  TextPosition Caret, Anchor;
  int TopLine = 0, LeftCol = 0;
  // After every change of the text.
  std::function<void()> OnChange;
  // Looked at before the control: true when the key was used.
  std::function<bool(std::uint8_t)> OnKeyPress;
  std::function<bool(std::uint8_t)> OnKeyDown;
  // After every key and mouse event (the form updates its menu then).
  std::function<void()> OnInput;

  // The lines joined by CR LF.
  std::string Text() const;
  // Splits at CR LF, lone LF and lone CR; clears undo and the selection.
  void SetText(const std::string& text);
  bool Empty() const { return Lines.size() == 1 && Lines[0].empty(); }
  // Reads or writes a whole file; false when it cannot be read or written
  // (the text is then unchanged).
  bool LoadFromFile(const std::string& fileName);
  bool SaveToFile(const std::string& fileName) const;

  int IndexOf(TextPosition p) const;
  TextPosition PositionOf(int index) const;
  bool HasSelection() const { return Caret != Anchor; }
  TextPosition SelectionStart() const { return Caret < Anchor ? Caret : Anchor; }
  TextPosition SelectionEnd() const { return Caret < Anchor ? Anchor : Caret; }
  std::string SelectedText() const;
  std::string TextBetween(TextPosition a, TextPosition b) const;
  // Selects from index start, length characters, and scrolls it into view.
  void SetSelection(int start, int length);
  void SelectAll();
  // Replaces the selection (or inserts at the caret) and selects nothing,
  // the caret after the new text. Counts as a change.
  void ReplaceSelection(const std::string& text);
  void DeleteSelection();
  // Puts lines in place of the whole text as one change that Undo takes
  // back; the caret goes to the start.
  void ReplaceAllLines(std::vector<std::string> lines);

  bool CanUndo() const { return !undo_.empty(); }
  void Undo();
  void CutToClipboard();
  void CopyToClipboard() const;
  void PasteFromClipboard();

  int VisibleLines() const;
  void ScrollToCaret();
  FormRect TextRect() const;
  FormRect VerticalBarRect() const;
  FormRect HorizontalBarRect() const;
  // The screen point of a text position's cell (its top left).
  bool CellOf(TextPosition p, int& x, int& y) const;

  bool CanFocus() const override { return true; }
  bool WantsEnter() const override { return true; }
  bool WantsTab() const override { return true; }
  void Paint(DeviceContext& dc, const FormRect& r) override;
  bool KeyChar(std::uint8_t c) override;
  bool KeyExtended(std::uint8_t scan) override;
  void MouseDown(int x, int y, bool doubleClick) override;
  void MouseMove(int x, int y) override;
  void MouseUp(int x, int y) override;
  bool Wheel(int delta) override;

 private:
  struct Edit {
    TextPosition start;
    std::string removed, inserted;
  };
  // Replaces [a, b) by text; returns the position after the new text.
  TextPosition Replace(TextPosition a, TextPosition b, const std::string& text, bool keepUndo);
  TextPosition Clamp(TextPosition p) const;
  TextPosition PositionAt(int x, int y) const;
  void MoveCaret(TextPosition p, bool extend);
  void Changed();
  void Input();
  int CharWidth() const;
  int LineHeight() const;
  int VisibleColumns() const;

  std::vector<Edit> undo_;
  int longest_ = 0;
  bool selecting_ = false;
  int dragBar_ = 0, dragFrom_ = 0, dragPixel_ = 0;  // 1 vertical, 2 horizontal thumb
  mutable int charWidth_ = 0;
};

// Lower case of a DOS code page character (ASCII and the accented letters).
std::uint8_t OemLower(std::uint8_t c);

}  // namespace pelo
