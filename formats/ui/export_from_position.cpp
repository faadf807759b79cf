/*
 * Cuts a path file down in place, either to start at a chosen position or to the block of one
 * tool. The position menu loads the records once into a PositionRun and works on that copy until
 * the user confirms. Tool, piece, record and distance describe the same start: after one of them
 * changes, SyncStartPosition brings the others in line and MoveStartMarker shows the new place.
 * Both commands replace the file under its own name and then redraw the view.
 */
#include "formats/ui/export_from_position.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/dialog_loop.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "dialogs/stepper.h"
#include "formats/path_start.h"
#include "host/device_context.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/pen_colors.h"
#include "platform/tool_record.h"
#include "platform/view_cursor.h"
#include "platform/view_state.h"
#include "platform/view_tracking.h"
#include "platform/window_state.h"
#include "platform/world_view.h"
#include "toolpath/tool_blocks.h"
#include "toolpath/ui/tool_library_dialog.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

// The path passed over is painted in the first colour when the start moves forward and in the
// second when it moves back.
constexpr ColorCode kForwardColour = 13;
constexpr ColorCode kBackColour = 274;

// One run of the position menu.
struct PositionRun {
  std::vector<PathRecord> records;
  PathStats stats;
  // Its tool, piece and position count from 0; the menu and the stepper show them from 1.
  PathStart start;
  std::int32_t previous = 0;  // where the marker stands
};

bool IsMarkable(std::uint8_t t) {
  // The range test relies on the record types from kPathDraw to kPathArc having consecutive
  // values.
  return (t >= kPathDraw && t <= kPathArc) || t == kPathRapid3D;
}

void DrawStartMarker(const PositionRun& run, std::int32_t n) {
  if (n < 0 || n >= std::int32_t(run.records.size())) return;
  const PathRecord& r = run.records[std::size_t(n)];
  if (!IsMarkable(r.type)) return;
  // In XOR mode a second call at the same record erases the marker. MoveStartMarker depends on
  // this, so each position has to be drawn and erased in pairs.
  SetDrawMode(kRopXorPen, 12);
  DrawMarker(12, r.x, r.y);
}

void DrawPathRange(const PositionRun& run, std::int32_t from, std::int32_t to, ColorCode colour) {
  const std::int32_t n = std::int32_t(run.records.size());
  // Only the start is checked here; an end beyond the last record is cut to it in the loop.
  if (from < 0 || from >= n) return;
  SetDrawMode(kRopCopyPen, colour);
  WorldMoveTo(run.records[std::size_t(from)].x, run.records[std::size_t(from)].y);
  for (std::int32_t q = from + 1; q <= std::min(to, n - 1); ++q) {
    const PathRecord& r = run.records[std::size_t(q)];
    // Arc records draw no line. They only move the pen to their point, so that the next line
    // starts from there.
    if (r.type == kPathDraw || r.type == kPathDraw3D)
      WorldLineTo(r.x, r.y);
    else if (r.type == kPathMove || r.type == kPathArc || r.type == kPathRapid3D)
      WorldMoveTo(r.x, r.y);
  }
}

void MoveStartMarker(PositionRun& run) {
  // The old marker goes first. The path is painted in copy mode, and an XOR over repainted pixels
  // would leave traces instead of erasing. The new marker is drawn last for the same reason.
  DrawStartMarker(run, run.previous);
  const std::int32_t now = run.start.position;
  // From 10 to 14 the records 10 to 14 are painted in the forward colour. Going from 14 back to 10
  // paints the same range in the other one, always from the lower index up.
  if (run.previous < now) DrawPathRange(run, run.previous, now, kForwardColour);
  if (run.previous > now) DrawPathRange(run, now, run.previous, kBackColour);
  run.previous = now;
  DrawStartMarker(run, now);
}

void PickStartByClick(PositionRun& run, int kind) {
  PathRecord2D point{};
  std::string prompt;
  GetMessageTextRaw(kind == kPickObject ? 45 : 32, prompt);
  InputPointInView(prompt.substr(0, 39), point);
  // Type 0 means that no point was given, and the start stays where it is.
  if (point.type == 0) return;
  PickStartAt(run.records, point, kind, run.start.piece, run.start.position);
  // PickStartAt sets both piece and position; the kind of pick decides which of them the other
  // values are derived from.
  SyncStartPosition(run.records, run.stats, kind == kPickObject ? kStartByPiece : kStartByRecord,
                    run.start);
  MoveStartMarker(run);
}

// The inverse of ApplyStartValue: index 0 is shown as 1, while the distance is passed on
// unchanged.
float StartValue(const PositionRun& run, int what) {
  switch (what) {
    case kStartByTool:
      return float(run.start.tool + 1);
    case kStartByPiece:
      return float(run.start.piece + 1);
    case kStartByRecord:
      return float(run.start.position + 1);
    default:
      return run.start.distance;
  }
}

void ApplyStartValue(PositionRun& run, int what, float value) {
  // Rounded before the 1 is taken off, because the stepper works in floats: 5 gives index 4. The
  // distance uses the value itself and ignores the index.
  const std::int32_t index = std::int32_t(std::lround(value)) - 1;
  switch (what) {
    case kStartByTool:
      run.start.tool = index;
      break;
    case kStartByPiece:
      run.start.piece = index;
      break;
    case kStartByRecord:
      run.start.position = index;
      break;
    default:
      run.start.distance = value;
      break;
  }
  SyncStartPosition(run.records, run.stats, what, run.start);
  MoveStartMarker(run);
}

void EditStartValue(PositionRun& run, int what) {
  // Both tables are indexed by what, so their order has to follow the kStartBy values.
  static const int kTitle[] = {0, 2438, 845, 846, 2919};
  static const int kRead[] = {0, -20, -15, -15, -19};
  const StartValueLimits l = StartLimits(run.stats, what);
  Stepper s;
  s.value = StartValue(run, what);
  s.min = l.min;
  s.max = l.max;
  s.decimals = std::uint8_t(l.decimals);
  const std::string title = GetMessageText(kTitle[what], kRead[what]);
  s.text = title;
  OpenStepperPanel(ScreenMaxX / 8, 10, title, s);
  s.step = l.step;
  // Kept for a cancel, since the start is already changed while the stepper is open.
  const float before = s.value;
  float shown = s.value;
  WaitMouseUp();
  ClearKeyBuffer();
  do {
    StepperPoll(s, true);
    if (s.value != shown) {
      shown = s.value;
      // Each change is applied at once, so the marker follows the stepper. The clamp keeps a
      // number outside the limits from reaching the start.
      ApplyStartValue(run, what, std::clamp(shown, l.min, l.max));
    }
    if (s.result == 0) DialogWait();
  } while (s.result == 0);
  WaitMouseUp();
  PanelClose(s.panel);
  // Result 3 puts the first value back by the same route, which also moves the marker and repaints
  // the path between.
  if (s.result == 3) ApplyStartValue(run, what, before);
}

std::string Number(std::int32_t v) {
  std::string text;
  IntToStrW32(v, 0, text);
  return text;
}

// Gives the current value and the total: the first of three tools ends in "1 / 3".
std::string StepCaption(int message, int read, std::string_view value, std::string_view total) {
  return "+/- " + GetMessageText(message, read) + " " + std::string(value) + " / " +
         std::string(total);
}

}  // namespace

// Only fills in the list, and its captions contain the current start, so it has to be called again
// before each showing. Caption 0 comes back as choice 1, caption 6 as choice 7; a new entry shifts
// the cases in ExportFromPosition.
void BuildPositionMenuList(SelectionList& list, SelectionSideTexts& info, const PathStats& s,
                           const PathStart& start) {
  info = SelectionSideTexts{};
  for (int i = 0; i < 3; ++i) info[std::size_t(i)] = GetMessageText(2920 + i, -29).substr(0, 39);
  InitSelectionList(list);
  list.x = CrossX;
  list.y = CrossY;
  list.pictureName = "MASCHINEHPGL";
  list.pictureWidth = 170;
  list.pictureHeight = 100;
  // The list holds a pointer to the side texts, so info has to live as long as the list is shown.
  list.sideTexts = &info;
  list.title = GetMessageText(854, 17);
  list.captions[0] = GetMessageText(2923, -19);
  list.iconNames[0] = "PaintObjekt";
  list.captions[1] = GetMessageText(2924, -19);
  list.iconNames[1] = "AbPosition";
  list.captions[2] = StepCaption(2438, -20, Number(start.tool + 1), Number(s.toolCount));
  list.iconNames[2] = "Werkzeug";
  list.captions[3] = StepCaption(2925, -19, Number(start.piece + 1), Number(s.pieceCount));
  list.iconNames[3] = "PaintObjekt";
  list.captions[4] = StepCaption(2926, -19, Number(start.position + 1), Number(s.recordCount));
  list.iconNames[4] = "AbPosition";
  list.captions[5] =
      StepCaption(1050, -16, RealToStr(0, 0, start.distance), RealToStr(0, 0, s.totalLength));
  list.iconNames[5] = "AbStartweg";
  list.captions[6] = GetMessageText(787, -20);
  list.iconNames[6] = "OK";
  list.chosen = 1;
}

void ExportFromPosition(const std::string& fileName) {
  HideCursor();
  CursorType = 4;
  PositionRun run;
  CollectPathStats(fileName, run.records, run.stats);
  // The start is the first record of the first piece, or record 0 when there are no pieces.
  // Setting previous as well keeps the first move from painting a range that was never passed.
  run.start.position = run.previous = run.stats.pieces.empty() ? 0 : run.stats.pieces[0].start;
  DrawStartMarker(run, run.start.position);

  SelectionSideTexts info;
  SelectionList list;
  const PathStats& s = run.stats;
  int result = 1;
  do {
    BuildPositionMenuList(list, info, s, run.start);
    ShowSelectionList(list);
    result = list.chosen;
    switch (result) {
      case 1:
        PickStartByClick(run, kPickObject);
        break;
      case 2:
        PickStartByClick(run, kPickPosition);
        break;
      case 3:
        // With a single tool there is nothing to step through, and the menu simply comes up again.
        // The next three entries follow the same rule.
        if (s.toolCount > 1) EditStartValue(run, kStartByTool);
        break;
      case 4:
        if (s.pieceCount > 1) EditStartValue(run, kStartByPiece);
        break;
      case 5:
        if (s.recordCount > 1) EditStartValue(run, kStartByRecord);
        break;
      case 6:
        if (s.totalLength > 0) EditStartValue(run, kStartByDistance);
        break;
      case 7:
        // Yes replaces the file and leaves the result at 7, which ends the loop. No sets it to -1,
        // which is neither 0 nor 7 or more, so the menu returns with the start kept.
        if (AskYesNo(GetMessageText(1972, -20) + "\r\n" + GetMessageText(44, -39))) {
          const std::int32_t tool =
              std::clamp<std::int32_t>(run.start.tool, 0, std::int32_t(s.blocks.size()) - 1);
          ReplacePathFile(fileName,
                          RecordsFromPosition(run.records, s.blocks[std::size_t(tool)].first,
                                              run.start.position));
          RedrawCurrentView(fileName, 1);
        } else {
          result = -1;
        }
        break;
      // A result of 0 arrives here and ends the loop with the path file unchanged.
      default:
        break;
    }
  } while (result != 0 && result < 7);
  DrawStartMarker(run, run.previous);
}

void ExportToolObjects(const std::string& fileName) {
  ToolTable tools;
  std::int32_t positions[kToolCount];
  // Every entry gets a defined record and its pen's colour before the file is read, as the file
  // may hold fewer tools than the table.
  for (int i = 0; i < kToolCount; ++i) InitToolRecord(tools.tools[i], PenColorIndex(i));
  std::uint16_t count = 0;
  std::int16_t slot = 0;
  DatOpen(fileName, kDatPathOpen, slot, 0);
  // A file that did not open leaves count at 0 and so ends in message 42, like a file without
  // tools.
  if (slot != 0) {
    ReadToolsFromElementFile(tools.tools, positions, count, slot);
    DatClose(slot);
  }
  if (count == 0) {
    ShowErrorNo(42);
  } else {
    std::int16_t index = 0;
    // The index is checked again after the dialog, because only the first count entries of
    // positions have been filled.
    if (SelectToolDialog(GetMessageText(2442, -20), tools, index, count - 1, 0) && index >= 0 &&
        index < count) {
      std::vector<PathRecord> records;
      // The order matters: the file is replaced only when its records were loaded, and the view is
      // redrawn only when the replacement succeeded.
      if (LoadPathRecords(fileName, records) &&
          ReplacePathFile(fileName, ToolBlockRecords(records, positions[index])))
        RedrawCurrentView(fileName, 1);
    }
  }
  ClearKeyBuffer();
}

}  // namespace pelo
