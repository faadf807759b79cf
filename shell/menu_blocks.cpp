/*
 * Turns numbered blocks of menu text into filled records: the header row with its pixel positions,
 * the side menu, a popup list and the slots of the icon panel. Lines come in through
 * ReadMenuBlockLine; the results land in the shared MenuBar, SideMenu and PanelSlots or, for a
 * popup, in a returned value that LoadMenuBlock shows and turns into CommandNumber. PanelNextSlot
 * is the write position that the Panel functions share, so the order of their calls decides the
 * layout.
 */
#include "shell/menu_blocks.h"

#include "dialogs/selection_list.h"
#include "platform/ascii_text.h"

#include "platform/drawing.h"
#include "platform/input.h"
#include "shell/command_icons.h"
#include "shell/command_loop.h"
#include "shell/command_loop_state.h"
#include "shell/menu_state.h"
#include "shell/menu_text.h"

namespace pelo {

namespace {

std::string Cut(std::string text, std::size_t n) {
  if (text.size() > n) text.resize(n);
  return text;
}

std::string IconNameOf(std::int16_t& command) {
  std::string name;
  IconNameForCommand(command, name);
  return name;
}

}  // namespace

void MenuBarReadBlock(int block) {
  MenuBarRecords bar;
  for (int i = 0; i < kMenuBarHeaders; ++i) {
    const MenuLine line = ReadMenuBlockLine(block, i);
    MenuBarHeader& h = bar.headers[i];
    h.command = line.Command();
    h.hotkey = line.Hotkey();
    bar.captions[i] = line.Caption(15);
    // Position and length are taken before this caption joins the text. With the captions "File"
    // and "Edit" the second header gets length 6, four letters and two blanks. An empty caption
    // adds nothing, so the next header gets the same position.
    h.x = static_cast<std::int16_t>(TextWidthTahoma(bar.text));
    h.barLength = static_cast<std::uint8_t>(bar.text.size());
    if (!bar.captions[i].empty())
      bar.text = Cut(bar.text + bar.captions[i] + "  ", kMenuBarTextMax);
  }
  bar.text = TrimRight(bar.text);
  bar.highlighted = 0;
  MenuBar = bar;
}

void SideMenuLoad(int block) {
  SideMenuTables& m = SideMenu;
  m.itemCount = 0;
  for (int i = 0; i < kSideMenuItems; ++i) {
    const MenuLine line = ReadMenuBlockLine(block > 0 ? block : -1, i);
    m.commands[i] = static_cast<std::uint16_t>(line.Command());
    m.enabled[i] = 1;
    m.hotkeys[i] = line.Hotkey();
    m.texts[i] = line.Caption(18);
    if (!m.texts[i].empty()) m.itemCount = static_cast<std::uint8_t>(i);
  }
  if (block <= 0) m.itemCount = kNoItem;
  m.hovered = kNoItem;
  m.block = static_cast<std::int16_t>(block);
}

MenuPopupEntries PrepareMenuPopup(int block) {
  MenuPopupEntries popup;
  int last = -1;
  for (int i = 0; i < kSideMenuItems; ++i) {
    const MenuLine line = ReadMenuBlockLine(block, i);
    popup.captions[i] = line.Caption(18);
    popup.commands[i] = line.Command();
    // The icon lookup gets a copy by reference, so the stored command stays as read whatever the
    // lookup does to its argument.
    std::int16_t command = popup.commands[i];
    popup.iconNames[i] = IconNameOf(command);
    if (!popup.captions[i].empty()) last = i;
  }
  // Empty lines between entries become separators; those after the last
  // entry stay empty, so the list ends there.
  for (int i = 0; i < last; ++i) {
    if (popup.captions[i].empty()) popup.captions[i].assign(1, kMenuSeparatorChar);
  }
  return popup;
}

bool LoadMenuBlock(int x, int block) {
  CommandNumber = 0;
  if (block < 0) return false;
  const MenuPopupEntries popup = PrepareMenuPopup(block);
  SelectionList list;
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(x);
  list.y = 16;
  for (int i = 0; i < kSideMenuItems && i < kSelectionEntries; ++i) {
    list.captions[i] = popup.captions[i];
    list.iconNames[i] = popup.iconNames[i];
  }
  ShowSelectionListEx(list, 17, 1, 4, 0);
  const int chosen = list.chosen;
  // The list counts its entries from 1 and the popup arrays count from 0, so choice 3 takes
  // commands[2].
  if (chosen > 0 && chosen <= kSideMenuItems) {
    CommandNumber = static_cast<std::uint16_t>(popup.commands[chosen - 1]);
    CommandChosen = true;
    return false;
  }
  // The list ends on the left button; it still reads as pressed here.
  return chosen == 0 && MouseButtons == 2;
}

void EnsureMenuTables() {
  if (!PanelSlots) {
    // Slots count from 1, hence one element more than kPanelSlots; element 0 stays unused.
    PanelSlots = new PanelSlot[kPanelSlots + 1];
    PanelNextSlot = 1;
  }
  EnsureCommandIconTable();
}

void FreeMenuTables() {
  delete[] PanelSlots;
  delete[] CommandIconTable;
  ClearMenuTablePointers();
}

void ClearMenuTablePointers() {
  PanelSlots = nullptr;
  CommandIconTable = nullptr;
}

void PanelAddSlot(const std::string& caption, std::int16_t command, const std::string& iconName) {
  EnsureMenuTables();
  if (PanelNextSlot < 1 || PanelNextSlot > kPanelSlots) return;
  PanelSlot& slot = PanelSlots[PanelNextSlot++];
  slot.caption = Cut(caption, 21);
  slot.command = command;
  slot.iconName = Cut(iconName, 16);
}

// Slot 13 starts a row because (13 - 1) % 6 is 0, so nothing is added there; from slot 9 the loop
// fills 9 to 12.
void PanelPadGroup() {
  while (PanelNextSlot <= kPanelSlots && (PanelNextSlot - 1) % 6 != 0) PanelAddSlot("", 0, "");
}

void PanelAddMenuBlock(int block) {
  // Folds a run of empty lines into one blank slot; at the start of a row an empty line adds none.
  bool previousEmpty = false;
  for (int i = 0; i < kMenuBlockLines && PanelNextSlot <= kPanelSlots; ++i) {
    const MenuLine line = ReadMenuBlockLine(block, i);
    std::int16_t command = line.Command();
    const char key = line.KeyLetter();
    if (key == '0') continue;
    if (key == '2' || key == '3') PanelPadGroup();
    if (block == 44 && (command == 9946 || command == 9947)) continue;
    const std::string caption = line.Caption(18);
    if (!caption.empty()) {
      // The lookup takes command by reference and runs before the slot is filled, so a change it
      // makes to the number reaches the slot.
      const std::string icon = IconNameOf(command);
      PanelAddSlot(caption, command, icon);
    } else if (!previousEmpty && (PanelNextSlot - 1) % 6 != 0) {
      PanelAddSlot("", 0, "");
    }
    previousEmpty = caption.empty();
  }
}

}  // namespace pelo
