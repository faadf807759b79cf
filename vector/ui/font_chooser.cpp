/*
 * Runs a modal panel that lists the engraving fonts and shows a sample text in the selected one.
 * RunFontChooser fills a Chooser on its own stack and publishes it through Open, because the
 * repaint callback takes no arguments. Its loop turns keys and mouse buttons into SelectEntry,
 * which redraws list and preview, or ScrollTo, which redraws the list alone. Entries count from 1
 * while the font vectors count from 0, hence the - 1 at each lookup. The result is the name of the
 * chosen font, or an empty string.
 */
#include "vector/ui/font_chooser.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/ui/glyph_preview.h"

namespace pelo {
namespace {

constexpr int kRows = 9;
constexpr int kRowHeight = 16;
constexpr std::uint8_t kScanUp = 72, kScanDown = 80, kScanPgUp = 73, kScanPgDn = 81;
constexpr const char* kPreviewFile = "VekAR2.TMP";
// A held scroll button repeats after this many milliseconds, then every
// kRepeatMs.
constexpr std::uint32_t kRepeatDelayMs = 400;
constexpr std::uint32_t kRepeatMs = 50;

ClickArea Area(int x1, int y1, int x2, int y2) {
  return ClickArea{1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                   static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

// The right and lower edges are outside, so buttons that share an edge never both match: y = 114
// belongs to page up and not to line up.
bool Inside(const ClickArea& a, int x, int y) {
  return a.enabled && x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2;
}

struct Chooser {
  FontChooserLayout layout;
  FontList fonts;
  // The last entry is therefore n - 1, and n = 1 means an empty list.
  int n = 1;         // fonts + 1
  int top = 1;       // first visible entry, 1-based
  int selected = 1;  // 1-based
  std::string sample;
};
Chooser* Open = nullptr;

// Cuts the last four characters, the extension with its dot, and pads to nine so that short names
// line up: ABCDE.XYZ becomes ABCDE and four blanks. Names and descriptions must have the same
// order and length.
std::string RowText(const Chooser& c, int entry) {
  std::string name = c.fonts.names[entry - 1];
  name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string{};
  if (name.size() < 9) name.append(9 - name.size(), ' ');
  return name + ": " + c.fonts.descriptions[entry - 1];
}

void DrawList(const Chooser& c) {
  const ClickArea& l = c.layout.list;
  FillBoxRGB(l.x1 + 1, l.y1 + 1, l.x2 - 1, l.y2 - 1, MakeRgb(255, 255, 255));
  for (int row = 0; row < kRows; ++row) {
    const int entry = c.top + row;
    // A short list leaves the remaining rows white.
    if (entry > c.n - 1) break;
    const int y = l.y1 + 1 + row * kRowHeight;
    const bool selected = entry == c.selected;
    if (selected) FillBoxRGB(l.x1 + 1, y, l.x2 - 1, y + kRowHeight - 1, MakeRgb(0, 0, 128));
    SetColor(selected ? 15 : 0);
    TextOutStd(l.x1 + 4, y, RowText(c, entry));
  }
}

void DrawPreview(const Chooser& c) {
  const ClickArea& b = c.layout.preview;
  SetFillStyle(1, 261);
  SetColor(8);
  DrawBox(b.x1, b.y1, b.x2, b.y2);
  if (c.n <= 1) return;
  const int h = b.y2 - b.y1, w = b.x2 - b.x1;
  // Presence, advance and rendering below all refer to the current font, so it has to be selected
  // first.
  HzeFontSelect(c.fonts.names[c.selected - 1]);
  std::int16_t slot = 0;
  if (DatOpen(kPreviewFile, kDatPathCreate, slot) == 0) return;
  double x = 1;
  for (const char ch : c.sample) {
    const auto code = static_cast<std::uint8_t>(ch);
    // A character the font lacks is left out and takes no space.
    if (!GlyphPresent(code)) continue;
    GlyphRenderParams p{};
    p.Slot = slot;
    p.Code = code;
    p.X = static_cast<float>(x);
    p.Y = 5;
    p.Size = 1;
    p.WidthFactor = 1;
    RenderGlyph(p);
    x += GlyphAdvance(code) + 2.5;
    // The box is taken as 18 font units high; at 418 by 76 pixels it is 99 units wide. The glyph
    // that crosses the limit is still written, the following ones are not.
    if (x > 18.0 * w / h) break;
  }
  // The file is closed before it is drawn by name.
  DatClose(slot);
  const double scale = h / 18.0;
  DrawGlyphPreviewFile(kPreviewFile, b.x1, b.y2 - 2, scale);
}

void Paint() {
  if (!Open) return;
  const Chooser& c = *Open;
  const FontChooserLayout& l = c.layout;
  const Panel& p = l.panel;
  DrawButtonStyled(p.x1, p.y1, p.x2, p.y2, "", 2);
  SetColor(0);
  TextOutTahomaBold(p.x1 + 8, 78, GetMessageText(350, -40) + " " + GetMessageText(757, -40));
  SetColor(0);
  DrawRectOutline(l.list.x1, l.list.y1, l.lineUp.x2, l.list.y2);
  for (const ClickArea* a : {&l.lineUp, &l.pageUp, &l.pageDown, &l.lineDown}) {
    ClickArea button = *a;
    const char* caption = a == &l.lineUp     ? "^"
                          : a == &l.pageUp   ? "^^"
                          : a == &l.pageDown ? "vv"
                                             : "v";
    IconButton(caption, button, 7, 0, false);
  }
  ClickArea ok = l.ok;
  DrawIconButton("", "OK", ok, 7, 0, false);
  DrawList(c);
  DrawPreview(c);
}

void ScrollTo(Chooser& c, int top) {
  // The last page stays full: 20 fonts give n = 21 and a highest top of 12, which shows entries 12
  // to 20. With nine fonts or fewer the top stays 1. The selection does not move and may scroll
  // out of sight.
  top = std::clamp(top, 1, std::max(1, c.n - kRows));
  if (top == c.top) return;
  c.top = top;
  DrawList(c);
}

void SelectEntry(Chooser& c, int entry) {
  entry = std::clamp(entry, 1, std::max(1, c.n - 1));
  if (entry == c.selected) return;
  c.selected = entry;
  // Scrolls no further than needed: with top 1, selecting entry 10 moves the top to 2.
  if (c.selected < c.top) c.top = c.selected;
  if (c.selected >= c.top + kRows) c.top = c.selected - kRows + 1;
  DrawList(c);
  DrawPreview(c);
}

// Runs from 0 to 99 and starts again each second, which IsDoubleClick allows for.
int Hundredths() {
  return static_cast<int>(TickCount() / 10 % 100);
}

}  // namespace

bool IsDoubleClick(int firstHundredths, int secondHundredths) {
  int d = secondHundredths - firstHundredths;
  // The second click may fall after the wrap: 95 and then 10 give -85, corrected to 15, which is a
  // double click. A difference of 40 is not.
  if (d < 0) d += 100;
  return d < 40;
}

// Everything hangs on the right screen edge: a screen 1024 pixels wide puts the panel from 598 to
// 1023. Between page up and page down lies a strip from y 131 to 206 that belongs to no button.
FontChooserLayout LayOutFontChooser() {
  const int w = ScreenMaxX + 1;
  FontChooserLayout l;
  Panel& p = l.panel;
  p.x1 = static_cast<std::int16_t>(w - 426);
  p.x2 = static_cast<std::int16_t>(w - 1);
  p.y1 = 65;
  p.y2 = 324;
  p.rows = static_cast<std::uint16_t>((p.y2 - p.y1) / 16 + 1);
  l.list = Area(w - 422, 97, w - 70, 240);
  const int bx = w - 69, bx2 = w - 52;
  l.lineUp = Area(bx, 97, bx2, 114);
  l.pageUp = Area(bx, 114, bx2, 131);
  l.pageDown = Area(bx, 206, bx2, 223);
  l.lineDown = Area(bx, 223, bx2, 240);
  l.ok = Area(w - 48, 97, w - 4, 130);
  l.preview = Area(w - 422, 244, w - 4, 320);
  return l;
}

std::string RunFontChooser(const std::string& current, const std::string& sample) {
  Chooser c;
  c.layout = LayOutFontChooser();
  c.fonts = ReadFontListFile();
  c.n = static_cast<int>(c.fonts.names.size()) + 1;
  c.sample = sample.empty() ? std::string(
                                  "ABC\x8E"
                                  "abc\x94"
                                  "123\x81!&?\xE1")
                            : sample.substr(0, 30);
  const std::size_t cut = current.find_last_of("/\\:");
  // The list is searched by file name alone, so the folder is cut off first. A name that is not
  // found selects entry 1.
  const std::string wanted = cut == std::string::npos ? current : current.substr(cut + 1);
  const auto hit = std::find(c.fonts.names.begin(), c.fonts.names.end(), wanted);
  c.selected = hit == c.fonts.names.end() ? 1 : static_cast<int>(hit - c.fonts.names.begin()) + 1;
  c.top = std::clamp(c.selected, 1, std::max(1, c.n - kRows));

  Chooser* outer = Open;
  // Has to be set before the panel opens, since Paint returns at once without it. The former
  // pointer is put back at the end, so a chooser opened inside another leaves the outer one
  // working.
  Open = &c;
  Panel& p = c.layout.panel;
  const std::uint8_t savedCursor = CursorType;
  CursorType = 4;
  PanelOpenWithRepaint(Paint, p);
  Paint();
  // Input left over from before the panel opened must not choose or close anything; 255 stands for
  // no key.
  WaitMouseUp();
  ClearKeyBuffer();
  ViewKey = 255;

  bool chosen = false, done = false;
  int lastClickRow = -1, lastClickTime = -1000;
  bool held = false;
  std::uint32_t nextRepeat = 0;
  while (!done) {
    TrackCursor();
    std::int16_t x = 0, y = 0;
    ReadMouse(x, y);
    const std::uint8_t buttons = GetMouseButtons();
    const FontChooserLayout& l = c.layout;
    // The tracking step has read the keys: Enter as the key itself, the
    // cursor keys as extended keys.
    const std::uint8_t key = ViewKey;
    const bool extended = ViewExtKey != 0;
    // Marks the key as used, otherwise one press would act again on the next pass.
    ViewKey = 255;
    if (key == 13 && !extended) {
      WaitMouseUp();
      chosen = done = true;
    } else if (extended &&
               (key == kScanUp || key == kScanDown || key == kScanPgUp || key == kScanPgDn)) {
      const int step = key == kScanUp     ? -1
                       : key == kScanDown ? 1
                       : key == kScanPgUp ? -kRows
                                          : kRows;
      SelectEntry(c, c.selected + step);
    } else if (buttons == 1 || buttons == 2) {
      const std::uint32_t now = TickCount();
      if (Inside(l.ok, x, y)) {
        WaitMouseUp();
        chosen = done = true;
      } else if (Inside(l.list, x, y)) {
        const int row = (y - l.list.y1 - 1) / kRowHeight;
        const int entry = c.top + row;
        // Only the first pass of a press counts, so holding the button or dragging over the list
        // selects nothing more. Clicks below the last entry are ignored.
        if (!held && row < kRows && entry <= c.n - 1) {
          const int t = Hundredths();
          // Compared before the new row and time are stored, and it takes two clicks on the same
          // entry.
          if (entry == lastClickRow && IsDoubleClick(lastClickTime, t)) chosen = done = true;
          SelectEntry(c, entry);
          lastClickRow = entry;
          lastClickTime = t;
        }
        held = true;
      } else {
        const bool first = !held;
        // Acts at once on the press, again after 400 ms and then every 50 ms while the button
        // stays down.
        if (first || now >= nextRepeat) {
          nextRepeat = now + (first ? kRepeatDelayMs : kRepeatMs);
          if (Inside(l.lineUp, x, y)) ScrollTo(c, c.top - 1);
          if (Inside(l.pageUp, x, y)) ScrollTo(c, c.top - kRows);
          if (Inside(l.lineDown, x, y)) ScrollTo(c, c.top + 1);
          if (Inside(l.pageDown, x, y)) ScrollTo(c, c.top + kRows);
        }
        held = true;
      }
    } else if (buttons == 4 || buttons == 6) {
      WaitMouseUp();
      done = true;
    } else {
      // Releasing the button arms the next click and resets the repeat.
      held = false;
    }
    if (!done) DialogWait();
  }
  PanelCloseWithRepaint(p);
  CursorType = savedCursor;
  Open = outer;
  // Enter or OK on an empty list also ends here, as there is no name to return.
  if (!chosen || c.n <= 1) return {};
  return c.fonts.names[c.selected - 1];
}

}  // namespace pelo
