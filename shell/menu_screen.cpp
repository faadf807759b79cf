/*
 * Draws the menu bar, the side menu and the icon panel, and turns cursor moves and clicks on them
 * into commands and hints. MenuBarLoad lays out the bar for a block, and MenuSwitchTo exchanges
 * the side menu and the panel; the Track functions read the cursor through MenuCursor and have to
 * be called again and again, or the hint delays never run out. State lies in the shared MenuBar,
 * SideMenu, IconPanel, MenuStatusIcons and HoverHintNow. EffectiveMenuMode decides which parts are
 * used: 1 the side menu, 2 the panel with drop-downs, otherwise both.
 */
#include "shell/menu_screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dialogs/buttons.h"
#include "dialogs/help_texts.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "dialogs/picture_drawing.h"
#include "dialogs/view_toolbar.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/tool_record.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "shell/command_icons.h"
#include "shell/command_loop.h"
#include "shell/command_loop_state.h"
#include "shell/menu_logo.h"
#include "shell/menu_state.h"
#include "shell/menu_text.h"
#include "toolpath/tool_table.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/selection_state.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

// The hover hint's bubble while one is shown.
Panel HelpHintPanel;

constexpr ColorRef kMenuBack = MakeRgb(220, 220, 255);
constexpr ColorRef kPanelBack = MakeRgb(192, 192, 255);
constexpr std::uint32_t kIconKeyGrey = 0xC0C0C0, kIconPanelColour = 0xC0C0FF;
constexpr int kItemHeight = 17;

// The hint panels of the layer and the button hints.
int LayerHintRow = -1;
bool ButtonHintOpen = false;
std::uint64_t ButtonHintSinceMs = 0;
// The layer hint and the button hint may stand at the same time.
Panel LayerHintPanel, ButtonHintPanel;

// The corners are inclusive, so the height is y2 - y1 + 1. The panel record is reset first, so
// nothing from an earlier hint is carried over.
void HintPanelOpen(Panel& panel, int x1, int y1, int x2, int y2) {
  panel = {};
  panel.x1 = static_cast<std::int16_t>(x1);
  panel.y1 = static_cast<std::int16_t>(y1);
  panel.x2 = static_cast<std::int16_t>(x2);
  panel.y2 = static_cast<std::int16_t>(y2);
  panel.rows = static_cast<std::uint16_t>(LinesForHeight(y2 - y1 + 1));
  PanelOpen(panel);
}

// Start of the busy time that ShowActivityIcon is measuring; 0 while none is being measured.
std::uint64_t ActivityStartMs = 0;

bool InRect(const ScreenRect& r, int x, int y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The cursor as the menus see it: the view cursor, or the real mouse while
// the grid is shown and the cursor is not the arrow (the view cursor then
// sits on grid points).
void MenuCursor(std::int16_t& x, std::int16_t& y) {
  x = CrossX;
  y = CrossY;
  // The mask drops the top bit of CursorType, so 4 and 132 both count as the arrow.
  if (GridShown && (CursorType & 0x7F) != 4) ReadMouse(x, y);
}

void Choose(int number) {
  ChooseCommand(static_cast<std::uint16_t>(number));
}

// The middle button takes only a few side-menu commands, each to a variant.
int MiddleButtonVariant(int command) {
  // A result of 0 means that the middle button has no effect on the command; callers test for it.
  switch (command) {
    case 38:
      return 39;
    case 618:
      return 627;
    case 3187:
      return 3188;
    case 8992:
      return 8993;
    case 9927:
      return 3191;
    default:
      return 0;
  }
}

// Blocks until no button is down. Waiting for a message between two polls keeps the loop from
// spinning.
void WaitButtonsReleased() {
  for (;;) {
    PollMouse();
    if (MouseButtons == 0) return;
    WaitForMessage();
  }
}

std::string IconName(std::int16_t command) {
  std::string name;
  IconNameForCommand(command, name);
  return name;
}

// The unit is a tenth of a second: callers multiply by 100 before comparing with ClockMs, so a
// setting of 5 waits 500 milliseconds.
std::int16_t HintDelay() {
  return ParGetRecord<ParViewSettings>(kParViewSection).HintDelay;
}

// Underlines the first occurrence of the hotkey in a caption drawn at (x, y)
// in the Tahoma font.
void UnderlineHotkey(int x, int y, const std::string& caption, std::uint8_t hotkey,
                     int (*width)(const std::string&)) {
  // A blank, a hyphen or 0 stands for no hotkey. The caption's letters are raised to upper case
  // before the comparison, so the hotkey itself must be stored in upper case to be found.
  if (hotkey == ' ' || hotkey == '-' || hotkey == 0) return;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (MenuUpperCase(static_cast<std::uint8_t>(caption[i])) == hotkey) {
      // The line starts after the width of the text before the letter. With x = 8, 20 pixels of
      // text before it and a letter 7 wide, x1 is 28 and x2 is 34.
      const int x1 = x + width(caption.substr(0, i));
      const int x2 = x1 + width(caption.substr(i, 1)) - 1;
      DrawLine(x1, y + 10, x2 + 1, y + 10);
      return;
    }
  }
}

// --- Menu bar ---------------------------------------------------------------

void DrawStatusIcon(int x, const char* name) {
  DrawResourceBitmap(x, 0, 25, 26, name, kSrcCopy);
}

void DrawLayerIcons() {
  // Bits 2, 8 and 16 say that MenuBarLoad found room for the icon, while bit 1 says which picture
  // the first icon gets. The x positions must agree with MenuBarLoad and with the hint areas in
  // ButtonHintAt.
  if (MenuStatusIcons & 2)
    DrawStatusIcon(ScreenMaxX - 50, (MenuStatusIcons & 1) ? "_LDGLayer3D" : "_LDGLayer2D");
  if (MenuStatusIcons & 8)
    DrawStatusIcon(ScreenMaxX - 76, LayerFilesHaveData(1) ? "_LDWLayer" : "_LDNotWLayer");
  if (MenuStatusIcons & 16)
    DrawStatusIcon(ScreenMaxX - 102, LayerFilesHaveData(2) ? "_LDPLayer" : "_LDNotPLayer");
}

// --- Side menu --------------------------------------------------------------

int ItemTop(int i) {
  // The band of one line height above item 0 is not part of the items, so item 2 starts 51 pixels
  // below the panel's top.
  return SidePanelRect.top + kItemHeight + kItemHeight * i;
}

void ClearSideMenuItems() {
  // Works from the item count of the menu still on the screen, so it has to run before
  // SideMenuLoad replaces the tables. With itemCount 3 it clears from top + 18 to top + 89.
  if (SideMenu.itemCount == kNoItem) return;
  const int top = SidePanelRect.top;
  FillBoxRGB(SidePanelRect.left + 1, top + 18, ScreenMaxX,
             top + SideMenu.itemCount * kItemHeight + 38, kMenuBack);
  SetCopyPen();
  SetColor(15);
  DrawLine(SidePanelRect.left, top + 18, SidePanelRect.left,
           top + SideMenu.itemCount * kItemHeight + 39);
}

bool SideMenuReachesLowerArea() {
  return SideMenuRect().bottom >= SidePanelLowerRect.top;
}

// Moves the highlight to the line at height y and passes a click on it to Choose. The caller has
// already checked that the cursor is inside the side menu.
void SideMenuHoverAndClick(int y) {
  SideMenuTables& m = SideMenu;
  if (m.itemCount == kNoItem) return;
  // A cursor 40 pixels below the top gives 40 / 17 - 1 = 1. In the band above the first line the
  // result is -1, and the clamp turns it into 0; at the lower border it holds the last line.
  int item = (y - SidePanelRect.top) / kItemHeight - 1;
  item = std::clamp(item, 0, static_cast<int>(m.itemCount));
  HoverHint(2, m.commands[item]);
  // Empty lines are separators and never take the highlight, which stays on the line that had it.
  if (item != m.hovered && !m.texts[item].empty()) {
    if (m.hovered != kNoItem) SideMenuDrawItem(m.hovered, false);
    m.hovered = static_cast<std::uint8_t>(item);
    SideMenuDrawItem(item, true);
  }
  const int command = m.commands[item];
  const std::uint8_t buttons = MouseButtons;
  if (command == 0) return;
  const int variant = MiddleButtonVariant(command);
  // Button value 2 takes the command itself; value 1 counts only for commands that have a variant.
  // A disabled line still reaches Choose, but with number 0.
  if (buttons == 2 || (buttons == 1 && variant != 0)) {
    int number = m.enabled[item] ? command : 0;
    if (buttons == 1 && number != 0) number = variant;
    Choose(number);
  }
}

// --- Icon panel -------------------------------------------------------------

bool PanelTall(int height) {
  // The taller layout with group titles is kept for mode 2.
  return EffectiveMenuMode() == 2 && SidePanelLowerRect.bottom - SidePanelLowerRect.top > height;
}

bool SlotInactive(const PanelSlot& slot) {
  // Relies on the sign convention of the slots: a negative command needs a selection, and its
  // absolute value is the number to run.
  return slot.command < 0 && !SelectionActive;
}

void PanelAddTab(int slot, int message, int command, const char* icon, const char* activeIcon,
                 bool current) {
  // PanelAddSlot writes at PanelNextSlot, so setting it puts the tab into the wanted slot. The
  // position is left one further on, and PanelBuild sets it again after the tabs.
  PanelNextSlot = slot;
  const std::string caption = GetMessageText(message, -21);
  PanelAddSlot(caption, static_cast<std::int16_t>(command), current ? activeIcon : icon);
  if (current) {
    // The brackets count towards the 19 characters, so a long caption loses its closing bracket.
    IconPanel.title = ("[" + caption + "]").substr(0, 19);
    IconPanel.activeTab = static_cast<std::uint8_t>(slot);
  }
}

// The caption band at the top of the lower area: the panel title, or the
// caption of the hovered slot.
void PanelDrawCaption(int slot) {
  const ScreenRect& r = SidePanelLowerRect;
  const int L = r.left, T = r.top;
  std::string text = IconPanel.title;
  ColorCode colour = kColorWhite;
  // Slot 0 shows the panel title in a sunken frame; a hovered slot shows its caption in a raised
  // one, in the face colour while the slot is inactive.
  if (slot > 0 && PanelSlots) {
    text = PanelSlots[slot].caption;
    if (SlotInactive(PanelSlots[slot])) colour = kColorFace;
    DrawRaisedFrame(L + 3, T + 3, r.right - 3, T + 25);
    DrawCaptionGradient(L + 4, T + 4, r.right - 4, T + 24);
  } else {
    DrawSunkenFrame(L + 3, T + 3, r.right - 3, T + 25);
    FillBoxRGB(L + 4, T + 4, r.right - 4, T + 24, kPanelBack);
  }
  SetColor(colour);
  const int x = (L + r.right) / 2 - TextWidthUI(text) / 2;
  TextOutSmall(x, T + 12 - 5, text);
}

// state: 0 at rest, 1 raised, 2 pressed.
void PanelDrawSlot(int s, int state) {
  if (!PanelSlots) return;
  const PanelSlot& slot = PanelSlots[s];
  const ScreenRect& r = IconPanel.rects[s];
  // An empty slot from 7 on is left untouched. Group titles are written across rows of such slots,
  // and un-hovering one would otherwise wipe out part of the title.
  if (slot.command == 0 && slot.iconName.empty()) {
    if (s <= 6) FillBoxRGB(r.left, r.top, r.right, r.bottom, kPanelBack);
    return;
  }
  FillBoxRGB(r.left, r.top, r.right, r.bottom, kPanelBack);
  if (state == 0) {
    SetCopyPen();
    SetColor(kColorFace);
    DrawRectOutline(r.left, r.top, r.right, r.bottom);
  } else {
    if (state == 2)
      DrawSunkenFrame(r.left, r.top, r.right, r.bottom);
    else
      DrawRaisedFrame(r.left, r.top, r.right, r.bottom);
  }
  const int x = r.left + 5, y = r.top + 5;
  // The inverted picture marks a slot that needs a selection. Tabs are excluded, so they keep
  // their normal picture.
  if (s >= 7 && SlotInactive(slot))
    DrawResourceBitmap(x, y, 16, 16, slot.iconName, kNotSrcCopy);
  else if (state == 0)
    DrawBitmapRecolored(x, y, 16, 16, slot.iconName, kIconKeyGrey, kIconPanelColour);
  else
    DrawResourceBitmap(x, y, 16, 16, slot.iconName, kSrcCopy);
}

void PanelDrawMarkers() {
  const ScreenRect& r = SidePanelLowerRect;
  for (int row = 1; row < kPanelMarkerRows; ++row) {
    // Puts the mark into the gap above the row: row 2 gives top + 58, between the tabs ending at
    // top + 55 and the slots starting at top + 61. Row 0 has no gap and is skipped.
    const int y = r.top + 32 * row - 6;
    switch (IconPanel.markers[row]) {
      case 1:
        DrawSeparatorH(r.left + 4, y, r.right - 4);
        break;
      case 2:
        SetCopyPen();
        SetColor(7);
        DrawLine(r.left + 4, y, r.right - 4, y);
        break;
      case 4:
        SetPenRGB(kMenuBack);
        DrawLine(r.left + 7, y + 1, r.right - 5, y + 1);
        SetColor(1);
        TextOutTahomaBold(r.left + 12, y - 12, IconPanel.groupTitles[row]);
        break;
      default:
        break;
    }
  }
}

// Finds the slot under the cursor, then either shows it as hovered or carries out a click on it.
// The first rectangle that contains the point wins, which settles the shared edge of two
// neighbouring slots.
void PanelTrack(int x, int y) {
  int s = 0;
  for (int i = 1; i <= kPanelSlots; ++i) {
    if (InRect(IconPanel.rects[i], x, y)) {
      s = i;
      break;
    }
  }
  if (s == 0 || !PanelSlots) {
    HoverHint(0, 0);
    PanelUnhover();
    return;
  }
  // A copy keeps the command steady while the code below waits for the buttons and may refill the
  // slot table.
  const PanelSlot slot = PanelSlots[s];
  const int absCommand = std::abs(static_cast<int>(slot.command));
  // A tab holds a block number, so 9900 is added to get a hint number: the tab with 45 asks for
  // hint 9945. Other slots use their command without its sign.
  HoverHint(3, s <= 6 ? (slot.command != 0 ? slot.command + 9900 : 0) : absCommand);
  const bool usable = slot.command != 0 && !(s >= 7 && SlotInactive(slot));
  const std::uint8_t buttons = MouseButtons;
  if (buttons == 0 || !usable) {
    // Drawing only on a change of slot keeps repeated calls from repainting the caption on every
    // pass.
    if (s != IconPanel.hovered) {
      PanelUnhover();
      IconPanel.hovered = static_cast<std::int16_t>(s);
      if (usable) PanelDrawSlot(s, 1);
      PanelDrawCaption(s);
    }
    return;
  }
  PanelDrawSlot(s, 2);
  int number = absCommand;
  if (buttons == 1) {
    const int variant = MiddleButtonVariant(absCommand);
    if (variant != 0) number = variant;
  }
  // The slot stays pressed until the buttons are up, so holding a button down yields one choice
  // and not a series.
  WaitButtonsReleased();
  PanelDrawSlot(s, 0);
  // Slots 1 to 6 hold the group to build, and choosing one rebuilds the panel and opens its side
  // menu. From slot 7 on the number is a command.
  if (s >= 7 || number > 9997) {
    Choose(number);
  } else {
    PanelBuild(slot.command, true);
  }
  IconPanelDraw();
}

}  // namespace

void PanelUnhover() {
  // Clearing hovered after the redraw makes a second call do nothing, so callers need not check
  // first.
  if (IconPanel.hovered > 0) {
    PanelDrawSlot(IconPanel.hovered, 0);
    IconPanel.hovered = 0;
  }
}

// --- Module -------------------------------------------------------------------

void MenuModuleInit() {
  HoverHintNow = {};
  MenuStatusIcons = 0;
  LastMenuHintId = -1;
  LayerHintRow = -1;
  ButtonHintOpen = false;
  ActivityStartMs = 0;
  MenuBarRightEdge = ScreenMaxX;
  // The menus' own pictures (names asked for with a leading "_") come with
  // the bitmap library under their names without it.
  auto own = [](std::string_view name) {
    // The loaded bitmap belongs to this lambda and is deleted once it has been registered; a name
    // without a bitmap is skipped.
    if (HostBitmap* b = LoadBitmapByName(name)) {
      RegisterOwnBitmap(name, *b);
      delete b;
    }
  };
  // A local table serves to list the names; the shared CommandIconTable is not touched here.
  CommandIconEntry table[kCommandIconTableSize];
  BuildCommandIconTable(table);
  for (const CommandIconEntry& e : table) {
    const std::string name = e.bitmapName.str();
    if (name.size() > 1 && name[0] == '_') own(std::string_view(name).substr(1));
  }
  for (const char* name :
       {"LDAktion", "LDFrei", "LDGLayer2D", "LDGLayer3D", "LDWLayer", "LDNotWLayer", "LDPLayer",
        "LDNotPLayer", "MenDatei1A", "MenZeichnen3A", "MenWBahn1A", "MenReliefA", "MenRelVTRA",
        "KReiter1_8", "KReiter2_8", "KReiter3_8", "KReiter4_8", "KReiter5_8", "PELOLOGO"})
    own(name);
}

// --- Menu bar ---------------------------------------------------------------

void MenuBarLoad(int block) {
  if (MenuBarRightEdge <= 0) MenuBarRightEdge = ScreenMaxX;
  FillBoxRGB(0, 0, MenuBarRightEdge, 16, kMenuBack);
  MenuBarReadBlock(block);

  const int w = TextWidthTahoma(MenuBar.text) + 8;
  // Keeps only the 3D flag; the bits for the visible icons are worked out again from the width of
  // the new text.
  MenuStatusIcons &= 1;
  MenuBarRightEdge = ScreenMaxX;
  int f = ScreenMaxX;
  // The limits fall from step to step, so an icon further left appears only together with those to
  // its right. With ScreenMaxX 1023 and w 950 the first two tests hold (990 and 965) and the third
  // fails (940): two icons are shown, and the bar ends at 973.
  if (w < ScreenMaxX - 33) {
    MenuStatusIcons |= 4;
    DrawStatusIcon(ScreenMaxX - 25, "_LDFrei");
    f = ScreenMaxX - 25;
  }
  if (w < ScreenMaxX - 58) {
    MenuStatusIcons |= 2;
    MenuBarRightEdge = static_cast<std::int16_t>(ScreenMaxX - 50);
    f = ScreenMaxX - 50;
  }
  if (w < ScreenMaxX - 83) {
    MenuStatusIcons |= 8;
    MenuBarRightEdge = static_cast<std::int16_t>(ScreenMaxX - 76);
    f = ScreenMaxX - 75;
  }
  if (w < ScreenMaxX - 108) {
    MenuStatusIcons |= 16;
    MenuBarRightEdge = static_cast<std::int16_t>(ScreenMaxX - 102);
    f = ScreenMaxX - 100;
  }
  DrawLayerIcons();

  // The logo is 119 wide and starts at f - 123, so it ends a few pixels before the icons; the test
  // keeps it clear of the last header. LogoX must be set before the draw, which takes its position
  // from there.
  if (MenuBar.RightEnd() < f - 130) {
    LogoX = static_cast<std::int16_t>(f - 123);
    DrawMenuBarLogo();
  } else {
    // Clearing needs the old LogoX, so the position is set to 0 only afterwards.
    ClearLogoArea();
    LogoX = 0;
  }
  // Needs 26 pixels more than the logo does and lies 19 pixels to its left; 0 means that there is
  // no room.
  PaletteButtonAltX = static_cast<std::int16_t>(MenuBar.RightEnd() < f - 156 ? f - 142 : 0);
  MenuBarDraw();
}

void MenuBarDraw() {
  // The logo reaches into the bar's band; the text's background stops
  // short of it.
  FillBoxRGB(0, 0, LogoX > 0 ? std::min<int>(MenuBarRightEdge, LogoX - 1) : MenuBarRightEdge, 16,
             kMenuBack);
  // Bit 1 of the flags makes the bar usable. Without it the text is white, and the hotkeys are not
  // underlined.
  const bool active = MenuStateFlags & 1;
  SetCopyPen();
  SetColor(active ? kColorBlack : kColorWhite);
  TextOutTahoma(8, 5, MenuBar.text);
  if (!active) return;
  for (int h = 0; h < kMenuBarHeaders; ++h) {
    if (MenuBar.captions[h].empty()) continue;
    UnderlineHotkey(8 + MenuBar.headers[h].x, 5, MenuBar.captions[h], MenuBar.headers[h].hotkey,
                    TextWidthTahoma);
  }
}

void MenuBarDrawHeader(int header, bool highlighted) {
  // Headers count from 1 here and from 0 in the arrays. The text goes to h.x + 8, exactly where
  // MenuBarDraw put it, so the highlighted caption covers the plain one.
  if (header < 1 || header > kMenuBarHeaders) return;
  const MenuBarHeader& h = MenuBar.headers[header - 1];
  const std::string& caption = MenuBar.captions[header - 1];
  const int x1 = h.x + 7, x2 = x1 + TextWidthTahoma(caption) + 2;
  SetFillStyle(1, highlighted ? kColorBlack : kColorFace);
  DrawBox(x1, 1, x2, 15);
  SetColor(highlighted ? kColorWhite : kColorBlack);
  TextOutTahoma(h.x + 8, 5, caption);
  UnderlineHotkey(h.x + 8, 5, caption, h.hotkey, TextWidthTahoma);
}

// Returns true whenever the cursor is on the bar, even if nothing was opened, so the caller knows
// that the position is dealt with.
bool MenuBarTrack() {
  std::int16_t x, y;
  MenuCursor(x, y);
  if (!InRect(MenuBarRect, x, y)) return false;
  if (!(MenuStateFlags & 1)) return true;
  if (MouseButtons == 0) {
    if (x < MenuBar.RightEnd()) HoverHint(1, 7907);
    return true;
  }
  // headers[i] starts where the header numbered i, counted from 1, ends. With starts at 0, 40 and
  // 85, an x of 50 lies past 40 but not past 85, so the result is 2. Right of the last start the
  // result is 0.
  const auto headerAt = [](int px) {
    for (int i = 1; i <= 24; ++i)
      if (MenuBar.headers[i].x >= px) return i;
    return 0;
  };
  // A fresh click opens the header under it, also the one already
  // highlighted; while the button is held, only a move to another header
  // opens that one.
  bool fresh = true, closedByClick = false;
  while (MouseButtons == 2) {
    const int h = headerAt(x);
    if (h != 0 && (fresh || h != MenuBar.highlighted)) {
      // Redrawing the whole bar removes the old highlight before the new header gets its own.
      MenuBarDraw();
      MenuBarDrawHeader(h, true);
      MenuBar.highlighted = static_cast<std::uint8_t>(h);
      CommandNumber = 0;
      const MenuBarHeader header = MenuBar.headers[h - 1];
      // Header commands are block numbers plus 9900. The side menu is exchanged only if another
      // block is wanted.
      if (header.command != SideMenu.block + 9900) {
        MenuSwitchTo(header.command - 9900);
        MouseButtons = 0;
      }
      if (EffectiveMenuMode() == 2) {
        if (header.command >= 9900) {
          closedByClick = LoadMenuBlock(header.x, header.command - 9900);
        } else {
          CrossX = static_cast<std::int16_t>(MenuBar.RightEnd() - 1);
        }
      }
    }
    fresh = false;
    // Without drop-downs one pass is enough. A command chosen in the drop-down also ends the
    // tracking.
    if (EffectiveMenuMode() != 2 || CommandChosen) break;
    const bool clicked = closedByClick;
    closedByClick = false;
    // The popup may have ended with the cursor on another header.
    ReadMouse(x, y);
    // The view cursor follows the mouse, so later calls of MenuCursor do not see the place where
    // the drop-down was opened.
    CrossX = x, CrossY = y;
    if (!InRect(MenuBarRect, x, y)) break;
    if (MouseButtons == 2) continue;
    // The click that closed the drop-down on another header opens that
    // header's drop-down; one on the same header only closes it.
    const int next = headerAt(x);
    if (!clicked || next == 0 || next == MenuBar.highlighted) break;
    // Sets the button as pressed again, so the loop makes another pass and treats the click as a
    // fresh one.
    MouseButtons = 2;
    fresh = true;
  }
  return true;
}

// --- Side menu --------------------------------------------------------------

ScreenRect SideMenuRect() {
  ScreenRect r = SidePanelRect;
  // Without a menu the count of -1 leaves just a strip of 19 pixels. With itemCount 3 the bottom
  // is top + 87, just below the last line's box, which ends at top + 85.
  const int count = SideMenu.itemCount == kNoItem ? -1 : SideMenu.itemCount;
  r.bottom = static_cast<std::int16_t>(r.top + count * kItemHeight + 36);
  return r;
}

void FillSideMenuBackground() {
  FillBoxRGB(SidePanelX, SidePanelRect.top, ScreenMaxX, ScreenMaxY, kMenuBack);
}

void SideMenuDrawItem(int item, bool highlighted) {
  if (item < 0 || item >= kSideMenuItems) return;
  const SideMenuTables& m = SideMenu;
  const int left = SidePanelRect.left;
  const int y = ItemTop(item);
  const std::string& text = m.texts[item];
  // An empty text is drawn as a two-tone separator line, and the highlighted flag has no effect on
  // it.
  if (text.empty()) {
    SetFillStyle(1, kColorFace);
    DrawBox(left + 3, y + 1, ScreenMaxX - 3, y + 17);
    SetColor(8);
    DrawLine(left + 3, y + 9, ScreenMaxX - 3, y + 9);
    SetColor(kColorWhite);
    DrawLine(left + 3, y + 10, ScreenMaxX - 3, y + 10);
    return;
  }
  // A text that ends in the zero character leaves room at the right.
  std::string shown = text;
  int right = ScreenMaxX - 3;
  // The zero character is only a mark and is taken off before the text is measured and drawn.
  if (shown.back() == '\0') {
    shown.pop_back();
    right = ScreenMaxX - 52;
  }
  const int command = m.commands[item];
  ColorCode box = highlighted ? kColorBlack : kColorFace;
  ColorCode ink = highlighted ? kColorWhite : kColorBlack;
  // Later tests override earlier ones: a disabled line loses the colour of a menu command, and a
  // line with command 0 is drawn as a heading in white, enabled or not.
  if (command >= 9900) ink = 1;
  if (!m.enabled[item]) ink = 7;
  if (command == 0) box = 1, ink = kColorWhite;
  SetFillStyle(1, box);
  DrawBox(left + 24, y + 1, right, y + 17);
  SetColor(ink);
  // A colon splits the line into a label at the left and a value set against the right border. In
  // "Width: 12" the label is "Width:" and the value " 12", cut after 12 characters.
  const std::size_t colon = shown.find(':');
  if (colon == std::string::npos) {
    TextOutSmall(left + 26, y + 5, shown);
  } else {
    TextOutSmall(left + 26, y + 5, shown.substr(0, colon + 1));
    const std::string value = shown.substr(colon + 1, 12);
    TextOutSmall(SidePanelRect.right - 8 - TextWidthUI(value), y + 5, value);
  }
  // Only the label is searched, so a matching letter in the value is not underlined.
  UnderlineHotkey(left + 26, y + 5, colon == std::string::npos ? shown : shown.substr(0, colon),
                  m.hotkeys[item], TextWidthUI);
  DrawResourceBitmap(left + 4, y + 2, 16, 16, IconName(static_cast<std::int16_t>(command)),
                     kSrcCopy);
}

void SideMenuDraw() {
  const SideMenuTables& m = SideMenu;
  // Drawing the side menu takes the cursor away from the icon panel, even if there is no menu to
  // draw. Callers that want the panel to stay active must set the flag again afterwards.
  IconPanel.active = 0;
  if (m.itemCount == kNoItem) return;
  const int top = SidePanelRect.top;
  DrawButton(SidePanelRect.left, top + 17, SidePanelRect.right - 1,
             top + m.itemCount * kItemHeight + 38, "");
  for (int i = 0; i <= m.itemCount; ++i) SideMenuDrawItem(i, false);
  if (m.hovered != kNoItem) SideMenuDrawItem(m.hovered, true);
}

int PanelGroupOfBlock(int block) {
  // Blocks shown together on the panel share one group, and the numbers returned are ones that
  // PanelBuild knows: 5, 6 and 9 all lead to 4. Block -1 has no group, and the caller then leaves
  // the panel's contents as they are.
  switch (block) {
    case 2:
    case 3:
    case 10:
      return 2;
    case 4:
    case 5:
    case 6:
    case 9:
      return 4;
    case 7:
    case 8:
      return 7;
    case -1:
      return -1;
    default:
      return block;
  }
}

void MenuSwitchTo(int block) {
  SideMenuBlock = static_cast<std::uint16_t>(block);
  // The order matters: the old menu is erased with its own item count before the new block is
  // loaded.
  ClearSideMenuItems();
  SideMenuLoad(block);
  switch (EffectiveMenuMode()) {
    case 1:
      SideMenuDraw();
      break;
    case 2: {
      const int group = PanelGroupOfBlock(block);
      if (group >= 0) PanelBuild(group, false);
      IconPanelDraw();
      // In mode 2 the side menu is drawn only until the screen has been built; after that its
      // place belongs to the panel.
      if (!ScreenBuilt) SideMenuDraw();
      break;
    }
    default: {
      const int group = PanelGroupOfBlock(block);
      if (group >= 0) PanelBuild(group, false);
      // What is drawn last covers the other where the two overlap, so the active part comes last.
      if (IconPanel.active) {
        SideMenuDraw();
        IconPanelDraw();
      } else {
        IconPanelDraw();
        SideMenuDraw();
      }
      break;
    }
  }
  // Comes after PanelBuild, which calls Choose for the groups of blocks 44 to 50, so that no
  // number is left over from a mere change of menu.
  CommandNumber = 0;
  DrawLayerButton(CurrentLayer, false);
}

void SetSideMenuItemEnabled(int position, int flag) {
  // Positions count from 0; one outside the table is ignored.
  if (position < 0 || position >= kSideMenuItems) return;
  SideMenu.enabled[position] = flag ? 1 : 0;
  SideMenuDrawItem(position, position == SideMenu.hovered);
}

void SetSideMenuItemValue(int position, const std::string& s) {
  if (position < 0 || position >= kSideMenuItems) return;
  std::string& text = SideMenu.texts[position];
  const std::size_t colon = text.find(':');
  // Keeps the label with its colon and replaces the rest. In "Depth: 3" the colon is at 5, so 6
  // characters stay, and " 4.5" gives "Depth: 4.5". Without a colon, or with one at 9 or later,
  // the first 9 characters stay. The result is cut to 21.
  const std::size_t keep = (colon == std::string::npos || colon >= 9) ? 9 : colon + 1;
  text = (text.substr(0, keep) + s).substr(0, 21);
  SideMenuDrawItem(position, position == SideMenu.hovered);
}

void SetMenuFlags(std::uint8_t flags) {
  // Unchanged flags return at once, so callers can set them repeatedly without a redraw or a lost
  // message.
  if (flags == MenuStateFlags) return;
  MenuStateFlags = flags;
  MenuBarDraw();
  ClearMessageArea();
}

void MarkMenusDirty() {
  MenusDirty = 1;
}

void RedrawSideMenuItemPlain() {
  if (SideMenu.hovered == kNoItem) return;
  const int item = SideMenu.hovered;
  // The highlight is forgotten even when nothing is drawn, so a later redraw does not bring it
  // back.
  SideMenu.hovered = kNoItem;
  if (EffectiveMenuMode() != 2 || !ScreenBuilt) SideMenuDrawItem(item, false);
}

void MenusRepaintIfDirty() {
  if (!MenusDirty) return;
  // The side menu comes first because the panel may overlap its lower lines.
  if (EffectiveMenuMode() != 2 || !ScreenBuilt) SideMenuDraw();
  if (EffectiveMenuMode() != 1) IconPanelDraw();
  MenusDirty = 0;
}

// --- Icon panel -------------------------------------------------------------

void PanelLayoutInit() {
  const int L = SidePanelLowerRect.left, T = SidePanelLowerRect.top;
  // Has to run upwards, as each row below the tabs is copied from the row above and moved down by
  // 32. Slot 8 takes the left edge of slot 2, L + 35, and gets the top T + 61.
  for (int i = 1; i <= kPanelSlots; ++i) {
    ScreenRect& r = IconPanel.rects[i];
    r.shown = 1;
    if (i <= 6) {
      r.left = static_cast<std::int16_t>(L + 9 + 26 * (i - 1));
      r.top = static_cast<std::int16_t>(T + 29);
    } else {
      r = IconPanel.rects[i - 6];
      r.top = static_cast<std::int16_t>(r.top + 32);
    }
    r.right = static_cast<std::int16_t>(r.left + 26);
    r.bottom = static_cast<std::int16_t>(r.top + 26);
  }
}

void PanelSetGroup(int group) {
  IconPanel.group = static_cast<std::int16_t>(group);
  DrawLayerButton(CurrentLayer, false);
}

void PanelMarkGroup(std::uint8_t marker) {
  // Marks the row of the next free slot, so the group before it must be padded first. With
  // PanelNextSlot at 13 the row is (13 - 1) / 6 + 1 = 3.
  const int row = (PanelNextSlot - 1) / 6 + 1;
  if (row >= 1 && row < kPanelMarkerRows) IconPanel.markers[row] = marker;
}

void PanelAddGroupTitle(const std::string& title) {
  // Adds at least one slot, so a title always gets empty space above its row. Starting at slot 7,
  // slots 7 to 12 stay empty and row 3 is marked; PanelDrawMarkers then writes the title into the
  // empty row above.
  do {
    PanelAddSlot("", 0, "");
  } while (PanelNextSlot <= kPanelSlots && (PanelNextSlot - 1) % 6 != 0);
  const int row = (PanelNextSlot - 1) / 6 + 1;
  if (row >= 1 && row < kPanelMarkerRows) {
    IconPanel.markers[row] = 4;
    IconPanel.groupTitles[row] = title.substr(0, 19);
  }
}

// The exit of the program gets a slot of its own at the end of the group;
// building the group never ends the program by itself.
void PanelAddExitOrEnd() {
  PanelPadGroup();
  std::string caption;
  MenuTextForCommand(9998, caption);
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  PanelAddSlot(caption, 9998, IconName(9998));
  if (!LoopStarted) ResumePickMode();
}

void PanelOpenGroupMenu(int header) {
  if (header < 1 || header > kMenuBarHeaders) return;
  const int block = MenuBar.headers[header - 1].command - 9900;
  // A block that is already loaded is left as it is, with its highlight.
  if (block == SideMenu.block) return;
  ClearSideMenuItems();
  SideMenuLoad(block);
  SideMenuDraw();
  DrawLayerButton(CurrentLayer, false);
  if (ScreenBuilt) {
    FillBoxRGB(SidePanelLowerRect.left, SidePanelLowerRect.top, SidePanelLowerRect.right,
               SidePanelLowerRect.bottom, kPanelBack);
    // PanelBuild adds the tabs before it opens the menu, so the title shown here is already the
    // new one.
    PanelDrawCaption(0);
  }
  // SideMenuDraw has just switched the panel off, but the click came from the panel, so the cursor
  // stays with it.
  IconPanel.active = 1;
  MenuBarDraw();
}

void PanelBuild(int group, bool openSideMenu) {
  // Bit 4 of the flags permits the panel to change; without it the old contents stay.
  if (!(MenuStateFlags & 4)) return;
  EnsureMenuTables();
  IconPanel.title.clear();
  IconPanel.markers.fill(0);
  for (std::string& t : IconPanel.groupTitles) t.clear();
  IconPanel.activeTab = 0;
  IconPanel.hovered = 0;
  // Slots are emptied one by one because the tabs and blocks below do not write to all of them;
  // slot 6, for one, gets no tab.
  for (int i = 1; i <= kPanelSlots; ++i) PanelSlots[i] = {};

  const bool file = group == 0 || group == 2 || group == 3;
  const bool drawing = group == 1 || group == 4;
  const bool paths = group == 7 || group == 8;
  const bool relief = group >= 44 && group <= 47;
  const bool milling = group >= 48 && group <= 50;
  PanelAddTab(1, 692, 2, "MenDatei1", "_MenDatei1A", file);
  PanelAddTab(2, 693, 4, "MenZeichnen3", "_MenZeichnen3A", drawing);
  PanelAddTab(3, 695, 7, "MenWBahn1", "_MenWBahn1A", paths);
  PanelAddTab(4, 697, 45, "MenRelief", "_MenReliefA", relief);
  PanelAddTab(5, 696, 48, "MenRelVTR", "_MenRelVTRA", milling);
  // The tabs leave the position at 6; the groups must begin at the first row below them.
  PanelNextSlot = 7;

  auto blockRow = [](int block) {
    PanelAddMenuBlock(block);
    PanelPadGroup();
    // Marks the row after the block, which is known only once the block has been padded.
    PanelMarkGroup(1);
  };
  if (file) {
    if (openSideMenu) PanelOpenGroupMenu(1);
    PanelSetGroup(3);
    // Titles cost a whole row of 32 pixels each, so a low panel gets plain separator lines
    // instead.
    if (PanelTall(470)) {
      PanelAddGroupTitle(GetMessageText(692, -19));
      PanelAddMenuBlock(2);
      PanelPadGroup();
      PanelAddGroupTitle(GetMessageText(2399, -19));
      PanelAddMenuBlock(3);
      PanelPadGroup();
      PanelAddGroupTitle("Extras");
    } else {
      blockRow(2);
      blockRow(3);
    }
    PanelAddMenuBlock(10);
    PanelAddExitOrEnd();
  } else if (drawing) {
    if (openSideMenu) PanelOpenGroupMenu(3);
    PanelSetGroup(4);
    if (PanelTall(665)) {
      PanelAddGroupTitle(GetMessageText(693, -19));
      PanelAddMenuBlock(4);
      PanelPadGroup();
      PanelAddGroupTitle(GetMessageText(2885, -19));
      PanelAddMenuBlock(9);
      PanelPadGroup();
      PanelAddGroupTitle(GetMessageText(2831, -19));
      PanelAddMenuBlock(5);
      PanelPadGroup();
      PanelAddGroupTitle(GetMessageText(694, -19));
    } else {
      blockRow(4);
      blockRow(9);
      blockRow(5);
    }
    PanelAddMenuBlock(6);
    PanelAddExitOrEnd();
  } else if (paths) {
    if (openSideMenu) PanelOpenGroupMenu(8);
    PanelSetGroup(7);
    if (PanelTall(470)) {
      PanelAddGroupTitle(GetMessageText(1694, -19));
      PanelAddMenuBlock(7);
      PanelPadGroup();
      PanelAddGroupTitle(GetMessageText(695, -19));
    } else {
      blockRow(7);
    }
    PanelAddMenuBlock(8);
    PanelAddExitOrEnd();
  } else if (relief) {
    PanelSetGroup(44);
    if (PanelTall(470)) {
      PanelAddGroupTitle(GetMessageText(3937, -19));
      PanelAddMenuBlock(45);
      PanelPadGroup();
      PanelAddGroupTitle(GetMessageText(3938, -19));
      PanelAddMenuBlock(46);
      PanelPadGroup();
      PanelAddGroupTitle(GetMessageText(3939, -19));
    } else {
      blockRow(45);
      blockRow(46);
    }
    PanelAddMenuBlock(47);
    // This group also chooses a command of its own. When MenuSwitchTo is the caller, CommandNumber
    // is set to 0 afterwards; when a tab was clicked, nothing here resets it.
    Choose(9944);
    ToolbarLayout = 2;
  } else if (milling) {
    PanelSetGroup(48);
    if (PanelTall(470)) PanelAddGroupTitle(GetMessageText(696, -19));
    for (int block : {48, 49, 50}) {
      PanelAddMenuBlock(block);
      PanelPadGroup();
    }
    Choose(9948);
    ToolbarLayout = 2;
  } else {
    // A group that matches none of the tabs shows the entries of block 2, and no tab is marked as
    // current.
    PanelSetGroup(group);
    PanelAddMenuBlock(2);
  }
  while (PanelNextSlot <= kPanelSlots) PanelAddSlot("", 0, "");
  // Tells SideMenuAndPanelTrack that the screen no longer matches the slots; IconPanelDraw takes
  // the mark back.
  IconPanel.fullRedraw = 1;
}

void IconPanelDraw() {
  if (EffectiveMenuMode() == 1 || !ScreenBuilt || !PanelSlots) return;
  const ScreenRect& r = SidePanelLowerRect;
  const int L = r.left, T = r.top;
  FillBoxRGB(L, T, r.right, r.bottom, kPanelBack);
  // While a full-screen menu hides the panel its area stays plain.
  if (!IconPanelShown) return;
  DrawSunkenFrame(L, T + 1, r.right, r.bottom - 1);
  PanelDrawCaption(0);
  // The tab strip is painted before the slots, since the tab icons lie on top of it.
  if (IconPanel.activeTab > 0) {
    DrawBitmapRecolored(L + 2, T + 28, 172, 30,
                        "_KReiter" + std::to_string(IconPanel.activeTab) + "_8", kIconKeyGrey,
                        kIconPanelColour);
  }
  int last = 0;
  for (int s = 1; s <= kPanelSlots; ++s) {
    PanelDrawSlot(s, s == IconPanel.hovered ? 1 : 0);
    if (PanelSlots[s].command != 0) last = s;
  }
  // The maker's logo fills the free room below the last used slot, faded
  // towards the panel colour; a room too small for it shows nothing.
  if (last > 0)
    DrawMakerLogo(L + 4, IconPanel.rects[last].bottom + 8, r.right - 4, r.bottom - 4, 3);
  // Markers and titles come after the slots so that slot backgrounds cannot cover them.
  PanelDrawMarkers();
  // Kept so that a later change of the selection can be noticed and the slots depending on it
  // redrawn.
  IconPanel.selectionAtDraw = SelectionActive;
  IconPanel.fullRedraw = 0;
}

bool SideMenuAndPanelTrack() {
  std::int16_t x, y;
  MenuCursor(x, y);
  if (EffectiveMenuMode() == 1) IconPanel.active = 0;
  const ScreenRect side = SideMenuRect();
  const bool inSide = SideMenu.itemCount != kNoItem && InRect(side, x, y);
  const bool inLower = InRect(SidePanelLowerRect, x, y);
  // The side menu and the lower area can overlap. The part that is active keeps the cursor there,
  // and the other takes over only once the cursor has left it.
  if (IconPanel.active) {
    if (inLower) {
      PanelTrack(x, y);
      return true;
    }
    HoverHint(0, 0);
    PanelUnhover();
    if (!inSide || EffectiveMenuMode() == 2) return false;
    IconPanel.active = 0;
    PanelDrawCaption(0);
    // If the side menu reaches into the lower area, the panel has painted over its last lines, and
    // they must be drawn again.
    if (SideMenuReachesLowerArea()) SideMenuDraw();
    SideMenuHoverAndClick(y);
    return true;
  }
  PanelUnhover();
  if (inSide && !(EffectiveMenuMode() == 2 && ScreenBuilt)) {
    SideMenuHoverAndClick(y);
    return true;
  }
  if (inLower && ScreenBuilt && EffectiveMenuMode() != 1) {
    IconPanel.active = 1;
    if (SideMenuReachesLowerArea() || IconPanel.fullRedraw) {
      IconPanelDraw();
    } else if (IconPanel.selectionAtDraw != SelectionActive && PanelSlots) {
      // Only slots with a negative command look different when a selection comes or goes, so the
      // others need no repainting.
      for (int s = 7; s <= kPanelSlots; ++s) {
        if (PanelSlots[s].command < 0) PanelDrawSlot(s, 0);
      }
      IconPanel.selectionAtDraw = SelectionActive;
    }
    PanelDrawCaption(0);
    PanelTrack(x, y);
    return true;
  }
  return false;
}

bool CursorOnMenus() {
  std::int16_t x, y;
  MenuCursor(x, y);
  const bool bar = InRect(MenuBarRect, x, y);
  // Tests the areas of the current mode as a whole, so free space below the last side-menu line
  // also counts as menu.
  switch (EffectiveMenuMode()) {
    case 1:
      return bar || InRect(SidePanelRect, x, y);
    case 2:
      return bar || InRect(SidePanelLowerRect, x, y);
    default:
      return bar || InRect(SidePanelRect, x, y) || InRect(SidePanelLowerRect, x, y);
  }
}

bool FindMenuHotkey(std::uint8_t code, std::int16_t& x, std::int16_t& y) {
  if (code == 255) return false;
  // The top bit selects the menu bar: 'D' is 68, so code 196 looks for the header with hotkey D.
  // Lower codes search the side menu, and 255 matches nothing.
  if (code & 0x80) {
    const std::uint8_t letter = static_cast<std::uint8_t>(code - 128);
    for (const MenuBarHeader& h : MenuBar.headers) {
      if (h.hotkey == letter) {
        x = static_cast<std::int16_t>(h.x + 8);
        y = 14;
        return true;
      }
    }
    return false;
  }
  if (SideMenu.itemCount == kNoItem) return false;
  for (int i = 0; i <= SideMenu.itemCount; ++i) {
    if (SideMenu.hotkeys[i] == code) {
      x = static_cast<std::int16_t>(SidePanelX + 2);
      // This is two pixels below the top of the line, so SideMenuHoverAndClick finds the same item
      // when the cursor is put there.
      y = static_cast<std::int16_t>(i * kItemHeight + SidePanelRect.top + 19);
      return true;
    }
  }
  return false;
}

// --- Hints --------------------------------------------------------------------

void HoverHint(int kind, std::int32_t id) {
  HoverHintState& h = HoverHintNow;
  const std::uint64_t now = ClockMs();
  // The same kind and id again means that the cursor is resting, and the hint opens once the delay
  // has passed. A delay of 0 or an id of 0 never opens one.
  if (kind == h.kind && id == h.id) {
    const std::int16_t delay = HintDelay();
    if (!h.shown && delay > 0 && id > 0 &&
        now - h.startMs >= static_cast<std::uint64_t>(delay) * 100) {
      ShowHelpHint(id, HelpHintPanel);
      h.shown = true;
    }
    return;
  }
  if (h.shown) ClosePanel(HelpHintPanel);
  // Another target starts the clock again, so each one has to be rested on for the full delay.
  h = {static_cast<std::uint8_t>(kind), id, now, false};
}

void HintTimerReset() {
  if (HoverHintNow.shown) ClosePanel(HelpHintPanel);
  // Restarts the clock in any case, whereas ResetHoverHint leaves it running if no target was set.
  HoverHintNow = {0, 0, ClockMs(), false};
}

void ResetHoverHint() {
  HoverHint(0, 0);
}

void CloseMenuHints() {
  LayerHintClose();
  ButtonHintClose();
}

bool LegendTrack() {
  std::int16_t x, y;
  MenuCursor(x, y);
  // The legend handles the cursor only while it is shown; the result tells the caller whether it
  // did.
  if (!LegendRect.shown || !InRect(LegendRect, x, y)) return false;
  if (MouseButtons == 2) {
    Choose(7927);
  } else {
    LayerHintTrack();
  }
  return true;
}

void LayerHintClose() {
  if (LayerHintRow >= 0) PanelClose(LayerHintPanel);
  LayerHintRow = -1;
}

void LayerHintTrack() {
  std::int16_t x, y;
  MenuCursor(x, y);
  // Legend rows are 20 pixels high: 45 pixels below the top is row 2. Rows past PenMaxIndex have
  // no layer and close the hint.
  const int row = (y - LegendRect.top) / 20;
  if (row < 0 || row > PenMaxIndex) {
    LayerHintClose();
    return;
  }
  if (row == LayerHintRow) return;
  // The old hint must be closed before the panel record is reused for the new row.
  LayerHintClose();
  std::string text = row == CurrentLayer ? "AktLayer, " : GetMessageText(1511 + row, -20) + ", ";
  ToolTable table;
  ToolTableGet(table);
  // Entry 50 is shared by layer 50 and those above it, in step with UpdateLayer3DFlag, which
  // stores the counts.
  std::int32_t count = LayerRecordCount[std::min(row, 50)];
  text += table.tools[row].Name.str() + ", " + std::to_string(count);
  const int x1 = LegendRect.right + 1, x2 = x1 + TextWidthUI(text) + 10;
  const int y1 = LegendRect.top + 20 * row - 1, y2 = y1 + 22;
  HintPanelOpen(LayerHintPanel, x1, y1, x2, y2);
  DrawTooltipBox(x1, y1, x2, y2);
  SetColor(kColorBlack);
  TextOutSmall(x1 + 5, y1 + 7, text);
  LayerHintRow = row;
}

void ButtonHintClose() {
  if (ButtonHintOpen) PanelClose(ButtonHintPanel);
  ButtonHintOpen = false;
  // Forgetting the last id makes the next button start its delay from the beginning.
  LastMenuHintId = -1;
}

namespace {

// The message of the button-bar button or status icon under (x, y), and
// the bottom right corner of its area; -1 when the cursor is on none.
int ButtonHintAt(int x, int y, int& areaX2, int& areaY2) {
  const ButtonBarRectsRecord& r = ButtonBarRects;
  const struct {
    const ClickArea* area;
    int message;
  } buttons[] = {
      {&r.view[0], 2927}, {&r.help, 2928},     {&r.parameter, 287}, {&r.backgroundPicture, 2028},
      {&r.select, 1459},  {&r.handMove, 2779}, {&r.showAll, 2929},  {&r.newView, 2930},
      {&r.view[2], 2776}, {&r.view[3], 2778},  {&r.view[4], 2777},  {&r.view[7], 1667},
      {&r.view[5], 2931}, {&r.view[6], 2932},  {&r.redo, 2934},     {&r.undo, 2935},
  };
  for (const auto& b : buttons) {
    const ClickArea a = *b.area;
    if (x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2) {
      areaX2 = a.x2;
      areaY2 = a.y2;
      return b.message;
    }
  }
  const struct {
    int x1, x2, message;
    std::uint8_t bit;
  } icons[] = {
      {ScreenMaxX - 25, ScreenMaxX, 2936, 4},
      {ScreenMaxX - 50, ScreenMaxX - 26, 2937, 2},
      {ScreenMaxX - 76, ScreenMaxX - 51, 2938, 8},
      {ScreenMaxX - 102, ScreenMaxX - 77, 2939, 16},
  };
  // The status icons fill the top 26 pixels, so lower positions need no further test.
  if (y < 0 || y > 25) return -1;
  for (const auto& a : icons) {
    // The bit shows whether MenuBarLoad found room for the icon; a hidden one must not give a
    // hint.
    if ((MenuStatusIcons & a.bit) && x >= a.x1 && x <= a.x2) {
      areaX2 = a.x2;
      areaY2 = 25;
      return a.message;
    }
  }
  return -1;
}

}  // namespace

// A button's hint waits, like the hover hints of the menus, for the hint
// delay of the settings; a delay of 0 shows none.
void ButtonHintsTrack() {
  std::int16_t x, y;
  MenuCursor(x, y);
  int ax2 = 0, ay2 = 0;
  const int message = ButtonHintAt(x, y, ax2, ay2);
  const std::uint64_t now = ClockMs();
  if (message != LastMenuHintId) {
    // Closing resets LastMenuHintId to -1, so the new id has to be stored after it and not before.
    ButtonHintClose();
    LastMenuHintId = static_cast<std::int16_t>(message);
    ButtonHintSinceMs = now;
  }
  const std::int16_t delay = HintDelay();
  if (message < 0 || ButtonHintOpen || delay <= 0 ||
      now - ButtonHintSinceMs < static_cast<std::uint64_t>(delay) * 100)
    return;
  const std::string text = GetMessageText(message, -39);
  const int w = TextWidthUI(text) + 10;
  int x1 = ax2 + 2;
  // Near the right border the hint is moved left until it fits.
  if (x1 + w > ScreenMaxX) x1 = ScreenMaxX - w;
  const int y1 = ay2 + 2;
  HintPanelOpen(ButtonHintPanel, x1, y1, x1 + w, y1 + 22);
  DrawTooltipBox(x1, y1, x1 + w, y1 + 22);
  SetColor(kColorBlack);
  TextOutSmall(x1 + 5, y1 + 7, text);
  ButtonHintOpen = true;
}

// --- Status icons and logo ----------------------------------------------------

void ResetViewButton5() {
  // Clears bit 0x20 and leaves the other view options alone.
  ViewOptions &= static_cast<std::uint8_t>(~0x20);
}

void UpdateLayer3DFlag() {
  std::string name;
  CurrentLayerFileName(name);
  FileRec f;
  SysAssign(f, name);
  const int savedMode = FileMode, pending = IoResultPending;
  // The changed FileMode applies to this one open and is put back directly after it, so later
  // opens use the mode they expect.
  FileMode = 0;
  SysReset(f, sizeof(PathRecord));
  FileMode = savedMode;
  // Cleared first, so a layer file that does not open counts as 2D.
  MenuStatusIcons &= static_cast<std::uint8_t>(~1);
  if (f.isOpen()) {
    const std::int64_t count = SysFileSize(f);
    LayerRecordCount[std::min<int>(CurrentLayer, 50)] = static_cast<std::int32_t>(count);
    PathRecord records[1000];
    std::int64_t got = 0;
    // Looks at no more than the first 1000 records, and only at those really read; the first
    // record of a listed type settles the answer.
    SysBlockRead(f, records, std::min<std::int64_t>(count, 1000), got);
    for (std::int64_t i = 0; i < got; ++i) {
      const std::uint8_t t = records[i].type;
      if (t == 12 || t == 150 || t == 151 || t == 155 || t == 156 || t == 157) {
        MenuStatusIcons |= 1;
        break;
      }
    }
    SysClose(f);
  }
  // Puts the earlier result back, so a failed open here is not taken for an error of the caller's
  // own file work.
  IoResultPending = pending;
  if (MenuStatusIcons & 2) DrawLayerIcons();
}

void ShowActivityIcon(int busy) {
  // Where the bar has no room for the icon, the busy time is not counted either.
  if (!(MenuStatusIcons & 4)) return;
  if (busy) {
    DrawStatusIcon(ScreenMaxX - 25, "_LDAktion");
    ActivityStartMs = ClockMs();
    return;
  }
  DrawStatusIcon(ScreenMaxX - 25, "_LDFrei");
  // An idle call with no busy call before it has nothing to add.
  if (ActivityStartMs == 0) return;
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  // A total above 2073600000 milliseconds, which is 24 days, starts again from 0 before the new
  // time is added.
  if (general.RunMilliseconds > 2073600000u) general.RunMilliseconds = 0;
  general.RunMilliseconds += static_cast<std::uint32_t>(ClockMs() - ActivityStartMs);
  ParPutRecord(kParGeneralSection, general);
  // Back to 0, so a second idle call does not add the same time twice.
  ActivityStartMs = 0;
}

}  // namespace pelo
