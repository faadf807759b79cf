// The start-point panel at the right of the screen and the choice between
// it and one tool object. The path is drawn in the view with the part
// before the start in colour 13 and a mark at the start; the panel's rows
// move the mark by a distance, by records or by contours, and its buttons
// choose the copy, the tool and pass, a contour or a position picked in the
// view, or a path length.
#include "machine/ui/start_point_dialog.h"
#include "dialogs/form_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/calculator.h"
#include "dialogs/help_texts.h"
#include "dialogs/input_form.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "machine/job_start.h"
#include "machine/job_table_state.h"
#include "machine/jog_steps.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/reached_points.h"
#include "machine/ui/progress_gauge.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/path_drawing.h"
#include "platform/progress_bar.h"
#include "platform/view_background.h"
#include "platform/view_cursor.h"
#include "platform/view_state.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "toolpath/tool_table.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

constexpr int kPanelWidth = 176, kPanelTop = 68, kPanelBottom = 592;
// Must equal the last value of Area. Areas count from 1, so the arrays have kAreas + 1 entries and
// leave entry 0 unused.
constexpr int kAreas = 17;
constexpr int kLargestStep = 15, kFirstStep = 9;  // 9: 10 mm
constexpr ColorCode kBeforeStartColour = 13, kMarkColour = 12;
constexpr ColorCode kRowFrame = 12, kRowFrameOff = 260;
constexpr ColorCode kValueOff = 7, kValueOn = 274;
constexpr int kMarkKind = 4;
// Raster operations of the Windows GDI: XOR lets a second drawing undo the first, copy simply
// overwrites.
constexpr int kXorPen = 7, kCopyPen = 13;
// The first repeat of a held button after 0.8 s, then every 0.05 s.
constexpr int kFirstRepeatCs = 80, kRepeatCs = 5;
constexpr int kChangedToolsHelp = 7801;

// The values index StartPanel::area and the tables in DrawValueArea and Action, so a new area
// needs an entry in each of them. kCopy to kContour must stay consecutive, because DrawValues and
// LayOut loop from one to the other.
enum Area {
  kStepDown = 1,
  kStepBar = 2,
  kStepUp = 3,
  kBackMm = 4,
  kForwardMm = 5,
  kBackPos = 6,
  kForwardPos = 7,
  kBackContour = 8,
  kForwardContour = 9,
  kCancel = 10,
  kOk = 11,
  kCopy = 12,
  kTool = 13,
  kPass = 14,
  kContour = 15,
  kPosition = 16,
  kPathLength = 17,
};

// The state of one run of the panel. step is the index given to JogStepSize, 0 to 15; row is the
// highlighted row, 1 to 4; passes is the number of depth passes of the start tool and has to be
// counted again when that tool changes. markX and markY hold where the mark was drawn last, which
// is needed to erase it. The job and machine are borrowed and must outlive the panel.
struct StartPanel {
  const ParMachine* machine = nullptr;
  MachineJob* job = nullptr;
  int step = kFirstStep;
  int row = 2;
  int passes = 1;
  int result = 0;  // 2 OK, 3 cancelled
  bool markShown = false;
  float markX = 0, markY = 0;
  Panel panel;
  std::array<ClickArea, kAreas + 1> area{};
};

// What the panel remembers between two runs of the dialog: the last path
// length entered, for the next title.
double LastPathLength = 0;

std::string Msg(int n) {
  return GetMessageText(n, -39);
}

// The smallest of the three counts, so that an index from 0 to below it is valid in both Items and
// Blocks even when ToolCount is larger than either.
int BlockCount(const MachineJob& job) {
  return std::min<int>(
      {job.ToolCount, static_cast<int>(job.Items.size()), static_cast<int>(job.Blocks.size())});
}

// StartTool counts from 1, so tool 1 reads Blocks[0]; a tool outside the blocks has no contours.
int ToolContours(const MachineJob& job) {
  const int tool = job.StartTool;
  if (tool < 1 || tool > BlockCount(job)) return 0;
  return job.Blocks[tool - 1].ContourCount;
}

// The x/y point of a record of the path file, or false.
bool RecordPoint(const MachineJob& job, std::int32_t index, float& x, float& y) {
  std::vector<PathRecord> r;
  if (!ReadPathWindow(job.PathFileName, index, 1, r) || r.empty()) return false;
  x = r[0].x;
  y = r[0].y;
  return true;
}

// Draws the mark in XOR, so calling it twice at the same place removes it again. The copy pen is
// set back at the end because the other drawing here expects it.
void ToggleMark(StartPanel& p) {
  SetRop(kXorPen);
  SetColor(kMarkColour);
  DrawMarker(kMarkKind, p.markX, p.markY);
  SetRop(kCopyPen);
}

void MoveMarkTo(StartPanel& p, std::int32_t record) {
  float x = 0, y = 0;
  // The record is read before the old mark is touched: when it cannot be read, the mark stays
  // where it was.
  if (!RecordPoint(*p.job, record, x, y)) return;
  HideCursor();
  // The old mark has to be erased at its old coordinates, so this comes before markX and markY
  // change.
  if (p.markShown) ToggleMark(p);
  p.markX = x;
  p.markY = y;
  p.markShown = true;
  ToggleMark(p);
}

// Draws the path records from..to (both included) in one colour.
void DrawPathSpan(const MachineJob& job, std::int32_t from, std::int32_t to, ColorCode colour) {
  // A start that moved back gives the ends in falling order; the reading below needs them rising.
  if (to < from) std::swap(from, to);
  std::vector<PathRecord> r;
  // Reads one record more in front, as a line to record from begins at the point before it. For 5
  // to 8 it reads 5 records, 4 to 8; for 0 there is nothing in front and it starts at 0.
  const std::int32_t first = std::max(0, from - 1);
  if (!ReadPathWindow(job.PathFileName, first, to - first + 1, r)) return;
  HideCursor();
  SetColor(colour);
  bool havePoint = false;
  for (const PathRecord& rec : r) {
    if (rec.type == kPathMove || rec.type == kPathRapid3D) {
      WorldMoveTo(rec.x, rec.y);
      havePoint = true;
    } else if (rec.type == kPathDraw || rec.type == kPathDraw3D) {
      // A draw record with no point before it in the window has no known beginning, so it only
      // sets the pen position. Records of other types are passed over.
      if (havePoint)
        WorldLineTo(rec.x, rec.y);
      else
        WorldMoveTo(rec.x, rec.y);
      havePoint = true;
    }
  }
}

// After the start moved: the path between the old and the new start in
// colour 13 when it moved forward, else in the layer colour, and the mark.
void ShowStartMove(StartPanel& p, std::int32_t before) {
  const MachineJob& job = *p.job;
  if (job.StartRecord == before) return;
  const bool forward = job.StartRecord > before;
  // The XOR mark goes before the path is painted over it; erased afterwards, it would leave its
  // pattern in the new colours. Clearing markShown tells MoveMarkTo that there is nothing left to
  // erase.
  if (p.markShown) {
    ToggleMark(p);
    p.markShown = false;
  }
  // From record 40 to 55 the span turns to colour 13, as it now lies before the start; from 55
  // back to 40 it gets the layer colour again.
  DrawPathSpan(job, before, job.StartRecord, forward ? kBeforeStartColour : CurrentLayerColor());
  MoveMarkTo(p, job.StartRecord);
}

void DrawStepBar(StartPanel& p) {
  HideCursor();
  // The bar's full length is the largest step size and its filled part the current one, so it
  // shows sizes in mm and not the step index.
  DrawProgressBar(p.area[kStepBar], static_cast<float>(JogStepSize(kLargestStep)),
                  static_cast<float>(JogStepSize(static_cast<std::uint8_t>(p.step))));
}

// The frames of the four rows; the highlighted one in colour 12.
void DrawRowFrames(StartPanel& p) {
  // First and last area of each row, indexed by the row number; entry 0 is unused.
  static constexpr int kFirstArea[5] = {0, kStepDown, kBackMm, kBackPos, kBackContour};
  static constexpr int kLastArea[5] = {0, kStepUp, kForwardMm, kForwardPos, kForwardContour};
  HideCursor();
  for (int row = 1; row <= 4; ++row) {
    const ClickArea& a = p.area[kFirstArea[row]];
    const ClickArea& b = p.area[kLastArea[row]];
    SetColor(row == p.row ? kRowFrame : kRowFrameOff);
    // The frame spans from the row's first area to its last with a margin of 2 pixels. Rows are 30
    // pixels apart and 22 high, so neighbouring frames do not touch.
    DrawRectOutline(a.x1 - 2, a.y1 - 2, b.x2 + 2, b.y2 + 2);
  }
}

void Highlight(StartPanel& p, int row) {
  // Without a change of row nothing is drawn, so a held button does not redraw the frames at every
  // repeat.
  if (row == p.row) return;
  p.row = row;
  DrawRowFrames(p);
}

// Gives the current value and its limit: column 2 of 3 and row 1 of 4 read "2/3 x 1/4". The
// default case is the contour.
std::string ValueText(StartPanel& p, int area) {
  const MachineJob& job = *p.job;
  const ParMachine& m = *p.machine;
  switch (area) {
    case kCopy:
      return std::to_string(job.StartCopyColumn) + "/" + std::to_string(m.CopiesX) + " x " +
             std::to_string(job.StartCopyRow) + "/" + std::to_string(m.CopiesY);
    case kTool:
      return std::to_string(job.StartTool) + "/" + std::to_string(BlockCount(job));
    case kPass:
      return std::to_string(job.StartDepthPass) + "/" + std::to_string(p.passes);
    default:
      return std::to_string(job.StartContour) + "/" + std::to_string(ToolContours(job));
  }
}

// A value can be chosen only where there are at least two to choose from; DrawValueArea shows this
// by the colour of the value.
bool ValueChoosable(StartPanel& p, int area) {
  const MachineJob& job = *p.job;
  const ParMachine& m = *p.machine;
  switch (area) {
    case kCopy:
      return m.CopiesX >= 2 || m.CopiesY >= 2;
    case kTool:
      return BlockCount(job) >= 2;
    case kPass:
      return p.passes >= 2;
    default:
      return ToolContours(job) >= 2;
  }
}

// A bitmap button with its caption and, for the value areas, the value.
void DrawValueArea(StartPanel& p, int area) {
  static constexpr const char* kBitmaps[kAreas + 1] = {
      "",           "",          "", "", "",          "",         "",           "",
      "",           "",          "", "", "SchErzeug", "Werkzeug", "SpanTiefen", "PaintObjekt",
      "AbPosition", "AbStartweg"};
  static constexpr int kCaptions[kAreas + 1] = {0, 0, 0, 0,   0,   0,   0,   0, 0,
                                                0, 0, 0, 842, 843, 844, 845, 0, 0};
  ClickArea& a = p.area[area];
  HideCursor();
  DrawIconOnlyButton(kBitmaps[area], a, kColorFace, false);
  // The position and path-length buttons have no caption number and end here with their bitmap
  // alone, so ValueText is not asked for them.
  if (kCaptions[area] == 0) return;
  const int col = (a.x1 + 28) / 8, row = a.y1 / 16;
  TextCellWrite(col, row, GetMessageText(kCaptions[area], -16), kColorFace, 1);
  const std::string value = ValueText(p, area);
  std::string shown = value;
  // Filled up to 16 characters so that a shorter text covers the whole of the one before: "9/12"
  // leaves nothing of "10/12".
  shown.resize(16, ' ');
  TextCellWrite(col, row + 1, shown, kColorFace, ValueChoosable(p, area) ? kValueOn : kValueOff);
}

void DrawValues(StartPanel& p) {
  for (int area = kCopy; area <= kContour; ++area) DrawValueArea(p, area);
}

void SetArea(StartPanel& p, int area, int x1, int y1, int x2, int y2) {
  p.area[area] = ClickArea{1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                           static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

// The 17 areas from the top: the four rows, the four value buttons, the
// two pick buttons side by side, then cancel and OK.
void LayOut(StartPanel& p) {
  // Works downwards with y: the rows stand at 98, 128, 158 and 188, the value buttons at 220, 260,
  // 300 and 340, the pick buttons at 380, cancel and OK at 432. The values it draws come from the
  // job and p.passes, so both must be set before.
  p.panel = Panel{};
  p.panel.x1 = static_cast<std::int16_t>(ScreenMaxX - kPanelWidth);
  p.panel.x2 = ScreenMaxX;
  p.panel.y1 = kPanelTop;
  p.panel.y2 = kPanelBottom;
  p.panel.rows = (kPanelBottom - kPanelTop) / 16 + 2;
  PanelOpen(p.panel);
  DrawButton(p.panel.x1, p.panel.y1, p.panel.x2, p.panel.y2, Msg(854));
  const int L = p.panel.x1 + 6, R = p.panel.x2 - 6, mid = (L + R) / 2;
  int y = kPanelTop + 30;
  SetArea(p, kStepDown, L, y, L + 24, y + 22);
  SetArea(p, kStepBar, L + 28, y + 4, R - 28, y + 18);
  SetArea(p, kStepUp, R - 24, y, R, y + 22);
  y += 30;
  SetArea(p, kBackMm, L, y, mid - 2, y + 22);
  SetArea(p, kForwardMm, mid + 2, y, R, y + 22);
  y += 30;
  SetArea(p, kBackPos, L, y, mid - 2, y + 22);
  SetArea(p, kForwardPos, mid + 2, y, R, y + 22);
  y += 30;
  SetArea(p, kBackContour, L, y, mid - 2, y + 22);
  SetArea(p, kForwardContour, mid + 2, y, R, y + 22);
  y += 32;
  // The value buttons are 24 pixels high but 40 apart, which leaves room for the caption and the
  // value in two text rows of 16 beside them.
  for (int area = kCopy; area <= kContour; ++area) {
    SetArea(p, area, L, y, L + 24, y + 24);
    y += 40;
  }
  SetArea(p, kPosition, L, y, mid - 2, y + 40);
  SetArea(p, kPathLength, mid + 2, y, R, y + 40);
  y += 52;
  SetArea(p, kCancel, L, y, mid - 2, y + 40);
  SetArea(p, kOk, mid + 2, y, R, y + 40);

  IconButton("<", p.area[kStepDown], kColorFace, 1, false);
  IconButton(">", p.area[kStepUp], kColorFace, 1, false);
  IconButton("- mm", p.area[kBackMm], kColorFace, 1, false);
  IconButton("+ mm", p.area[kForwardMm], kColorFace, 1, false);
  IconButton("- Pos", p.area[kBackPos], kColorFace, 1, false);
  IconButton("+ Pos", p.area[kForwardPos], kColorFace, 1, false);
  IconButton("- Kont", p.area[kBackContour], kColorFace, 1, false);
  IconButton("+ Kont", p.area[kForwardContour], kColorFace, 1, false);
  DrawIconOnlyButton("Abbruch", p.area[kCancel], kColorFace, false);
  DrawIconOnlyButton("OK", p.area[kOk], kColorFace, false);
  // These two lie outside the range that DrawValues covers and are drawn once here, having no
  // value that changes.
  DrawValueArea(p, kPosition);
  DrawValueArea(p, kPathLength);
  DrawValues(p);
  DrawStepBar(p);
  DrawRowFrames(p);
  // Below the buttons: where the last run that did not end normally left
  // the machine, and how sure that is.
  int row = (y + 52) / 16;
  for (const std::string& line : ResumePointLines(LastResumePoint))
    TextCellWrite(L / 8, row++, line, kColorFace, 1);
}

// The job's x/y extent as the world window, the whole path, and the part
// before the stored start again in colour 13.
void DrawJobView(StartPanel& p) {
  const MachineJob& job = *p.job;
  PathBounds2D box{};
  box.min = PathRecord2D{kPathBoundsMin, job.BoundsMin.x, job.BoundsMin.y};
  box.max = PathRecord2D{kPathBoundsMax, job.BoundsMax.x, job.BoundsMax.y};
  ClearView();
  // The world window is set before the path is drawn, since the drawing is scaled by it. The whole
  // path comes first and the coloured part is laid over it.
  SetWorldWindow(box);
  DrawPathFile(job.PathFileName, kCopyPen, CurrentLayerColor(), 0);
  DrawPathSpan(job, 0, job.StoredStartRecord, kBeforeStartColour);
}

void RestoreStart(StartPanel& p) {
  MachineJob& job = *p.job;
  // Serves both the opening and the cancelling of the panel. On opening no mark is shown and
  // DrawJobView has already coloured the path, so only the mark is set. On cancelling the span
  // between the moved start and the restored one is coloured anew and the mark goes back with it.
  const std::int32_t before = job.StartRecord;
  RestoreJobStartFields(job);
  if (p.markShown && before != job.StartRecord) ShowStartMove(p, before);
  if (!p.markShown) MoveMarkTo(p, job.StartRecord);
}

// A millisecond in the window's own wait, so that input arrives meanwhile.
void WaitBriefly() {
  if (MainWindow)
    MainWindow->WaitMessage(1);
  else
    SleepMs(1);
}

bool LeftHeld() {
  // Tests the left button's bit alone, so a second button pressed meanwhile does not end the
  // repeat.
  return (MouseButtons & 2) != 0;
}

// Moves the start while the button stays down: the first repeat after
// 0.8 s, then every 0.05 s.
void MoveStart(StartPanel& p, JobStartStep step, bool fromClick) {
  // The first step is taken at once, then the loop waits. A button held for about 0.9 s steps at
  // 0, 0.80, 0.85 and 0.90 s, which makes four steps.
  bool first = true;
  for (;;) {
    const std::int32_t before = p.job->StartRecord;
    const bool moved = StepJobStart(*p.job, step, JogStepSize(static_cast<std::uint8_t>(p.step)));
    if (moved) {
      ShowStartMove(p, before);
      DrawValueArea(p, kContour);
    }
    // A key makes a single step. A click also ends here once StepJobStart reports that the start
    // did not move.
    if (!fromClick || !moved) return;
    std::int16_t timer = 0;
    CentisecondTimerElapsed(timer, 0);
    const int wait = first ? kFirstRepeatCs : kRepeatCs;
    bool elapsed = false;
    do {
      WaitBriefly();
      TrackCursor();
      elapsed = CentisecondTimerElapsed(timer, wait);
    } while (LeftHeld() && !elapsed);
    // The wait ends either by time or by release; only with the button still down does another
    // step follow.
    if (!LeftHeld()) return;
    first = false;
  }
}

void ChooseCopy(StartPanel& p) {
  const ParMachine& m = *p.machine;
  MachineJob& job = *p.job;
  // There is nothing to choose unless step and repeat is on ('J') and at least one direction has
  // more than one copy.
  if (m.StepAndRepeat != 'J' || !(m.CopiesX > 1 || m.CopiesY >= 2)) return;
  InputFormItems items{};
  SetFormLine(items[0], Msg(848), IntegerRow(1, std::max<int>(m.CopiesX, 1), 3),
              job.StartCopyColumn);
  SetFormLine(items[1], Msg(849), IntegerRow(1, std::max<int>(m.CopiesY, 1), 3), job.StartCopyRow);
  RunInputFormSimple(
      Msg(847) + " (" + std::to_string(m.CopiesX) + " x " + std::to_string(m.CopiesY) + ")", items,
      2);
  if (FormResult(items) == kFormCancelled) return;
  // The form works with real numbers, so the values are rounded to the nearest whole number.
  // Choosing a copy changes neither the start record nor the mark.
  job.StartCopyColumn = static_cast<std::int16_t>(std::lround(items[0].value));
  job.StartCopyRow = static_cast<std::int16_t>(std::lround(items[1].value));
  DrawValues(p);
}

void ChooseToolAndPass(StartPanel& p) {
  MachineJob& job = *p.job;
  const int blocks = BlockCount(job);
  // One form serves the tool and the pass, so it opens as soon as either of them offers a choice.
  if (!(blocks > 1 || p.passes > 1)) return;
  InputFormItems items{};
  SetFormLine(items[0], Msg(852), IntegerRow(1, std::max(blocks, 1), 3), job.StartTool);
  SetFormLine(items[1], Msg(853), IntegerRow(1, std::max(p.passes, 1), 3), job.StartDepthPass);
  RunInputFormSimple(Msg(850) + " (" + std::to_string(blocks) + ") " + Msg(851) + " (" +
                         std::to_string(p.passes) + ")",
                     items, 2);
  if (FormResult(items) == kFormCancelled) return;
  const int tool = std::clamp<int>(static_cast<int>(std::lround(items[0].value)), 1, blocks);
  const int pass = static_cast<int>(std::lround(items[1].value));
  // Another tool, or the current tool and pass once more, starts at the
  // tool's first path record; a new pass alone keeps the start record.
  if (tool != job.StartTool || pass == job.StartDepthPass) {
    const std::int32_t before = job.StartRecord;
    job.StartTool = static_cast<std::int16_t>(tool);
    job.StartRecord = ToolFirstPathRecord(job, tool);
    ShowStartMove(p, before);
  }
  job.StartDepthPass = static_cast<std::int16_t>(pass);
  // The pass count belongs to the new start tool and the contour count to the new start, so both
  // follow the assignments above and precede DrawValues, which shows them.
  p.passes = CountDepthPasses(job, job.StartTool);
  CountContoursToStart(job);
  DrawValues(p);
}

void PickInView(StartPanel& p, bool contourMode) {
  MachineJob& job = *p.job;
  // With a single contour, picking one would change nothing. The position pick has no such
  // condition.
  if (contourMode && ToolContours(job) <= 1) return;
  PathRecord2D point{};
  InputPointInView(GetMessageText(contourMode ? 45 : 32, -39), point);
  // Cleared before the test, so that the prompt also goes away when no point was picked, which
  // type 0 tells.
  ClearMessageArea();
  if (point.type == 0) return;
  // Kept because FindNearestPathRecord moves the start in the job, and ShowStartMove needs both
  // ends of the move.
  const std::int32_t before = job.StartRecord;
  FindNearestPathRecord(job, point.x, point.y, contourMode);
  ShowStartMove(p, before);
  DrawValues(p);
}

// The path-length entry in a panel in the middle of the screen.
void EnterPathLength(StartPanel& p) {
  MachineJob& job = *p.job;
  // The title shows the length entered last and the length of the start tool's path, or 0.0 when
  // StartTool lies outside the blocks.
  const int tool = job.StartTool;
  const float toolLength =
      tool >= 1 && tool <= BlockCount(job) ? job.Items[tool - 1].JobPathLength : 0.0f;
  Panel panel =
      OpenCentredPanel(328, 69,
                       "Startweg [" + RealToStr(0, 1, static_cast<float>(LastPathLength)) + " / " +
                           RealToStr(0, 1, toolLength) + "]");
  const int col = panel.x1 / 8 + 2, row = panel.y1 / 16 + 2;
  TextCellWrite(col, row, "Fr\xE4sen ab Weg [mm]:", kColorFace, 1);
  std::string text;
  std::uint8_t code = 0;
  double length = 0;
  bool take = false;
  for (;;) {
    EditLine(col + 21, row, 10, 2, text, kColorWhite, 1, code);
    if (code == 3) break;
    if (code != 2 && code != 8) continue;
    int error = 0;
    // The entry is evaluated as an expression. An error, a negative length or one above 100000000
    // gives a beep and leaves the text in place for editing.
    const float value = EvalNumberExpr(text, error);
    if (error != 0) {
      Beep();
      continue;
    }
    if (value < 0 || value > 100000000) {
      Beep();
      continue;
    }
    length = value;
    take = true;
    break;
  }
  // The panel stands over the view, so it is closed before ShowStartMove draws the path there.
  PanelClose(panel);
  if (!take) return;
  const std::int32_t before = job.StartRecord;
  StartFromPathLength(job, length);
  // Remembered only for an entry that was taken; leaving the panel keeps the earlier length for
  // the next title.
  LastPathLength = length;
  p.passes = CountDepthPasses(job, job.StartTool);
  ShowStartMove(p, before);
  DrawValues(p);
}

// The one place where clicks and keys meet. fromClick decides whether MoveStart repeats and
// whether a step button waits for the release.
void Action(StartPanel& p, int area, bool fromClick) {
  // Maps an area to its row: 1 to 3 give row 1, 4 and 5 row 2, 6 and 7 row 3, 8 and 9 row 4. The
  // others give 0 and leave the highlight alone. A click on the step bar does no more than
  // highlight row 1.
  static constexpr int kRowOf[kAreas + 1] = {0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
  if (kRowOf[area] != 0) Highlight(p, kRowOf[area]);
  switch (area) {
    case kStepDown:
      if (p.step > 0) --p.step;
      DrawStepBar(p);
      // Without this wait RunStartPanel would find the button still down and step again, so one
      // click could run through several sizes.
      if (fromClick) WaitMouseUp();
      break;
    case kStepUp:
      if (p.step < kLargestStep) ++p.step;
      DrawStepBar(p);
      if (fromClick) WaitMouseUp();
      break;
    case kBackMm:
      MoveStart(p, JobStartStep::DistanceBack, fromClick);
      break;
    case kForwardMm:
      MoveStart(p, JobStartStep::DistanceForward, fromClick);
      break;
    case kBackPos:
      MoveStart(p, JobStartStep::RecordBack, fromClick);
      break;
    case kForwardPos:
      MoveStart(p, JobStartStep::RecordForward, fromClick);
      break;
    case kBackContour:
      MoveStart(p, JobStartStep::ContourBack, fromClick);
      break;
    case kForwardContour:
      MoveStart(p, JobStartStep::ContourForward, fromClick);
      break;
    case kCancel:
      // The click is finished before the question appears. If it is answered with no, result stays
      // 0 and the panel goes on.
      WaitMouseUp();
      if (AskYesNo(Msg(29))) p.result = 3;
      break;
    case kOk:
      p.result = 2;
      break;
    case kCopy:
      WaitMouseUp();
      ChooseCopy(p);
      break;
    case kTool:
    // Both buttons open the same form, as the tool and its pass are entered together.
    case kPass:
      WaitMouseUp();
      ChooseToolAndPass(p);
      break;
    case kContour:
      WaitMouseUp();
      PickInView(p, true);
      break;
    case kPosition:
      WaitMouseUp();
      PickInView(p, false);
      break;
    case kPathLength:
      WaitMouseUp();
      EnterPathLength(p);
      break;
    default:
      break;
  }
}

void OnKey(StartPanel& p, std::uint8_t key) {
  // The row decides what '+' and '-' do: in row 1 they change the step size, in row 3 they move by
  // one record.
  static constexpr int kForwardOf[5] = {0, kStepUp, kForwardMm, kForwardPos, kForwardContour};
  static constexpr int kBackOf[5] = {0, kStepDown, kBackMm, kBackPos, kBackContour};
  switch (key) {
    case kTab:
      // Goes round the four rows: 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 is 1.
      Highlight(p, p.row % 4 + 1);
      break;
    case '+':
      Action(p, kForwardOf[p.row], false);
      break;
    case '-':
      Action(p, kBackOf[p.row], false);
      break;
    case 'S':
      Highlight(p, 1);
      break;
    case 'M':
      Highlight(p, 2);
      break;
    case 'P':
      Highlight(p, 3);
      break;
    case 'B':
      Highlight(p, 4);
      break;
    case 'E':
      Action(p, kOk, false);
      break;
    case 'F':
      Action(p, kCopy, false);
      break;
    case 'W':
      Action(p, kTool, false);
      break;
    case 'K':
      Action(p, kContour, false);
      break;
    case 'V':
      Action(p, kPosition, false);
      break;
    case 'X':
      Action(p, kPathLength, false);
      break;
    default:
      break;
  }
}

bool Inside(const ClickArea& a, int x, int y) {
  // The edges belong to the area, and an area that is not enabled is never hit.
  return a.enabled && x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
}

// Returns true for OK, with the new start left in the job; cancelling puts the start fields back.
// The view and the start come first, then the pass count, then LayOut, because the layout draws
// the values of that start.
bool RunStartPanel(const ParMachine& machine, MachineJob& job) {
  StartPanel p;
  p.machine = &machine;
  p.job = &job;
  HideCursor();
  DrawJobView(p);
  RestoreStart(p);
  p.passes = CountDepthPasses(job, job.StartTool);
  LayOut(p);
  // The click that opened the dialog may still be held; without the wait it could hit a button of
  // the panel.
  WaitMouseUp();
  while (p.result == 0) {
    WaitBriefly();
    TrackCursor();
    const std::uint8_t buttons = GetMouseButtons();
    // Compares the whole value: 2 is the left button alone, 4 acts as cancel, and both together do
    // nothing.
    if (buttons == 2) {
      bool hit = false;
      for (int area = 1; area <= kAreas && !hit; ++area)
        if (Inside(p.area[area], CrossX, CrossY)) {
          Action(p, area, true);
          hit = true;
        }
      // A click beside the areas is used up here, so dragging it onto a button does not trigger
      // that button.
      if (!hit) WaitMouseUp();
    } else if (buttons == 4) {
      Action(p, kCancel, true);
    } else if (ViewKey != 255 && ViewKey != 0) {
      OnKey(p, ViewKey);
    }
  }
  if (p.result == 2) {
    // The contours up to the start are counted once more, so the job leaves the panel with a count
    // that fits its final start record.
    CountContoursToStart(job);
  } else {
    RestoreStart(p);
  }
  HideCursor();
  PanelClose(p.panel);
  return p.result == 2;
}

bool SameToolValues(const ToolRecord& a, const ToolRecord& b) {
  // The numbers are compared exactly, without tolerance: an untouched tool is a plain copy and
  // compares equal, while the smallest edit counts as a change.
  return a.Name.view() == b.Name.view() && a.PlungeDepth == b.PlungeDepth &&
         a.FlyHeight == b.FlyHeight && a.TipRadius == b.TipRadius && a.FlankAngle == b.FlankAngle &&
         a.BallRadius == b.BallRadius && a.ShankRadius == b.ShankRadius && a.FeedXY == b.FeedXY &&
         a.PlungeFeed == b.PlungeFeed && a.SpindleSpeed == b.SpindleSpeed &&
         a.ToolLife == b.ToolLife && a.ChangeStation == b.ChangeStation;
}

// One tool object of the job, chosen in the job's tool list.
bool ChooseToolObject(MachineJob& job) {
  if (job.Status != 0) {
    ShowErrorNo(42);
    return false;
  }
  const int blocks = BlockCount(job);
  // With at least one block assured here, blocks - 1 is a valid last index for the dialog and for
  // the clamp at the end.
  if (blocks < 1 || !JobSelectToolDialog) return false;
  // A copy of the tools before the dialog, used only to find out afterwards whether one was
  // changed.
  const std::vector<ToolRecord> before(job.Items.begin(), job.Items.begin() + blocks);
  auto table = std::make_unique<ToolTable>();
  // The dialog works on a tool table, so the job's tools are copied into its first places; both
  // limits are needed, as the table holds kToolCount tools.
  for (int i = 0; i < blocks && i < kToolCount; ++i) table->tools[i] = job.Items[i];
  std::int16_t index = 0;
  const bool chosen = JobSelectToolDialog(Msg(2442), *table, index, blocks - 1, 0);
  for (int i = 0; i < blocks && i < kToolCount; ++i) job.Items[i] = table->tools[i];
  // The block's depth can only grow: with 5 in the block, a tool depth of 3 leaves 5 and one of 8
  // makes it 8. The unary plus gives std::max plain values instead of references to the fields.
  for (int i = 0; i < blocks; ++i)
    job.Blocks[i].MaximumDepth = std::max(+job.Blocks[i].MaximumDepth, +job.Items[i].PlungeDepth);
  for (int i = 0; i < blocks; ++i)
    if (!SameToolValues(job.Items[i], before[i])) {
      // One changed tool is enough for the signal and the help text, so the loop ends at the
      // first.
      SignalEvent();
      ShowHelpTopicNow(kChangedToolsHelp);
      break;
    }
  // index counts from 0, unlike StartTool, and is brought into the range of the blocks before it
  // is used.
  StartAtToolObject(job, std::clamp<int>(index, 0, blocks - 1));
  return chosen;
}

}  // namespace

bool StartPointDialog(const ParMachine& machine, MachineJob& job) {
  return RunStartPanel(machine, job);
}

void FillStartChoiceList(SelectionList& list, SelectionSideTexts& side, std::int16_t x,
                         std::int16_t y) {
  InitSelectionList(list);
  list.x = x;
  list.y = static_cast<std::int16_t>(y - 32);
  side = SelectionSideTexts{};
  side[0] = GetMessageText(2439, 39);
  side[1] = GetMessageText(2440, 39);
  side[2] = GetMessageText(2441, 39);
  side[3] = GetMessageText(2437, 49);
  // The list keeps a pointer to side and no copy, so side must live as long as the list is shown;
  // ChooseJobStart holds both as locals.
  list.sideTexts = &side;
  // The order fixes the numbers that ChooseJobStart tests: 1 is the start-point panel, 2 the tool
  // object. Setting chosen to 1 presets the first.
  SetSelectionEntries(list, {{Msg(854), "AbMarke"}, {Msg(2438), "WERKZEUGOBJ"}});
  list.chosen = 1;
}

bool ChooseJobStart(ParMachine& machine, MachineJob& job) {
  // This machine type is not offered the tool object and goes straight to the start-point panel.
  if (machine.MachineType == 10) {
    const bool ok = StartPointDialog(machine, job);
    job.EndRecord = kJobNoEndRecord;
    return ok;
  }
  std::int16_t mx = 0, my = 0;
  ReadMouse(mx, my);
  SelectionList list;
  SelectionSideTexts side{};
  FillStartChoiceList(list, side, mx, my);
  ShowSelectionList(list);
  switch (list.chosen) {
    case 1: {
      const bool ok = StartPointDialog(machine, job);
      // A start point has no end of its own, so an end record left in the job from before is taken
      // out.
      job.EndRecord = kJobNoEndRecord;
      return ok;
    }
    case 2:
      return ChooseToolObject(job);
    default:
      return false;
  }
}

}  // namespace pelo
