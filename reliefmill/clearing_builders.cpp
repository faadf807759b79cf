/*
 * Turns closed contours or a relief's box into planar clearing paths that end up in VekAR1.TMP.
 * Contours are either hatched, or classified and offset inward and then ordered into the outline;
 * the combined builder hatches first and adds an offset pass. The stages hand their data on
 * through work files with fixed names, so their order matters and two builders must not run at the
 * same time. The builders return nothing: a hatch failure shows only in ErrorState or
 * OperationState.
 */
#include "reliefmill/clearing_builders.h"

#include <cstdint>
#include <numbers>
#include <string>

#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/quiet_files.h"
#include "toolpath/hatch_area.h"
#include "toolpath/offset_passes.h"
#include "toolpath/path_piece_order.h"
#include "vector/contour_files.h"

namespace pelo {

namespace {

constexpr const char* kOutline = "VekAR1.TMP";
constexpr const char* kOffsetResult = "VekAR10.TMP";
constexpr const char* kHatchSource = "VekH2R0.H2R";
constexpr const char* kHatchResult = "VekH2R1.H2R";
constexpr std::int16_t kPathColour = 12;
constexpr double kDegree = std::numbers::pi / 180.0;

// Takes the angle in degrees and stores radians, so 90 becomes about 1.571. The margin is half the
// line spacing: d = 4 gives spacing 4 and margin 2.
HatchParameters HatchFor(float minX, float minY, float maxX, float maxY, float lineAngle, float d,
                         bool link) {
  HatchParameters p{};
  p.minX = minX;
  p.maxX = maxX;
  p.maxY = maxY;
  p.minY = minY;
  p.spacing = d;
  p.margin = d / 2;
  p.angle = static_cast<float>(lineAngle * kDegree);
  p.boundsFromFile = 1;
  p.link = link ? 1 : 0;
  p.oneWay = 1;
  return p;
}

// Hatches the contours into VekAR1.TMP (replacing it), and appends the
// contours themselves when asked; false after a hatch error.
bool HatchContours(std::string_view contourFile, const PathBounds2D& bounds, float lineAngle,
                   float d, bool link, bool appendContours) {
  // HatchArea turns its source in place, so it gets a copy; the caller's contours stay as they
  // were and can still be appended below.
  CopyPathFileConvert(contourFile, kHatchSource, true);
  HatchParameters p =
      HatchFor(bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y, lineAngle, d, link);
  std::uint8_t error = 0;
  HatchArea(kHatchSource, kHatchResult, kPathColour, error, p);
  if (error != 0) ErrorState = error + 20;
  DeleteFileQuiet(kHatchSource);
  // After an error VekAR1.TMP is not touched and keeps whatever it held before the call.
  if (error == 0) {
    CopyPathFileConvert(kHatchResult, kOutline, true);
    if (appendContours) CopyOrAppendFile(contourFile, kOutline, true);
  }
  DeleteFileQuiet(kHatchResult);
  return error == 0;
}

// The contours classified outer and inner into the offset engine's source,
// reversed when the direction flag asks for it.
void PrepareOffsetSource(std::string_view contourFile, const ClearingParameters& clearing) {
  CreateEmptyFileQuiet(kOffsetResult);
  CreateEmptyFileQuiet(kClearingSourceFile);
  ClassifyContoursInOut(contourFile, kClearingSourceFile, true, true, false);
  // The reversal works on the classified copy, so the caller's contour file keeps its direction.
  if (clearing.GL != 0) ReverseVectorFile(kClearingSourceFile, -1);
}

// The fifth point repeats the first to close the outline. A box from 0,0 to 100,50 with sx = 1 and
// sy = 0.5 gives corners 1,0.5 and 99,49.5.
void WriteInsetRectangle(const ReliefBox& box, float sx, float sy) {
  const float x1 = box.minX + sx, y1 = box.minY + sy, x2 = box.maxX - sx, y2 = box.maxY - sy;
  const PathRecord2D points[5] = {{kPathMove, x1, y1},
                                  {kPathDraw, x2, y1},
                                  {kPathDraw, x2, y2},
                                  {kPathDraw, x1, y2},
                                  {kPathDraw, x1, y1}};
  FileRec f;
  SysAssign(f, kHatchSource);
  RewriteQuiet(f, sizeof(PathRecord2D));
  std::int32_t written = 0;
  BlockWriteQuiet(f, points, 5, written);
  CloseQuiet(f);
}

}  // namespace

void ContourClearingBuilder(std::string_view contourFile, char side, char letter,
                            const PathBounds2D& bounds, const ClearingParameters& clearing,
                            float lineAngle, float d) {
  if (letter == 'D') {
    CreateEmptyFileQuiet(kOutline);
    PrepareOffsetSource(contourFile, clearing);
    ClearingParameters params = clearing;
    ClearAreaByRepeatedOffsets(kOffsetResult, 5, kPathColour, d, params);
    OrderPathPieces(kOffsetResult, kOutline, contourFile, d, kPathColour, side == 'A', true);
    return;
  }
  // A links and adds the contours, a only links, Z only adds the contours; z, like any other
  // letter, does neither.
  const bool link = letter == 'A' || letter == 'a';
  const bool withContours = letter == 'A' || letter == 'Z';
  HatchContours(contourFile, bounds, lineAngle, d, link, withContours);
}

void CombinedClearingBuilder(std::string_view contourFile, char letter,
                             const ClearingParameters& clearing, const PathBounds2D& bounds,
                             float lineAngle, float d) {
  // Emptied first because a failed hatch leaves the file alone, and an earlier run's outline would
  // otherwise remain in it.
  CreateEmptyFileQuiet(kOutline);
  HatchContours(contourFile, bounds, lineAngle, d, letter == 'E', false);
  PrepareOffsetSource(contourFile, clearing);
  ClearingParameters params = clearing;
  OffsetContourOnce(kOffsetResult, 3, kPathColour, d, params);
  OrderPathPieces(kOffsetResult, kOutline, contourFile, d, kPathColour, false, true);
}

void BoxHatchBuilder(const ReliefBox& box, char letter, float lineAngle, float xStep, float yStep,
                     float d) {
  const float sx = xStep / 2, sy = yStep / 2;
  const bool link = letter != 'b';
  // The hatch turns its source in place, so every pass writes it anew.
  auto pass = [&](float angle, bool append) {
    WriteInsetRectangle(box, sx, sy);
    HatchParameters p = HatchFor(box.minX, box.minY, box.maxX, box.maxY, angle, d, link);
    std::uint8_t error = 0;
    HatchArea(kHatchSource, kHatchResult, -1, error, p);
    if (error != 0)
      OperationState = 1;
    else
      CopyPathFileConvert(kHatchResult, kOutline, !append);
    DeleteFileQuiet(kHatchResult);
    return error == 0;
  };
  // The crossing hatch runs only if the first succeeded, and is appended to it: a line angle of 30
  // gives passes at 30 and 120 degrees.
  if (pass(lineAngle, false) && letter == 'Y') pass(lineAngle + 90.0f, true);
  DeleteFileQuiet(kHatchSource);
}

}  // namespace pelo
