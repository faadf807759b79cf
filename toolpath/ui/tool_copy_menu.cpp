#include <string>

#include "dialogs/selection_list.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "toolpath/tool_field_copy.h"
#include "toolpath/ui/ask_line.h"
#include "toolpath/ui/tool_dialog_state.h"

namespace pelo {

namespace {

// Text and background colour of a disabled entry: grey on the list face.
constexpr std::uint8_t kDisabledEntry = 0x07;

std::string Message(int n) {
  return GetMessageText(n, -40);
}

// The message that names the copied value in the menu's title.
int SelectorName(int selector, int page) {
  switch (selector) {
    case kCopyWholeTool:
      return 3635;
    case 9:
      return 542;
    case 10:
      return 2901;
    case 11:
      return 2902;
    case 12:
      return 2904;
    case 13:
      return 2903;
    case 14:
      return 2906;
    case 15:
      return 2905;
    case 16:
      return 2907;
    case 17:
      return 2908;
    case 18:
      return 2909;
    case 19:
      return 2910;
    case 20:
      return 1608;
    case 21:
      return 3630;
    case 22:
      return page == 3 ? 2854 : 3631;
    default:
      return 3632;
  }
}

void CopyToListedTools(ToolDialogState& s, int selector) {
  ToolFlags flags{};
  std::uint8_t result = 0;
  ParseToolNumberList(Message(3639) + " #", "(" + Message(816) + ": 1,3,7-11 15)", flags, result);
  if (result == 3) {
    ShowMessageBox(Message(3640) + "!");
    return;
  }
  CopyFieldToListedTools(s.tools->tools, flags, s.current, s.highest, selector, s.page);
}

}  // namespace

bool FillToolCopyMenu(SelectionList& list, ToolDialogState& s, int area, int mouseX, int mouseY,
                      int& selector) {
  if (area >= kAreaFirstListRow && area < kAreaFirstListRow + kToolListRows) {
    const int n = s.top + area - kAreaFirstListRow;
    if (n > s.highest) return false;
    s.current = n;
    selector = kCopyWholeTool;
  } else if (area >= kAreaFirstField && area <= 20) {
    selector = area;
  } else if (area >= 21 && area <= 23 && (s.page == 2 || s.page == 3)) {
    selector = area;
  } else {
    return false;
  }
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(mouseX);
  list.y = static_cast<std::int16_t>(mouseY - 48);
  const std::string number = " #" + std::to_string(s.current);
  const std::string name = Message(SelectorName(selector, s.page));
  list.title = selector == kCopyWholeTool
                   ? name + number
                   : Message(3633) + " " + name + " " + Message(3634) + number;
  list.captions[0] = Message(3636);
  list.iconNames[0] = "Kopieren_W";
  list.captions[1] = Message(3637);
  list.iconNames[1] = "Einfuegen";
  if (s.clipboard.Version == 0) list.colours[1] = kDisabledEntry;
  list.captions[2] = Message(3638);
  list.iconNames[2] = "Werkzeug";
  list.captions[3] = Message(3639) + " #";
  list.iconNames[3] = "WerkzWSt";
  return true;
}

void ToolCopyMenu(int area, ToolDialogState& s) {
  std::int16_t mx, my;
  ReadMouse(mx, my);
  SelectionList list;
  int selector = 0;
  if (!FillToolCopyMenu(list, s, area, mx, my, selector)) return;
  DrawToolList(s);
  DrawToolDetails(s);
  ShowSelectionList(list);
  switch (list.chosen) {
    case 1:
      s.clipboard = s.tool();
      // A record whose version byte is 0 would read as an empty clipboard.
      if (s.clipboard.Version == 0) s.clipboard.Version = kToolRecordVersion;
      s.clipboardSelector = selector;
      return;
    case 2:
      if (s.clipboard.Version == 0) return;
      CopyToolField(s.clipboard, s.tool(), s.clipboardSelector, s.page);
      break;
    case 3:
      CopyFieldToAllTools(s.tools->tools, s.current, s.highest, selector, s.page);
      break;
    case 4:
      CopyToListedTools(s, selector);
      break;
    default:
      return;
  }
  DrawToolList(s);
  DrawToolDetails(s);
}

}  // namespace pelo
