/*
 * Computes, for each cell of a relief, how high a cutter's tip must stand to rest on the heights
 * around it, and saves that as a new relief. The source becomes 16-bit rows whatever its own row
 * type, the cutter is reduced to the part that can touch, and a kernel of cutter heights is swept
 * over the rows in one to four passes. A step that fails leaves its code in OperationState and
 * ends the run before anything is saved.
 */
#include "reliefmill/relief_tool_compensation.h"

#include <cstdio>

#include "platform/error_state.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "relief/relief_header.h"
#include "relief/relief_parallel.h"
#include "relief/relief_raster.h"
#include "relief/relief_services.h"
#include "relief/relief_slot_state.h"

namespace pelo {

namespace {

constexpr std::uint16_t kStateRefused = 1105;

// The pointers refer to the raster's own rows, so the raster must outlive the view and its rows
// must not be resized during a sweep.
HeightRows RowsOf(ReliefRaster& raster) {
  HeightRows h;
  h.rows = raster.header.rows;
  h.columns = raster.header.columns;
  for (auto& row : raster.rows) h.row.push_back(row.data());
  return h;
}

std::string TwoDecimals(float v) {
  return RealToStr(0, 2, v);
}

// The lowest present height; 0 when every cell is missing (nothing changes
// then anyway).
std::int16_t LowestPresent(const ReliefRaster& raster) {
  int lowest = 32767;
  bool any = false;
  for (const auto& row : raster.rows)
    for (std::int16_t h : row)
      if (h != kReliefNoHeight) {
        any = true;
        lowest = std::min<int>(lowest, h);
      }
  return any ? static_cast<std::int16_t>(lowest) : 0;
}

}  // namespace

std::string ToolCentreSurfaceName(const CutterShape& c) {
  std::string name = "WZ: FrS=" + TwoDecimals(c.FrS) + "mm" + " FrK=" + TwoDecimals(c.FrK) + "mm" +
                     " FWi=" + TwoDecimals(c.FWi) + "\xB0" + " Snr=" + TwoDecimals(c.Snr) + "mm";
  if (name.size() > 63) name.resize(63);
  return name;
}

std::uint8_t ReliefTakeStateResult() {
  const std::uint16_t state = OperationState;
  OperationState = 0;
  switch (state) {
    case 0:
      return 0;
    case kIoBlockReadWrite:
      return 1;
    case kStateRefused:
      return 3;
    default:
      return 4;
  }
}

void ReliefToolCompensation(const std::string& sourceName, const std::string& destName,
                            std::uint8_t mode, float FrS, float FWi, float FrK, float Snr) {
  OperationState = 0;
  if (mode > 3) {
    OperationState = kStateRefused;
    return;
  }
  const bool floatRows = ReliefFileIsSingle(sourceName);
  ReliefRaster src;
  if (floatRows)
    LoadReliefSingleAs16(sourceName, src);
  else
    LoadRelief16(sourceName, src);
  if (OperationState != 0) return;
  if (!src.hasRows()) {
    OperationState = kIoBlockReadWrite;
    return;
  }
  const ReliefHeader& h = src.header;

  CutterShape cutter{FrS, FWi, FrK, Snr};
  const float namedFrK = FrK;
  int passes = floatRows ? 1 : ToolCentrePassCount(mode, cutter, h.xStep);
  // For a ball, n passes with radius FrK / n reach as far as one with FrK: 3 mm in 2 passes sweeps
  // a 1.5 mm ball twice, about half the samples of one full sweep.
  if (passes > 1) cutter.FrK = FrK / static_cast<float>(passes);

  // No part of the cutter above the relief's whole height span can touch.
  const double span = (static_cast<double>(h.rawMax) - h.rawMin) * h.zStep;
  // This must follow the division of FrK, so that the reach of the smaller ball limits Snr and
  // with it the kernel size.
  const double reach = CutterReach(cutter, span);
  if (reach < cutter.Snr) cutter.Snr = static_cast<float>(reach);

  ToolKernel kernel;
  if (!BuildToolKernel(cutter, h.xStep, h.yStep, h.zStep, h.rows, h.columns, kernel,
                       CheckEscAbort)) {
    OperationState = 1;
    return;
  }

  ReliefRaster dst;
  dst.header = h;
  if (!AllocReliefRows(dst)) {
    OperationState = 1080;
    return;
  }
  ReliefRaster scratch;
  scratch.header = h;
  if (passes > 1 && !AllocReliefRows(scratch)) {
    OperationState = 1080;
    return;
  }

  // The ray sweeps check for Esc after every row; the full sweep on a cell
  // countdown that shrinks as the kernel grows.
  const long long interval =
      std::max(1LL, 3000000LL / (static_cast<long long>(kernel.halfX()) * kernel.halfY()));
  long long nextCheck = interval;
  const int rows = h.rows;
  // passIndex is copied because the outer call has ended by the time the sweep polls. nextCheck is
  // shared, so the countdown runs on across passes.
  auto pollFrom = [&](int passIndex) {
    return [&, passIndex](int rowsDone) {
      ProgressStep(passIndex * rows + rowsDone);
      long long cells = (static_cast<long long>(passIndex) * rows + rowsDone) * h.columns;
      if (cells < nextCheck) return false;
      nextCheck = cells + interval;
      return CheckEscAbort();
    };
  };

  const std::int16_t lowest = LowestPresent(src);
  // Passes alternate between the scratch raster and the destination so
  // that the last one ends in the destination.
  HeightRows source = RowsOf(src), out = RowsOf(dst),
             mid = passes > 1 ? RowsOf(scratch) : HeightRows{};
  // Three passes go source, destination, scratch, destination; two go source, scratch,
  // destination. No pass reads the raster it writes.
  static const int kRoute[5][4] = {
      {}, {1}, {2, 1}, {1, 2, 1}, {2, 1, 2, 1}};  // 1 destination, 2 scratch
  const HeightRows* from = &source;
  bool ok = true;
  // The sweeps are the long part of a pass: the bar shows the rows done.
  ProgressStart(passes * rows);
  for (int p = 0; p < passes && ok; ++p) {
    HeightRows& to = kRoute[passes][p] == 1 ? out : mid;
    if (floatRows && mode == 3)
      ok = SweepToolKernelSeparable(kernel, *from, to, lowest, ReliefWorkerThreads, pollFrom(p));
    else
      ok = SweepToolKernel(mode, kernel, *from, to, lowest, ReliefWorkerThreads, pollFrom(p));
    from = &to;
  }
  ProgressClear();
  if (!ok) {
    OperationState = 1;
    return;
  }

  dst.header.kind = 255;
  dst.header.rowFormat = 0;
  // The source's raw span still bounds the result: a sweep subtracts entries of 0 or more and
  // stops at the lowest height, so it creates no new extremes.
  dst.header.zMin = h.rawMin * h.zStep;
  dst.header.zMax = h.rawMax * h.zStep;
  CutterShape named = cutter;
  // The name gives the whole FrK, not the share of one pass; Snr appears as limited by the reach.
  named.FrK = namedFrK;
  dst.header.name.set(ToolCentreSurfaceName(named));
  SaveRelief16(dst, destName, false);
}

}  // namespace pelo
