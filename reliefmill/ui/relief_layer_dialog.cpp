/*
 * Lets the user edit the values of a layer-wise relief milling job in a panel of eight field rows,
 * a tool symbol and a parameter button. ReliefLayerDialog copies the job block into a
 * ReliefLayerJobRecord, opens the panel, runs it and copies the record back. RunPanel edits one
 * row at a time: the row's editor leaves with an exit code, which, together with the mouse,
 * decides the next row or the end. Each edit goes into the record and redraws the cells that
 * depend on it. The repaint slot draws everything from the same record, reached through
 * OpenLayerJob.
 */
#include "reliefmill/ui/relief_layer_dialog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/choice_list.h"
#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "dialogs/key_menus.h"
#include "dialogs/message_area.h"
#include "dialogs/number_fields.h"
#include "dialogs/panels.h"
#include "dialogs/picture_drawing.h"
#include "platform/drawing.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_tracking.h"
#include "platform/window_state.h"
#include "relief/ui/relief_info_panel.h"
#include "reliefmill/relief_layer_job.h"
#include "reliefmill/relief_milling_jobs.h"
#include "toolpath/tool_table.h"
#include "toolpath/ui/tool_library_dialog.h"
#include "toolpath/ui/tool_symbol.h"

namespace pelo {

namespace {

using Layout = ReliefLayerDialogLayout;

// Exit codes of the field editors that the panel acts on.
constexpr int kLineAngleRow = 5, kParameterRow = 9, kLastFieldRow = 8;
// Label of field row r is entry r - 1, since rows count from 1.
constexpr int kRowLabels[kLastFieldRow] = {1793, 1794, 1795, 2612, 1796, 2613, 1797, 1798};
constexpr int kInfoLabels[3] = {1799, 1800, 210};
constexpr ColorCode kGreyText = 7, kInfoText = 5;

// The panel's state while it is open: the values being edited, the click
// areas and the tool of the tool number.
struct ReliefLayerJobRecord {
  // Row numbers run from 1 to 8 for the fields and 9 for the parameter button. shownTool is the
  // number whose symbol was drawn last; -1 matches no valid tool and so forces a redraw. The tool
  // record belongs to toolNumber only once ShowLayerJobTool or GetToolRecord has loaded it.
  Panel panel;
  float lineAngle = 0, allowance = 0;
  std::int16_t toolNumber = 0, shownTool = -1, layers = 1, stepover = 1;
  ClickArea cancel, ok, symbol, parameter;
  ClickArea rows[kLastFieldRow];
  char option2 = 'N', option3 = 'N', option4 = 'J';
  ToolRecord tool{};
  ReliefHeader header{};
  int row = 1;
};

// The open panel, for the repaint slot, which takes no arguments.
ReliefLayerJobRecord* OpenLayerJob = nullptr;

std::string Msg(int n) {
  return GetMessageText(n, -39);
}

int RowOf(int r) {
  return Layout::kFirstRow + r - 1;
}

// Padding to the full cell width wipes the rest of a longer value drawn there before; a longer
// text is cut.
std::string Cell(std::string text) {
  text.resize(Layout::kCellWidth, ' ');
  return text;
}

std::string YesNo(char letter) {
  std::string text;
  YesNoText(letter, text);
  return text;
}

// The line angle only counts for hatch lines.
bool LineAngleUsed(const ReliefLayerJobRecord& r) {
  return r.option4 == 'N';
}

void SetArea(ClickArea& a, int x1, int y1, int x2, int y2) {
  a.enabled = 1;
  a.x1 = static_cast<std::int16_t>(x1);
  a.y1 = static_cast<std::int16_t>(y1);
  a.x2 = static_cast<std::int16_t>(x2);
  a.y2 = static_cast<std::int16_t>(y2);
}

// The right and bottom edges do not belong to the area. Field rows touch each other, so this gives
// a shared edge to one row: on text row 10 the area covers y 162 to 177, and 178 already belongs
// to the next.
bool Inside(const ClickArea& a, int x, int y) {
  return a.enabled && x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2;
}

void ValueCell(int r, const std::string& text, ColorCode textColour = kColorBlack) {
  TextCellOut(Layout::kValueCol, RowOf(r), Cell(text), kColorWhite, textColour, false);
}

// Loads the tool as well as drawing it, so it has to run before anything that computes from
// r.tool. A number outside the table draws an empty box and leaves the old record in place.
// shownTool is set in both cases, which keeps RunPanel from redrawing in every pass.
void ShowLayerJobTool(ReliefLayerJobRecord& r, std::int16_t number) {
  if (number >= 0 && number < kToolCount) {
    GetToolRecord(r.tool, number);
    DrawToolSymbol(Layout::kToolX1, Layout::kToolY1, Layout::kToolX2, Layout::kToolY2, r.tool, 1);
  } else {
    DrawInputFieldBox(Layout::kToolX1, Layout::kToolY1, Layout::kToolX2, Layout::kToolY2, 0);
  }
  r.shownTool = number;
}

// Redraws rows 5 and 6. The line angle turns grey while option4 makes it meaningless, so this has
// to follow a change of option4.
void ShowLayerJobOptions(const ReliefLayerJobRecord& r) {
  ValueCell(kLineAngleRow, RealToStr(8, 3, r.lineAngle),
            LineAngleUsed(r) ? kColorBlack : kGreyText);
  ValueCell(6, YesNo(r.option3));
}

void ShowLayerJobDerivedValues(const ReliefLayerJobRecord& r) {
  const int col = Layout::kInfoLabelCol, row = Layout::kInfoRow;
  // The texts below are drawn without a background, so the three lines are filled first; otherwise
  // new numbers would lie over the old ones.
  FillBoxRGB(8 * col - 4, 16 * row + 2, 8 * (Layout::kInfoValueCol + Layout::kCellWidth) + 4,
             16 * (row + 2) + 18, Layout::kInfoBack);
  // Nothing is cached here: call this after a change of layers, allowance, stepover or tool, and
  // after the tool record has been loaded.
  const LayerJobDerived v =
      LayerJobDerivedValues(r.header, r.layers, r.allowance, r.stepover, r.toolNumber, r.tool);
  const float values[3] = {v.depthPerLayer, v.depthPercent, v.stepoverMm};
  for (int i = 0; i < 3; ++i) {
    TextCellOutNoBack(col, row + i, GetMessageText(kInfoLabels[i], Layout::kInfoLabelWidth),
                      kInfoText, kInfoText, false);
    TextCellOutNoBack(Layout::kInfoValueCol, row + i, RealToStr(8, 3, values[i]), kInfoText,
                      kInfoText, false);
  }
  SetCopyPen();
}

void DrawParameterButton(ReliefLayerJobRecord& r, bool pressed) {
  DrawIconButton(Msg(1456), "Parameter", r.parameter, kColorFace, kColorBlack, pressed);
}

// Rows 5 and 6 are left to ShowLayerJobOptions.
void ShowValues(ReliefLayerJobRecord& r) {
  ValueCell(1, std::to_string(r.toolNumber));
  ValueCell(2, std::to_string(r.layers));
  ValueCell(3, std::to_string(r.stepover));
  ValueCell(4, YesNo(r.option2));
  ValueCell(7, YesNo(r.option4));
  ValueCell(8, RealToStr(8, 3, r.allowance));
  ShowLayerJobOptions(r);
}

// The repaint slot of the panel: the whole panel from its record.
void DrawReliefLayerDialog() {
  // The slot does nothing while no panel is open.
  if (!OpenLayerJob) return;
  ReliefLayerJobRecord& r = *OpenLayerJob;
  if (r.toolNumber < 0) r.toolNumber = 0;
  DrawDialogFrame(r.panel, Msg(1792), false, r.cancel, r.ok);
  // The labels stand on the face colour, as in the other relief dialogs.
  FillBoxRGB(Layout::kPanelX1 + 6, Layout::kPanelY1 + 29, Layout::kPanelX2 - 6,
             Layout::kPanelY2 - 6, ColorCodeToRGB(kColorFace));
  DrawNamedPicture("RelSchichtBild.BMP", (Layout::kPanelX1 + Layout::kPanelX2) / 2 - 96,
                   Layout::kPanelY1 + 30, 192, 63, -1);
  for (int i = 0; i < kLastFieldRow; ++i) {
    TextCellOut(Layout::kLabelCol, RowOf(i + 1),
                GetMessageText(kRowLabels[i], Layout::kValueCol - Layout::kLabelCol - 1),
                kColorFace, kColorBlack, false);
    // Click areas are set along with the labels, from the same row positions, so a row moved in
    // the layout takes its area with it. The area reaches from the label to the end of the value
    // cell.
    SetArea(r.rows[i], 8 * Layout::kLabelCol, 16 * RowOf(i + 1) + 2,
            8 * (Layout::kValueCol + Layout::kCellWidth), 16 * RowOf(i + 1) + 18);
  }
  SetArea(r.symbol, Layout::kToolX1, Layout::kToolY1, Layout::kToolX2, Layout::kToolY2);
  SetArea(r.parameter, Layout::kParameterX1, Layout::kParameterY1, Layout::kParameterX2,
          Layout::kParameterY2);
  DrawParameterButton(r, false);
  ShowValues(r);
  // The derived values are computed from the tool record that this call loads, hence the order.
  ShowLayerJobTool(r, r.toolNumber);
  ShowLayerJobDerivedValues(r);
}

void OpenReliefLayerPanel(ReliefLayerJobRecord& r) {
  r.panel = Panel{};
  r.panel.x1 = Layout::kPanelX1;
  r.panel.y1 = Layout::kPanelY1;
  r.panel.x2 = Layout::kPanelX2;
  r.panel.y2 = Layout::kPanelY2;
  // Text lines of 16 pixels, rounded down plus one: a height of 300 gives 18 + 1 = 19.
  r.panel.rows = static_cast<std::uint16_t>((Layout::kPanelY2 - Layout::kPanelY1) / 16 + 1);
  // The pointer is set before the panel opens, so a repaint finds the record from the start. The
  // record must stay alive until CloseReliefLayerPanel has cleared the pointer.
  OpenLayerJob = &r;
  PanelOpenWithRepaint(DrawReliefLayerDialog, r.panel);
  DrawReliefLayerDialog();
}

void CloseReliefLayerPanel(ReliefLayerJobRecord& r) {
  PanelCloseWithRepaint(r.panel);
  OpenLayerJob = nullptr;
}

void OpenToolLibrary(ReliefLayerJobRecord& r) {
  std::int16_t number = r.toolNumber;
  // The number is taken over only when the library reports a choice.
  if (EditToolLibrary(number, 199, 0)) r.toolNumber = number;
  // The library may have changed the tool even when its number stayed.
  r.shownTool = -1;
}

void EditToolRow(ReliefLayerJobRecord& r, std::uint8_t& code) {
  std::int32_t v = r.toolNumber;
  // The edit runs on a 32-bit copy, as the field editor needs a variable of that width; the limits
  // 0 to 199 make the way back to 16 bits lossless.
  EditIntField32(v, 199, 0, Layout::kValueCol, RowOf(1), code);
  if (code == kEditPageDown)
    v = std::max(v - 1, 0);
  else if (code == kEditPageUp)
    v = std::min(v + 1, 199);
  r.toolNumber = static_cast<std::int16_t>(v);
  if (code == kEditMiddle) OpenToolLibrary(r);
  // The record is reloaded even when the number stayed the same, since the library may have edited
  // that tool; only then are the derived values right.
  ShowLayerJobTool(r, r.toolNumber);
  ValueCell(1, std::to_string(r.toolNumber));
  ShowLayerJobDerivedValues(r);
}

void EditLayersRow(ReliefLayerJobRecord& r, std::uint8_t& code) {
  std::int16_t v = r.layers;
  EditIntField(v, 1000, 1, Layout::kCellWidth, Layout::kValueCol, RowOf(2), code);
  // The page keys step by one and stop at the limits: page up at 1000 layers stays at 1000. v - 1
  // is an int, so the template argument is needed to bring both operands to one type.
  if (code == kEditPageDown) v = std::max<std::int16_t>(v - 1, 1);
  if (code == kEditPageUp) v = std::min<std::int16_t>(v + 1, 1000);
  r.layers = v;
  ValueCell(2, std::to_string(r.layers));
  ShowLayerJobDerivedValues(r);
}

// A yes/no row; F2 or the middle button open the list of both answers.
// A stored letter that is neither (the contour mode 'S' of option 4) is
// kept unless the user answers.
void EditYesNoRow(int row, char& letter, int listTitle, std::uint8_t& code) {
  // Built at the first call and kept, so the two answer texts are fetched only once.
  static const LetterChoices choices = {{{'J', YesNo('J')}, {'N', YesNo('N')}}};
  char edited = letter;
  EditLetterChoiceField(edited, choices, Layout::kValueCol, RowOf(row), code);
  if (edited == 'J' || edited == 'N') letter = edited;
  if (code == kEditMiddle) {
    // The list writes its answer straight into letter; the cell is redrawn below from whatever
    // letter then holds.
    AskYesNoList(448, 0, Msg(listTitle), letter);
    WaitMouseUp();
  }
  ValueCell(row, YesNo(letter));
}

void EditRow(ReliefLayerJobRecord& r, std::uint8_t& code) {
  switch (r.row) {
    case 1:
      EditToolRow(r, code);
      break;
    case 2:
      EditLayersRow(r, code);
      break;
    case 3: {
      std::int16_t v = r.stepover;
      EditIntField(v, 999, 1, Layout::kCellWidth, Layout::kValueCol, RowOf(3), code);
      r.stepover = v;
      ShowLayerJobDerivedValues(r);
      break;
    }
    case 4:
      EditYesNoRow(4, r.option2, 2612, code);
      ShowLayerJobOptions(r);
      break;
    case kLineAngleRow: {
      float v = r.lineAngle;
      EditRealField(v, Layout::kValueCol, RowOf(kLineAngleRow), 360, -360, 3, code);
      r.lineAngle = v;
      ShowLayerJobOptions(r);
      break;
    }
    case 6:
      EditYesNoRow(6, r.option3, 2612, code);
      ShowLayerJobOptions(r);
      break;
    case 7:
      // Option 4 decides whether the line angle counts, so the options are redrawn to switch its
      // colour.
      EditYesNoRow(7, r.option4, 1801, code);
      ShowLayerJobOptions(r);
      break;
    case 8: {
      float v = r.allowance;
      EditRealField(v, Layout::kValueCol, RowOf(8), 1000, 0, 3, code);
      r.allowance = v;
      ShowLayerJobDerivedValues(r);
      break;
    }
    default:
      // The parameter row has no field. Its form runs at once, then the panel goes back to row 1,
      // and code 0 keeps the panel open.
      DrawParameterButton(r, true);
      ReliefLayerParameterForm();
      WaitMouseUp();
      DrawParameterButton(r, false);
      r.row = 1;
      code = 0;
      break;
  }
}

// A left click: the exit code it gives, 0 when it only chose a row.
std::uint8_t PanelClick(ReliefLayerJobRecord& r, int x, int y) {
  if (Inside(r.cancel, x, y)) return kEditCancel;
  if (Inside(r.ok, x, y)) return kEditConfirm;
  if (Inside(r.symbol, x, y)) {
    WaitMouseUp();
    OpenToolLibrary(r);
    ShowLayerJobTool(r, r.toolNumber);
    ValueCell(1, std::to_string(r.toolNumber));
    ShowLayerJobDerivedValues(r);
    return 0;
  }
  if (Inside(r.parameter, x, y)) {
    // The form is not opened here; the next EditRow call finds this row and runs it.
    r.row = kParameterRow;
    return 0;
  }
  // A click on the line angle is ignored while that field is not used, just as Navigate steps over
  // it.
  for (int i = 0; i < kLastFieldRow; ++i)
    if (Inside(r.rows[i], x, y) && (i + 1 != kLineAngleRow || LineAngleUsed(r))) r.row = i + 1;
  return 0;
}

// Moves stop at rows 1 and 8, so the parameter button is reached by mouse only. With the line
// angle unused, down from row 4 leads to 6 and up from 6 to 4; a neighbour always exists, as row 5
// is at neither end. Other codes leave the row alone.
void Navigate(ReliefLayerJobRecord& r, std::uint8_t code) {
  if (code == kEditNext || code == kEditDown) {
    r.row = std::min(r.row + 1, kLastFieldRow);
    if (r.row == kLineAngleRow && !LineAngleUsed(r)) ++r.row;
  } else if (code == kEditUp) {
    r.row = std::max(r.row - 1, 1);
    if (r.row == kLineAngleRow && !LineAngleUsed(r)) --r.row;
  }
}

std::uint8_t RunPanel(ReliefLayerJobRecord& r) {
  r.row = 1;
  std::uint8_t code = 0;
  while (code != kEditCancel && code != kEditConfirm) {
    // Catches a tool number that changed without its symbol being redrawn.
    if (r.toolNumber != r.shownTool) ShowLayerJobTool(r, r.toolNumber);
    code = 0;
    EditRow(r, code);
    if (ViewState != 0) {
      // The panel has repainted itself through its slot; an editor left
      // by the repaint is no cancel.
      ViewState = 0;
      code = 0;
      continue;
    }
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 2) {
      std::int16_t x = 0, y = 0;
      ReadMouse(x, y);
      // A left click replaces the editor's exit code, so an editor left by the click does not also
      // move the row. Waiting for the release keeps one press from counting again in the next
      // pass.
      code = PanelClick(r, x, y);
      WaitMouseUp();
    } else if (buttons == 4) {
      WaitMouseUp();
      code = kEditCancel;
    } else {
      Navigate(r, code);
    }
    // Confirming with a tool that LayerJobToolUsable rejects shows an error and ends the panel as
    // cancelled.
    if (code == kEditConfirm && !LayerJobToolUsable(r.tool)) {
      ShowErrorBox(Msg(508));
      code = kEditCancel;
    }
  }
  return code;
}

}  // namespace

void ReliefLayerParameterForm() {
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  InputFormItems items{};
  SetFormLine(items[0], Msg(1881), RealRow(10, 90), general.MillingRampAngle);
  SetFormLine(items[1], Msg(3093), ChoiceRow(6), general.ReliefLayerResolution);
  SetFormChoices(items[1],
                 {GetMessageText(3095, 20), GetMessageText(3096, 20), GetMessageText(3097, 20),
                  GetMessageText(3098, 20), GetMessageText(3099, 20), GetMessageText(3100, 20)});
  RunInputFormSimple(Msg(2373), items, 2);
  // On cancel the record is dropped unstored, so both settings keep their values.
  if (FormResult(items) == kFormCancelled) return;
  general.MillingRampAngle = items[0].value;
  // The form holds the choice as a floating value; rounding rather than truncating guards against
  // a value just below the whole number.
  general.ReliefLayerResolution = static_cast<std::int16_t>(std::lround(items[1].value));
  ParPutRecord(kParGeneralSection, general);
}

std::uint8_t ReliefLayerDialog(ReliefMillingToolBlock& block, ToolRecord& tool,
                               const ReliefHeader& header) {
  auto r = std::make_unique<ReliefLayerJobRecord>();
  r->lineAngle = block.LineAngle;
  r->allowance = block.Allowance;
  // A negative number becomes tool 0. The unary plus makes a plain copy of the block's field
  // before it is converted.
  r->toolNumber = std::max<std::int16_t>(static_cast<std::int16_t>(+block.ToolNumber), 0);
  const std::int16_t layers = block.Layers;  // a packed field
  // std::clamp takes references, which cannot be bound to a packed field, hence the local copy. A
  // stored 0 becomes 1 layer, and 5000 becomes 1000.
  r->layers = std::clamp<std::int16_t>(layers, 1, 1000);
  const std::int16_t stepover = block.Stepover;  // a packed field
  r->stepover = std::clamp<std::int16_t>(stepover, 1, 999);
  r->option2 = block.Option2;
  r->option3 = block.Option3;
  r->option4 = block.Option4;
  r->header = header;
  // The tool is loaded before the panel opens, so the record is complete for the first drawing.
  GetToolRecord(r->tool, r->toolNumber);
  ShowReliefInfoPanel(false);
  OpenReliefLayerPanel(*r);
  const std::uint8_t code = RunPanel(*r);
  // The panels close in the reverse order of their opening.
  CloseReliefLayerPanel(*r);
  CloseReliefInfoPanel();
  // The edited values go back into the block and the tool after a cancel too; the caller tells the
  // two outcomes apart by the return value.
  block.LineAngle = r->lineAngle;
  block.Allowance = r->allowance;
  block.ToolNumber = r->toolNumber;
  block.Layers = r->layers;
  block.Stepover = r->stepover;
  block.Option2 = r->option2;
  block.Option3 = r->option3;
  block.Option4 = r->option4;
  tool = r->tool;
  return code == kEditConfirm ? kMillingDialogConfirmed : kMillingDialogCancelled;
}

}  // namespace pelo
