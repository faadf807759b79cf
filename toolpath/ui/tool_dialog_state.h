#pragma once
// What the tool library dialog, its copy menu and its preset panel share:
// the call state of one run, the screen layout and the drawing of the
// dialog's parts.
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/panels.h"
#include "platform/tool_record.h"
#include "toolpath/tool_table.h"

namespace pelo {

// Mouse areas of the dialog, by number.
enum ToolDialogArea : int {
  kAreaOk = 0,
  kAreaCancel = 1,
  kAreaFirstListRow = 2,  // 2..6
  kAreaLineUp = 7,
  kAreaLineDown = 8,
  kAreaFirstField = 9,  // 9..23: the field of that number
  kAreaPageUp = 24,
  kAreaPageDown = 25,
  kAreaPresets = 26,
  kAreaHelp = 27,
  kAreaOpen = 28,
  kAreaSave = 29,
  kToolDialogAreas = 30,
};

constexpr int kFirstToolField = 9;
constexpr int kToolListRows = 5;
// Text column of the detail values and of the pass flags.
constexpr int kToolValueColumn = 40, kPassFlagColumn = 52;
// The profile box and the column of the arrow and type buttons, below
// the name field.
constexpr int kProfileX1 = 488, kProfileY1 = 148, kProfileX2 = 632, kProfileY2 = 364;
constexpr int kArrowButtonX = 452, kArrowButtonY = 180, kArrowButtonStep = 24;

struct ToolDialogState {
  ToolTable* tools = nullptr;
  std::string title;  // with the highest index appended
  int current = 0, top = 0, highest = 0;
  int page = 0;  // detail page 0..3
  int field = kFirstToolField;
  bool editFlag = false;
  Panel panel;
  std::array<ClickArea, kToolDialogAreas> areas{};
  // The values the profile was last drawn with.
  ToolRecord drawn{};
  // Empty while its Version is 0.
  ToolRecord clipboard{};
  int clipboardSelector = 0;

  ToolRecord& tool() { return tools->tools[current]; }
  int lastField() const;
};

// The text row of a field (9..30).
int ToolFieldRow(int field);
// Rows of the panel by page.
int ToolDialogRows(int page);
// True when the tool shows the warning in the title bar: no flank and a
// plunge deeper than the cutter's flat is wide.
bool ToolNeedsDepthWarning(const ToolRecord& tool);

void DrawToolDialog(ToolDialogState& s);
void DrawToolDialogTitle(ToolDialogState& s, bool withSound);
void DrawToolList(ToolDialogState& s);
void DrawToolDetails(ToolDialogState& s);
void DrawToolDialogProfile(ToolDialogState& s);
// Draws the button of an area, raised or pressed; false for an area that
// is no button.
bool DrawToolDialogButton(ToolDialogState& s, int area, bool pressed);
// Whether a value the profile shows differs from the drawn copy.
bool ToolProfileChanged(const ToolDialogState& s);

// The right-click menu for a mouse area; the menu's list as it is shown,
// for the menu itself and for tests that find its entries.
struct SelectionList;
bool FillToolCopyMenu(SelectionList& list, ToolDialogState& s, int area, int mouseX, int mouseY,
                      int& selector);
void ToolCopyMenu(int area, ToolDialogState& s);

}  // namespace pelo
