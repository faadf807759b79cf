#include "dialogs/form_text_edit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dialogs/form_paint.h"
#include "host/clipboard.h"
#include "platform/file_io.h"
#include "platform/file_names.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/main_window.h"
#include "platform/oem_text.h"

namespace pelo {

using namespace formpaint;

namespace {

constexpr int kMargin = 2;
constexpr std::size_t kUndoSteps = 200;
constexpr ColorRef kSelectedTextRGB = MakeRgb(255, 255, 255);

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.size() > 4096) lines.reserve(text.size() / 24);
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text, start, i - start);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.emplace_back(text, start, std::string::npos);
  return lines;
}

bool ShiftHeld() {
  return !ShiftNotHeld();
}

}  // namespace

std::uint8_t OemLower(std::uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c + 32);
  switch (c) {
    case 0x8E:
      return 0x84;  // Ä
    case 0x99:
      return 0x94;  // Ö
    case 0x9A:
      return 0x81;  // Ü
    case 0x90:
      return 0x82;  // É
    case 0x8F:
      return 0x86;  // Å
    case 0x92:
      return 0x91;  // Æ
    case 0x80:
      return 0x87;  // Ç
    case 0xA5:
      return 0xA4;  // Ñ
    default:
      return c;
  }
}

FormTextEdit::FormTextEdit() {
  Color = kFormWhiteRGB;
  FontName = "Lucida Console";
  FontPixels = 13;
}

std::string FormTextEdit::Text() const {
  std::size_t size = 0;
  for (const std::string& l : Lines) size += l.size() + 2;
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (i) out += "\r\n";
    out += Lines[i];
  }
  return out;
}

void FormTextEdit::SetText(const std::string& text) {
  Lines = SplitLines(text);
  longest_ = 0;
  for (const std::string& l : Lines) longest_ = std::max(longest_, static_cast<int>(l.size()));
  undo_.clear();
  Caret = Anchor = {};
  TopLine = LeftCol = 0;
  Invalidate();
}

bool FormTextEdit::LoadFromFile(const std::string& fileName) {
  const std::string name = ResolveFileName(fileName);
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  // The size is only a hint: files of the system report none.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(name, ec);
  std::string text;
  if (!ec) text.reserve(static_cast<std::size_t>(size));
  std::vector<char> chunk(1 << 20);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return false;
  // A text that ends with its line break has no empty line after it.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
    text.resize(text.size() - 2);
  else if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  SetText(text);
  return true;
}

bool FormTextEdit::SaveToFile(const std::string& fileName) const {
  // The text replaces a file of its name only when it is all on the disk; a
  // failed save keeps the file that was there.
  TextFile out;
  IOResult();
  SysAssign(out, fileName);
  SysRewriteTextReplacing(out);
  if (IOResult() != 0) return false;
  for (const std::string& l : Lines) {
    SysWriteLn(out, l);
    if (IoResultPending != 0) break;
  }
  if (IoResultPending != 0) {
    SysAbandon(out);
    IOResult();
    return false;
  }
  SysClose(out);
  return IOResult() == 0;
}

int FormTextEdit::IndexOf(TextPosition p) const {
  p = Clamp(p);
  int index = 0;
  for (int i = 0; i < p.line; ++i)
    index += static_cast<int>(Lines[static_cast<std::size_t>(i)].size()) + 1;
  return index + p.col;
}

TextPosition FormTextEdit::PositionOf(int index) const {
  TextPosition p;
  index = std::max(0, index);
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const int len = static_cast<int>(Lines[i].size());
    if (index <= len || i + 1 == Lines.size()) return {static_cast<int>(i), std::min(index, len)};
    index -= len + 1;
  }
  return p;
}

TextPosition FormTextEdit::Clamp(TextPosition p) const {
  p.line = std::clamp(p.line, 0, static_cast<int>(Lines.size()) - 1);
  p.col = std::clamp(p.col, 0, static_cast<int>(Lines[static_cast<std::size_t>(p.line)].size()));
  return p;
}

std::string FormTextEdit::TextBetween(TextPosition a, TextPosition b) const {
  a = Clamp(a);
  b = Clamp(b);
  if (b < a) std::swap(a, b);
  const auto& first = Lines[static_cast<std::size_t>(a.line)];
  if (a.line == b.line)
    return first.substr(static_cast<std::size_t>(a.col), static_cast<std::size_t>(b.col - a.col));
  std::string out = first.substr(static_cast<std::size_t>(a.col));
  for (int i = a.line + 1; i < b.line; ++i) out += "\r\n" + Lines[static_cast<std::size_t>(i)];
  out +=
      "\r\n" + Lines[static_cast<std::size_t>(b.line)].substr(0, static_cast<std::size_t>(b.col));
  return out;
}

std::string FormTextEdit::SelectedText() const {
  return TextBetween(Anchor, Caret);
}

TextPosition FormTextEdit::Replace(TextPosition a, TextPosition b, const std::string& text,
                                   bool keepUndo) {
  a = Clamp(a);
  b = Clamp(b);
  if (b < a) std::swap(a, b);
  if (keepUndo) {
    if (undo_.size() >= kUndoSteps) undo_.erase(undo_.begin());
    undo_.push_back({a, TextBetween(a, b), text});
  }
  const std::string suffix =
      Lines[static_cast<std::size_t>(b.line)].substr(static_cast<std::size_t>(b.col));
  std::string& head = Lines[static_cast<std::size_t>(a.line)];
  head.resize(static_cast<std::size_t>(a.col));
  if (b.line > a.line) Lines.erase(Lines.begin() + a.line + 1, Lines.begin() + b.line + 1);
  std::vector<std::string> pieces = SplitLines(text);
  Lines[static_cast<std::size_t>(a.line)] += pieces[0];
  TextPosition end{a.line, static_cast<int>(Lines[static_cast<std::size_t>(a.line)].size())};
  if (pieces.size() > 1) {
    Lines.insert(Lines.begin() + a.line + 1, pieces.begin() + 1, pieces.end());
    end = {a.line + static_cast<int>(pieces.size()) - 1, static_cast<int>(pieces.back().size())};
  }
  Lines[static_cast<std::size_t>(end.line)] += suffix;
  for (int i = a.line; i <= end.line; ++i)
    longest_ = std::max(longest_, static_cast<int>(Lines[static_cast<std::size_t>(i)].size()));
  return end;
}

void FormTextEdit::SetSelection(int start, int length) {
  Anchor = PositionOf(start);
  Caret = PositionOf(start + std::max(0, length));
  ScrollToCaret();
  Invalidate();
}

void FormTextEdit::SelectAll() {
  Anchor = {};
  Caret = {static_cast<int>(Lines.size()) - 1, static_cast<int>(Lines.back().size())};
  Invalidate();
}

void FormTextEdit::ReplaceSelection(const std::string& text) {
  Caret = Anchor = Replace(Anchor, Caret, text, true);
  Changed();
}

void FormTextEdit::ReplaceAllLines(std::vector<std::string> lines) {
  if (lines.empty()) lines.emplace_back();
  const std::string before = Text();
  Lines = std::move(lines);
  for (const std::string& l : Lines) longest_ = std::max(longest_, static_cast<int>(l.size()));
  if (undo_.size() >= kUndoSteps) undo_.erase(undo_.begin());
  undo_.push_back({{}, before, Text()});
  Caret = Anchor = {};
  Changed();
}

void FormTextEdit::DeleteSelection() {
  if (HasSelection()) ReplaceSelection("");
}

void FormTextEdit::Undo() {
  if (undo_.empty()) return;
  const Edit e = undo_.back();
  undo_.pop_back();
  const std::vector<std::string> pieces = SplitLines(e.inserted);
  TextPosition end{e.start.line, e.start.col + static_cast<int>(pieces[0].size())};
  if (pieces.size() > 1)
    end = {e.start.line + static_cast<int>(pieces.size()) - 1,
           static_cast<int>(pieces.back().size())};
  Caret = Anchor = Replace(e.start, end, e.removed, false);
  Changed();
}

void FormTextEdit::CopyToClipboard() const {
  if (!HasSelection()) return;
  std::string ansi = SelectedText();
  PStrOemToAnsi(ansi);
  HostClipboardPut(ansi);
}

void FormTextEdit::CutToClipboard() {
  if (!HasSelection()) return;
  CopyToClipboard();
  DeleteSelection();
}

void FormTextEdit::PasteFromClipboard() {
  std::string ansi;
  if (!HostClipboardGet(ansi)) return;
  for (char& c : ansi) c = static_cast<char>(AnsiCharToOem(static_cast<std::uint8_t>(c)));
  ReplaceSelection(ansi);
}

void FormTextEdit::Changed() {
  Modified = true;
  ScrollToCaret();
  Invalidate();
  if (OnChange) OnChange();
}

void FormTextEdit::Input() {
  if (OnInput) OnInput();
}

int FormTextEdit::LineHeight() const {
  return FontPixels + 2;
}

int FormTextEdit::CharWidth() const {
  if (charWidth_ == 0) {
    if (DrawDC) {
      const FontSpec saved = DrawDC->Font();
      DrawDC->SelectFont(Font());
      charWidth_ = std::max(1, DrawDC->TextWidth("MMMMMMMMMM") / 10);
      DrawDC->SelectFont(saved);
    } else {
      charWidth_ = std::max(1, FontPixels * 6 / 10);
    }
  }
  return charWidth_;
}

FormRect FormTextEdit::TextRect() const {
  const FormRect r = ScreenRect();
  return {r.x1 + 2, r.y1 + 2, r.x2 - 2 - kScrollBarSize, r.y2 - 2 - kScrollBarSize};
}

FormRect FormTextEdit::VerticalBarRect() const {
  const FormRect r = ScreenRect();
  return {r.x2 - 1 - kScrollBarSize, r.y1 + 2, r.x2 - 2, r.y2 - 2 - kScrollBarSize};
}

FormRect FormTextEdit::HorizontalBarRect() const {
  const FormRect r = ScreenRect();
  return {r.x1 + 2, r.y2 - 1 - kScrollBarSize, r.x2 - 2 - kScrollBarSize, r.y2 - 2};
}

int FormTextEdit::VisibleLines() const {
  return std::max(1, TextRect().Height() / LineHeight());
}

int FormTextEdit::VisibleColumns() const {
  return std::max(1, (TextRect().Width() - 2 * kMargin) / CharWidth());
}

void FormTextEdit::ScrollToCaret() {
  const int lines = VisibleLines(), columns = VisibleColumns();
  if (Caret.line < TopLine) TopLine = Caret.line;
  if (Caret.line >= TopLine + lines) TopLine = Caret.line - lines + 1;
  if (Caret.col < LeftCol) LeftCol = Caret.col;
  if (Caret.col >= LeftCol + columns) LeftCol = Caret.col - columns + 1;
  TopLine = std::clamp(TopLine, 0, std::max(0, static_cast<int>(Lines.size()) - 1));
  LeftCol = std::max(0, LeftCol);
}

bool FormTextEdit::CellOf(TextPosition p, int& x, int& y) const {
  const FormRect t = TextRect();
  if (p.line < TopLine || p.line >= TopLine + VisibleLines()) return false;
  x = t.x1 + kMargin + (p.col - LeftCol) * CharWidth();
  y = t.y1 + 1 + (p.line - TopLine) * LineHeight();
  return true;
}

TextPosition FormTextEdit::PositionAt(int x, int y) const {
  const FormRect t = TextRect();
  const int line = TopLine + std::max(0, (y - t.y1 - 1)) / LineHeight();
  const int col = LeftCol + std::max(0, (x - t.x1 - kMargin + CharWidth() / 2)) / CharWidth();
  return Clamp({line, col});
}

void FormTextEdit::MoveCaret(TextPosition p, bool extend) {
  Caret = Clamp(p);
  if (!extend) Anchor = Caret;
  ScrollToCaret();
  Invalidate();
}

void FormTextEdit::Paint(DeviceContext& dc, const FormRect& r) {
  Fill(dc, r, Color);
  Sunken(dc, r);
  const FormRect t = TextRect();
  const FontSpec font = Font();
  const int lh = LineHeight(), cw = CharWidth();
  const int n = static_cast<int>(Lines.size());
  const TextPosition s = SelectionStart(), e = SelectionEnd();
  {
    PaintScope clip(dc, t);
    const int columns = VisibleColumns() + 1;
    for (int i = TopLine, y = t.y1 + 1; i < n && y <= t.y2; ++i, y += lh) {
      const std::string& line = Lines[static_cast<std::size_t>(i)];
      const int len = static_cast<int>(line.size());
      // The selected part of this line, with the line break as one cell.
      int from = -1, to = -1;
      if (HasSelection() && i >= s.line && i <= e.line) {
        from = i == s.line ? s.col : 0;
        to = i == e.line ? e.col : len + 1;
      }
      if (from >= 0 && to > from) {
        const int x1 = t.x1 + kMargin + (std::max(from, LeftCol) - LeftCol) * cw;
        const int x2 = t.x1 + kMargin + (to - LeftCol) * cw - 1;
        if (x2 >= x1) Fill(dc, {x1, y, x2, y + lh - 1}, kSelectionRGB);
      }
      if (len > LeftCol) {
        std::string shown =
            line.substr(static_cast<std::size_t>(LeftCol), static_cast<std::size_t>(columns));
        // A tab takes one cell, so that the selection and the caret line up.
        std::replace(shown.begin(), shown.end(), '\t', ' ');
        const int count = static_cast<int>(shown.size());
        const int a = from < 0 ? count : std::clamp(from - LeftCol, 0, count);
        const int b = from < 0 ? count : std::clamp(to - LeftCol, 0, count);
        const int x0 = t.x1 + kMargin;
        if (a > 0)
          formpaint::Text(dc, x0, y, shown.substr(0, static_cast<std::size_t>(a)), font, TextColor);
        if (b > a)
          formpaint::Text(
              dc, x0 + a * cw, y,
              shown.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)), font,
              kSelectedTextRGB);
        if (count > b)
          formpaint::Text(dc, x0 + b * cw, y, shown.substr(static_cast<std::size_t>(b)), font,
                          TextColor);
      }
      if (Focused() && i == Caret.line && Caret.col >= LeftCol) {
        const int cx = t.x1 + kMargin + (Caret.col - LeftCol) * cw;
        VLine(dc, cx, y, y + lh - 1, kFormBlackRGB);
      }
    }
  }
  ScrollBar v{VerticalBarRect(), true, TopLine, std::max(0, n - VisibleLines()), VisibleLines()};
  v.position = std::min(v.position, v.maximum);
  v.Paint(dc);
  ScrollBar h{HorizontalBarRect(), false, LeftCol, longest_, VisibleColumns()};
  h.position = std::min(h.position, h.maximum);
  h.Paint(dc);
  const FormRect vr = VerticalBarRect(), hr = HorizontalBarRect();
  Fill(dc, {vr.x1, hr.y1, vr.x2, hr.y2}, kFormFaceRGB);
}

bool FormTextEdit::KeyChar(std::uint8_t c) {
  if (OnKeyPress && OnKeyPress(c)) {
    Input();
    return true;
  }
  if (c == kBackspace) {
    if (!HasSelection()) {
      if (Caret == TextPosition{}) return true;
      Anchor = Caret.col > 0
                   ? TextPosition{Caret.line, Caret.col - 1}
                   : TextPosition{
                         Caret.line - 1,
                         static_cast<int>(Lines[static_cast<std::size_t>(Caret.line - 1)].size())};
    }
    DeleteSelection();
  } else if (c == kEnter) {
    ReplaceSelection("\r\n");
  } else if (c == kTab || c >= 32) {
    ReplaceSelection(std::string(1, static_cast<char>(c)));
  } else {
    return false;
  }
  Input();
  return true;
}

bool FormTextEdit::KeyExtended(std::uint8_t scan) {
  if (OnKeyDown && OnKeyDown(scan)) {
    Input();
    return true;
  }
  const bool extend = ShiftHeld();
  const int page = VisibleLines();
  TextPosition p = Caret;
  switch (scan) {
    case kScanLeft:
      p = p.col > 0 ? TextPosition{p.line, p.col - 1}
                    : (p.line > 0 ? TextPosition{p.line - 1, 1 << 30} : p);
      break;
    case kScanRight:
      p = p.col < static_cast<int>(Lines[static_cast<std::size_t>(p.line)].size())
              ? TextPosition{p.line, p.col + 1}
              : (p.line + 1 < static_cast<int>(Lines.size()) ? TextPosition{p.line + 1, 0} : p);
      break;
    case kScanUp:
      --p.line;
      break;
    case kScanDown:
      ++p.line;
      break;
    case kScanPgUp:
      p.line -= page;
      TopLine = std::max(0, TopLine - page);
      break;
    case kScanPgDn:
      p.line += page;
      TopLine = std::min(std::max(0, static_cast<int>(Lines.size()) - page), TopLine + page);
      break;
    case kScanHome:
      p.col = 0;
      break;
    case kScanEnd:
      p.col = 1 << 30;
      break;
    case kScanCtrlHome:
      p = {};
      break;
    case kScanCtrlEnd:
      p = {1 << 30, 1 << 30};
      break;
    case kScanDel:
      if (!HasSelection()) {
        const TextPosition next = Clamp({Caret.line, Caret.col + 1});
        Anchor = next != Caret ? next : Clamp({Caret.line + 1, 0});
      }
      DeleteSelection();
      Input();
      return true;
    default:
      return false;
  }
  MoveCaret(p, extend);
  Input();
  return true;
}

void FormTextEdit::MouseDown(int x, int y, bool) {
  dragBar_ = 0;
  const int n = static_cast<int>(Lines.size());
  ScrollBar v{VerticalBarRect(), true, TopLine, std::max(0, n - VisibleLines()), VisibleLines()};
  ScrollBar h{HorizontalBarRect(), false, LeftCol, longest_, VisibleColumns()};
  for (ScrollBar* bar : {&v, &h}) {
    if (!bar->rect.Contains(x, y)) continue;
    const ScrollBar::Part part = bar->HitTest(x, y);
    if (part == ScrollBar::Part::Thumb) {
      dragBar_ = bar->vertical ? 1 : 2;
      dragFrom_ = bar->position;
      dragPixel_ = bar->vertical ? y : x;
    } else if (part != ScrollBar::Part::None) {
      (bar->vertical ? TopLine : LeftCol) = bar->Step(part);
      Invalidate();
    }
    Input();
    return;
  }
  if (!TextRect().Contains(x, y)) return;
  selecting_ = true;
  MoveCaret(PositionAt(x, y), ShiftHeld());
  Input();
}

void FormTextEdit::MouseMove(int x, int y) {
  if (dragBar_) {
    const int n = static_cast<int>(Lines.size());
    if (dragBar_ == 1) {
      ScrollBar v{VerticalBarRect(), true, TopLine, std::max(0, n - VisibleLines()),
                  VisibleLines()};
      TopLine = v.DragTo(dragFrom_, y - dragPixel_);
    } else {
      ScrollBar h{HorizontalBarRect(), false, LeftCol, longest_, VisibleColumns()};
      LeftCol = h.DragTo(dragFrom_, x - dragPixel_);
    }
    Invalidate();
    return;
  }
  if (!selecting_) return;
  Caret = PositionAt(x, y);
  ScrollToCaret();
  Invalidate();
}

void FormTextEdit::MouseUp(int, int) {
  selecting_ = false;
  dragBar_ = 0;
  Input();
}

bool FormTextEdit::Wheel(int delta) {
  const int steps = delta > 0 ? -3 : 3;
  TopLine =
      std::clamp(TopLine + steps, 0, std::max(0, static_cast<int>(Lines.size()) - VisibleLines()));
  Invalidate();
  return true;
}

}  // namespace pelo
