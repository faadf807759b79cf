/*
 * Lays out one help topic as a yellow page of text and pictures and shows it, scrolled, in a modal
 * form. TextWindowBuildContent must run first: it fills Content, from which TextWindowGetLayout,
 * TextWindowPaint and ShowTextWindow read. ShowTextWindow copies the layout into a TDFenster,
 * whose paint handler shifts the drawing origin by ScrollPosition and calls TextWindowPaint.
 * Content outlives the window and stays until TextWindowFreeContent or the next build.
 */
#include "dialogs/help_window.h"

#include <algorithm>
#include <memory>

#include "dialogs/form_paint.h"
#include "dialogs/help_texts.h"
#include "dialogs/help_window_state.h"
#include "dialogs/picture_drawing.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/input_state.h"
#include "platform/key_codes.h"
#include "platform/main_window.h"
#include "platform/message_box_window.h"
#include "platform/view_cursor.h"

namespace pelo {

namespace {

constexpr ColorRef kHelpYellowRGB = MakeRgb(255, 255, 180);
constexpr int kScrollBarWidth = 18;

std::unique_ptr<TextWindowContent> Content;

// An empty line gives '\0', which matches no prefix, so callers treat it as plain text and need no
// length check.
char Prefix(const std::string& line) {
  return line.empty() ? '\0' : line[0];
}

// The paint box of the text window: the wheel scrolls it (or, with the
// right button held, closes the window), a click on its bar scrolls too.
class HelpPaintBox : public FormPaintBox {
 public:
  TDFenster* window = nullptr;

  bool Wheel(int delta) override {
    if (!window) return false;
    if (GetMouseButtons() & 4) {
      window->Close(kMrCancel);
      return true;
    }
    window->ScrollBy(delta > 0 ? -kTextWindowScrollIncrement : kTextWindowScrollIncrement);
    return true;
  }
  void MouseDown(int x, int y, bool) override {
    if (!window || !window->ScrollBarRect().Contains(x, y)) return;
    formpaint::ScrollBar bar = Bar();
    // Step gives a position while ScrollBy takes a distance, hence the subtraction.
    window->ScrollBy(bar.Step(bar.HitTest(x, y)) - bar.position);
  }
  formpaint::ScrollBar Bar() const {
    formpaint::ScrollBar bar;
    bar.rect = window->ScrollBarRect();
    // The last position puts the content's end at the box's lower edge: 60 lines have a range of
    // 60 * 14 + 27 = 867, and in a box 657 high the maximum is 210.
    bar.maximum = std::max(0, window->ScrollRange - Height);
    bar.page = std::max(1, Height);
    bar.position = window->ScrollPosition;
    return bar;
  }
};

// The maker's logo stands in the lower right corner of the text area, 15
// pixels in from its edges. A line that runs into that corner would be
// written across the picture and be hard to read; the logo then stays out.
constexpr int kLogoWidth = 97, kLogoHeight = 60, kLogoInset = 15;

// Walks the lines with the same start and the same steps as TextWindowPaint; a change to the
// spacing there has to be made here too. With width 400 and bottom 300 the corner begins at x 288,
// y 225, so a line from x 8 that reaches down past y 225 may be at most 280 pixels wide.
bool LinesClearOfLogo(const TextWindowContent& c, int width, int bottom) {
  const int logoX1 = width - kLogoWidth - kLogoInset, logoY1 = bottom - kLogoHeight - kLogoInset;
  int y = c.originY - 10;
  for (const std::string& line : c.lines) {
    int lineWidth = 0, height = kTextWindowLineStep;
    switch (Prefix(line)) {
      case '&': {
        const HelpPicture picture = ParseHelpPicture(line);
        lineWidth = picture.width;
        height = picture.Lines() * kTextWindowLineStep;
        break;
      }
      case '%':
        lineWidth = 8 * static_cast<int>(line.size() - 1);
        break;
      case '!':
      case '|':
        lineWidth = TextWidthUI(line.substr(1));
        break;
      default:
        lineWidth = TextWidthUI(line);
        break;
    }
    if (lineWidth > 0 && y + height > logoY1 && c.originX + lineWidth > logoX1) return false;
    y += height;
  }
  return true;
}

}  // namespace

void TextWindowBuildContent(const std::string& captionLine, int lineCount,
                            const std::vector<std::string>& lines) {
  Content = std::make_unique<TextWindowContent>();
  TextWindowContent& c = *Content;
  // A negative lineCount gives an empty topic, and one larger than the vector or the 401 slots is
  // cut, so the loop below cannot index past the end.
  const int n = std::clamp(lineCount, 0, std::min(kHelpLineSlots, static_cast<int>(lines.size())));
  for (int i = 0; i < n; ++i)
    c.lines.push_back(lines[static_cast<std::size_t>(i)].substr(0, kHelpLineLength));
  c.lineCount = n;
  std::string caption = HelpCaption(captionLine);
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  c.caption = ("'" + caption + "'").substr(0, 40);
  int width = TextWidthUI(c.caption) + 48;
  // Starting at -1 makes count one less than the lines shown; the 27 pixels added to the height
  // below make room for that last line and the margins. Ten plain lines give 9 * 14 + 27 = 153.
  int count = -1;
  for (const std::string& line : c.lines) {
    const char p = Prefix(line);
    if (p == '%') {
      width = std::max(width, 8 * static_cast<int>(line.size() - 1));
      count += 1;
    } else if (p == '&') {
      const HelpPicture picture = ParseHelpPicture(line);
      width = std::max(width, picture.width);
      count += picture.Lines();
    } else {
      width = std::max(width, TextWidthUI(line));
      count += 1;
    }
  }
  c.shownLines = count + 1;
  const int rows = ScreenMaxY / kTextWindowLineStep;
  // A ScreenMaxY of 767 gives 54 rows and a limit of 45; 599 gives 42 rows and a limit of 38.
  const int limit = rows > 49 ? 45 : rows - 4;
  if (count > limit) {
    c.scroll = 1;
    width += kScrollBarWidth;
    count = limit;
  }
  width = std::min(width, ScreenMaxX - 8);
  c.left = c.top = 0;
  c.right = static_cast<std::int16_t>(width + 14);
  c.bottom = static_cast<std::int16_t>(count * kTextWindowLineStep + 27);
  c.originX = 8;
  c.originY = 14;
  // OnPoll takes the release of the right button as a wish to close, so a button still held from
  // opening the topic would shut the window again.
  WaitMouseButtonsReleased();
  HideCursor();
}

void TextWindowFreeContent() {
  Content.reset();
}

bool TextWindowGetLayout(TextWindowLayout& layout) {
  if (!Content) return false;
  const TextWindowContent& c = *Content;
  layout.clientHeight = c.bottom - c.top;
  layout.clientWidth = c.right - c.left;
  layout.left = c.left;
  layout.top = c.top;
  layout.caption = c.caption;
  layout.reserved = c.reserved;
  // The range covers the whole content, not the shortened window; 0 also tells TDFenster to have
  // no scroll bar.
  layout.scrollRange = c.scroll ? c.shownLines * kTextWindowLineStep + 27 : 0;
  return true;
}

void TextWindowPaint() {
  if (!Content || !DrawDC) return;
  const TextWindowContent& c = *Content;
  const int width = c.right - c.left;
  // Equals the scroll range, so the yellow ground and the logo's corner belong to the whole
  // content and move with the lines.
  const int bottom = c.shownLines * kTextWindowLineStep + 28 - 1;
  DrawDC->SetBkMode(kBkTransparent);
  FillBoxRGB(0, 0, width, bottom, kHelpYellowRGB);
  if (LinesClearOfLogo(c, width, bottom)) DrawMakerLogo(0, 0, width, bottom, 3);
  SetTextJustify(0, 2);
  int y = c.originY - 10;
  for (const std::string& line : c.lines) {
    const char p = Prefix(line);
    if (p == '&') {
      const HelpPicture picture = ParseHelpPicture(line);
      DrawResourceBitmap(c.originX, y, picture.width, picture.height, picture.name, kSrcCopy);
      // Pictures advance by whole lines, so the text after them stays on the line grid: 80 pixels
      // take 6 lines, or 84 pixels.
      y += picture.Lines() * kTextWindowLineStep;
      continue;
    }
    if (p == '!') {
      SetColor(12);
      TextOutSmall(c.originX, y, line.substr(1));
    } else if (p == '%') {
      SetColor(kColorBlack);
      TextOutStd(c.originX, y, line.substr(1));
    } else if (p == '|') {
      SetColor(1);
      TextOutSmall(c.originX, y, line.substr(1));
    } else {
      SetColor(kColorBlack);
      TextOutSmall(c.originX, y, line);
    }
    y += kTextWindowLineStep;
  }
}

// Panel1 is declared before PaintBox1 and so is initialised first, which AddTo needs. The casts to
// HelpPaintBox hold because the box is created as one here.
TDFenster::TDFenster() : Panel1(Add<FormPanel>()), PaintBox1(AddTo<HelpPaintBox>(Panel1)) {
  Caption = "Fenster";
  static_cast<HelpPaintBox&>(PaintBox1).window = this;
  PaintBox1.OnPaint = [this](DeviceContext& dc, const FormRect& r) {
    const HostPoint origin = dc.Origin();
    dc.SetOrigin(origin.x + r.x1, origin.y + r.y1 - ScrollPosition);
    TextWindowPaint();
    // The origin goes back before the bar is painted; otherwise the bar would scroll away with the
    // text.
    dc.SetOrigin(origin.x, origin.y);
    if (ScrollRange > 0) static_cast<HelpPaintBox&>(PaintBox1).Bar().Paint(dc);
  };
}

FormRect TDFenster::ScrollBarRect() const {
  if (ScrollRange <= 0) return {};
  const FormRect r = PaintBox1.ScreenRect();
  return {r.x2 - formpaint::kScrollBarSize + 1, r.y1, r.x2, r.y2};
}

// With a range of 0 the maximum is 0 and nothing moves. At either end the position stays the same
// and no repaint is asked for.
void TDFenster::ScrollBy(int pixels) {
  const int maximum = std::max(0, ScrollRange - PaintBox1.Height);
  const int next = std::clamp(ScrollPosition + pixels, 0, maximum);
  if (next == ScrollPosition) return;
  ScrollPosition = next;
  PaintBox1.Invalidate();
  if (MainWindow) MainWindow->Present();
}

void TDFenster::OnShow() {
  // Drops keys typed before the window opened, or a waiting Esc would close it on the first poll.
  ClearKeyBuffer();
}

void TDFenster::OnPoll() {
  // Esc closes the window as a right click does, as its texts promise;
  // other keys do nothing here and are dropped. A 0 starts an extended
  // key, whose scan code is no character.
  bool esc = false;
  for (int i = 0; i < KeyBuffer.count && i < 16; ++i) {
    if (KeyBuffer.codes[i] == 0)
      ++i;
    else if (KeyBuffer.codes[i] == kEsc)
      esc = true;
  }
  ClearKeyBuffer();
  if (esc) {
    // Just the value 1 is reset; another value, such as the 2 that the input form reads as a
    // repaint request, is left for its reader.
    if (ViewState == 1) ViewState = 0;
    Close(kMrCancel);
    return;
  }
  const bool right = (GetMouseButtons() & 4) != 0;
  // Closes on the release, not on the press, by comparing with the state of the previous poll.
  if (rightWasDown_ && !right) {
    if (ViewState == 1) ViewState = 0;
    Close(kMrCancel);
  }
  rightWasDown_ = right;
}

void ShowTextWindow() {
  TextWindowLayout layout;
  if (!TextWindowGetLayout(layout)) return;
  if (TextWindowPresenter) {
    TextWindowPresenter(*Content);
    return;
  }
  TDFenster window;
  window.ClientHeight = layout.clientHeight;
  window.ClientWidth = layout.clientWidth;
  window.Left = layout.left;
  window.Top = layout.top;
  window.Caption = layout.caption;
  window.ScrollRange = layout.scrollRange;
  window.Panel1.SetBounds(0, 0, layout.clientWidth, layout.clientHeight);
  // The paint box fills the client area, so its Height is the visible height from which ScrollBy
  // and Bar work out their maximum.
  window.PaintBox1.SetBounds(0, 0, layout.clientWidth, layout.clientHeight);
  window.ShowModal();
  ClearKeyBuffer();
}

}  // namespace pelo
