/*
 * Runs the milling dialog with one or three tool columns, and the strategy list, side list and
 * parameter form it opens. The public entry points fill a MillingDialog with pointers to the
 * caller's tool blocks and hand it to RunMillingDialog, which reopens RunDialogBody as long as the
 * view asks for a redraw. The body draws the panel, then loops: refresh the derived values, edit
 * the current row, turn a key or click into an exit code, move the cursor. Edits go straight into
 * the caller's blocks, so a cancel does not take them back. The tool table is a local copy that is
 * read again after each tool number edit.
 */
#include "reliefmill/ui/relief_milling_dialogs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "dialogs/buttons.h"
#include "dialogs/form_lines.h"
#include "dialogs/help_texts.h"
#include "dialogs/input_form.h"
#include "dialogs/message_area.h"
#include "dialogs/number_fields.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "dialogs/stepper.h"
#include "dialogs/view_toolbar.h"
#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_tracking.h"
#include "relief/relief_header.h"
#include "relief/ui/relief_info_panel.h"
#include "reliefmill/relief_milling_jobs.h"
#include "reliefmill/relief_milling_rules.h"
#include "toolpath/ui/tool_library_dialog.h"
#include "toolpath/ui/tool_symbol.h"
#include "vector/relief_projection.h"

namespace pelo {

namespace {

// Exit codes of the line editor that the dialogs act on.
constexpr std::uint8_t kDeleteKey = 47;

constexpr int kCellWidth = 12;
// Columns start at text columns 18, 32 and 46; with cells 12 wide a step of 14 leaves two blank
// columns between them.
constexpr int kFirstCellCol = 18, kColumnStep = 14;
// The row labels stand in columns 1 to 16, left of the first cell; the
// labels of the info box take 17 columns before their values.
constexpr int kRowLabelWidth = 16, kInfoLabelWidth = 17, kInfoCaptionWidth = 26;
constexpr int kRowLabels[] = {682, 1843, 1844, 1845, 1846, 1847};
constexpr int kInfoLabels[] = {1799, 1800, 210};
constexpr int kHeadRow =
    11;  // text row of the column heads; row r of the cells is kHeadRow + 1 + r
constexpr int kPanelTop = 160, kPanelBottom = 447;
constexpr int kButtonTop = 412, kButtonBottom = 436;

std::string Msg(int n) {
  return GetMessageText(n, -39);
}

// Pads or cuts to the cell width. The padding matters: when 2000 is replaced by 5, the 11 blanks
// after the 5 wipe out the old digits.
std::string Cell(std::string text) {
  text.resize(kCellWidth, ' ');
  return text;
}

// One dialog's state: one column for the one-tool job, three for the
// three-tool job.
struct MillingDialog {
  // Either 1 or 3. Entries of blocks from this index on stay null, so used() and block() may only
  // be called for smaller indexes.
  int columns = 3;
  // The job's settings; the blocks of the columns (the one-tool job edits a
  // copy of the finishing block).
  ParReliefMilling* settings = nullptr;
  ReliefMillingToolBlock* blocks[3] = {};
  bool finishing[3] = {false, false, true};
  bool contourMode = false;
  std::int16_t helpNumber = 1757;
  std::string title;

  int column = 0;  // 0-based
  int row = 1;     // 1..8
  // Tool number the preview shows now. -1 already stands for a column without a tool, so -2 is the
  // mark for "draw again whatever the number is".
  std::int16_t shownTool = -2;
  ToolTable table{};
  float reliefDepth = 0;

  Panel panel;
  ClickArea cancel, ok, help, parameter, preview;
  // Indexed by the row number itself, so slot 0 is spare. Row 2 has an area but DialogClick
  // ignores it, and row 8 is the parameter button with an area of its own.
  ClickArea cells[3][8];

  int panelRight() const { return columns == 3 ? 720 : 496; }
  // Two text columns right of the last cell column's step: 18 + 14 * 3 + 2 = 62 for three tools,
  // 34 for one.
  int infoCol() const { return kFirstCellCol + kColumnStep * columns + 2; }
  int cellCol(int k) const { return kFirstCellCol + kColumnStep * k; }
  static int cellRow(int r) { return kHeadRow + 1 + r; }
  ReliefMillingToolBlock& block() { return *blocks[column]; }
  bool used(int k) const { return blocks[k]->ToolNumber >= 0; }
};

void ReadToolTable(MillingDialog& d) {
  d.table = ParGetRecord<ToolTable>(kParToolTableSection);
}

float CurrentToolSize(const MillingDialog& d) {
  return ToolSizeOfTool(d.table, d.blocks[d.column]->ToolNumber);
}

void DrawCell(int col, int row, const std::string& text, ColorCode back = kCellWhite) {
  TextCellOut(col, row, Cell(text), back, kCellText, false);
}

// Rewrites the cells of one column from its block; called after each edit of that column. A column
// without a tool gets blank cells but keeps the values in its block, so they show again once a
// tool is chosen.
void ShowToolColumnValues(MillingDialog& d, int k) {
  ReliefMillingToolBlock& b = *d.blocks[k];
  const int col = d.cellCol(k);
  if (!d.used(k)) {
    for (int r : {1, 3, 4, 5, 6, 7}) DrawCell(col, MillingDialog::cellRow(r), "");
    return;
  }
  DrawCell(col, MillingDialog::cellRow(1), std::to_string(b.ToolNumber));
  // The letter passes through a local copy and is written back, so any correction made by the
  // caption lookup reaches the block before the button states below are worked out from it.
  char letter = b.StrategyLetter;
  const int caption = StrategyCaptionMessage(letter, d.finishing[k]);
  b.StrategyLetter = letter;
  DrawCell(col, MillingDialog::cellRow(3), caption ? GetMessageText(caption, kCellWidth) : "");
  const int side = OffsetSideCaptionMessage(b.Side);
  DrawCell(col, MillingDialog::cellRow(4), side ? GetMessageText(side, kCellWidth) : "",
           StrategyButtonState(b.StrategyLetter, d.finishing[k]));
  DrawCell(col, MillingDialog::cellRow(5), std::to_string(b.Stepover));
  DrawCell(col, MillingDialog::cellRow(6), std::to_string(b.PrePassDepth),
           FinishStrategyButtonState(b.StrategyLetter, b.Side, d.contourMode, d.finishing[k]));
  DrawCell(col, MillingDialog::cellRow(7), std::to_string(b.Layers));
}

// Works on the current column, so it has to run again when the cursor changes column as well as
// after an edit. The caption is message 688, 689 or 690 by column; the one-tool job uses 690, the
// one of the third column.
void ShowMillingDerivedValues(MillingDialog& d) {
  const int col = d.infoCol();
  std::string caption = Msg(688 + (d.columns == 3 ? d.column : 2));
  caption.resize(kInfoCaptionWidth, ' ');
  TextCellOut(col, kHeadRow + 1, caption, kColorFace, kCellText, false);
  const ReliefMillingToolBlock& b = d.block();
  const MillingDerivedValues v =
      ComputeMillingDerivedValues(d.reliefDepth, CurrentToolSize(d), b.Stepover, b.Layers);
  const float values[3] = {v.layerDepth, v.layerPercent, v.stepoverMm};
  for (int i = 0; i < 3; ++i)
    TextCellOut(col + 18, kHeadRow + 3 + i, RealToStr(8, 3, values[i]), kCellWhite, kCellText,
                false);
}

// Draws the symbol of the current column's tool, or an empty box when the number lies outside the
// table, and notes the number so that the main loop redraws only on a change.
void ToolPreviewDraw(MillingDialog& d) {
  const std::int16_t number = d.block().ToolNumber;
  const ClickArea& a = d.preview;
  if (number >= 0 && number < kToolCount)
    DrawToolSymbol(a.x1, a.y1, a.x2, a.y2, d.table.tools[number], 1);
  else
    DrawInputFieldBox(a.x1, a.y1, a.x2, a.y2, 0);
  d.shownTool = number;
}

void SetArea(ClickArea& a, int x1, int y1, int x2, int y2) {
  a.enabled = 1;
  a.x1 = static_cast<std::int16_t>(x1);
  a.y1 = static_cast<std::int16_t>(y1);
  a.x2 = static_cast<std::int16_t>(x2);
  a.y2 = static_cast<std::int16_t>(y2);
}

void DrawParameterButton(MillingDialog& d, bool pressed) {
  DrawIconButton(Msg(1456), "Parameter", d.parameter, kColorFace, kCellText, pressed);
}

// Opens the panel, draws its fixed parts and sets every click area. DialogClick depends on these
// areas, so this has to run before the first click is looked at.
void DrawDialog(MillingDialog& d) {
  d.panel = Panel{};
  d.panel.x1 = 0;
  d.panel.y1 = kPanelTop;
  d.panel.x2 = static_cast<std::int16_t>(d.panelRight());
  d.panel.y2 = kPanelBottom;
  // The whole panel is saved, so that closing it puts the view back.
  d.panel.rows = static_cast<std::uint16_t>((kPanelBottom - kPanelTop) / 16 + 1);
  // Opened before anything is drawn, or the saved background would already hold parts of the
  // dialog. The 287 pixels of height need (447 - 160) / 16 + 1 = 18 rows of 16.
  PanelOpen(d.panel);
  SetFillStyle(1, kColorFace);
  DrawBox(0, kPanelTop, d.panelRight() - 1, kPanelBottom - 1);
  DrawRaisedFrame(0, kPanelTop, d.panelRight() - 1, kPanelBottom - 1);
  if (!d.title.empty()) DrawCaptionBarBlue(0, kPanelTop, d.panelRight(), kPanelTop + 18, d.title);
  SetArea(d.cancel, 8, kButtonTop, 96, kButtonBottom);
  SetArea(d.ok, 104, kButtonTop, 192, kButtonBottom);
  SetArea(d.help, 200, kButtonTop, 232, kButtonBottom);
  SetArea(d.parameter, 240, kButtonTop, 352, kButtonBottom);
  DrawIconButton("Abbruch", "Abbruch", d.cancel, kColorFace, kCellText, false);
  DrawIconButton("OK", "OK", d.ok, kColorFace, kCellText, false);
  DrawIconOnlyButton("KHilfe", d.help, kColorFace, false);
  DrawParameterButton(d, false);

  TextCellOut(1, MillingDialog::cellRow(1), GetMessageText(kRowLabels[0], kRowLabelWidth),
              kColorFace, kCellText, false);
  for (int r = 3; r <= 7; ++r)
    TextCellOut(1, MillingDialog::cellRow(r), GetMessageText(kRowLabels[r - 2], kRowLabelWidth),
                kColorFace, kCellText, false);
  const int info = d.infoCol();
  TextCellOut(info, kHeadRow, GetMessageText(d.contourMode ? 2223 : 2224, -kInfoCaptionWidth),
              kColorFace, kCellText, false);
  for (int i = 0; i < 3; ++i)
    TextCellOut(info, kHeadRow + 3 + i, GetMessageText(kInfoLabels[i], kInfoLabelWidth), kColorFace,
                kCellText, false);
  // Starts at the left edge of the info texts and ends 8 pixels above the buttons: for three
  // columns x 496 to 712, y 288 to 404.
  SetArea(d.preview, info * 8, 16 * (kHeadRow + 7), d.panelRight() - 8, kButtonTop - 8);

  static const char* const heads[3] = {"WerkzeugF5", "WerkzeugF2", "WerkzeugF0"};
  for (int k = 0; k < d.columns; ++k) {
    ClickArea head;
    SetArea(head, d.cellCol(k) * 8, 16 * kHeadRow + 2, d.cellCol(k) * 8 + 96, 16 * kHeadRow + 20);
    DrawIconOnlyButton(d.columns == 3 ? heads[k] : heads[2], head, kColorFace, false);
    for (int r = 1; r <= 7; ++r)
      SetArea(d.cells[k][r], d.cellCol(k) * 8, 16 * MillingDialog::cellRow(r) + 4,
              d.cellCol(k) * 8 + 8 * kCellWidth, 16 * MillingDialog::cellRow(r) + 20);
  }
  // Letters are brought into the set of the mode before any cell shows one.
  for (int k = 0; k < d.columns; ++k) {
    char letter = d.blocks[k]->StrategyLetter;
    ValidateStrategyLetter(d.contourMode, letter);
    d.blocks[k]->StrategyLetter = letter;
  }
  for (int k = 0; k < d.columns; ++k) ShowToolColumnValues(d, k);
  // The new panel has no tool symbol yet, so the first pass of the main loop must draw one even if
  // the tool is the same as before a redraw.
  d.shownTool = -2;
}

// Edits the tool number in row 1. The middle button code opens the tool library, the delete key
// empties the column, and cancel drops the typed text; any other exit stores the number.
void EditToolNumberCell(MillingDialog& d, std::uint8_t& code) {
  ReliefMillingToolBlock& b = d.block();
  std::string text = b.ToolNumber >= 0 ? std::to_string(b.ToolNumber) : "";
  EditLine(d.cellCol(d.column), MillingDialog::cellRow(1), kCellWidth, 4, text, kCellWhite,
           kCellText, code);
  if (code == kEditMiddle) {
    std::int16_t number = std::max<std::int16_t>(b.ToolNumber, 0);
    if (EditToolLibrary(number, 199, 0)) b.ToolNumber = number;
    // The library may have changed the tool's data under the same number, which a comparison of
    // numbers would miss, so the preview is forced to redraw.
    d.shownTool = -2;
    code = kEditNext;
  } else if (code == kDeleteKey) {
    b.ToolNumber = -1;
    code = kEditNext;
  } else if (code != kEditCancel) {
    // An empty field means no tool (-1). Other input is limited to -1 to 199, so 250 becomes 199,
    // and text without leading digits gives 0 because strtol finds no number.
    const long typed = text.empty() ? -1 : std::strtol(text.c_str(), nullptr, 10);
    b.ToolNumber = static_cast<std::int16_t>(std::clamp<long>(typed, -1, 199));
  }
  ReadToolTable(d);
  ShowToolColumnValues(d, d.column);
}

void EditBoundedCell(MillingDialog& d, std::int16_t& value, std::int16_t min, std::int16_t max,
                     std::uint8_t& code) {
  std::int16_t v = value;
  // The upper limit is passed before the lower one, the reverse of this function's own parameter
  // order.
  EditIntField(v, max, min, kCellWidth, d.cellCol(d.column), MillingDialog::cellRow(d.row), code);
  value = v;
}

// Rows 5 to 7 show a picture of what the value means while it is edited.
void EditWithHelpPanel(MillingDialog& d, const char* picture, int title, int text, int height,
                       int width, std::int16_t& value, std::int16_t min, std::int16_t max,
                       std::uint8_t& code) {
  // The picture stands 8 pixels right of the dialog and is closed again before returning, so it
  // never outlives the edit and is gone before the dialog's own panel closes.
  Panel help;
  DrawMessagePanel(d.panelRight() + 8, kPanelTop, picture, help, Msg(text),
                   title ? Msg(title) : std::string(), height, width);
  EditBoundedCell(d, value, min, max, code);
  PanelClose(help);
}

void EditRow(MillingDialog& d, std::uint8_t& code) {
  ReliefMillingToolBlock& b = d.block();
  // Rows 3 to 7 mean nothing without a tool. Answering with "up" walks the cursor back: a click on
  // row 5 of an empty column goes through 4, 3 and 2 and ends at the tool number in row 1.
  if (d.row >= 3 && d.row <= 7 && !d.used(d.column)) {
    code = kEditUp;
    return;
  }
  switch (d.row) {
    case 1:
      EditToolNumberCell(d, code);
      break;
    case 2:
      // Row 2 has no cell to edit and is only passed through. A code in the range kEditUp to
      // kEditPageUp is kept so that moving up goes on to row 1; any other code becomes "next", as
      // otherwise the loop would stay here.
      if (code < kEditUp || code > kEditPageUp) code = kEditNext;
      break;
    case 3:
      WaitMouseUp();
      ChooseStrategyLetter(d.cellCol(d.column), MillingDialog::cellRow(3), b, d.finishing[d.column],
                           d.contourMode);
      ShowToolColumnValues(d, d.column);
      code = kEditNext;
      break;
    case 4: {
      WaitMouseUp();
      char side = b.Side;
      ChooseOffsetSide(d.cellCol(d.column), MillingDialog::cellRow(4), side);
      b.Side = side;
      ShowToolColumnValues(d, d.column);
      code = kEditNext;
      break;
    }
    case 5: {
      std::int16_t v = b.Stepover;
      // The hex escape ends at the s, which is no hex digit. If a letter from a to f followed, it
      // would be read as part of the escape and the literal would have to be split.
      EditWithHelpPanel(d, "AKFr\x84sgrafik_o.GIF", 0, 1845, 138, 276, v, 1, 2000, code);
      b.Stepover = v;
      ShowToolColumnValues(d, d.column);
      break;
    }
    case 6: {
      std::int16_t v = b.PrePassDepth;
      EditWithHelpPanel(d, "AKBahn1_o.GIF", 3764, 1846, 96, 360, v, 0, 999, code);
      b.PrePassDepth = v;
      ShowToolColumnValues(d, d.column);
      break;
    }
    case 7: {
      std::int16_t v = b.Layers;
      EditWithHelpPanel(d, "AKFr\x84sschichten_o.GIF", 3763, 1847, 120, 373, v, 1, 99, code);
      b.Layers = v;
      ShowToolColumnValues(d, d.column);
      break;
    }
    case 8: {
      DrawParameterButton(d, true);
      ReliefMillingToolBlock& rough = d.settings->Roughing;
      ReliefMillingToolBlock& pre = d.settings->PreFinishing;
      // The last column in use: the finishing block with three tools, but the block being edited
      // in the one-tool job, which need not be the one in settings.
      ReliefMillingToolBlock& fin = *d.blocks[d.columns - 1];
      std::uint8_t r1 = rough.SwitchByte1, p1 = pre.SwitchByte1, f1 = fin.SwitchByte1,
                   r2 = rough.SwitchByte2;
      ReliefMillingParameterForm(r1, p1, f1, r2);
      rough.SwitchByte1 = r1;
      pre.SwitchByte1 = p1;
      fin.SwitchByte1 = f1;
      rough.SwitchByte2 = r2;
      DrawParameterButton(d, false);
      // Code 0 tells the main loop that the form is done and the cursor goes back to the row
      // edited before it.
      code = 0;
      break;
    }
    default:
      code = kEditNext;
  }
}

// A click: the exit code it gives, or 0 when it only moved the cursor.
std::uint8_t DialogClick(MillingDialog& d, std::int16_t mx, std::int16_t my) {
  const auto in = [&](const ClickArea& a) {
    // Right and lower edges are outside, so areas that touch do not both claim a pixel.
    return a.enabled && mx >= a.x1 && mx < a.x2 && my >= a.y1 && my < a.y2;
  };
  if (in(d.cancel)) return kEditCancel;
  if (in(d.ok)) return kEditConfirm;
  if (in(d.help)) {
    WaitMouseUp();
    ShowHelpTopic(d.helpNumber);
    return 0;
  }
  if (in(d.preview)) {
    // The library must not open while the button is still down, or it could take the same press as
    // a click of its own.
    WaitMouseUp();
    std::int16_t number = std::max<std::int16_t>(d.block().ToolNumber, 0);
    if (EditToolLibrary(number, 199, 0)) d.block().ToolNumber = number;
    ReadToolTable(d);
    ShowToolColumnValues(d, d.column);
    d.shownTool = -2;
    return 0;
  }
  if (in(d.parameter)) {
    // Only moves the cursor to row 8; the form itself is opened by EditRow in the next pass of the
    // main loop.
    d.row = 8;
    return 0;
  }
  for (int k = 0; k < d.columns; ++k)
    for (int r = 1; r <= 7; ++r)
      if (r != 2 && in(d.cells[k][r])) {
        d.column = k;
        d.row = r;
        return 0;
      }
  WaitMouseUp();
  return 0;
}

// Moves the cursor by an exit code. Next and down run through rows 1 to 7 and on to row 1 of the
// following column, stopping at the last row of the last one; the page codes change the column and
// keep the row. Other codes, such as the 0 of a click, leave the cursor where it is.
void Navigate(MillingDialog& d, std::uint8_t code, int cameFrom) {
  const int last = d.columns - 1;
  switch (code) {
    case kEditNext:
    case kEditDown:
      if (d.row < 7) {
        ++d.row;
      } else if (d.row == 7 && d.column < last) {
        d.row = 1;
        ++d.column;
      } else if (d.row == 8) {
        d.row = cameFrom;
      }
      break;
    case kEditUp:
      if (d.row > 1 && d.row <= 7) {
        --d.row;
      } else if (d.row == 1 && d.column > 0) {
        d.row = 6;
        --d.column;
      } else if (d.row == 8) {
        d.row = cameFrom;
      }
      break;
    case kEditPageDown:
      if (d.column < last) ++d.column;
      break;
    case kEditPageUp:
      if (d.column > 0) --d.column;
      break;
    default:
      break;
  }
}

// Starts at the first column with a tool; if neither of the first two has one, at the third even
// when that is empty too. The test for one column comes first because blocks[1] is null then.
int StartColumn(const MillingDialog& d) {
  if (d.columns == 1 || d.used(0)) return 0;
  return d.used(1) ? 1 : 2;
}

// The body of one opening; ends with 3 or 8, or with 3 for a redraw of the
// view (ViewState then tells the two apart).
std::uint8_t RunDialogBody(MillingDialog& d) {
  for (int k = 0; k < d.columns; ++k) d.blocks[k]->SurfaceMode = 2;
  ReadToolTable(d);
  ReliefHeader header{};
  ReadReliefFileHeader("RELAR0.TMR", header);
  // Raw heights are counts of zStep, so a range of 1000 to 3000 with a step of 0.01 gives a depth
  // of 20. The header starts zeroed, so the depth is 0 unless the read fills it.
  d.reliefDepth = (header.rawMax - header.rawMin) * header.zStep;
  DrawDialog(d);
  d.column = StartColumn(d);
  d.row = 1;
  std::uint8_t code = 0;
  int lastEditRow = 1;
  while (true) {
    ShowMillingDerivedValues(d);
    if (d.block().ToolNumber != d.shownTool) ToolPreviewDraw(d);
    // Kept because DialogClick and Navigate change d.row. If the parameter button is clicked while
    // row 5 is edited, lastEditRow stays 5 during the form and the cursor returns there.
    const int editedRow = d.row;
    EditRow(d, code);
    if (editedRow != 8) lastEditRow = editedRow;
    const std::uint8_t buttons = GetMouseButtons();
    // Tested before the mouse and the exit code, so a redraw request wins over a confirm made in
    // the same pass. The cancel set here does not reach the caller, since RunMillingDialog sees
    // ViewState and opens the dialog again.
    if (ViewState != 0) {
      code = kEditCancel;
      break;
    }
    if (buttons == 2) {
      std::int16_t mx, my;
      ReadMouse(mx, my);
      const std::uint8_t clicked = DialogClick(d, mx, my);
      WaitMouseUp();
      code = clicked;
    } else if (buttons == 4) {
      WaitMouseUp();
      code = kEditCancel;
    }
    if (code == kEditCancel) break;
    if (code == kEditConfirm) {
      if (d.columns == 1) break;
      // Only the three-tool job checks the sizes of its tools against each other. If they are
      // refused, message 685 is shown and the dialog stays open with all values kept.
      ParReliefMilling check{*d.blocks[0], *d.blocks[1], *d.blocks[2]};
      if (ToolSizeOrderAllowed(check, d.table)) break;
      ShowErrorBox(GetMessageText(685, 39));
      code = 0;
      continue;
    }
    if (editedRow == 8 && code == 0) {
      d.row = lastEditRow;
      continue;
    }
    Navigate(d, code, lastEditRow);
  }
  PanelClose(d.panel);
  return code;
}

// ViewState is cleared before each opening; if the body ends with it set, both panels are closed
// and built again. The values survive this because they are held in the blocks, not in the panel,
// but the cursor starts over.
std::uint8_t RunMillingDialog(MillingDialog& d) {
  std::uint8_t code = kEditCancel;
  do {
    ShowReliefInfoPanel(false);
    ViewState = 0;
    code = RunDialogBody(d);
    CloseReliefInfoPanel();
  } while (ViewState != 0);
  if (code == kEditCancel) ErrorState = 1;
  return code;
}

// The range check guards the index into the tool table; for a column without a tool the caller's
// record stays as it was.
void CopyToolIfUsed(const MillingDialog& d, const ReliefMillingToolBlock& b, ToolRecord& tool) {
  if (b.ToolNumber >= 0 && b.ToolNumber < kToolCount) tool = d.table.tools[b.ToolNumber];
}

// A list left with Esc sets ErrorState like any cancel; closing a list
// only leaves the letter or side as it was, so the state is put back.
void ShowListKeepingErrorState(SelectionList& list) {
  const std::int32_t saved = ErrorState;
  ShowSelectionListEx(list, 21, 1, 2, 0);
  // Esc and Enter end the list as the right and the left button would;
  // that button must not reach the dialog as a click of its own.
  WaitMouseUp();
  ErrorState = saved;
}

std::string WithValue(int message, float value, const char* unit) {
  return Msg(message) + ": " + RealToStr(0, 3, value) + unit;
}

// The stepper opens one text column right of the cell and works on a copy, so a cancel keeps the
// old angle. The limits stop just short of a full turn either way.
void EditLineAngle(int col, int row, ReliefMillingToolBlock& b) {
  float v = b.LineAngle;
  std::uint8_t code = 0;
  RunStepperDialog(Msg(48), col + kCellWidth + 1, row, true, v, -359.999f, 359.999f, 1, 3, code);
  if (code != kEditCancel) b.LineAngle = v;
}

// Works like EditLineAngle; the lower limit of 0.1 keeps a zero or negative distance from being
// entered here.
void EditStrategyDistance(int col, int row, ReliefMillingToolBlock& b) {
  float v = b.StrategyDistance;
  std::uint8_t code = 0;
  RunStepperDialog(Msg(117), col + kCellWidth + 1, row, true, v, 0.1f, 1000, 1, 3, code);
  if (code != kEditCancel) b.StrategyDistance = v;
}

}  // namespace

// Repeats the messages and widths the drawing code uses, 39 in all. A label or caption that is
// added or widened there has to be changed here too, or this list no longer matches the dialog.
std::vector<MillingDialogTextField> MillingDialogTextFields() {
  std::vector<MillingDialogTextField> fields;
  for (int n : kRowLabels) fields.push_back({n, kRowLabelWidth});
  for (int n : kInfoLabels) fields.push_back({n, kInfoLabelWidth});
  for (int n : {688, 689, 690, 2223, 2224}) fields.push_back({n, kInfoCaptionWidth});
  // The captions of the strategy and side cells.
  for (int n = 3770; n <= 3794; ++n) fields.push_back({n, kCellWidth});
  return fields;
}

// Offers the letters of the current mode at the place of the cell and stores the chosen one. The
// entries are built anew on each call so that their captions show the present angle or distance. A
// new letter must also be accepted by ValidateStrategyLetter, which checks the letters whenever
// the dialog is drawn.
void ChooseStrategyLetter(int col, int row, ReliefMillingToolBlock& block, bool finishingColumn,
                          bool contourMode) {
  struct Entry {
    char letter;
    std::string caption;
    const char* bitmap;
    int stepper;  // 0 none, 1 line angle, 2 strategy distance
  };
  const float angle = block.LineAngle;
  std::vector<Entry> entries;
  if (contourMode) {
    entries = {{'A', WithValue(2052, angle, "\xF8"), "_ABRINNENMITR", 1},
               {'a', WithValue(3719, angle, "\xF8"), "_ABRINNENOHNER", 1},
               {'Z', WithValue(2053, angle, "\xF8"), "_ZEILENMITR", 1},
               {'z', WithValue(3720, angle, "\xF8"), "_ZEILENOHNER", 1},
               {'D', Msg(2054), "_FrParAbr", 0},
               {'E', WithValue(2756, angle, "\xF8"), "_KombiAbraeum", 1},
               {'F', WithValue(2757, angle, "\xF8"), "_KombiZeilen", 1},
               {'G', Msg(3766), "_ABRIMBLOCKZ", 0},
               {'Q', Msg(3767), "_ABRIMBLOCKR", 0},
               {'q', Msg(3768), "_ABRIMBLOCKK", 0},
               {'U', Msg(3769), "_ABRIMBLOCKK", 0}};
  } else {
    entries = {
        {'R', Msg(finishingColumn ? 3765 : 1830), finishingColumn ? "_FRZEILABR" : "_FrParAbr", 0},
        {'K', Msg(1831), "_FAbrKreise", 0},
        {'L', Msg(1832), "_FAbrKrEck", 0},
        {'B', WithValue(2150, angle, "\xF8"), "_AbraemWink", 1},
        {'Y', WithValue(2151, angle, "\xF8"), "_SCHRINNEN", 1},
        {'M', Msg(1837), "_AbrVerbRadial", 0},
        {'N', Msg(1838), "_ABRAEMRADIAL", 0},
        {'O', Msg(1839), "_AbrRadRecht", 0},
        {'P', Msg(1840), "_ZeilRadRecht", 0},
        {'T', WithValue(2479, block.StrategyDistance, "mm"), "_ReSpirRund", 2},
        {'C', Msg(2606), "_ReSpirRund", 0}};
  }
  SelectionList list;
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(col * 8);
  list.y = static_cast<std::int16_t>(row * 16 + 4);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    list.captions[i] = entries[i].caption;
    list.iconNames[i] = entries[i].bitmap;
  }
  ShowListKeepingErrorState(list);
  // The choice counts from 1, so 3 picks entries[2]. Anything outside the list means nothing was
  // chosen and the block keeps its letter.
  if (list.chosen < 1 || list.chosen > static_cast<int>(entries.size())) return;
  const Entry& e = entries[list.chosen - 1];
  // Stored before the stepper opens, so cancelling the stepper keeps the new strategy with the old
  // angle or distance.
  block.StrategyLetter = e.letter;
  if (e.stepper == 1) EditLineAngle(col, row, block);
  if (e.stepper == 2) EditStrategyDistance(col, row, block);
}

void ChooseOffsetSide(int col, int row, char& side) {
  SelectionList list;
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(col * 8);
  list.y = static_cast<std::int16_t>(row * 16 + 4);
  list.captions[0] = Msg(1841);
  list.iconNames[0] = "_FRKORRINNEN";
  list.captions[1] = Msg(1842);
  list.iconNames[1] = "_FrKorrAussen";
  ShowListKeepingErrorState(list);
  if (list.chosen == 1) side = 'A';
  if (list.chosen == 2) side = 'I';
}

// Edits values from two settings records together with the switches of the tool blocks. Both
// records are read first and written back whole after a confirm; a cancel returns before anything,
// switches included, is changed.
void ReliefMillingParameterForm(std::uint8_t& roughingSwitch1, std::uint8_t& preFinishingSwitch1,
                                std::uint8_t& finishingSwitch1, std::uint8_t& roughingSwitch2) {
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  auto view3d = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  InputFormItems items{};
  const auto real = [&](int i, int label, float value, float min, float max) {
    SetFormLine(items[i], Msg(label), RealRow(min, max), value);
  };
  const auto yesNo = [&](int i, int label, std::uint8_t value) {
    SetFormLine(items[i], Msg(label), kYesNoRow, FormYesNo(value != 0));
  };
  real(0, 1881, general.MillingRampAngle, 5, 90);
  real(1, 2371, general.MillingAllowance, 0, 10);
  real(2, 2372, view3d.MillingLineAngle, 0, 30);
  yesNo(3, 2434, preFinishingSwitch1);
  yesNo(4, 2579, finishingSwitch1);
  yesNo(5, 2599, roughingSwitch2);
  real(6, 3339, general.MillingTolerance, 0, 0.1f);
  RunInputFormSimple(Msg(2373), items, 7);
  if (FormResult(items) == kFormCancelled) return;
  general.MillingRampAngle = items[0].value;
  general.MillingAllowance = items[1].value;
  view3d.MillingLineAngle = items[2].value;
  general.MillingTolerance = items[6].value;
  // This switch has no line in the form; each confirm resets it to 0.
  roughingSwitch1 = 0;
  preFinishingSwitch1 = items[3].value == 1.0f ? 1 : 0;
  finishingSwitch1 = items[4].value == 1.0f ? 1 : 0;
  roughingSwitch2 = items[5].value == 1.0f ? 1 : 0;
  ParPutRecord(kParReliefProjectionSection, view3d);
  ParPutRecord(kParGeneralSection, general);
}

std::uint8_t ReliefMillingThreeToolsDialog(ParReliefMilling& settings, ToolRecord (&tools)[3],
                                           bool contourMode) {
  MillingDialog d;
  d.columns = 3;
  d.blocks[0] = &settings.Roughing;
  d.blocks[1] = &settings.PreFinishing;
  d.blocks[2] = &settings.Finishing;
  d.contourMode = contourMode;
  d.helpNumber = 1757;
  d.title = Msg(3796);
  d.settings = &settings;
  // Letters are mapped to the chosen mode once, before the first opening, because the same
  // settings may last have been used in the other mode.
  for (int k = 0; k < 3; ++k) {
    char letter = d.blocks[k]->StrategyLetter;
    MapStrategyLetterForMode(contourMode, letter);
    d.blocks[k]->StrategyLetter = letter;
  }
  const std::uint8_t code = RunMillingDialog(d);
  // Runs after a cancel too, so the caller has to go by the returned code and not by whether a
  // tool record was filled.
  CopyToolIfUsed(d, settings.Roughing, tools[0]);
  CopyToolIfUsed(d, settings.PreFinishing, tools[1]);
  CopyToolIfUsed(d, settings.Finishing, tools[2]);
  return code;
}

std::uint8_t ReliefMillingSingleToolDialog(ParReliefMilling& settings,
                                           ReliefMillingToolBlock& block, ToolRecord& tool,
                                           bool contourMode, bool finishingColumn,
                                           const std::string& title, std::int16_t helpNumber) {
  MillingDialog d;
  d.columns = 1;
  d.settings = &settings;
  d.blocks[0] = &block;
  // Replaces the default, which marks only the third column as finishing, since the single column
  // can play either part.
  d.finishing[0] = finishingColumn;
  d.contourMode = contourMode;
  d.helpNumber = helpNumber;
  d.title = title;
  char letter = block.StrategyLetter;
  MapStrategyLetterForMode(contourMode, letter);
  block.StrategyLetter = letter;
  const std::uint8_t code = RunMillingDialog(d);
  CopyToolIfUsed(d, block, tool);
  return code;
}

}  // namespace pelo
