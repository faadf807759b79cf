#pragma once
// The universal small dialog: a popup of up to 26 entries, each a caption
// with an optional 16 x 16 icon, an optional title bar with a cancel
// button and an optional side area with a picture and text lines. The
// caller fills the record, shows it and reads chosen.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "dialogs/panels.h"

namespace pelo {

constexpr int kSelectionEntries = 26;
using SelectionSideTexts = std::array<std::string, 11>;

struct SelectionList {
  std::int16_t x = 0, y = 0;
  std::string title;  // empty: no caption bar and no cancel button
  std::array<std::string, kSelectionEntries> captions;
  std::array<std::string, kSelectionEntries> iconNames;
  // Low nibble the text colour index, high nibble the background index.
  std::array<std::uint8_t, kSelectionEntries> colours{};
  // 1..count the entry, 0 cancelled, -1 a cursor key with cursorKeysExit.
  std::int16_t chosen = -1;
  std::uint8_t cursorKeysExit = 0;
  std::int16_t options = 1;  // bit 0: can be dragged by its title strip
  std::int16_t fillStyle = 8;
  std::string pictureName;
  std::int16_t pictureWidth = 0, pictureHeight = 0;
  const SelectionSideTexts* sideTexts = nullptr;
};

// A caption of this one character is drawn as a separator line.
constexpr char kSelectionSeparator = '\x01';
// A caption starting with this character is drawn whole, never split.
constexpr char kSelectionNoSplit = '\x88';

// Where the window and its click areas lie; computed before drawing.
struct SelectionListLayout {
  Panel panel;
  int count = 1;
  int cells = 0;  // width of the entry column in text cells
  int sideWidth = 0, sideHeight = 0;
  bool iconMode = false;
  int topOffset = 8;
  int entryHeight = 21;
  int font = 2;
  ClickArea cancelArea;
  std::array<ClickArea, kSelectionEntries> entryAreas;
};

void InitSelectionList(SelectionList& list);

// One entry as a list's builder names it; without colours of its own the
// entry keeps the list's.
struct SelectionEntry {
  std::string caption;
  std::string icon;
  std::optional<std::uint8_t> colours = std::nullopt;
};
// Sets the entries from the first on; entries beyond the list's room are
// dropped.
void SetSelectionEntries(SelectionList& list, std::initializer_list<SelectionEntry> entries);
void SetSelectionListColours(SelectionList& list, std::uint8_t colours);
void SetSelectionListPicture(const std::string& fileName, int width, int height,
                             SelectionList& list);

// Lays out without drawing; trims the captions of the entries and corrects
// list.x and list.y as the window does.
SelectionListLayout LayOutSelectionList(SelectionList& list, int entryHeight, int font,
                                        int minWidth);
void PlaceSelectionListAreas(const SelectionList& list, SelectionListLayout& layout);

// endMode 1: a left click outside every entry ends the list with 0. font 4
// is the regular list font, any other the semi-bold one.
void ShowSelectionListEx(SelectionList& list, int entryHeight, int endMode, int font, int minWidth);
void ShowSelectionList(SelectionList& list);

// The colours of the entry colour byte.
ColorRef SelectionTextColour(std::uint8_t colours, int fillStyle);
ColorRef SelectionBackColour(std::uint8_t colours, int fillStyle);

}  // namespace pelo
