/*
 * Runs the scale menu of the working relief: a choice from a list leads to a dialog and from there
 * to a change of the relief file. Scaling proposes three values, lets the user edit them under a
 * common lock and then rewrites the header. Terraces and doubling produce a new file from a backup
 * copy instead. The dialogs edit their caller's variables directly, so the returned code, not the
 * values, tells whether the user agreed. The view is redrawn after a change to the working relief
 * made here.
 */
#include "relief/ui/relief_scale.h"

#include <cmath>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "dialogs/key_menus.h"
#include "dialogs/number_fields.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "relief/relief_filters.h"
#include "relief/relief_geometry_ops.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"
#include "relief/ui/relief_info_panel.h"
#include "relief/ui/relief_value_dialog.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

void RedrawReliefView() {
  RedrawView("", WorkArea, 7);
}

// The border pixels do not count as inside, so a click exactly on the frame of a button does
// nothing.
bool Inside(int x, int y, const ClickArea& a) {
  return x > a.x1 && x < a.x2 && y > a.y1 && y < a.y2;
}

// State of one open scale dialog. All positions are derived from the panel's corner each time they
// are asked for, so after a drag a plain Draw puts everything in its new place.
struct ScaleDialog {
  Panel panel;
  ClickArea okArea, cancelArea;
  std::string title;
  char mode = 'M';
  char lock = 'J';
  // These point at the caller's variables, so an edit reaches the caller at once, even when the
  // dialog is cancelled afterwards.
  float* values[3];  // x, y, z

  // Text cells are 8 pixels wide and 16 high. With the panel at x1 = 0 and y1 = 160 the labels
  // start in column 2, the fields in column 24, the lock is in row 12 and z in row 15.
  int labelCol() const { return panel.x1 / 8 + 2; }
  int fieldCol() const { return panel.x1 / 8 + 24; }
  // Field 0 is the lock, 1 to 3 the values.
  int row(int field) const { return panel.y1 / 16 + 2 + field; }

  void DrawValue(int field) const {
    TextCellOut(fieldCol(), row(field), RealToStr(8, 3, *values[field - 1]), kColorWhite,
                kColorBlack, false);
  }
  void Draw() {
    DrawDialogFrame(panel, title, false, cancelArea, okArea);
    TextCellOut(labelCol(), row(0), ReliefMessageText(1063, 20), kColorFace, kColorBlack, false);
    // The three labels have consecutive message numbers: 1742 to 1744 in mode 'M', 1745 to 1747
    // otherwise.
    const int first = mode == 'M' ? 1742 : 1745;
    for (int f = 1; f <= 3; ++f)
      TextCellOut(labelCol(), row(f), ReliefMessageText(first + f - 1, 20), kColorFace, kColorBlack,
                  false);
    std::string yes;
    YesNoText(lock, yes);
    TextCellOut(fieldCol(), row(0), yes, kColorWhite, kColorBlack, false);
    for (int f = 1; f <= 3; ++f) DrawValue(f);
  }
  // The field whose text cells hold (x, y), or -1.
  int FieldAt(int x, int y) const {
    // Turns cells back into pixels: in the example of the panel at 0, 160 the lock takes x 192 to
    // 255 and y 192 to 207.
    for (int f = 0; f <= 3; ++f) {
      if (y >= row(f) * 16 && y < row(f) * 16 + 16 && x >= fieldCol() * 8 &&
          x < (fieldCol() + 8) * 8)
        return f;
    }
    return -1;
  }
};

}  // namespace

// Each pass runs the editor of the current field, then looks at the mouse, and last turns the
// editor's code into a move between the fields. Mind the parameter order x, code, z, y: the fields
// run x, y, z, and swapped arguments would still compile.
void ReliefScaleDialog(const std::string& title, char mode, float& x, std::uint8_t& code, float& z,
                       float& y, int panelFlag) {
  HideCursor();
  ScaleDialog d;
  d.title = title;
  d.mode = mode;
  d.values[0] = &x;
  d.values[1] = &y;
  d.values[2] = &z;
  if (panelFlag != 0) {
    std::int16_t cx, cy;
    ScreenCentreCell(cx, cy);
    d.panel.x1 = static_cast<std::int16_t>(cx - 136);
    d.panel.x2 = static_cast<std::int16_t>(cx + 144);
    d.panel.y1 = static_cast<std::int16_t>(cy - 52);
    d.panel.y2 = static_cast<std::int16_t>(cy + 53);
  } else {
    d.panel.x1 = 0;
    d.panel.y1 = 160;
    d.panel.x2 = 440;
    d.panel.y2 = 265;
  }
  d.panel.rows = 7;
  PanelOpen(d.panel);
  d.Draw();
  SetArrowCursor();
  const float lower = mode == 'M' ? 0.1f : 1.0f;
  std::string yes, no;
  YesNoText('J', yes);
  YesNoText('N', no);
  // 'J' and 'Y' both mean yes and show the same text; the lock test in the loop accepts both for
  // that reason.
  const LetterChoices lockChoices = {
      {{'J', yes}, {'N', no}, {'Y', yes}, {0, ""}, {0, ""}, {0, ""}}};
  int field = 0;
  code = 0;
  while (code != 3 && code != 8) {
    if (field == 0) {
      EditLetterChoiceField(d.lock, lockChoices, d.fieldCol(), d.row(0), code);
    } else {
      float& value = *d.values[field - 1];
      // The editor overwrites the value, so the old one must be kept to form the ratio.
      const float before = value;
      EditRealField(value, d.fieldCol(), d.row(field), 10000.0f, lower, 3, code);
      // With the lock on, 100 x 50 x 10 and x changed to 200 gives the ratio 2 and so y = 100 and
      // z = 20. An old value of 0 has no ratio, and the other two then stay. The scaled values do
      // not pass through the editor and its limits.
      if (value != before && (d.lock == 'J' || d.lock == 'Y') && before != 0.0f) {
        const float ratio = value / before;
        for (int f = 1; f <= 3; ++f) {
          if (f == field) continue;
          *d.values[f - 1] *= ratio;
          d.DrawValue(f);
        }
      }
    }
    std::int16_t mx, my;
    ReadMouse(mx, my);
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons == 2) {
      // The editors end on any click; what was clicked decides.
      code = 0;
      if (Inside(mx, my, d.cancelArea)) {
        code = 3;
      } else if (Inside(mx, my, d.okArea)) {
        code = 8;
      } else if (const int f = d.FieldAt(mx, my); f >= 0) {
        field = f;
      } else if (mx >= d.panel.x1 && mx <= d.panel.x2 && my >= d.panel.y1 &&
                 my <= d.panel.y1 + 22) {
        HideCursor();
        DrawCursorAt(mx, my);
        PanelDrag(d.panel);
        d.Draw();
      }
      WaitMouseUp();
    } else if (buttons != 0) {
      // A button state other than 2 cancels, wherever the cursor is.
      code = 3;
    } else if (code == 2 || code == 5) {
      // Codes 2 and 5 go one field on and 4 goes one back. The ends hold: z is not followed by the
      // lock, nor does 2 on the last field close the dialog.
      field = std::min(field + 1, 3);
      code = 0;
    } else if (code == 4) {
      field = std::max(field - 1, 0);
      code = 0;
    } else if (code != 3) {
      // Of the editors' remaining codes just 3 may end the loop. An 8 from an editor is dropped
      // here as well, since OK is given by a click on its button.
      code = 0;
    }
    // The frame and values are drawn again when the view reports state 2; resetting it to 0 keeps
    // this from repeating on each pass.
    if (ViewState == 2) {
      d.Draw();
      ViewState = 0;
    }
  }
  PanelClose(d.panel);
}

// Takes the values in the order z, y, x, the reverse of the usual one. The header is validated
// before ReliefScaleSteps works on it, and the file is touched just by the header write at the
// end.
void ReliefScaleWork(char mode, float z, float y, float x) {
  const std::string work = GetReliefWorkFileName();
  ReliefHeader header{};
  ReadReliefHeader(work, header);
  ValidateReliefHeader(header);
  float factor = 1.0f;
  ReliefScaleSteps(header, work, mode, factor, z, y, x);
  WriteReliefHeader(work, header);
}

// Mode 'M' proposes the present size of the relief, the other mode 100 for each axis. The
// proposals are remembered so that an OK without a change writes nothing and leaves the view
// alone.
void ReliefScaleRun(char mode, int panelFlag) {
  if (panelFlag == 0) ShowReliefInfoPanel(false);
  ReliefBox box{};
  GetWorkReliefExtents(box, ReliefHeightsWithZOrigin());
  float x = 100, y = 100, z = 100;
  std::string title;
  if (mode == 'M') {
    title = ReliefMessageText(1748, 20);
    x = box.maxX - box.minX;
    y = box.maxY - box.minY;
    z = box.maxZ - box.minZ;
  } else {
    title = ReliefMessageText(1749, 20);
  }
  const float px = x, py = y, pz = z;
  std::uint8_t code = 0;
  ReliefScaleDialog(title, mode, x, code, z, y, panelFlag);
  if (panelFlag == 0) CloseReliefInfoPanel();
  // The proposals taken unchanged keep the relief as it is; a flat relief
  // would otherwise take its widened box height as its z step.
  const bool unchanged = x == px && y == py && z == pz;
  if (code != 3 && !unchanged) {
    ReliefHeader header{};
    ReadWorkReliefHeader(header);
    // Here x or y was changed and z was not. The box height of a flat relief is not a real height,
    // so the present step goes in its place.
    if (mode == 'M' && z == pz && header.rawMax == header.rawMin) z = header.zStep;
    ReliefScaleWork(mode, z, y, x);
    RedrawReliefView();
  }
  WaitMouseUp();
}

// Spreads lo .. hi over the n consecutive raw values lo .. lo + n - 1. With lo = 0, hi = 100 and n
// = 5, v = 30 gives 0.3 * 4 = 1.2 and becomes 1, while v = 100 becomes 4. With n = 1 each height
// becomes lo.
std::int16_t ReliefTerraceValue(std::int16_t v, std::int32_t lo, std::int32_t hi, std::int32_t n) {
  const std::int32_t d = hi - lo;
  if (v == kReliefNoHeight || d <= 0) return v;
  return ReliefSaturateRaw(
      static_cast<double>(lo) +
      std::nearbyint(static_cast<double>(v - lo) / d * static_cast<double>(n - 1)));
}

// The checks run on a separate header first, so an unsuitable relief is refused before
// ReliefEditFromBackup is called. Float rows are refused because the rows are read as 16 bit
// values. The callback then carries header and rows from source to target with one row in memory
// at a time.
bool ReliefTerraces(std::int32_t levels) {
  ReliefHeader probe{};
  ReadWorkReliefHeader(probe);
  ValidateReliefHeader(probe);
  // A flat relief has no range to divide into levels.
  if (!WorkReliefHasData() || probe.rowFormat == kReliefFloatRows || probe.rawMax <= probe.rawMin ||
      levels < 1)
    return false;
  return ReliefEditFromBackup([levels](const std::string& source, const std::string& target) {
    ReliefIoFile in(ReliefIoFile::kSlot), out(ReliefIoFile::kSlot);
    if (!in.openRead(source)) return false;
    ReliefHeader header{};
    if (in.read(&header, sizeof header) != sizeof header) return false;
    ValidateReliefHeader(header);
    // The old limits are copied out because rawMax is overwritten below, while the rows still have
    // to be mapped from the old range.
    const std::int32_t lo = header.rawMin, hi = header.rawMax;
    if (hi <= lo || !out.create(target)) return false;
    // The highest level becomes the new maximum: lo = 0 and 5 levels give rawMax 4, and with a
    // zStep of 0.5 a zMax of 2. The minimum stays, as lo maps to itself.
    header.rawMax = ReliefSaturateRaw(static_cast<double>(lo) + levels - 1);
    header.zMax = static_cast<float>(header.rawMax) * header.zStep;
    if (!out.write(&header, sizeof header)) return false;
    std::vector<std::int16_t> row(header.columns);
    const std::size_t bytes = row.size() * sizeof(std::int16_t);
    for (std::size_t r = 0; r < header.rows; ++r) {
      // A short source would leave fewer rows than the header names.
      if (in.read(row.data(), bytes) != bytes) return false;
      for (std::int16_t& v : row) v = ReliefTerraceValue(v, lo, hi, levels);
      if (!out.write(row.data(), bytes)) return false;
    }
    return true;
  });
}

// Shows the raw range, rawMax - rawMin, in the heading and proposes it as the number of levels.
// The entry is rounded to a whole number, and the view is redrawn just when the terraces were
// written.
void ReliefTerracesDialog() {
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  ValidateReliefHeader(header);
  const float d = static_cast<float>(header.rawMax - header.rawMin);
  InputFormItems items{};
  SetFormLine(items[0], ReliefMessageText(1345, 20), RealRow(1, 65535, 0), d);
  RunInputFormSimple(ReliefMessageText(1344, 20) + " " + RealToStr(0, 3, d), items, 1);
  if (FormResult(items) == kFormCancelled) return;
  if (ReliefTerraces(static_cast<std::int32_t>(std::lrint(items[0].value)))) RedrawReliefView();
}

void ReliefDoubleWork(const std::string& name) {
  DeleteRoTmrFiles();
  const std::string backup = GetReliefBackupFileName();
  // The relief is moved aside first, so the doubled one can be written under the old name while
  // its source stays whole as the backup. If this move fails, nothing has been changed yet and
  // there is nothing to restore.
  if (!ReliefRenameReplacing(name, backup)) return;
  if (!ReliefDoubleResolution(backup, name) || !ReliefFileHasData(name)) {
    // The relief comes back from its undo copy.
    ReliefRenameReplacing(backup, name);
    return;
  }
  if (name == GetReliefWorkFileName()) RedrawReliefView();
}

// Places the list at the crosshair. The order of the entries is tied to the switch in
// ReliefScaleMenu: index k is reported as choice k + 1, so the terraces at k = 4 are case 5. A new
// or moved entry needs both places changed.
void BuildReliefScaleList(SelectionList& list, SelectionSideTexts& texts) {
  InitSelectionList(list);
  list.x = static_cast<std::int16_t>(CrossX);
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = ReliefMessageText(1346, 20);
  list.pictureName = "ReliefSkalieren";
  list.pictureWidth = 50;
  list.pictureHeight = 40;
  texts = {};
  texts[0] = ReliefMessageText(2184, 20);
  texts[1] = ReliefMessageText(2185, 20);
  list.sideTexts = &texts;
  const std::pair<int, const char*> entries[] = {
      {1216, "SkalierProz"}, {1754, "VerzerrenXYZ"}, {1218, "Reduzieren"},
      {2146, "Reduzieren"},  {1219, "Stufen"},       {1975, "AuflVerdopp"},
  };
  for (std::size_t k = 0; k < std::size(entries); ++k) {
    list.captions[k] = ReliefMessageText(entries[k].first, 20);
    list.iconNames[k] = entries[k].second;
    list.colours[k] = 1;
  }
  list.chosen = 1;
}

// Both scaling entries share ReliefScaleRun and differ in the mode letter alone. A choice outside
// 1 to 6 falls through to the default and changes nothing.
void ReliefScaleMenu(int panelFlag) {
  if (!ReliefFileHasData(GetReliefWorkFileName())) {
    ReliefShowErrorNo(42);
    return;
  }
  SelectionList list;
  SelectionSideTexts texts;
  BuildReliefScaleList(list, texts);
  ShowSelectionList(list);
  switch (list.chosen) {
    case 1:
      ReliefScaleRun('S', panelFlag);
      break;
    case 2:
      ReliefScaleRun('M', panelFlag);
      break;
    case 3:
      ReliefReduceByPercent();
      break;
    case 4:
      ReliefReduceToStep();
      break;
    case 5:
      ReliefTerracesDialog();
      break;
    case 6:
      ReliefDoubleWork(GetReliefWorkFileName());
      break;
    default:
      break;
  }
}

}  // namespace pelo
