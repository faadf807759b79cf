// The run window of a machine job: pass, contour, how much of the current
// tool's paths is cut, the elapsed, remaining and total time, the feeds and
// the tool, in six framed groups at the right edge of the screen. A click
// into it (or a right click anywhere) asks whether to stop.
#include "machine/ui/run_window.h"

#include <cmath>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/key_menus.h"
#include "dialogs/panels.h"
#include "machine/job_summary.h"
#include "machine/run_display_state.h"
#include "platform/bitmap_library.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"

namespace pelo {
namespace {

constexpr int kWidth = 175, kHeight = 447;
constexpr ColorCode kValueColour = 1, kFooterColour = 12;
constexpr ColorRef kValueBackRGB = MakeRgb(192, 192, 200);

// Rows of the values, in pixels below the window's top.
enum RowY : int {
  kPassRow = 56,
  kContourRow = 104,
  kPercentRow = 152,
  kDoneRow = 168,
  kTotalRow = 184,
  kElapsedRow = 232,
  kNeededRow = 248,
  kTimeSumRow = 264,
  kFeedXYRow = 312,
  kFeedZRow = 328,
  kToolRow = 376,
};

// The one run window; the screen under it is saved while it is open.
Panel RunPanel;

std::string Whole(float value) {
  return RealToStr(0, 0, value);
}
std::string Feed(float value) {
  return RealToStr(7, 3, value);
}
std::string Hms(std::int32_t seconds) {
  std::string text;
  FormatSecondsHMS(seconds, text);
  return text;
}

void DrawValue(const RunWindowState& s, int row, const std::string& text) {
  const int y = s.Top + row;
  FillBoxRGB(s.ValueLeft, y, s.ValueRight, y + 10, kValueBackRGB);
  SetColor(kValueColour);
  SetTextJustify(2, 2);
  TextOutSmall(s.ValueRight, y, text);
  SetTextJustify(0, 2);
}

void DrawGroup(const RunWindowState& s, int frameTop, int frameBottom, const std::string& heading) {
  DrawRaisedFrame(s.Left + 4, s.Top + frameTop, s.Left + 171, s.Top + frameBottom);
  SetColor(kColorBlack);
  TextOutStd(s.Left + 12, s.Top + frameTop + 10, heading);
}

void DrawLabelBitmap(const RunWindowState& s, int row, const char* name) {
  DrawResourceBitmap(s.Left + 12, s.Top + row - 4, 16, 16, name, kSrcCopy);
}

void DrawLabelText(const RunWindowState& s, int row, const char* text) {
  SetColor(kColorBlack);
  TextOutStd(s.Left + 12, s.Top + row, text);
}

void Open(RunWindowState& s) {
  s.Top = static_cast<std::int16_t>(ScreenMaxY > 550 ? 52 : 4);
  s.Left = static_cast<std::int16_t>(ScreenMaxX - kWidth);
  RunPanel = Panel{};
  RunPanel.x1 = s.Left;
  RunPanel.x2 = static_cast<std::int16_t>(ScreenMaxX);
  RunPanel.y1 = s.Top;
  RunPanel.y2 = static_cast<std::int16_t>(s.Top + kHeight);
  RunPanel.rows = 28;
  PanelOpen(RunPanel);
  HideCursor();
  DrawButton(RunPanel.x1, RunPanel.y1, RunPanel.x2, RunPanel.y2, GetMessageText(827, 15));
  s.ValueLeft = static_cast<std::int16_t>(s.Left + 28);
  s.ValueRight = static_cast<std::int16_t>(RunPanel.x2 - 12);

  DrawGroup(s, 30, 74, GetMessageText(828, 15));
  DrawValue(s, kPassRow, std::to_string(s.Pass));
  DrawGroup(s, 78, 122, GetMessageText(830, 15));
  DrawValue(s, kContourRow, std::to_string(s.ContourCount));
  DrawGroup(s, 126, 202, GetMessageText(829, 15));
  DrawLabelBitmap(s, kPercentRow, "Prozent");
  DrawValue(s, kPercentRow, "0");
  DrawLabelBitmap(s, kDoneRow, "Millimeter");
  DrawValue(s, kDoneRow, Whole(s.LengthDone));
  DrawLabelBitmap(s, kTotalRow, "Summe");
  DrawValue(s, kTotalRow, Whole(s.LengthTotal));
  DrawGroup(s, 206, 282, GetMessageText(2471, 20));
  DrawLabelBitmap(s, kElapsedRow, "ZeitVerstrichen");
  DrawValue(s, kElapsedRow, "0");
  DrawLabelBitmap(s, kNeededRow, "ZeitBenoetigt");
  DrawValue(s, kNeededRow, "0");
  DrawLabelBitmap(s, kTimeSumRow, "Summe");
  DrawValue(s, kTimeSumRow, "0");
  DrawGroup(s, 286, 346, GetMessageText(2472, 20));
  DrawLabelText(s, kFeedXYRow, "xy");
  DrawValue(s, kFeedXYRow, Feed(s.FeedXY));
  DrawLabelText(s, kFeedZRow, "z");
  DrawValue(s, kFeedZRow, Feed(s.FeedZ));
  DrawGroup(s, 350, 394, GetMessageText(834, 15));
  DrawLabelBitmap(s, kToolRow, "Werkzeug");
  DrawValue(s, kToolRow, std::to_string(s.Tool));
  SetColor(kFooterColour);
  TextOutStd(s.Left + 12, s.Top + 416, GetMessageText(371, 17));

  s.ShownPass = s.Pass;
  s.ShownContours = s.ContourCount;
  s.ShownDone = s.LengthDone;
  s.LimitCopy = s.LengthLimit;
  s.ShownFeedXY = s.FeedXY;
  s.ShownFeedZ = s.FeedZ;
  // The total and the tool count as not drawn, so that the first refresh
  // draws the tool, and the total once the length done has changed.
  s.ShownTotal = 0;
  s.ShownTool = 0;
  s.ShownPercent = 0;
  s.StartTick = static_cast<std::int32_t>(TickCount());
  // In seconds, not two-second slots: unless the tick count is still 0
  // the first update finds a new slot and draws.
  s.LastSlot = s.StartTick / 1000;
  s.Pending = 0;
  s.StopRequested = false;
  WaitMouseUp();
}

bool InsidePanel() {
  return MouseX >= RunPanel.x1 && MouseX <= RunPanel.x2 && MouseY >= RunPanel.y1 &&
         MouseY <= RunPanel.y2;
}

// The time rows from the share of the tool's length that is done. The
// share is raised early in a job, by up to double at the start and fading
// out at 0.55, since the first contours are cut at plunge feeds and the
// plain share would promise too long a job.
void DrawTimes(const RunWindowState& s) {
  float f = s.LengthDone / s.LengthTotal;
  if (!(f > 0.001f)) return;
  if (f < 0.55f) {
    const float k = (0.55f - f) / 0.55f;
    f = f * (1 + k * k);
  }
  const std::int32_t elapsed = static_cast<std::int32_t>(TickCount()) - s.StartTick;
  // In 64 bits: the estimate of a long job near its start passes 2^31 ms.
  const std::int64_t total = std::llround(elapsed / static_cast<double>(f));
  const std::int64_t remaining = total - elapsed;
  DrawValue(s, kElapsedRow, Hms(elapsed / 1000));
  DrawValue(s, kNeededRow, Hms(static_cast<std::int32_t>(remaining / 1000)));
  DrawValue(s, kTimeSumRow, Hms(static_cast<std::int32_t>(total / 1000)));
}

void Update(RunWindowState& s, bool force) {
  if (!(s.LengthTotal > 0)) return;
  TrackCursor();
  const auto askStop = [] {
    bool stop = false;
    AskYesNoMsg(29, stop);
    return stop;
  };
  // Esc stops as a click does, as the footer says; the machine's waits
  // read only Esc.
  if (((MouseButtons & 2) && InsidePanel()) || (MouseButtons & 4))
    s.StopRequested = askStop();
  else if (AskIfEscWaits(askStop))
    s.StopRequested = true;
  if (!s.StopRequested) ViewState = 0;

  const std::int32_t slot = static_cast<std::int32_t>(TickCount() / 2000);
  if (force || slot != s.LastSlot) {
    ++s.Pending;
    s.LastSlot = slot;
  }
  if (!force && s.Pending == 0) return;
  s.Pending = 0;
  HideCursor();

  if (s.Pass != s.ShownPass) {
    DrawValue(s, kPassRow, std::to_string(s.Pass));
    s.ShownPass = s.Pass;
  }
  if (s.ContourCount != s.ShownContours) {
    DrawValue(s, kContourRow, std::to_string(s.ContourCount));
    s.ShownContours = s.ContourCount;
  }
  if (s.LengthDone != s.ShownDone) {
    const auto percent =
        static_cast<std::int16_t>(std::lround(s.LengthDone / s.LengthTotal * 100.0f));
    if (percent != s.ShownPercent) {
      std::string text;
      IntToStrW(percent, 3, text);
      DrawValue(s, kPercentRow, text);
      s.ShownPercent = percent;
    }
    DrawValue(s, kDoneRow, Whole(s.LengthDone));
    s.ShownDone = s.LengthDone;
    if (s.LengthTotal != s.ShownTotal) {
      DrawValue(s, kTotalRow, Whole(s.LengthTotal));
      s.ShownTotal = s.LengthTotal;
    }
  }
  if (s.FeedXY != s.ShownFeedXY) {
    DrawValue(s, kFeedXYRow, Feed(s.FeedXY));
    s.ShownFeedXY = s.FeedXY;
  }
  if (s.FeedZ != s.ShownFeedZ) {
    DrawValue(s, kFeedZRow, Feed(s.FeedZ));
    s.ShownFeedZ = s.FeedZ;
  }
  if (s.Tool != s.ShownTool) {
    DrawValue(s, kToolRow, std::to_string(s.Tool));
    s.ShownTool = s.Tool;
  }
  DrawTimes(s);
}

void Close(RunWindowState&) {
  SleepMs(500);
  PanelClose(RunPanel);
}

void Summary(const ParMachine& machine, const MachineJob& job) {
  JobSummaryPairs pairs;
  if (MachineJobSummaryPairs(machine, job, pairs)) ShowInfoPairsPanel(pairs);
}

}  // namespace

void InstallRunDisplay() {
  RunDisplay.open = Open;
  RunDisplay.update = Update;
  RunDisplay.close = Close;
  RunDisplay.summary = Summary;
}

}  // namespace pelo
