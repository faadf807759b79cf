/*
 * Shows the files of a library folder as pages of twelve previews and lets the user pick one with
 * the mouse. OwnFileSelector lists and sorts the names, checks that the panel fits the screen and
 * starts Browser::run, which loops until result is no longer 0: 1 for OK, 3 for cancel. Entries
 * are numbered from 1, and count is one more than their number, which the paging sums rely on.
 * Drawing and input go through global state such as DisplayType, MouseButtons and WheelDelta.
 */
#include "relief/ui/file_library_browser.h"

#include <algorithm>
#include <cstring>

#include "dialogs/buttons.h"
#include "dialogs/message_area.h"
#include "dialogs/selection_list.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/file_notes.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/program_folder.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"
#include "relief/ui/file_previews.h"
#include "vector/sld_header.h"

namespace pelo {

namespace {

// Used for the layout and for the check in OwnFileSelector that the screen is large enough; both
// must see the same size.
constexpr int kPanelRight = 772, kPanelHeight = 500;
constexpr ColorCode kNameColour = 1, kChosenColour = 12;

ClickArea Area(int x1, int y1, int x2, int y2) {
  return {1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
          static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

std::string Upper(std::string s) {
  UpperCaseDE(s);
  return s;
}

struct Browser {
  std::string folder, pattern;
  std::vector<std::string> names;  // names[0] is entry 1
  int count = 1;                   // the running count: entries 1..count - 1
  // The entry in the top left box, and the picked entry or 0 for none. A picked entry is on the
  // shown page, because scroll resets chosen whenever first changes.
  int first = 1, chosen = 0;
  int result = 0;
  LibraryBrowserLayout layout;

  bool has(int entry) const { return entry >= 1 && entry < count; }
  // Valid only for an entry that has() accepts; 0 would index before the first name.
  const std::string& name(int entry) const { return names[entry - 1]; }

  void drawName(int box, ColorCode colour) {
    const int entry = first + box;
    if (!has(entry)) return;
    const ClickArea& a = layout.boxes[box];
    // Cut to 35 characters first, then shortened until it fits the 180 pixels of the preview box.
    std::string s = name(entry).substr(0, 35);
    while (!s.empty() && TextWidthSmallSized(s, 4, 12) > 180) s.pop_back();
    // Clears the strip under the box first, so a name redrawn in another colour does not lie over
    // the old one.
    FillBoxRGB(a.x1, a.y2 + 1, a.x2, a.y2 + 13, ColorCodeToRGB(kColorFace));
    SetColor(colour);
    TextOutSmallSized(a.x1, a.y2 + 4, s, 4, 12);
  }

  void drawPage() {
    DisplayType = 254;
    ViewState = 0;
    for (int k = 0; k < kLibraryPageSize; ++k) {
      const ClickArea& a = layout.boxes[k];
      FillBoxRGB(a.x1, a.y1, a.x2, a.y2 + 13, ColorCodeToRGB(kColorFace));
      DrawSunkenFrame(a.x1, a.y1, a.x2, a.y2);
      const int entry = first + k;
      // Boxes after the last entry are still cleared and framed, which removes the previews of the
      // page before.
      if (!has(entry)) continue;
      DrawFramedPreview(folder + name(entry), PreviewBox{a.x1, a.y1, a.x2, a.y2});
      drawName(k, kNameColour);
    }
    DisplayType = 0;
  }

  // The entry must be on the shown page, since entry - first is used as its box number. A second
  // click on the picked entry changes nothing.
  void choose(int entry) {
    if (entry == chosen) return;
    if (chosen != 0)
      for (int k = 0; k < kLibraryPageSize; ++k) drawName(k, kNameColour);
    ClearMessageArea();
    chosen = entry;
    drawName(entry - first, kChosenColour);
    // The length is tested first, because size() - 4 would wrap around for a shorter name.
    if (Upper(name(entry)).size() >= 4 &&
        Upper(name(entry)).substr(name(entry).size() - 4) == ".SLD") {
      const std::string path = folder + name(entry);
      SearchRec search;
      // The note is read only when the file is found and is at least as large as its header.
      if (FileFindFirst(path, 0, search) == 0 && search.size >= kSldHeaderSize) {
        std::string note;
        ReadFileNote(path, ".sld", note);
        // Shows the first line of the note only; a note without a line break is shown whole.
        TextCellOut(1, 2, note.substr(0, note.find_first_of("\r\n")), kColorWhite, kColorBlack,
                    false);
      }
      FileFindClose(search);
    }
  }

  void scroll(LibraryScroll button) {
    const int moved = LibraryScrolled(first, count, button);
    // An unchanged first means the end of the list was reached; the page and the picked entry then
    // stay as they are.
    if (moved != first) {
      first = moved;
      ClearMessageArea();
      chosen = 0;
      drawPage();
    }
    // Waits for the release, so one click scrolls one step.
    WaitMouseUp();
  }

  void rightMenu() {
    SelectionList list;
    InitSelectionList(list);
    list.title = "Bibliothek";
    list.x = MouseX;
    list.y = static_cast<std::int16_t>(MouseY - 32);
    list.captions[0] = "OK";
    list.captions[1] = "Abbruch";
    list.colours[0] = chosen != 0 ? 1 : 3;
    WaitMouseUp();
    ShowSelectionList(list);
    // Anything but OK with a picked file counts as cancel, OK without a choice included. Either
    // way result is no longer 0 and run leaves its loop.
    result = list.chosen == 1 && chosen != 0 ? 1 : 3;
  }

  void run() {
    // drawPage changes DisplayType and leaves it at 0, so the caller's value is kept here and put
    // back after the panel is closed.
    const std::uint8_t keepDisplay = DisplayType;
    PollMouse();
    ViewState = 0;
    ClearMessageArea();
    layout = LayOutLibraryBrowser();
    PanelOpen(layout.panel);
    const Panel& p = layout.panel;
    FillBoxRGB(p.x1, p.y1, p.x2, p.y2, ColorCodeToRGB(kColorFace));
    DrawButton(p.x1, p.y1, p.x2, p.y1 + 22,
               GetMessageText(2044, -20) + " [" + folder + "] " + pattern);
    DrawScrollBar(p.x2 - 8, p.y1 + 32, p.y1 + 448, 17, layout.scroll[0], layout.scroll[1],
                  layout.scroll[2], layout.scroll[3]);
    DrawIconButton("OK", "OK", layout.ok, kColorFace, kColorBlack, false);
    DrawIconButton("Abbruch", "Esc", layout.cancel, kColorFace, kColorBlack, false);
    first = 1;
    drawPage();
    // Taken after the first page is drawn. A later difference means the screen was rebuilt, and
    // the page is drawn again if the panel lies in the painted area.
    std::uint32_t rebuilds = ScreenRebuilds;
    std::uint8_t buttons = 0;
    while (result == 0) {
      if (MainWindow)
        MainWindow->WaitMessage(10);
      else
        SleepMs(10);
      if (WheelDelta != 0) {
        scroll(WheelDelta < 0 ? kLibraryPageDown : kLibraryPageUp);
        // Reset once used, or the next pass would scroll again for the same turn of the wheel.
        WheelDelta = 0;
      }
      TrackCursor();
      buttons = MouseButtons;
      // The left button counts only when it is the only one down; with the right one held as well
      // the value is 6 and the menu opens.
      if (buttons == 2)
        leftClick();
      else if (buttons & 4) {
        rightMenu();
        // The button that ends the menu must not end the browser as well.
        WaitMouseUp();
        buttons = 0;
      }
      if (result == 0 && ScreenRebuilds != rebuilds) {
        rebuilds = ScreenRebuilds;
        if (RectInPaintArea(p.x1, p.y1, p.x2, p.y2)) drawPage();
      }
    }
    PanelClose(layout.panel);
    DisplayType = keepDisplay;
    WaitMouseUp();
  }

  void leftClick() {
    // The index is cast to LibraryScroll, so the enumerators must run in the order of the scroll
    // areas, top to bottom.
    for (int i = 0; i < 4; ++i)
      if (MouseInRect(layout.scroll[i])) return scroll(static_cast<LibraryScroll>(i));
    if (MouseInRect(layout.ok)) {
      DrawIconButton("OK", "OK", layout.ok, kColorFace, kColorBlack, true);
      // Without a choice the button is only shown pressed and released, and the browser stays
      // open.
      if (chosen != 0) result = 1;
      WaitMouseUp();
      DrawIconButton("OK", "OK", layout.ok, kColorFace, kColorBlack, false);
      return;
    }
    if (MouseInRect(layout.cancel)) {
      DrawIconButton("Abbruch", "Esc", layout.cancel, kColorFace, kColorBlack, true);
      result = 3;
      WaitMouseUp();
      DrawIconButton("Abbruch", "Esc", layout.cancel, kColorFace, kColorBlack, false);
      return;
    }
    for (int k = 0; k < kLibraryPageSize; ++k) {
      ClickArea a = layout.boxes[k];
      // Extends a copy of the box downwards so that a click on the name below the preview counts
      // too.
      a.y2 = static_cast<std::int16_t>(a.y2 + 12);
      if (has(first + k) && MouseInRect(a)) return choose(first + k);
    }
  }
};

}  // namespace

// Each dot starts an extension, and a semicolon or asterisk ends it: "*.sld;*.bmp" gives ".SLD"
// and ".BMP". The upper case is needed because ListLibraryFiles compares with upper-case
// extensions. Those after the eighth are dropped.
std::vector<std::string> LibraryExtensions(const std::string& pattern) {
  const std::string upper = Upper(pattern);
  std::vector<std::string> set;
  bool inside = false;
  for (char c : upper) {
    if (c == '.') {
      set.emplace_back(".");
      inside = true;
    } else if (c == ';' || c == '*') {
      inside = false;
    } else if (inside) {
      set.back() += c;
    }
  }
  // "*.*" gives a lone dot, which no extension equals.
  set.erase(std::remove(set.begin(), set.end(), std::string(".")), set.end());
  if (set.size() > 8) set.resize(8);
  return set;
}

// Ignores case; names that differ only in case keep the order in which they were found. Comparing
// as unsigned puts characters above 127, such as umlauts, after the plain letters even where char
// is signed.
void SortLibraryNames(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = Upper(a), ub = Upper(b);
    return std::lexicographical_compare(
        ua.begin(), ua.end(), ub.begin(), ub.end(), [](char x, char y) {
          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
  });
}

// The folder must end with its separator, since the search pattern is appended directly. The limit
// on the number of names applies before sorting, so in a larger folder the search order decides
// which names are listed.
std::vector<std::string> ListLibraryFiles(const std::string& folder,
                                          const std::vector<std::string>& extensions) {
  std::vector<std::string> names;
  if (extensions.empty()) return names;
  SearchRec search;
  // Files, also hidden and system ones; folders are no choice.
  for (int rc = FileFindFirst(folder + "*.*", 0x07, search);
       rc == 0 && static_cast<int>(names.size()) < kLibraryMaxNames; rc = FileFindNext(search)) {
    std::string ext;
    SplitPath(search.name, 'E', ext);
    if (ext.empty()) continue;
    UpperCaseDE(ext);
    if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
      names.push_back(search.name.substr(0, 80));
  }
  FileFindClose(search);
  SortLibraryNames(names);
  return names;
}

// With 30 entries count is 31. Page down from 13 gives min(25, 23) = 23, so the last page shows
// the last 8 entries; row down stops at 27, with 4 left.
int LibraryScrolled(int first, int count, LibraryScroll button) {
  int moved = first;
  switch (button) {
    case kLibraryRowUp:
      moved = std::max(1, first - 4);
      break;
    case kLibraryPageUp:
      moved = std::max(1, first - 12);
      break;
    case kLibraryPageDown:
      moved = std::min(first + 12, count - 8);
      break;
    case kLibraryRowDown:
      moved = std::min(first + 4, count - 4);
      break;
  }
  // Only a move in the button's direction counts.
  const bool down = button == kLibraryPageDown || button == kLibraryRowDown;
  // Also catches limits that lie behind first. With 5 entries page down gives min(13, -2) = -2,
  // which is refused, and first stays 1.
  return (down && moved > first) || (!down && moved < first) ? moved : first;
}

LibraryBrowserLayout LayOutLibraryBrowser() {
  LibraryBrowserLayout l{};
  Panel& p = l.panel;
  p.x1 = 1;
  p.x2 = kPanelRight;
  p.y1 = static_cast<std::int16_t>(WorkTop + 1);
  p.y2 = static_cast<std::int16_t>(WorkTop + 1 + kPanelHeight);
  p.rows = 32;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) {
      // Columns are 184 pixels apart and rows 144, which leaves room for the name under each box
      // of 180 by 124. The first box starts at x 9, 32 pixels below the panel's top.
      const int left = p.x1 + 184 * j - 176, top = p.y1 + 144 * i - 112;
      l.boxes[(i - 1) * 4 + j - 1] = Area(left, top, left + 180, top + 124);
    }
  // The scroll bar's buttons, as DrawScrollBar places them.
  const int right = p.x2 - 8, x1 = right - 17;
  const int top = p.y1 + 32, bottom = p.y1 + 448;
  l.scroll[0] = Area(x1, top, right, top + 17);
  l.scroll[1] = Area(x1, top + 17, right, top + 34);
  l.scroll[2] = Area(x1, bottom - 34, right, bottom - 17);
  l.scroll[3] = Area(x1, bottom - 17, right, bottom);
  l.ok = Area(p.x2 - 224, p.y1 + 464, p.x2 - 224 + 92, p.y1 + 464 + 28);
  l.cancel = Area(p.x2 - 124, p.y1 + 464, p.x2 - 124 + 92, p.y1 + 464 + 28);
  return l;
}

// chosenName is empty whenever the result is false. A folder without a matching file returns at
// once without a message, while a screen too small for the panel gives one.
bool OwnFileSelector(const std::string& folder, const std::string& pattern, std::string& chosenName,
                     std::size_t capacity) {
  SetArrowCursor();
  chosenName.clear();
  Browser b;
  b.folder = folder;
  b.pattern = pattern;
  b.names = ListLibraryFiles(folder, LibraryExtensions(pattern));
  b.count = static_cast<int>(b.names.size()) + 1;
  if (b.names.empty()) return false;
  SearchRec search;
  const bool any = FileFindFirst(folder + "*.*", 0, search) == 0;
  FileFindClose(search);
  if (!any || ScreenMaxX < kPanelRight || ScreenMaxY < WorkTop + 1 + kPanelHeight) {
    ShowMessageBox(GetMessageText(3722, -39) + "\n" + GetMessageText(3723, -39));
    return false;
  }
  b.run();
  if (b.result != 1 || b.chosen == 0) return false;
  // A path longer than capacity is cut at its end, not refused.
  chosenName = (folder + b.name(b.chosen)).substr(0, capacity);
  return true;
}

bool FileLibraryCallback(const std::string& folder, const std::string& pattern,
                         std::string& fileName) {
  // A button still held from the click that led here would otherwise reach the browser as a click
  // of its own.
  WaitMouseUp();
  // A relative folder is therefore looked up from the program folder, which also stays current
  // after the return.
  if (!ProgramFolder.empty()) ChangeDir(ProgramFolder);
  std::string chosen;
  const bool ok = OwnFileSelector(folder, pattern, chosen, 255);
  fileName = ok ? chosen : std::string();
  return ok;
}

}  // namespace pelo
