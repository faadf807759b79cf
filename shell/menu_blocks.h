#pragma once
// The menu records that are filled from blocks of the menu text file: the
// menu bar headers, the side menu tables, the entries of a popup menu and
// the slots of the icon panel.
#include <array>
#include <cstdint>
#include <string>

namespace pelo {

struct MenuBarHeader {
  std::uint8_t barLength = 0;  // length of the bar text before the header
  std::int16_t x = 0;          // pixel width in Tahoma of the bar text before the header
  std::int16_t command = 0;
  std::uint8_t hotkey = ' ';
};

inline constexpr int kMenuBarHeaders = 25;
inline constexpr std::size_t kMenuBarTextMax = 110;

struct MenuBarRecords {
  std::string text;  // the captions joined, each followed by two blanks
  std::array<MenuBarHeader, kMenuBarHeaders> headers{};
  std::array<std::string, kMenuBarHeaders> captions{};  // up to 15 characters
  std::uint8_t highlighted = 0;                         // 1 to 24, 0 none

  // The right end of the bar's text area: the x of the 25th header.
  std::int16_t RightEnd() const { return headers[kMenuBarHeaders - 1].x; }
};

inline constexpr int kSideMenuItems = 26;
inline constexpr std::uint8_t kNoItem = 255;

struct SideMenuTables {
  std::array<std::uint16_t, kSideMenuItems> commands{};
  std::array<std::uint8_t, kSideMenuItems> enabled{};
  std::array<std::string, kSideMenuItems> texts{};  // up to 21 characters
  std::array<std::uint8_t, kSideMenuItems> hotkeys{};
  std::uint8_t itemCount = kNoItem;  // index of the last line with text; 255 no menu
  std::uint8_t hovered = kNoItem;
  std::int16_t block = -1;  // the current side-menu block
};

// Reads the first 25 lines of the block into the menu-bar records.
void MenuBarReadBlock(int block);
// Reads the 26 lines of the block into the side-menu tables and remembers
// the block; a block of 0 or less leaves no menu (item count 255).
void SideMenuLoad(int block);

// A block prepared as a popup menu: entry i is line i of the block.
// The caption of a separator entry in a selection list.
inline constexpr char kMenuSeparatorChar = 1;

struct MenuPopupEntries {
  std::array<std::string, kSideMenuItems> captions{};  // up to 18 characters; "\x01" separator
  std::array<std::string, kSideMenuItems> iconNames{};
  std::array<std::int16_t, kSideMenuItems> commands{};
};
MenuPopupEntries PrepareMenuPopup(int block);
// Runs the block as a popup menu at x below the menu bar: a chosen entry
// chooses its command, anything else leaves CommandNumber 0.
// True when the drop-down was closed by a left click that chose nothing
// (the click may lie on another menu header).
bool LoadMenuBlock(int x, int block);

// The icon panel's slots: 1 to 6 are the tabs, 7 to 120 form rows of six.
struct PanelSlot {
  std::string caption;       // up to 21 characters
  std::int16_t command = 0;  // negative: active only while a selection exists
  std::string iconName;      // up to 16 characters
};
inline constexpr int kPanelSlots = 120;

// Allocates the slot table and the command icon table when they do not
// exist yet.
void EnsureMenuTables();
// Releases both tables; ClearMenuTablePointers forgets them without freeing.
void FreeMenuTables();
void ClearMenuTablePointers();

// Fills slot PanelNextSlot and moves on; nothing beyond slot 120.
void PanelAddSlot(const std::string& caption, std::int16_t command, const std::string& iconName);
// Fills the current row of six with empty slots.
void PanelPadGroup();
// Appends the entries of a block to the icon panel being built.
void PanelAddMenuBlock(int block);

}  // namespace pelo
