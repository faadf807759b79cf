#include "machine/digitise_scan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "machine/job_state_report.h"
#include "machine/machine_coords.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/surface_probe.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr ColorCode kMessageBack = kColorWhite, kMessageText = 12, kGridColour = 12;
constexpr int kPointMarker = 6;
// The record size of the point file: one f32.
constexpr std::uint32_t kPointBytes = 4;

std::string Short(float v) {
  return RealToStr(0, 3, v);
}

// The point file, written through the logging wrappers in 4-byte records.
// It replaces the file of the last scan only when this scan is complete: a
// scan that fails or is stopped leaves the earlier one as it was.
class PointFile {
 public:
  bool create() {
    const std::int32_t before = ErrorState;
    ErrorState = 0;
    FileAssign(file_, kDigitisePointFileName);
    if (ErrorState == 0) FileRewriteReplacing(file_, kPointBytes);
    ok_ = ErrorState == 0 && file_.isOpen();
    if (ok_) ErrorState = before;
    return ok_;
  }
  void write(const void* data, std::uint16_t records) {
    if (!ok_) return;
    std::uint16_t written = 0;
    FileBlockWrite(file_, data, records, written);
    if (written != records) ok_ = false;
  }
  // The settings again at the start, then closed; false when any write or
  // the close failed.
  bool finish(const ParDigitise& s) {
    if (!ok_ && file_.isOpen()) SysAbandon(file_);
    if (file_.isOpen()) {
      SysSeek(file_, 0);
      write(&s, sizeof s / kPointBytes);
      if (!FileCloseSucceeded(file_)) ok_ = false;
    }
    return ok_;
  }
  // The scan did not complete: the earlier file stays.
  void abandon() {
    if (file_.isOpen()) SysAbandon(file_);
    ok_ = false;
  }

 private:
  FileRec file_;
  bool ok_ = false;
};

}  // namespace

DigitiseAxis DigitiseGridAxis(float a, float b, float resolution) {
  DigitiseAxis axis;
  const float lo = std::min(a, b), hi = std::max(a, b);
  axis.start = lo;
  axis.step = resolution;
  if (!(resolution > 0)) return axis;
  const double cells = std::ceil(static_cast<double>(hi - lo) / resolution);
  // Beyond any row a relief can hold; refused as too large by the caller.
  if (!std::isfinite(cells) || cells > 1e15) {
    axis.count = std::isnan(cells) ? 0 : INT64_MAX;
    return axis;
  }
  axis.count = static_cast<std::int64_t>(cells);
  return axis;
}

float DigitiseNextStart(float s, float travel, const ParDigitise& p, float workAreaZ) {
  if (travel < p.MinProbeTravelZ) s -= p.MinProbeTravelZ - travel;
  if (travel > p.MaxProbeTravelZ) s += travel - p.MaxProbeTravelZ;
  return std::clamp(s, 0.0f, std::max(workAreaZ, 0.0f));
}

bool DigitiseGridScan(const ParMachine& machine, ParDigitise& p, std::uint16_t* failure) {
  if (failure) *failure = 0;
  MessageAreaClear();
  MessageAreaShowLine(0,
                      "Me\xDF"
                      "bereich x0=" +
                          Short(p.AreaLeftX) + "  y0=" + Short(p.AreaBottomY) +
                          "  x1=" + Short(p.AreaRightX) + "  y1=" + Short(p.AreaTopY),
                      kMessageBack, kMessageText);

  const DigitiseAxis gx = DigitiseGridAxis(p.AreaLeftX, p.AreaRightX, p.ResolutionX);
  const DigitiseAxis gy = DigitiseGridAxis(p.AreaBottomY, p.AreaTopY, p.ResolutionY);
  if (gx.count <= 0 || gy.count <= 0) {
    p.PointsPerRow = static_cast<float>(std::max<std::int64_t>(gx.count, 0));
    p.RowCount = static_cast<float>(std::max<std::int64_t>(gy.count, 0));
    return false;
  }
  // Refused before anything moves: the relief holds no longer rows and no
  // more rows, and the counts would not survive as reals.
  if (gx.count > kDigitiseMaxPoints || gy.count > kDigitiseMaxPoints) {
    ShowMessageBox(GetMessageText(4631, -39) + "\r\n" + GetMessageText(4632, -39));
    return false;
  }
  p.PointsPerRow = static_cast<float>(gx.count);
  p.RowCount = static_cast<float>(gy.count);

  PathBounds2D area{};
  area.min.x = gx.start;
  area.min.y = gy.start;
  area.max.x = std::max(+p.AreaLeftX, +p.AreaRightX);
  area.max.y = std::max(+p.AreaBottomY, +p.AreaTopY);
  SetWorldWindow(area);
  SetColor(kGridColour);
  DrawWorldRect(area);

  // The whole grid lies in the machine's travel, or nothing moves.
  const auto at = [](const DigitiseAxis& axis, std::int64_t i) {
    return static_cast<float>(axis.start + static_cast<double>(i) * axis.step);
  };
  const float s0 =
      std::clamp(std::min(+p.ZLow, +p.ZHigh), 0.0f, std::max(+machine.WorkAreaZ, 0.0f));
  for (const std::uint16_t outside :
       {MachinePointOutsideWorkArea(machine, gx.start, gy.start, s0),
        MachinePointOutsideWorkArea(machine, at(gx, gx.count - 1), at(gy, gy.count - 1), s0)}) {
    if (outside == 0) continue;
    std::string text;
    JobStateReport(outside, text);
    ShowMessageBox(text);
    if (failure) *failure = outside;
    return false;
  }
  const float base = s0;

  PointFile file;
  if (!file.create()) return false;
  file.write(&p, sizeof p / kPointBytes);

  float x = gx.start, y = gy.start;
  MachineRapidTo(machine, x, y, 0);
  SurfaceProbe probe = SurfaceProbeStart(x, y, 0, s0);

  bool stopped = false;
  float lastX = x, lastY = y;  // the point measured last
  // The range of the heights; the settings take it only from a scan that
  // completed, never the -1 of a point a failure cut short.
  float zLow = p.ZLow, zHigh = p.ZHigh;
  auto measure = [&] {
    lastX = x;
    lastY = y;
    float start = 0;
    const float contact = SurfaceProbeMeasure(machine, p, probe, x, y, start);
    // The point in progress of a failed scan is recorded with the travel -1.
    const float v = (MachineJobState == 0 ? contact - start : -1.0f) + start - base;
    TextCellWrite(1, 2,
                  "Me\xDF"
                  "punkt px=" +
                      RealToStr(8, 3, x) + "  py=" + RealToStr(8, 3, y) +
                      "  pz=" + RealToStr(8, 3, v),
                  kMessageBack, kMessageText);
    SetColor(kGridColour);
    DrawMarker(kPointMarker, x, y);
    file.write(&v, 1);
    zLow = std::min(zLow, v);
    zHigh = std::max(zHigh, v);
    if (CheckEscAbort() || MachineJobState != 0) stopped = true;
  };

  // Rows alternate in direction: forward from the left, then back from the
  // right. Each position is computed from its grid index, so that a long
  // row does not drift from the columns of the relief.
  for (std::int64_t row = 0; row < gy.count && !stopped; ++row) {
    y = at(gy, row);
    const bool forward = row % 2 == 0;
    for (std::int64_t i = 0; i < gx.count && !stopped; ++i) {
      x = at(gx, forward ? i : gx.count - 1 - i);
      measure();
    }
  }

  const bool complete = !stopped && MachineJobState == 0;
  if (complete) {
    p.ZLow = zLow;
    p.ZHigh = zHigh;
  }
  if (!complete) file.abandon();
  const bool written = complete && file.finish(p);
  // The lift goes straight up over the point measured last, not over the
  // next one, so that the probe never crosses the surface on its way up.
  const std::uint16_t stoppedBy = MachineJobState;
  if (failure) *failure = stoppedBy;
  MachineLiftAndPark(machine, lastX, lastY);
  return !stopped && written && stoppedBy == 0 && MachineJobState == 0;
}

}  // namespace pelo
