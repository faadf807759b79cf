/*
 * Mills a relief as flat layers by passing each level through a chain of scratch files. The levels
 * are planned first; then each one is sliced into the scan bitmap, traced into contours, turned
 * into paths by one of three modes, rounded and finally ramped into the layer file. All modes read
 * their contours from VekAR2.TMP and leave their result there, so the later steps need not know
 * the mode. The scratch names are shared by all levels, which therefore have to run one after the
 * other. ErrorState is tested between the steps and decides whether the next step and the next
 * level run.
 */
#include "reliefmill/relief_outline_paths.h"

#include <algorithm>
#include <numbers>

#include "platform/clearing_params_record.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/path_drawing.h"
#include "platform/path_file_ops.h"
#include "platform/plane_geometry.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/stored_settings.h"
#include "platform/tool_header.h"
#include "relief/relief_slice.h"
#include "reliefmill/relief_layer_state.h"
#include "toolpath/bitmap_tracer.h"
#include "toolpath/corner_rounding.h"
#include "toolpath/hatch_area.h"
#include "toolpath/offset_passes.h"
#include "toolpath/path_clip.h"
#include "toolpath/path_compute_error.h"
#include "toolpath/path_piece_order.h"
#include "toolpath/path_reduction.h"
#include "toolpath/ramp_plunge.h"
#include "toolpath/relief_slice_trace.h"
#include "toolpath/tool_table.h"
#include "vector/scan_raster.h"
#include "vector/scan_state.h"
#include "vector/text_object_extents.h"

namespace pelo {

namespace {

constexpr const char* kReducedRelief = "RELAR1.TMR";
constexpr const char* kContours = "VekAR2.TMP";
constexpr const char* kBoundary = "VekAR1.TMP";
constexpr const char* kLevelPaths = "VekAR3.TMP";
constexpr const char* kScratch4 = "VekAR4.TMP";
constexpr const char* kClipped = "VekAR10.TMP";
constexpr const char* kFrameScratch = "VekAR12.TMP";
constexpr const char* kHatchSource = "VekH2R0.H2R";
constexpr const char* kHatchTarget = "VekH2R1.H2R";
constexpr float kRectMargin = 0.02f;
constexpr std::int32_t kClampBlock = 5000;
constexpr std::int32_t kLevelBuffer = 500;

struct Rect {
  float x1, y1, x2, y2;
};

bool IsFewerThan4(std::string_view name) {
  return PathFileRecordCountQuiet(name) < 4;
}

void ClipToRect(std::string_view source, std::string_view destination, const Rect& r) {
  ClipPathFileToRectangle(source, destination, false, r.x1, r.y1, r.x2, r.y2, 0, 0);
}

// Clears the slice by repeated offsets. The contours are needed three times: in the clearing
// source file, clipped as the start of the offsets, and under the name of the boundary file that
// OrderPathPieces gets. After the renaming the contour name is free for the result.
void SliceOffsetPaths(const Rect& inner, const Rect& outer, std::int16_t colour, float s,
                      float depth) {
  CopyOrAppendFile(kContours, kClearingSourceFile, false);
  ClipToRect(kContours, kClipped, inner);
  // The old boundary file of the previous level has to go before the contours can take its name.
  DeleteFileQuiet(kBoundary);
  RenameFileQuiet(kContours, kBoundary);
  ClearingParameters clearing = ParGetRecord<ClearingParameters>(kParClearingSection);
  std::string frame;
  GetFrameFileName(frame);
  const PathBounds2D bounds{{kPathBoundsMin, outer.x1, outer.y1},
                            {kPathBoundsMax, outer.x2, outer.y2}};
  AppendFrameRectangle(kClearingSourceFile, kFrameScratch, frame, bounds, false, colour);
  CreateEmptyFileQuiet(kClearingPassFile);
  ClearAreaByRepeatedOffsets(kClipped, 3, colour, s, clearing);
  // At this point the contour file has already been renamed away; the caller tests ErrorState and
  // does not read it.
  if (ErrorState > 0) return;
  CreateEmptyFileQuiet(kLevelPaths);
  OrderPathPieces(kClipped, kLevelPaths, kBoundary, 2 * s, colour, false, false);
  WriteSlicePathsAtLevel(kLevelPaths, kContours, true, colour, depth);
}

// Fills the slice with parallel lines. The contour file stays untouched until the pieces are
// ordered, because it serves as hatch source, as optional extra path and as boundary for the
// ordering; the result overwrites it last.
void SliceHatchPaths(const ReliefOutlineOptions& o, const Rect& inner, const Rect& outer,
                     float depth) {
  CopyPathFileConvert(kContours, kHatchSource, true);
  HatchParameters p{};
  p.minX = outer.x1;
  p.maxX = outer.x2;
  p.minY = outer.y1;
  p.maxY = outer.y2;
  p.spacing = o.stepover;
  p.margin = o.stepover / 4;
  // The option is in degrees, the hatch takes radians: 45 becomes about 0.785.
  p.angle = static_cast<float>(o.lineAngle * std::numbers::pi / 180.0);
  p.boundsFromFile = 0;
  p.link = 1;
  p.oneWay = 0;
  std::uint8_t error = 0;
  HatchArea(kHatchSource, kHatchTarget, o.colour, error, p);
  if (error != 0) {
    // The offset keeps hatch errors apart from the low ErrorState values such as the 1 of an Esc:
    // a hatch error 3 becomes 23, which also ends the layer loop.
    ErrorState = error + 20;
    return;
  }
  CopyPathFileConvert(kHatchTarget, kScratch4, true);
  ClipToRect(kScratch4, kLevelPaths, inner);
  if (o.withContours) {
    ClipToRect(kContours, kScratch4, inner);
    CopyOrAppendFile(kScratch4, kLevelPaths, true);
  }
  if (IsFewerThan4(kLevelPaths)) {
    // Nothing is left to mill, so the contours are emptied; otherwise the following steps would
    // take the raw slice contours for the finished paths of this level.
    CreateEmptyFileQuiet(kContours);
    return;
  }
  CreateEmptyFileQuiet(kScratch4);
  OrderPathPieces(kLevelPaths, kScratch4, kContours, 2 * o.stepover, o.colour, true, false);
  WriteSlicePathsAtLevel(kScratch4, kContours, true, o.colour, depth);
}

void SliceContourPaths(const ReliefOutlineOptions& o, const Rect& inner, float depth) {
  ClipToRect(kContours, kLevelPaths, inner);
  WriteSlicePathsAtLevel(kLevelPaths, kContours, true, o.colour, depth);
}

// One level; true when its slice held no contour.
bool SliceLevelPaths(const ReliefOutlineOptions& o, const ReliefHeader& header,
                     const ReliefBox& box, const Rect& inner, const Rect& outer,
                     const ReliefLayerLevel& level, int index, float run) {
  // Becomes true when a traced slice has fewer than 4 records. A slice that could not be made or
  // an error leaves it false, so that RunReliefLayerLoop does not reset ErrorState.
  bool empty = false;
  const std::int16_t sliced =
      ReliefSliceToBitmap(kReducedRelief, kScanFileName, HeightsWithZOrigin != 0, level.sliceDepth);
  if (sliced == 1 && ErrorState <= 0 && ScanBitmapAvailable() && ScanHeight > 3) {
    ScanBitmapGrow();
    TraceSliceToContours(header, 0, kContours, box.minX - header.xStep, box.minY);
    if (ErrorState <= 0) {
      // Clamping puts points beyond the relief exactly on the box edge. As the inner rectangle
      // lies a little inside the box, the later clipping can cut off the stretches that run along
      // that edge.
      ClampPathToBox(kContours, box);
      if (o.pathMode != 'S') ReducePathVectors(kContours, header.xStep / 4);
      if (ReliefOutlineHooks.contoursTraced) ReliefOutlineHooks.contoursTraced(kContours, index);
      empty = IsFewerThan4(kContours);
    }
    if (ErrorState <= 0 && !empty) {
      if (o.pathMode == 'J')
        SliceOffsetPaths(inner, outer, o.colour, o.stepover, level.depth);
      else if (o.pathMode == 'N')
        SliceHatchPaths(o, inner, outer, level.depth);
      else
        SliceContourPaths(o, inner, level.depth);
    }
    if (ErrorState <= 0 && !empty) {
      CreateEmptyFileQuiet(kLevelPaths);
      // From here the path is in the level file, which the mode before has finished using as
      // scratch.
      RoundPathCorners(kContours, kLevelPaths, 5, o.stepover / 2);
    }
    if (ErrorState <= 0 && !empty)
      RampPlungePath(kLevelPaths, o.layerFile, level.top, level.depth, run);
  }
  // Reached after errors too, so no level finds the bitmap of an earlier one.
  CreateEmptyFileQuiet(kScanFileName);
  return empty;
}

}  // namespace

// Depths are computed from the top instead of being summed. A box from 0 to 10 with 4 layers and
// allowance 0.5 gives depths 2.5, 5, 7.5 and 10, plunge starts 0, 2.5, 5 and 7.5, and slices at 3,
// 5.5, 8 and 10.
std::vector<ReliefLayerLevel> PlanReliefLayers(const ReliefBox& box, int layers, float allowance) {
  std::vector<ReliefLayerLevel> levels;
  const float boxMinZ = box.minZ;  // copied out of the packed record
  const float zMin = std::min(boxMinZ, 0.0f), zMax = box.maxZ;
  const int m = std::min(layers, kMaxReliefLayers);
  if (m <= 0) return levels;
  const float t = (zMax - zMin) / static_cast<float>(m);
  // Written as a negation so that a NaN range gives no levels either.
  if (!(t > 0)) return levels;
  for (int i = 1; i <= m; ++i) {
    ReliefLayerLevel l{};
    l.top = i == 1 ? std::min(zMin, 0.0f) : zMin + static_cast<float>(i - 1) * t;
    l.depth = zMin + static_cast<float>(i) * t;
    const bool last = l.depth >= zMax || i == m;
    // Sets the exact maximum, since the multiplied layer thickness may miss it by rounding.
    if (last) l.depth = zMax;
    l.sliceDepth = std::min(l.depth + allowance, zMax);
    levels.push_back(l);
    if (last) break;
  }
  return levels;
}

void RunReliefLayerLoop(const std::vector<ReliefLayerLevel>& levels,
                        const ReliefLevelRoutine& level) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::int32_t before = ErrorState;
    // An empty slice is told apart by its own flag, so that an Esc, which
    // leaves ErrorState 1 as well, still ends the loop.
    if (level(levels[i], static_cast<int>(i) + 1)) ErrorState = before;
    if (ErrorState >= 1) break;
  }
}

void WriteLayerToolRecords(std::int32_t layer, std::int32_t tool) {
  ToolRecord record{};
  GetToolRecord(record, static_cast<std::int16_t>(tool));
  PathHeaderBlock block{};
  FillPathHeaderRecords(static_cast<std::uint16_t>(tool), record, block, 40.0f);
  std::string name;
  PLayerFileName(layer, name);
  PathList list;
  // The list borrows the records of the local block, so it must not be freed as a loaded list is.
  list.records = block.records;
  list.count = kPathHeaderRecords;
  list.capacity = kPathHeaderRecords;
  std::int32_t written = 0;
  SavePathListQuiet(name, list, written);
}

// Works in blocks of 5000 records through a scratch file, so the length of the path does not
// matter for memory. A file that cannot be opened is left alone before any scratch file is made.
void ClampPathToBox(std::string_view name, const ReliefBox& box) {
  FileRec in;
  SysAssign(in, name);
  ResetQuiet(in, sizeof(PathRecord));
  if (IOResult() != 0) return;
  FileRec out;
  const std::string scratch = RewriteScratchName(name);
  SysAssign(out, scratch);
  RewriteQuiet(out, sizeof(PathRecord));
  std::vector<PathRecord> buffer(kClampBlock);
  bool ok = true;
  for (;;) {
    std::int32_t got = 0;
    BlockReadQuiet(in, buffer.data(), kClampBlock, got);
    if (got <= 0) break;
    for (std::int32_t i = 0; i < got; ++i) {
      PathRecord& r = buffer[static_cast<std::size_t>(i)];
      if (r.type < kPathDraw || r.type > kPathDraw3D) continue;
      // Path records and the box are packed: values are copied first.
      const float x = r.x, y = r.y;
      const float minX = box.minX, maxX = box.maxX, minY = box.minY, maxY = box.maxY;
      r.x = std::clamp(x, minX, maxX);
      r.y = std::clamp(y, minY, maxY);
    }
    std::int32_t written = 0;
    BlockWriteQuiet(out, buffer.data(), got, written);
    if (written != got) {
      ok = false;
      break;
    }
    // A short block is the last one; a file of exactly 5000 records ends at the empty read
    // instead.
    if (got < kClampBlock) break;
  }
  CloseQuiet(in);
  CloseQuiet(out);
  // The scratch file takes the name after complete writes; after a short write it is dropped and
  // the source keeps its content.
  if (ok)
    RenameFileQuiet(scratch, name);
  else
    DeleteFileQuiet(scratch);
}

// A move to (1,2) and a line to (3,2) at level 5 become a move to (1,2,0) and 3D points (1,2,5)
// and (3,2,5). Of several moves in a row the last one counts, and a move with no line after it is
// dropped. The colour acts here as a switch: a negative one suppresses the drawing.
void WriteSlicePathsAtLevel(std::string_view source, std::string_view destination, bool replace,
                            std::int16_t colour, float level) {
  PathList in;
  LoadPathListQuiet(source, in);
  std::vector<PathRecord> out;
  out.reserve(kLevelBuffer);
  bool first = replace;
  auto flush = [&] {
    // With replace set, even an empty result is saved once, so that the destination does not keep
    // its old content.
    if (out.empty() && !first) return;
    PathList list;
    list.records = out.data();
    list.count = static_cast<std::int32_t>(out.size());
    list.capacity = list.count;
    std::int32_t written = 0;
    if (first)
      SavePathListQuiet(destination, list, written);
    else
      AppendPathListQuiet(destination, list, written);
    first = false;
    out.clear();
  };
  auto put = [&](const PathRecord& r) {
    out.push_back(r);
    if (colour >= 0) DrawPathRecord(r);
    if (static_cast<std::int32_t>(out.size()) >= kLevelBuffer) flush();
  };
  bool moveHeld = false;
  PathRecord move{};
  for (std::int32_t i = 0; i < in.count; ++i) {
    const PathRecord& r = in.records[i];
    if (r.type == kPathMove) {
      // Held back until a line follows, as the plunge point needs its position.
      move = r;
      moveHeld = true;
    } else if (r.type == kPathDraw || r.type == kPathDraw3D) {
      if (moveHeld) {
        put({kPathMove, move.x, move.y, 0});
        put({kPathDraw3D, move.x, move.y, level});
        moveHeld = false;
      }
      put({kPathDraw3D, r.x, r.y, level});
    }
  }
  flush();
  FreePathList2(in);
}

void ReliefOutlinePaths(const ReliefOutlineOptions& o, const ReliefHeader& header,
                        const ReliefBox& boxIn) {
  LoadScanSettings();
  // Set after the loading, so that the stored settings do not replace these values.
  ScanTraceTolerance = 2;
  ScanTraceMode = 2;
  ReliefBox box = boxIn;
  if (box.minZ > 0) box.minZ = 0;
  // Widens the margin at the lower y edge by one and a half rows: with yStep 0.1 and minY 0 the
  // outer rectangle starts at -0.17 and the inner one at 0.17.
  const float dy = 1.5f * header.yStep;
  const Rect outer{box.minX - kRectMargin, box.minY - kRectMargin - dy, box.maxX + kRectMargin,
                   box.maxY + kRectMargin};
  const Rect inner{box.minX + kRectMargin, box.minY + kRectMargin + dy, box.maxX - kRectMargin,
                   box.maxY - kRectMargin};
  const auto levels = PlanReliefLayers(box, o.layers, o.allowance);
  // Also keeps a layer count of 0 from reaching the division below.
  if (levels.empty()) return;
  // Has to use the same cap and z limits as PlanReliefLayers, so that the ramp matches the real
  // layer thickness.
  const float t = (box.maxZ - box.minZ) / static_cast<float>(std::min(o.layers, kMaxReliefLayers));
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  const float tangent =
      TanOrZero(static_cast<float>(general.MillingRampAngle * std::numbers::pi / 180.0));
  // The horizontal length that falls one layer at the ramp angle: 2 mm at 45 degrees needs 2 mm,
  // at 30 degrees about 3.46 mm. A tangent of 0 gives no run instead of a division by zero.
  const float run = tangent != 0 ? t / tangent : 0;
  RunReliefLayerLoop(levels, [&](const ReliefLayerLevel& level, int index) {
    if (ReliefOutlineHooks.levelStarted)
      ReliefOutlineHooks.levelStarted(index, static_cast<int>(levels.size()), level.depth);
    return SliceLevelPaths(o, header, box, inner, outer, level, index, run);
  });
  ShowPathComputeError();
  SaveVectoriserSettings();
  DeleteFileQuiet(kHatchSource);
  DeleteFileQuiet(kHatchTarget);
  CreateEmptyFileQuiet(kContours);
}

}  // namespace pelo
