/*
 * Builds the layer file of one tool at a time: the relief is compensated into a tool-centre
 * surface, the file is begun with the tool's header, and a pre-pass and the main paths are added
 * from that surface. Roughing and prefinishing share one driver that works on a reduced relief,
 * while finishing takes the work relief itself. The steps pass their data through fixed scratch
 * files and report through the global OperationState, so their order matters and two drivers
 * cannot run at once. The pre-pass drapes a simple outline over the surface and cuts it into depth
 * bands.
 */
#include "reliefmill/relief_layer_drivers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/error_state.h"
#include "platform/quiet_files.h"
#include "platform/tool_header.h"
#include "relief/relief_filters.h"
#include "relief/relief_header.h"
#include "reliefmill/path_block_reader.h"
#include "reliefmill/relief_depth_layers.h"
#include "reliefmill/relief_draping.h"
#include "reliefmill/relief_mill_reduction.h"
#include "reliefmill/relief_milling_state.h"
#include "reliefmill/relief_path_dispatch.h"
#include "reliefmill/relief_tool_compensation.h"

namespace pelo {

namespace {

// Case counts in both sets. A roughing or prefinishing letter outside this one leaves a layer file
// with just the tool header.
constexpr std::string_view kRoughingLetters = "ABCDEFHIKLMNOPRTVWYZarsz";
constexpr std::string_view kPrePassLetters = "BCHIKLMNOPRSTVWYbhv";

bool IsOneOf(char letter, std::string_view set) {
  return letter != '\0' && set.find(letter) != std::string_view::npos;
}

ReliefStrategyValues StrategyValues(const ReliefDriverValues& v) {
  ReliefStrategyValues s;
  s.allowance = v.allowance;
  s.rampAngle = v.rampAngle;
  s.layers = v.layers;
  s.millingLineAngle = v.millingLineAngle;
  s.strategyDistance = v.strategyDistance;
  s.blockLineAngle = v.blockLineAngle;
  s.topPlane = v.topPlane;
  s.clearing = v.clearing;
  s.tolerance = v.tolerance;
  return s;
}

// Takes the result of the tool-centre surface. On failure the state goes
// back for the job to read, and no layer file of this tool is left.
// Removes the tool's layer file; the state stays for the job to read.
void DeleteLayerKeepingState(const std::string& layerFile, std::uint16_t state) {
  DeleteFileQuiet(layerFile);
  // Set after the delete, so the caller's state stands whatever the delete did to it.
  OperationState = state;
}

bool SurfaceReady(const std::string& layerFile) {
  // Read before the result is taken, so that the same value can be put back on failure.
  const std::uint16_t state = OperationState;
  if (ReliefTakeStateResult() == 0) return true;
  DeleteLayerKeepingState(layerFile, state);
  return false;
}

// Paths stopped by the user or cut short by a failure leave half a layer:
// it goes, so that no preview or export takes it for a finished one.
void DropUnfinishedLayer(const char* layerFile) {
  if (OperationState != 0 || ErrorState == 1) DeleteLayerKeepingState(layerFile, OperationState);
}

// Runs after success and failure alike. An earlier error is restored at the end; without one, an
// error raised by the deletes themselves remains.
void DeleteScratchReliefs() {
  const std::uint16_t state = OperationState;
  OperationState = 0;
  DeleteFileQuiet(kToolCentreSurfaceFile);
  DeleteFileQuiet(kReducedSurfaceFile);
  if (state != 0) OperationState = state;
}

void ReducedToolDriver(const ReliefDriverValues& v, const char* layerFile, std::int32_t number,
                       bool prePass) {
  OperationState = 0;
  const float d = PercentOfSum(v.stepover, v.tool.TipRadius, v.tool.BallRadius);
  // The call is made even without grid reduction, then with -1 as the grid size, because the
  // compensation reads kReducedSurfaceFile in both cases. With reduction, d = 2 asks for a grid of
  // 0.5.
  ReduceReliefToGrid(v.workRelief, kReducedSurfaceFile, v.gridReduction ? d / 4 : -1.0f);
  CompensateWithGridAllowance(v.tool, v.surfaceMode);
  if (SurfaceReady(layerFile)) {
    // LoadReliefDepthGrid reads this global, so it has to be set before any path is draped.
    DepthSignFlag = v.heightsWithZOrigin;
    WriteToolHeaderFile(v.tool, number, layerFile);
    if (IsOneOf(v.letter, kRoughingLetters)) {
      if (prePass)
        ReliefLayerPrepare(kToolCentreSurfaceFile, layerFile, v.prePassDepth, v.side, v.letter,
                           v.tool.TipRadius, v.tool.BallRadius, v.stepover, v.allowance,
                           v.rampAngle, v.tolerance);
      RoughingPathDispatch(kToolCentreSurfaceFile, layerFile, v.contourFile, v.side, v.letter,
                           v.tool.TipRadius, v.tool.BallRadius, v.stepover, StrategyValues(v));
    }
  }
  DropUnfinishedLayer(layerFile);
  DeleteScratchReliefs();
}

}  // namespace

// Needs the reduced relief on disk, since its grid steps decide how much is added. Only a copy of
// the tool grows, in tip and shank radius; the layer's header and the stepover keep the real tool.
void CompensateWithGridAllowance(const ToolRecord& tool, std::uint8_t surfaceMode) {
  ReliefHeader header{};
  ReadReliefFileHeader(kReducedSurfaceFile, header);
  ToolRecord grown = tool;
  // The record is packed: its radii are grown through copies.
  float tip = grown.TipRadius, shank = grown.ShankRadius;
  AddAllowance(tip, shank, static_cast<std::uint8_t>(surfaceMode & 7), header.xStep, header.yStep);
  grown.TipRadius = tip;
  grown.ShankRadius = shank;
  ReliefToolCompensation(kReducedSurfaceFile, kToolCentreSurfaceFile, surfaceMode, grown.TipRadius,
                         grown.FlankAngle, grown.BallRadius, grown.ShankRadius);
}

// Asks for the pre-pass whatever values.prePass says; ReliefLayerPrepare may still decline it.
void RoughingLayerDriver(const ReliefDriverValues& values) {
  ReducedToolDriver(values, "PLayer2.TMP", 2, true);
}

void PrefinishingLayerDriver(const ReliefDriverValues& values) {
  ReducedToolDriver(values, "PLayer1.TMP", 1, false);
}

// Uses the full relief and the tool's real radii. Here gridReduction means smoothing the
// tool-centre surface in place, and no letter is filtered out before the dispatch.
void FinishingLayerDriver(const ReliefDriverValues& v) {
  constexpr const char* kLayerFile = "PLayer0.TMP";
  OperationState = 0;
  const ToolRecord& t = v.tool;
  ReliefToolCompensation(v.workRelief, kToolCentreSurfaceFile, v.surfaceMode, t.TipRadius,
                         t.FlankAngle, t.BallRadius, t.ShankRadius);
  if (SurfaceReady(kLayerFile)) {
    DepthSignFlag = v.heightsWithZOrigin;
    if (v.gridReduction) ReliefSmoothFile(kToolCentreSurfaceFile, kToolCentreSurfaceFile, 5);
    WriteToolHeaderFile(t, 0, kLayerFile);
    if (v.prePass)
      ReliefLayerPrepare(kToolCentreSurfaceFile, kLayerFile, v.prePassDepth, v.side, v.letter,
                         t.TipRadius, t.BallRadius, v.stepover, v.allowance, v.rampAngle,
                         v.tolerance);
    FinishingPathDispatch(kToolCentreSurfaceFile, kLayerFile, v.contourFile, v.side, v.letter,
                          t.TipRadius, t.BallRadius, v.stepover, StrategyValues(v));
  }
  DropUnfinishedLayer(kLayerFile);
  DeleteScratchReliefs();
}

// A greatest depth of 12 with toolSize 5 and 100 percent gives 2.4, cut to 2, plus 1: 3 layers. An
// exact multiple also gets the extra one, so 10 gives 3. The limits are applied before the
// conversion to integer, which keeps the count within 1 to 100 and a huge quotient from
// overflowing.
std::int32_t PrePassLayerCount(float greatestDepth, float toolSize, std::int32_t prePassDepth) {
  const double layer = static_cast<double>(toolSize) * prePassDepth / 100.0;
  if (!(layer > 0)) return 1;
  const double layers = std::trunc(greatestDepth / layer);
  return static_cast<std::int32_t>(std::clamp(layers, 0.0, 99.0)) + 1;
}

// Adds the pre-pass bands to a layer file that already has its header. Each early return leaves
// that file as it was.
void ReliefLayerPrepare(const std::string& reliefFile, const std::string& layerFile,
                        std::int32_t prePassDepth, char side, char letter, float tipRadius,
                        float ballRadius, float stepover, float allowance, float rampAngle,
                        float tolerance) {
  if (OperationState > 0) return;
  ReliefHeader header{};
  ReadReliefFileHeader(reliefFile, header);
  ReliefBox box{};
  ReliefHeaderToExtents(header, box);
  if (side != 'A') return;
  // As the depth is a whole number, 10 to 998 percent pass.
  if (!(prePassDepth > 9.999 && prePassDepth < 999)) return;
  if (!IsOneOf(letter, kPrePassLetters)) {
    CreateEmptyFileQuiet(kOutlineFile);
    return;
  }
  PathBounds2D rect{};
  // The outline is drawn in by 0.8 of a cell, 0.4 for a step of 0.5. Points beyond the grid would
  // be sampled as depth 0.
  rect.min =
      PathRecord2D{kPathBoundsMin, box.minX + 0.8f * header.xStep, box.minY + 0.8f * header.yStep};
  rect.max =
      PathRecord2D{kPathBoundsMax, box.maxX - 0.8f * header.xStep, box.maxY - 0.8f * header.yStep};
  const float d = PercentOfSum(stepover, tipRadius, ballRadius);
  PrePassOutline(letter, side, kOutlineFile, rect, d);
  float greatest = 0;
  // Draping comes before the layer count, which depends on the greatest depth met here.
  DrapePaths(kOutlineFile, kDrapedFile, reliefFile, header, allowance, d, greatest, tolerance);
  LayerDepthBox(box);
  const std::int32_t count = PrePassLayerCount(greatest, tipRadius + ballRadius, prePassDepth);
  WriteDepthLayers(kDrapedFile, layerFile, box, tolerance, false, rampAngle, count);
}

void PrePassOutline(char letter, char side, const std::string& outlineFile,
                    const PathBounds2D& rect, float d) {
  const float x1 = rect.min.x, y1 = rect.min.y, x2 = rect.max.x, y2 = rect.max.y;
  std::vector<PathRecord> out;
  auto add = [&](float x, float y) {
    // The first point becomes the move and all later ones lines, so each outline is a single
    // piece.
    out.push_back(PathRecord{out.empty() ? kPathMove : kPathDraw, x, y, 0});
  };
  auto closedRectangle = [&] {
    add(x1, y1);
    add(x1, y2);
    add(x2, y2);
    add(x2, y1);
    add(x1, y1);
  };
  // The point is given twice because draping writes a move only when a line follows it. With x1 =
  // 0, x2 = 10 and d = 2, x is 4.
  auto centrePointTwice = [&] {
    const float x = x1 + (x2 - x1 - d) / 2, y = y1 + (y2 - y1 - d) / 2;
    add(x, y);
    add(x, y);
  };
  const bool outside = side == 'A';
  if (IsOneOf(letter, "BCHIOPTVWYbhv")) {
    closedRectangle();
  } else if (IsOneOf(letter, "LR")) {
    if (outside) {
      closedRectangle();
    } else if (letter == 'R') {
      // The shorter side sets the inset for both axes: 10 by 6 with d = 2 gives m = 2 and a line
      // from (2, 2) to (8, 4).
      const float m = std::min((x2 - x1 - d) / 2, (y2 - y1 - d) / 2);
      add(x1 + m, y1 + m);
      add(x2 - m, y2 - m);
    } else {
      centrePointTwice();
    }
  } else if (IsOneOf(letter, "KMN")) {
    if (outside) {
      // The ellipse touches all four sides of the rectangle and starts at the middle of the right
      // one.
      const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
      const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
      // 72 steps of -5 degrees close the ellipse at -2 pi.
      for (int k = 0; k <= 72; ++k) {
        const double t = -k * 5.0 * std::numbers::pi / 180.0;
        add(static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t)));
      }
    } else {
      centrePointTwice();
    }
  }
  WritePathFile(outlineFile, out);
}

}  // namespace pelo
