// The edit field of several lines of the form toolkit.
#include <algorithm>

#include "dialogs/form_controls.h"
#include "dialogs/form_paint.h"
#include "platform/key_codes.h"

namespace pelo {

using namespace formpaint;

namespace {

constexpr int kMargin = 3;

// Bytes from 128 up count as text; only the control codes below 32 and 127 are held back.
bool Printable(std::uint8_t c) {
  return c >= 32 && c != 127;
}

bool HasVertical(FormScrollBars s) {
  return s == FormScrollBars::Vertical || s == FormScrollBars::Both;
}

bool HasHorizontal(FormScrollBars s) {
  return s == FormScrollBars::Horizontal || s == FormScrollBars::Both;
}

}  // namespace

FormMemo::FormMemo() {
  Color = kFormWhiteRGB;
}

// Puts CR LF between lines and none after the last, so a memo without lines and one with a single
// empty line both give an empty string.
std::string FormMemo::Text() const {
  std::string t;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (i) t += "\r\n";
    t += Lines[i];
  }
  return t;
}

// Splits at CR LF, a lone CR or a lone LF, and puts caret and view back to the start. "a", CR LF,
// "b", LF gives three lines: "a", "b" and an empty one. OnChange is not called.
void FormMemo::SetText(const std::string& text) {
  Lines.clear();
  CaretLine = CaretCol = TopLine = LeftCol = 0;
  // Empty text leaves no line at all, a state that the other methods have to allow for.
  if (text.empty()) {
    Invalidate();
    return;
  }
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      Lines.push_back(line);
      line.clear();
      // CR LF is one break; without the skip it would add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  Lines.push_back(line);
  Invalidate();
}

void FormMemo::Clear() {
  Lines.clear();
  CaretLine = CaretCol = TopLine = LeftCol = 0;
  Invalidate();
}

// Caret and view stay where they are, and the string is stored as one line even if it holds a
// break.
void FormMemo::AddLine(const std::string& line) {
  Lines.push_back(line);
  Invalidate();
}

int FormMemo::LineHeight() const {
  return std::max(1, DrawDC ? TextHeight(*DrawDC, Font()) : FontPixels);
}

// The room for a bar is taken off whenever the bar is set, however short the text is. Both bar
// rectangles are derived from this one, so they lie just outside the text.
FormRect FormMemo::TextRect() const {
  const FormRect r = ScreenRect();
  FormRect t{r.x1 + 2, r.y1 + 2, r.x2 - 2, r.y2 - 2};
  if (HasVertical(ScrollBars)) t.x2 -= kScrollBarSize;
  if (HasHorizontal(ScrollBars)) t.y2 -= kScrollBarSize;
  return t;
}

FormRect FormMemo::VerticalBarRect() const {
  if (!HasVertical(ScrollBars)) return {};
  const FormRect t = TextRect();
  return {t.x2 + 1, t.y1, t.x2 + kScrollBarSize, t.y2};
}

FormRect FormMemo::HorizontalBarRect() const {
  if (!HasHorizontal(ScrollBars)) return {};
  const FormRect t = TextRect();
  return {t.x1, t.y2 + 1, t.x2, t.y2 + kScrollBarSize};
}

int FormMemo::VisibleLines() const {
  // The 2 pixels are kept free of text, one of them at the top where Paint starts. A line shown
  // only in part is not counted.
  return std::max(1, (TextRect().Height() - 2) / LineHeight());
}

// Brings caret and view back into the text. It must run before the caret is used as an index into
// Lines, since the text may have become shorter in the meantime.
void FormMemo::Clamp() {
  if (Lines.empty()) {
    CaretLine = CaretCol = TopLine = 0;
    LeftCol = std::max(0, LeftCol);
    return;
  }
  const int n = static_cast<int>(Lines.size());
  CaretLine = std::clamp(CaretLine, 0, n - 1);
  // The line has to be settled first, because its length is the limit of the column.
  CaretCol =
      std::clamp(CaretCol, 0, static_cast<int>(Lines[static_cast<std::size_t>(CaretLine)].size()));
  // The top may be as far down as the last line, which is further than the scroll bar or the wheel
  // goes.
  TopLine = std::clamp(TopLine, 0, std::max(0, n - 1));
  LeftCol = std::max(0, LeftCol);
}

void FormMemo::ShowCaret() {
  Clamp();
  const int visible = VisibleLines();
  if (CaretLine < TopLine) TopLine = CaretLine;
  if (CaretLine >= TopLine + visible) TopLine = CaretLine - visible + 1;
  if (CaretCol < LeftCol) LeftCol = CaretCol;
  if (DrawDC && !Lines.empty()) {
    const std::string& line = Lines[static_cast<std::size_t>(CaretLine)];
    const int width = TextRect().Width() - 2 * kMargin;
    // Letters differ in width, so characters are dropped on the left one at a time until the text
    // up to the caret fits. Without a device the view is not moved to the right.
    while (LeftCol < CaretCol &&
           TextWidth(*DrawDC,
                     line.substr(static_cast<std::size_t>(LeftCol),
                                 static_cast<std::size_t>(CaretCol - LeftCol)),
                     Font()) > width)
      ++LeftCol;
  }
}

// The common end of edits made by key. OnChange comes last, so the handler sees a valid caret that
// is already in view.
void FormMemo::Changed() {
  ShowCaret();
  Invalidate();
  if (OnChange) OnChange();
}

void FormMemo::Paint(DeviceContext& dc, const FormRect& r) {
  Clamp();
  Fill(dc, r, Color);
  Sunken(dc, r);
  const FormRect t = TextRect();
  const FontSpec font = Font();
  const int lh = LineHeight();
  {
    // The clip ends with this block, as the bars painted below lie outside the text area.
    PaintScope clip(dc, t);
    const int n = static_cast<int>(Lines.size());
    // With no lines the loop below draws nothing, so the caret of an empty memo is drawn here.
    if (n == 0 && Focused()) VLine(dc, t.x1 + kMargin, t.y1 + 1, t.y1 + lh, kFormBlackRGB);
    // Goes on until a line would start below the area, so the last line may be cut off.
    for (int i = TopLine, y = t.y1 + 1; i < n && y <= t.y2; ++i, y += lh) {
      const std::string& line = Lines[static_cast<std::size_t>(i)];
      if (static_cast<int>(line.size()) > LeftCol)
        formpaint::Text(dc, t.x1 + kMargin, y, line.substr(static_cast<std::size_t>(LeftCol)), font,
                        Usable() ? TextColor : kGreyTextRGB);
      // A caret left of the view is not drawn; the test also keeps the length passed to substr
      // from going negative.
      if (Focused() && i == CaretLine && CaretCol >= LeftCol) {
        const int cx = t.x1 + kMargin +
                       TextWidth(dc,
                                 line.substr(static_cast<std::size_t>(LeftCol),
                                             static_cast<std::size_t>(CaretCol - LeftCol)),
                                 font);
        VLine(dc, cx, y, y + lh - 1, kFormBlackRGB);
      }
    }
  }
  const int n = static_cast<int>(Lines.size());
  if (HasVertical(ScrollBars)) {
    ScrollBar bar{VerticalBarRect(), true, TopLine, std::max(0, n - VisibleLines()),
                  VisibleLines()};
    // TopLine can lie beyond the bar's maximum, so the thumb is held at the end.
    bar.position = std::min(bar.position, bar.maximum);
    bar.Paint(dc);
  }
  if (HasHorizontal(ScrollBars)) {
    int longest = 0;
    for (const std::string& line : Lines)
      longest = std::max(longest, static_cast<int>(line.size()));
    // The horizontal bar counts characters, not pixels: its range is the longest line and its page
    // is 8 characters.
    ScrollBar bar{HorizontalBarRect(), false, LeftCol, longest, 8};
    bar.position = std::min(bar.position, bar.maximum);
    bar.Paint(dc);
    if (HasVertical(ScrollBars)) {
      const FormRect v = VerticalBarRect(), h = HorizontalBarRect();
      // With both bars set, neither covers the corner between them.
      Fill(dc, {v.x1, h.y1, v.x2, h.y2}, kFormFaceRGB);
    }
  }
}

bool FormMemo::KeyChar(std::uint8_t c) {
  // The key is reported as not handled, so the caller can still use it.
  if (ReadOnly) return false;
  // An empty memo gets its first line when something is typed.
  if (Lines.empty()) Lines.emplace_back();
  Clamp();
  std::string& line = Lines[static_cast<std::size_t>(CaretLine)];
  if (c == kEnter) {
    // The tail is copied before the line is cut. The insert may move the vector's storage, so the
    // reference to the line must not be used after it.
    std::string rest = line.substr(static_cast<std::size_t>(CaretCol));
    line.resize(static_cast<std::size_t>(CaretCol));
    Lines.insert(Lines.begin() + CaretLine + 1, rest);
    ++CaretLine;
    CaretCol = 0;
    LeftCol = 0;
    Changed();
    return true;
  }
  if (c == kBackspace) {
    if (CaretCol > 0) {
      line.erase(static_cast<std::size_t>(CaretCol - 1), 1);
      --CaretCol;
    } else if (CaretLine > 0) {
      std::string& prev = Lines[static_cast<std::size_t>(CaretLine - 1)];
      // The caret goes to the seam, so the old length is read before the text is joined on: "ab"
      // and "cd" become "abcd" with the caret at 2.
      CaretCol = static_cast<int>(prev.size());
      prev += line;
      Lines.erase(Lines.begin() + CaretLine);
      --CaretLine;
    } else {
      // At the very start the key is used up, but nothing changed and OnChange stays silent.
      return true;
    }
    Changed();
    return true;
  }
  if (!Printable(c)) return false;
  line.insert(static_cast<std::size_t>(CaretCol), 1, static_cast<char>(c));
  ++CaretCol;
  Changed();
  return true;
}

bool FormMemo::KeyExtended(std::uint8_t scan) {
  Clamp();
  // With no line there is nothing to index, so the keys listed here are taken without effect.
  if (Lines.empty())
    return scan == kScanHome || scan == kScanEnd || scan == kScanUp || scan == kScanDown ||
           scan == kScanLeft || scan == kScanRight || scan == kScanDel || scan == kScanCtrlHome ||
           scan == kScanCtrlEnd;
  const int n = static_cast<int>(Lines.size());
  const int len = static_cast<int>(Lines[static_cast<std::size_t>(CaretLine)].size());
  switch (scan) {
    case kScanHome:
      CaretCol = 0;
      break;
    case kScanEnd:
      CaretCol = len;
      break;
    case kScanCtrlHome:
      CaretLine = CaretCol = 0;
      break;
    case kScanCtrlEnd:
      CaretLine = n - 1;
      CaretCol = static_cast<int>(Lines.back().size());
      break;
    case kScanLeft:
      if (CaretCol > 0) {
        --CaretCol;
      } else if (CaretLine > 0) {
        --CaretLine;
        CaretCol = static_cast<int>(Lines[static_cast<std::size_t>(CaretLine)].size());
      }
      break;
    case kScanRight:
      if (CaretCol < len) {
        ++CaretCol;
      } else if (CaretLine < n - 1) {
        ++CaretLine;
        CaretCol = 0;
      }
      break;
    case kScanUp:
      // Only the line changes; ShowCaret then cuts the column to the new line's length. From
      // column 20 to a line of 12 characters the caret lands at 12, and the 20 is not remembered.
      if (CaretLine > 0) --CaretLine;
      break;
    case kScanDown:
      if (CaretLine < n - 1) ++CaretLine;
      break;
    case kScanPgUp:
      CaretLine = std::max(0, CaretLine - VisibleLines());
      break;
    case kScanPgDn:
      CaretLine = std::min(n - 1, CaretLine + VisibleLines());
      break;
    case kScanDel:
      // A read-only memo still lets the caret move, but ignores this key.
      if (ReadOnly) return true;
      if (CaretCol < len) {
        Lines[static_cast<std::size_t>(CaretLine)].erase(static_cast<std::size_t>(CaretCol), 1);
      } else if (CaretLine < n - 1) {
        // At the end of a line the next one is joined on; the caret is already at the seam.
        Lines[static_cast<std::size_t>(CaretLine)] +=
            Lines[static_cast<std::size_t>(CaretLine + 1)];
        Lines.erase(Lines.begin() + CaretLine + 1);
      } else {
        return true;
      }
      // Edits leave through Changed, while the plain moves fall to the end of the method and do
      // not call OnChange.
      Changed();
      return true;
    default:
      return false;
  }
  ShowCaret();
  Invalidate();
  return true;
}

void FormMemo::MouseDown(int x, int y, bool) {
  Clamp();
  const int n = static_cast<int>(Lines.size());
  if (HasVertical(ScrollBars) && VerticalBarRect().Contains(x, y)) {
    ScrollBar bar{VerticalBarRect(), true, TopLine, std::max(0, n - VisibleLines()),
                  VisibleLines()};
    const ScrollBar::Part part = bar.HitTest(x, y);
    if (part == ScrollBar::Part::Thumb) {
      dragFrom_ = TopLine;
      dragY_ = y;
      return;
    }
    // Only the view moves. The caret may drop out of sight until the next caret move or edit calls
    // ShowCaret.
    TopLine = bar.Step(part);
    Invalidate();
    return;
  }
  if (HasHorizontal(ScrollBars) && HorizontalBarRect().Contains(x, y)) {
    int longest = 0;
    for (const std::string& line : Lines)
      longest = std::max(longest, static_cast<int>(line.size()));
    ScrollBar bar{HorizontalBarRect(), false, LeftCol, longest, 8};
    // The thumb is not dragged here: Step returns the position as it is for a hit on the thumb.
    LeftCol = bar.Step(bar.HitTest(x, y));
    Invalidate();
    return;
  }
  const FormRect t = TextRect();
  if (!t.Contains(x, y) || Lines.empty()) return;
  CaretLine = std::clamp(TopLine + (y - t.y1 - 1) / LineHeight(), 0, n - 1);
  const std::string& line = Lines[static_cast<std::size_t>(CaretLine)];
  const int len = static_cast<int>(line.size());
  // On a line that ends left of the view this is its end, and the loop below is not entered, so
  // substr never starts past the end.
  int pos = std::min(LeftCol, len);
  if (DrawDC) {
    const FontSpec font = Font();
    const int left = t.x1 + kMargin;
    while (pos < len) {
      const std::string before =
          line.substr(static_cast<std::size_t>(LeftCol), static_cast<std::size_t>(pos - LeftCol));
      const int w0 = TextWidth(*DrawDC, before, font);
      const int w1 = TextWidth(*DrawDC, before + line[static_cast<std::size_t>(pos)], font);
      // The middle of a character decides. If it spans 20 to 28 pixels, a click at 23 puts the
      // caret before it and one at 25 goes on to the next.
      if (x < left + (w0 + w1) / 2) break;
      ++pos;
    }
  }
  CaretCol = pos;
  Invalidate();
}

void FormMemo::MouseMove(int, int y) {
  if (dragFrom_ < 0 || !HasVertical(ScrollBars)) return;
  const int n = static_cast<int>(Lines.size());
  // Built from the top line at the start of the drag, so the total distance is converted each
  // time.
  ScrollBar bar{VerticalBarRect(), true, dragFrom_, std::max(0, n - VisibleLines()),
                VisibleLines()};
  const int top = bar.DragTo(dragFrom_, y - dragY_);
  if (top != TopLine) {
    TopLine = top;
    Invalidate();
  }
}

void FormMemo::MouseUp(int, int) {
  dragFrom_ = -1;
}

bool FormMemo::Wheel(int delta) {
  const int n = static_cast<int>(Lines.size());
  const int steps = delta / 120 * 3;
  // Unlike Clamp, the wheel stops when the last page is full; the caret is left alone.
  TopLine = std::clamp(TopLine - steps, 0, std::max(0, n - VisibleLines()));
  Invalidate();
  return true;
}

}  // namespace pelo
