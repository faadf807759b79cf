/*
 * Shows a popup list over the screen and runs its own input loop until an entry, the cancel button
 * or a key ends it. The layout is computed first from the texts and the screen limits, and drawing
 * and hit testing then read the same areas, so these must be placed again whenever the panel
 * moves. The background is saved before the first drawing and the panel is closed last. The loop
 * shares ViewState, ViewKey and CursorType with the rest of the program, and the result goes back
 * in the list's chosen field.
 */
#include "dialogs/selection_list.h"

#include <algorithm>
#include <cctype>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/picture_drawing.h"
#include "platform/ascii_text.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

// Must choose by the same font number as ListTextOut, since the right-hand part of a split caption
// is placed by this width.
int ListTextWidth(const std::string& s, int font) {
  return font == 4 ? TextWidthTahoma(s) : TextWidthUI(s);
}

void ListTextOut(int x, int y, const std::string& s, int font) {
  if (font == 4)
    TextOutTahoma(x, y, s);
  else
    TextOutTahomaBold(x, y, s);
}

ColorRef Code(ColorCode c) {
  return ColorCodeToRGB(c);
}

// Two separate ranges; the codes 74 to 78 between them do not count and leave the list open.
bool IsCursorKey(std::uint8_t key) {
  return (key >= 71 && key <= 73) || (key >= 79 && key <= 81);
}

// Paints one entry from its background up, so it can also wipe a highlight. The fill stops short
// of the top line y1, which is also the bottom line y2 of the entry above.
void DrawEntry(const SelectionList& list, const SelectionListLayout& l, int n) {
  const ClickArea& a = l.entryAreas[n];
  const std::uint8_t colours = list.colours[n];
  FillBoxRGB(a.x1 + 1, a.y1 + 1, a.x2 - 1, a.y2, SelectionBackColour(colours, list.fillStyle));
  const int middle = (a.y1 + a.y2) / 2;
  if (!list.iconNames[n].empty())
    DrawResourceBitmap(a.x1 + 6, middle - 8, 16, 16, list.iconNames[n], kSrcCopy);
  const std::string& caption = list.captions[n];
  if (caption.size() == 1 && caption[0] == kSelectionSeparator) {
    SetPenColor(7);
    DrawLine(a.x1 + 4, middle, a.x2 - 4, middle);
    return;
  }
  SetColorRGB(SelectionTextColour(colours, list.fillStyle));
  // One icon anywhere in the list indents all captions by 24 pixels, so entries without an icon
  // stay aligned with the others.
  const int x = a.x1 + 6 + (l.iconMode ? 24 : 0);
  const int y = middle - 4;
  if (!caption.empty() && caption[0] == kSelectionNoSplit) {
    ListTextOut(x, y, caption.substr(1), l.font);
    return;
  }
  const std::size_t colon = caption.find(':');
  if (colon == std::string::npos) {
    ListTextOut(x, y, caption, l.font);
    return;
  }
  // Splits at the first colon, which stays on the left: "Size:12 m" puts "Size:" at the left and
  // "12 m" so that it ends 10 pixels before the panel's right edge. Later colons remain in the
  // right part.
  const std::string left = caption.substr(0, colon + 1), right = caption.substr(colon + 1);
  ListTextOut(x, y, left, l.font);
  ListTextOut(l.panel.x2 - 10 - ListTextWidth(right, l.font), y, right, l.font);
}

void DrawSidePicture(const SelectionList& list, int x, int y) {
  const std::string name = list.pictureName;
  const std::string suffix = UpperCaseAscii(name.size() >= 4 ? name.substr(name.size() - 4) : name);
  if (suffix == ".JPG" || suffix == ".GIF" || suffix == ".BMP") {
    if (!PictureServices.drawPictureFileScaled) return;
    const ClickArea area{1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(x + list.pictureWidth),
                         static_cast<std::int16_t>(y + list.pictureHeight)};
    // The loader stops early while a repaint is pending.
    const std::uint8_t state = ViewState;
    // Cleared for the call only; the earlier state is put back after it, so drawing the picture
    // does not itself swallow a pending repaint.
    ViewState = 0;
    PictureServices.drawPictureFileScaled(name, area, 0);
    ViewState = state;
  } else if (suffix == ".HPX") {
    if (FileExistsEx(name)) DrawBmp8(name, -1, x, 1, y, list.pictureWidth, list.pictureHeight);
  } else {
    DrawResourceBitmap(x, y, list.pictureWidth, list.pictureHeight, name, kSrcCopy);
  }
}

// Raised draws white at the top and left and black at the bottom and right. Otherwise all four
// edges are painted in the entry's background colour, which removes an earlier highlight.
void DrawHighlight(const ClickArea& a, bool raised, ColorRef back) {
  if (raised) {
    SetPenRGB(MakeRgb(0, 0, 0));
    DrawLine(a.x1, a.y2, a.x2, a.y2);
    DrawLine(a.x2, a.y1, a.x2, a.y2);
    SetPenRGB(MakeRgb(255, 255, 255));
    DrawLine(a.x1 + 1, a.y1 + 1, a.x2 - 1, a.y1 + 1);
    DrawLine(a.x1 + 1, a.y1 + 1, a.x1 + 1, a.y2 - 1);
  } else {
    SetPenRGB(back);
    DrawRectOutline(a.x1, a.y1, a.x2, a.y2);
  }
}

// The button face covers the whole panel, so it must come first and everything else goes on top of
// it.
void DrawWindow(SelectionList& list, SelectionListLayout& l) {
  const Panel& p = l.panel;
  DrawButtonStyled(p.x1, p.y1, p.x2, p.y2, list.title, list.fillStyle);
  if (l.sideWidth > 0) {
    DrawSeparatorV(p.x1 + l.sideWidth - 2, p.y1 + l.topOffset - 4, p.y2 - 4);
    if (!list.pictureName.empty() && list.pictureWidth > 0 && list.pictureHeight > 0)
      DrawSidePicture(list, p.x1 + 6, p.y1 + l.topOffset - 2);
    if (list.sideTexts) {
      SetColorRGB(MakeRgb(0, 0, 0));
      int line = 0;
      for (const std::string& s : *list.sideTexts) {
        // Empty texts take no line, matching LayOutSelectionList, which adds 16 pixels for each
        // text that is not empty.
        if (s.empty()) continue;
        ListTextOut(p.x1 + 12, p.y1 + l.topOffset + list.pictureHeight + 16 * line + 2, s, l.font);
        ++line;
      }
    }
  }
  if (!list.title.empty()) {
    IconButton("", l.cancelArea, kColorFace, kColorBlack, false);
    DrawResourceBitmap(l.cancelArea.x1 + 3, l.cancelArea.y1 + 2, 16, 16, "Abbruch", kSrcCopy);
  }
  for (int n = 0; n < l.count; ++n) DrawEntry(list, l, n);
  // Marks the repaint as done. The loop in ShowSelectionListEx redraws while this is 2 and would
  // otherwise paint the window again on each pass.
  ViewState = 0;
}

// The area under the cursor: 0 the cancel button, 1..count an entry, -1 none.
int HitArea(const SelectionList& list, const SelectionListLayout& l) {
  if (!list.title.empty() && MouseInRect(l.cancelArea)) return 0;
  for (int n = 0; n < l.count; ++n)
    if (MouseInRect(l.entryAreas[n])) return n + 1;
  return -1;
}

}  // namespace

// Reads the low nibble only, as SelectionBackColour reads the high one: the byte 0x23 means text
// index 3 on background index 2.
ColorRef SelectionTextColour(std::uint8_t colours, int fillStyle) {
  switch (colours & 15) {
    case 0:
      return Code(fillStyle == 5 ? 509 : 260);
    case 1:
      return Code(kColorBlack);
    case 2:
      return Code(1);
    case 3:
      return Code(7);
    case 4:
      return Code(12);
    case 5:
      return Code(13);
    case 6:
      return Code(3);
    case 7:
      return Code(8);
    case 8:
      return MakeRgb(100, 100, 180);
    default:
      return Code(260);
  }
}

ColorRef SelectionBackColour(std::uint8_t colours, int fillStyle) {
  switch (colours >> 4) {
    case 0:
    case 1:
      return fillStyle == 5 ? Code(509) : MakeRgb(192, 192, 200);
    case 2:
      return Code(27);
    case 3:
      return Code(28);
    case 4:
      return Code(3);
    case 5:
      return Code(12);
    case 6:
      return MakeRgb(210, 210, 255);
    case 7:
      return MakeRgb(220, 230, 238);
    case 8:
      return MakeRgb(235, 235, 235);
    default:
      return MakeRgb(192, 192, 200);
  }
}

// Entries after the given ones keep what they had, so a list reused for fewer entries needs
// InitSelectionList first. An entry without colours leaves its colour byte untouched.
void SetSelectionEntries(SelectionList& list, std::initializer_list<SelectionEntry> entries) {
  std::size_t k = 0;
  for (const SelectionEntry& e : entries) {
    if (k >= list.captions.size()) break;
    list.captions[k] = e.caption;
    list.iconNames[k] = e.icon;
    if (e.colours) list.colours[k] = *e.colours;
    ++k;
  }
}

void InitSelectionList(SelectionList& list) {
  list = SelectionList{};
  // The byte 1 stands for text index 1, black, on background index 0.
  list.colours.fill(1);
}

void SetSelectionListColours(SelectionList& list, std::uint8_t colours) {
  list.colours.fill(colours);
}

void SetSelectionListPicture(const std::string& fileName, int width, int height,
                             SelectionList& list) {
  // With the file missing, the list keeps the picture it had before, or none.
  if (!FileExistsEx(fileName)) return;
  list.pictureName = fileName;
  list.pictureWidth = static_cast<std::int16_t>(width);
  list.pictureHeight = static_cast<std::int16_t>(height);
}

// Works out the window from the texts, measured in the given font, then moves it onto the screen.
// The order matters: the side column and the cell count feed the width, and the areas are placed
// last from the finished panel.
SelectionListLayout LayOutSelectionList(SelectionList& list, int entryHeight, int font,
                                        int minWidth) {
  SelectionListLayout l;
  l.entryHeight = entryHeight;
  l.font = font;
  const int rightLimit = ScreenMaxX - 1;
  if (!list.pictureName.empty() && list.pictureWidth > 0 && list.pictureHeight > 0) {
    l.sideWidth = list.pictureWidth + 4;
    l.sideHeight = list.pictureHeight + 4;
  }
  l.sideHeight += 8;
  if (list.sideTexts) {
    for (const std::string& s : *list.sideTexts) {
      if (s.empty()) continue;
      l.sideHeight += 16;
      // The 12 pixels are the indent at which DrawWindow writes the side texts.
      l.sideWidth = std::max(l.sideWidth, ListTextWidth(s, font) + 12);
    }
  }
  if (l.sideWidth > 0) l.sideWidth += 8;

  // The last caption with text decides the count, so gaps stay in as entries: captions 1, 2 and 5
  // give a count of 5. A list without captions still has one entry.
  l.count = 1;
  for (int n = kSelectionEntries; n >= 2; --n) {
    if (!list.captions[n - 1].empty()) {
      l.count = n;
      break;
    }
  }
  for (int n = 0; n < l.count; ++n) TrimRight(list.captions[n]);
  l.iconMode = std::any_of(list.iconNames.begin(), list.iconNames.end(),
                           [](const std::string& s) { return !s.empty(); });

  // The title needs 24 pixels more than its text, room for the cancel button at its right.
  int width = ListTextWidth(list.title, font) + 24;
  for (const std::string& c : list.captions)
    width = std::max(width, ListTextWidth(c, font) + (l.iconMode ? 22 : 0));
  // Rounds up to cells of 8 pixels and adds a spare one: a width of 96 gives 13 cells, 100 gives
  // 14.
  l.cells = width / 8 + 1 + (width % 8 > 0 ? 1 : 0);

  if (list.x < 0) list.x = 0;
  const int minY = list.x + 10 < SidePanelX ? 16 : 66;
  if (list.y < minY) list.y = static_cast<std::int16_t>(minY);

  int w = l.cells * 8 + l.sideWidth + 16;
  if (w < minWidth) {
    // Keeps the window near minWidth in whole cells. With minWidth 203 and no side area, w becomes
    // 200 and cells 23, which again satisfies 23 * 8 + 16 = 200.
    w = ((minWidth - l.sideWidth) / 8) * 8 + l.sideWidth;
    l.cells = (minWidth - l.sideWidth) / 8 - 2;
  }
  const bool titled = !list.title.empty();
  // Five entries of 21 pixels need 5 * 21 + 8 = 113, and a title makes it 137. A taller side area
  // sets the height instead.
  int h = std::max(l.count * entryHeight + 8, l.sideHeight) + (titled ? 24 : 0);
  l.topOffset = titled ? 32 : 8;

  int x1 = list.x, x2 = x1 + w;
  // Too far right, the window is shifted left with its width kept; the bottom edge is handled the
  // same way below.
  if (x2 > rightLimit) {
    x1 -= x2 - rightLimit;
    x2 = rightLimit;
  }
  int y1 = list.y, y2 = y1 + h;
  if (y2 > ScreenMaxY) {
    y1 -= y2 - ScreenMaxY;
    y2 = ScreenMaxY;
  }
  Panel& p = l.panel;
  p.x1 = static_cast<std::int16_t>(x1);
  p.x2 = static_cast<std::int16_t>(x2);
  p.y1 = static_cast<std::int16_t>(y1);
  p.y2 = static_cast<std::int16_t>(y2);
  // Rounded up past the height in steps of 16: a height of 137 gives 9 rows, 144 pixels.
  // PanelSaveBackground receives this number, so too few rows would leave part of the window
  // unsaved.
  p.rows = static_cast<std::uint16_t>((y2 - y1) / 16 + 1);
  PlaceSelectionListAreas(list, l);
  return l;
}

// Derives all click areas from the panel's present position; it must run again after each move of
// the panel. Areas beyond the count are placed too, but disabled.
void PlaceSelectionListAreas(const SelectionList& list, SelectionListLayout& l) {
  const Panel& p = l.panel;
  const bool titled = !list.title.empty();
  const int top = p.y1 + (titled ? 24 : 0);
  l.cancelArea = {static_cast<std::uint8_t>(titled), static_cast<std::int16_t>(p.x2 - 26),
                  static_cast<std::int16_t>(p.y1 + 4), static_cast<std::int16_t>(p.x2 - 3),
                  static_cast<std::int16_t>(p.y1 + 26)};
  for (int n = 0; n < kSelectionEntries; ++n) {
    ClickArea& a = l.entryAreas[n];
    a.enabled = n < l.count;
    a.x1 = static_cast<std::int16_t>(p.x2 - 5 - 8 * (l.cells + 1));
    a.x2 = static_cast<std::int16_t>(p.x2 - 5);
    a.y1 = static_cast<std::int16_t>(top + 4 + n * l.entryHeight);
    a.y2 = static_cast<std::int16_t>(a.y1 + l.entryHeight);
  }
}

void ShowSelectionListEx(SelectionList& list, int entryHeight, int endMode, int font,
                         int minWidth) {
  SelectionListLayout l = LayOutSelectionList(list, entryHeight, font, minWidth);
  Panel& p = l.panel;
  // Must come before any drawing, or the window itself would be saved as background.
  PanelSaveBackground(p.x1, p.x2, p.y1, p.rows, p.background);

  HideCursor();
  const std::uint8_t savedCursor = CursorType;
  CursorType = 132;
  DrawWindow(list, l);
  // The button that opened the list may still be down; without this wait it could choose an entry
  // at once.
  WaitMouseUp();
  list.chosen = 0;
  int highlighted = -1;
  bool done = false;
  while (!done) {
    TrackCursor();
    const std::uint8_t buttons = GetMouseButtons();
    bool ended = false;
    if (buttons == 2 || buttons == 1) {
      const int hit = HitArea(list, l);
      if (hit >= 0) {
        list.chosen = static_cast<std::int16_t>(hit);
        ended = true;
      } else if (buttons == 2 && (list.options & 1)) {
        PanelDrag(p);
        // The areas still lie at the old position after a drag. Storing the new place in list.x
        // and list.y lets the next showing of this record open there.
        PlaceSelectionListAreas(list, l);
        list.x = p.x1;
        list.y = p.y1;
        highlighted = -1;
      }
    } else if (buttons == 4 || buttons == 6) {
      list.chosen = 0;
      ended = true;
    } else {
      int hit = HitArea(list, l);
      // The cancel button gets no highlight, so resting on it counts as resting on nothing.
      if (hit == 0) hit = -1;
      // Draws only when the entry under the cursor changes. The old highlight is removed before
      // the new one is drawn because neighbouring entries share a border line.
      if (hit != highlighted) {
        if (highlighted > 0) {
          DrawHighlight(l.entryAreas[highlighted - 1], false,
                        SelectionBackColour(list.colours[highlighted - 1], list.fillStyle));
          DrawEntry(list, l, highlighted - 1);
        }
        if (hit > 0) DrawHighlight(l.entryAreas[hit - 1], true, 0);
        highlighted = hit;
      }
    }
    // Tested on each pass whatever the buttons do, so a cursor key overrides a choice made in the
    // same pass.
    if (list.cursorKeysExit && IsCursorKey(ViewKey)) {
      list.chosen = -1;
      ended = true;
    }
    if (ViewState == 2) {
      // A repaint covered the list: draw it again and drop this pass.
      DrawWindow(list, l);
      highlighted = -1;
      ended = false;
    }
    // In mode 0 the release is awaited, so the click does not carry on into what lies below. In
    // the other modes button state 2 ends the list wherever the cursor is, even after a repaint
    // pass, and without waiting.
    if (endMode == 0) {
      if (ended) WaitMouseUp();
    } else if (buttons == 2) {
      ended = true;
    }
    done = ended;
    if (!done) DialogWait();
  }
  HideCursor();
  // Restored only after the cursor has been hidden, and before the panel goes away.
  CursorType = savedCursor;
  PanelClose(p);
}

void ShowSelectionList(SelectionList& list) {
  // Entries 21 pixels high, closing only by a choice, cancel or key, the semi-bold font and no
  // minimum width.
  ShowSelectionListEx(list, 21, 0, 2, 0);
}

}  // namespace pelo
