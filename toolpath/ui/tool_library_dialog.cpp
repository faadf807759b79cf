#include "toolpath/ui/tool_library_dialog.h"

#include <algorithm>
#include <cmath>

#include "dialogs/dialog_loop.h"
#include "dialogs/form_state.h"
#include "dialogs/help_texts.h"
#include "dialogs/input_form.h"
#include "dialogs/message_area.h"
#include "dialogs/number_fields.h"
#include "dialogs/panels.h"
#include "dialogs/view_toolbar.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/window_title.h"
#include "platform/world_view.h"
#include "toolpath/tool_blocks.h"
#include "toolpath/tool_header_records.h"
#include "toolpath/ui/tool_dialog_state.h"
#include "toolpath/ui/tool_library_commands.h"
#include "toolpath/ui/tool_presets_panel.h"

namespace pelo {

namespace {

// Codes of the field editors and of the loop.
constexpr std::uint8_t kCodeNone = 0, kCodeEnter = 2, kCodeCancel = 3, kCodeUp = 4, kCodeDown = 5,
                       kCodePageDown = 6, kCodePageUp = 7, kCodeOk = 8;

constexpr int kPlungeDepthField = 14;
constexpr int kWindowTitleVersion = 7036;

bool Inside(int x, int y, const ClickArea& a) {
  return a.enabled && x > a.x1 && x < a.x2 && y > a.y1 && y < a.y2;
}

int AreaAt(const ToolDialogState& s, int x, int y) {
  for (int n = 0; n < kToolDialogAreas; ++n)
    if (Inside(x, y, s.areas[static_cast<std::size_t>(n)])) return n;
  return -1;
}

void KeepInList(ToolDialogState& s) {
  if (s.current < s.top) s.top = s.current;
  if (s.current > s.top + kToolListRows - 1) s.top = s.current - (kToolListRows - 1);
  s.top = std::clamp(s.top, 0, kToolCount - kToolListRows);
}

// Moves to tool n; beeps and stays past the first or the highest tool.
bool GoToTool(ToolDialogState& s, int n) {
  if (n < 0 || n > s.highest) {
    Beep();
    return false;
  }
  s.current = n;
  KeepInList(s);
  return true;
}

// The record is packed: its values are edited as copies, never through a
// reference into it.
float EditWhole(float value, int max, int row, std::uint8_t& code) {
  std::int32_t v = static_cast<std::int32_t>(std::lround(std::clamp<double>(value, 0, max)));
  EditIntField32(v, max, 0, kToolValueColumn, row, code);
  return static_cast<float>(v);
}

// The pass flag of a mode-1 row: C sets it, S clears it.
void EditPassFlag(ToolRecord& t, int bit, int row, std::uint8_t& code) {
  auto show = [&] {
    const bool set = (t.PassFlags >> bit) & 1;
    std::string text = GetMessageText(set ? 799 : 798, -10);
    text.resize(10, ' ');
    TextCellOut(kPassFlagColumn, row, text, kColorBlack, kColorWhite, false);
  };
  WaitMouseUp();
  show();
  code = kCodeNone;
  while (code == kCodeNone) {
    std::uint8_t key = 0;
    if (ViewState != 0) {
      code = kCodeCancel;
      break;
    }
    if (!NextFieldKey(code, key)) continue;
    if (key == 'C') t.PassFlags = static_cast<std::uint8_t>(t.PassFlags | (1u << bit));
    if (key == 'S') t.PassFlags = static_cast<std::uint8_t>(t.PassFlags & ~(1u << bit));
    show();
  }
  const bool set = (t.PassFlags >> bit) & 1;
  std::string text = GetMessageText(set ? 799 : 798, -10);
  text.resize(10, ' ');
  TextCellOut(kPassFlagColumn, row, text, kColorWhite, kColorBlack, false);
}

void EditField(ToolDialogState& s, std::uint8_t& code) {
  ToolRecord& t = s.tool();
  const int row = ToolFieldRow(s.field);
  const int col = kToolValueColumn;
  auto real = [&](float value, float max, float min) {
    EditRealField3(value, col, row, max, min, code);
    return value;
  };
  switch (s.field) {
    case 9: {
      std::string name = t.Name.str();
      EditLine(col, row, 20, 0, name, kColorBlack, kColorWhite, code);
      if (code != kCodeCancel) t.Name.set(name);
      std::string shown = t.Name.str();
      shown.resize(20, ' ');
      TextCellOut(col, row, shown, kColorWhite, kColorBlack, false);
      return;
    }
    case 10:
      t.ShankRadius = real(t.ShankRadius, 99.999f, 0.1f);
      return;
    case 11:
      t.TipRadius = real(t.TipRadius, t.ShankRadius, 0.0f);
      return;
    case 12:
      t.FlankAngle = real(t.FlankAngle, 89.999f, 0.0f);
      return;
    case 13:
      t.BallRadius = real(t.BallRadius, 99.999f, 0.0f);
      return;
    case 14:
      t.PlungeDepth = real(t.PlungeDepth, 999.999f, 0.0f);
      return;
    case 15:
      t.FlyHeight = real(t.FlyHeight, 999.999f, 0.0f);
      return;
    case 16:
      t.FeedXY = real(t.FeedXY, 99.999f, 0.0f);
      return;
    case 17:
      t.PlungeFeed = real(t.PlungeFeed, 99.999f, 0.0f);
      return;
    case 18:
      t.SpindleSpeed = EditWhole(t.SpindleSpeed, 99999, row, code);
      return;
    case 19:
      t.ToolLife = EditWhole(t.ToolLife, 99999, row, code);
      return;
    case 20:
      t.ChangeStation = static_cast<std::uint16_t>(EditWhole(t.ChangeStation, 9999, row, code));
      return;
    default:
      break;
  }
  if (s.page == 1) {
    const int k = (s.field - 21) / 2;
    if ((s.field - 21) % 2 == 1) {
      EditPassFlag(t, k, row, code);
      return;
    }
    const float min = k == 0 ? 0.01f : t.PassDepths[k - 1];
    float depth = real(t.PassDepths[k], 999.999f, min);
    RoundToDecimals(depth, 3);
    t.PassDepths[k] = depth;
    return;
  }
  switch (s.field) {
    case 21:
      t.StepDepth = real(t.StepDepth, 999.999f, 0.0f);
      return;
    case 22:
      if (s.page == 2)
        t.ValueBrZ = real(t.ValueBrZ, 999.999f, 0.0f);
      else
        t.PlungeAngle = real(t.PlungeAngle, 90.0f, 0.0f);
      return;
    case 23:
      t.ValueSof = real(t.ValueSof, 99.0f, 0.0f);
      return;
    default:
      code = kCodeEnter;
      return;
  }
}

void PageUp(ToolDialogState& s) {
  if (s.current < kToolListRows) {
    if (s.current == 0) Beep();
    s.current = 0;
  } else {
    s.current = s.current % 5 == 0 ? s.current - 5 : s.current / 5 * 5;
  }
  s.top = std::clamp(s.current, 0, kToolCount - kToolListRows);
}

void PageDown(ToolDialogState& s) {
  if (s.current < s.highest - 4) {
    s.current = (s.current / 5 + 1) * 5;
  } else {
    Beep();
    s.current = s.highest;
  }
  s.top = std::clamp(std::min(s.current, s.highest - 4), 0, kToolCount - kToolListRows);
}

// A left click: the action of the area under the mouse, after the button
// is let go. Returns the loop's code.
std::uint8_t LeftClick(ToolDialogState& s, int area) {
  // A button shows pressed while the mouse holds it.
  const bool button = DrawToolDialogButton(s, area, true);
  WaitMouseUp();
  if (button) DrawToolDialogButton(s, area, false);
  switch (area) {
    case kAreaOk:
      return kCodeOk;
    case kAreaCancel:
      return kCodeCancel;
    case kAreaLineUp:
      GoToTool(s, s.current - 1);
      break;
    case kAreaLineDown:
      GoToTool(s, s.current + 1);
      break;
    case kAreaPageUp:
      PageUp(s);
      break;
    case kAreaPageDown:
      PageDown(s);
      break;
    case kAreaPresets: {
      ToolRecord& t = s.tool();
      const std::int16_t colour = t.ToolColor;
      ChooseToolPreset(t);
      t.ToolColor = colour;
      DrawToolDialog(s);
      break;
    }
    case kAreaHelp:
      if (s.editFlag) ShowHelpIfRequested(944);
      break;
    case kAreaOpen:
      if (s.editFlag) {
        LoadToolLibraryFile();
        ToolTableGet(*s.tools);
        DrawToolDialog(s);
      }
      break;
    case kAreaSave:
      if (s.editFlag) {
        ToolTablePut(*s.tools);
        SaveToolLibraryAs();
        DrawToolDialog(s);
      }
      break;
    default:
      if (area >= kAreaFirstListRow && area < kAreaFirstListRow + kToolListRows)
        GoToTool(s, s.top + area - kAreaFirstListRow);
      else if (area >= kAreaFirstField && area <= 23)
        s.field = area;
      break;
  }
  return kCodeNone;
}

void Move(ToolDialogState& s, std::uint8_t code) {
  const int last = s.lastField();
  switch (code) {
    case kCodeEnter:
      if (s.field < last) {
        ++s.field;
      } else if (CheckToolValues(s.tool(), kToolCheckAll) > 2) {
        SignalEvent();
      } else if (GoToTool(s, s.current + 1)) {
        s.field = kFirstToolField;
      }
      break;
    case kCodeUp:
      if (s.field > kFirstToolField)
        --s.field;
      else if (GoToTool(s, s.current - 1))
        s.field = last;
      break;
    case kCodeDown:
      if (s.field < last)
        ++s.field;
      else if (GoToTool(s, s.current + 1))
        s.field = kFirstToolField;
      break;
    case kCodePageDown:
      GoToTool(s, s.current + 1);
      break;
    case kCodePageUp:
      GoToTool(s, s.current - 1);
      break;
    default:
      break;
  }
}

}  // namespace

bool ToolLibraryDialog(const std::string& title, ToolTable& tools, std::int16_t& index, int highest,
                       int mode, bool editFlag) {
  ToolDialogState s;
  s.tools = &tools;
  s.highest = std::clamp(highest, 0, kToolCount - 1);
  s.title = title + "  (" + std::to_string(s.highest) + ")";
  const std::int16_t start = static_cast<std::int16_t>(std::clamp<int>(index, 0, kToolCount - 1));
  s.current = start;
  s.top = std::min(s.current, kToolCount - kToolListRows);
  s.page = mode & 127;
  if (s.page > 3) s.page = 0;
  s.field = (mode & 128) ? kPlungeDepthField : kFirstToolField;
  s.editFlag = editFlag;
  s.clipboard.Version = 0;

  Panel& p = s.panel;
  p.x1 = 0;
  p.y1 = 0;
  p.x2 = 639;
  p.rows = static_cast<std::uint16_t>(ToolDialogRows(s.page));
  p.y2 = static_cast<std::int16_t>(16 * p.rows - 1);
  HideCursor();
  PanelOpen(p);
  DrawToolDialog(s);
  DrawToolDialogTitle(s, true);
  SetArrowCursor();

  int shown = s.current;
  std::uint8_t code = kCodeNone;
  while (code != kCodeOk && code != kCodeCancel) {
    if (s.current != shown) {
      shown = s.current;
      DrawToolList(s);
      DrawToolDetails(s);
      DrawToolDialogProfile(s);
      DrawToolDialogTitle(s, true);
    } else if (ToolProfileChanged(s)) {
      DrawToolDialogProfile(s);
    }
    EditField(s, code);

    std::int16_t mx, my;
    ReadMouse(mx, my);
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 2) {
      const int area = AreaAt(s, mx, my);
      code = area >= 0 ? LeftClick(s, area) : kCodeNone;
      if (area < 0) WaitMouseUp();
    } else if (buttons == 4) {
      const int area = AreaAt(s, mx, my);
      WaitMouseUp();
      if (area >= 0) {
        ToolCopyMenu(area, s);
        DrawToolDialog(s);
      }
      code = kCodeNone;
    } else if (buttons != 0) {
      WaitMouseUp();
      code = kCodeNone;
    }
    if (ViewState == 2) {
      // A repaint drew over the dialog; the editor left with 3 for it.
      ViewState = 0;
      DrawToolDialog(s);
      if (buttons == 0 && code == kCodeCancel) code = kCodeNone;
    }
    Move(s, code);
  }
  PanelClose(p);
  if (code == kCodeCancel) {
    index = start;
    return false;
  }
  index = static_cast<std::int16_t>(s.current);
  return true;
}

bool EditToolLibrary(std::int16_t& index, int highest, int mode) {
  ToolTable table;
  ToolTableGet(table);
  const bool ok = ToolLibraryDialog(GetMessageText(540, -40), table, index, highest, mode, true);
  if (ok) ToolTablePut(table);
  UpdateWindowTitle(kWindowTitleVersion);
  WaitMouseUp();
  return ok;
}

bool EditToolLibraryAt(int index, int mode) {
  std::int16_t copy = static_cast<std::int16_t>(std::clamp(index, -32768, 32767));
  return EditToolLibrary(copy, kToolCount - 1, mode);
}

void ToolChooserHook() {
  std::int16_t index = ToolChooserNumber;
  EditToolLibrary(index, kToolCount - 1, ToolChooserMode);
  ToolChooserNumber = index;
}

bool SelectToolDialog(const std::string& title, ToolTable& tools, std::int16_t& index, int highest,
                      int mode) {
  return ToolLibraryDialog(title, tools, index, highest, mode, false);
}

void EditPathFileTools(const std::string& name) {
  ToolTable tools;
  std::int32_t positions[kToolCount];
  for (int i = 0; i < kToolCount; ++i) InitToolRecord(tools.tools[i], PenColorIndex(i));
  std::int16_t slot = 0;
  DatOpen(name, kDatPathOpen, slot, 2);
  if (slot != 0) {
    std::uint16_t count = 0;
    ReadToolsFromElementFile(tools.tools, positions, count, slot);
    if (count == 0) {
      ShowErrorNo(42);
    } else {
      std::int16_t index = 0;
      if (SelectToolDialog(GetMessageText(1509, -40), tools, index, count - 1, 0))
        for (int i = 0; i < count; ++i)
          RewriteToolHeaderBlockInSlot(slot, positions[i], tools.tools[i]);
    }
    DatClose(slot);
  }
  ClearKeyBuffer();
}

bool EditToolRecordDialog(ToolRecord& tool) {
  ToolTable tools;
  for (int i = 0; i < kToolCount; ++i) InitToolRecord(tools.tools[i], PenColorIndex(i));
  tools.tools[0] = tool;
  std::int16_t index = 0;
  const bool ok = SelectToolDialog(GetMessageText(1509, -40), tools, index, 0, 0);
  if (ok) tool = tools.tools[0];
  ClearKeyBuffer();
  return ok;
}

}  // namespace pelo
