/*
 * Produces rings at growing distances and gathers them in a result file. OffsetContourLayer
 * simplifies a source and builds the cells once, then runs several distances on that preparation
 * through OffsetPassWithRetry. ClearAreaByRepeatedOffsets lets two work files take turns as source
 * and pass file, so each batch starts from what the previous one left. ErrorState steers all of
 * this: work goes on while it is 0, and kOffsetNoData is the ordinary end, which the two outer
 * functions clear.
 */
#include "toolpath/offset_passes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/error_state.h"
#include "platform/path_record.h"
#include "toolpath/contour_simplify.h"
#include "toolpath/offset_engine.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

void ClampRoundingAngle(ClearingParameters& clearing) {
  const float a = clearing.A2;
  // A NaN angle counts as the smallest one.
  clearing.A2 = a >= 10 ? std::min(a, 30.0f) : 10.0f;
}

// Starts inverted, so bounds without any point contain nothing and have a negative extent.
struct Bounds {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  bool Contains(const PathRecord& r) const {
    return r.x >= minX && r.x <= maxX && r.y >= minY && r.y <= maxY;
  }
};

bool IsDraw(const PathRecord& r) {
  return r.type >= kPathDraw && r.type <= kPathDraw3D;
}

Bounds DrawBounds(const std::vector<PathRecord>& records) {
  Bounds b;
  for (const PathRecord& r : records) {
    if (!IsDraw(r)) continue;
    const float x = r.x, y = r.y;  // copies: the record is packed
    b.minX = std::min(b.minX, x);
    b.minY = std::min(b.minY, y);
    b.maxX = std::max(b.maxX, x);
    b.maxY = std::max(b.maxY, y);
  }
  return b;
}

}  // namespace

// The margin is 0.01 for small distances and five percent from 0.2 upward: 0.1 gives 0.11 and 1
// gives 1.05. The result is at least 0.03.
float OffsetStepAllowance(float w) {
  float a = 1.05f * w;
  if (a < 0.03f) a = 0.03f;
  return w + 0.01f > a ? w + 0.01f : a;
}

float OffsetToleranceForStep(float x) {
  if (x > 2) return 0.01f;
  if (x > 1) return 0.008f;
  if (x > 0.75f) return 0.004f;
  if (x > 0.5f) return 0.003f;
  if (x > 0.25f) return 0.002f;
  return 0.001f;
}

void AppendStepMarker(const std::string& fileName, float value) {
  const PathRecord marker{kPathPen, 0, 0, value};
  OffsetWriteFile(fileName, &marker, sizeof marker, true);
}

void OffsetPass(const std::string& passFile, std::uint8_t gl, float reach, float d,
                std::int16_t colour) {
  ExtractOffsetLevel(kOffsetPiecesFile, gl, reach, d, colour);
  ChainOffsetPieces(kOffsetPiecesFile, passFile, d);
}

void OffsetPassWithRetry(const std::function<void(float d)>& pass, float reach, float d) {
  // The step is half the room up to the reach, at most 0.01. With reach 1.05 and d = 1 the passes
  // run at 1, 1.01, 1.02, 1.03, 1.04 and finally 1.04895.
  float delta = (reach - d) / 2;
  if (delta > 0.01f) delta = 0.01f;
  for (int attempt = 0;;) {
    pass(d);
    // Only leftover pieces are worth another distance; success and other errors go straight to the
    // caller.
    if (ErrorState != kOffsetPiecesLeft) return;
    d += delta;
    if (0.999f * reach < d) {
      d = 0.999f * reach;
      // At the upper limit the distance cannot grow, so at most one more pass is allowed.
      attempt = std::max(attempt, 4);
    }
    ErrorState = 0;
    if (++attempt > 5) {
      ErrorState = kOffsetPassFailed;
      return;
    }
  }
}

void OffsetPassWithRetry(const std::string& passFile, std::uint8_t gl, std::int16_t colour,
                         float reach, float d) {
  OffsetPassWithRetry([&](float level) { OffsetPass(passFile, gl, reach, level, colour); }, reach,
                      d);
}

void OffsetContourLayer(const std::string& source, const std::string& resultFile,
                        const std::string& passFile, float x, float b, int n, std::int16_t colour,
                        ClearingParameters& clearing) {
  const std::uint8_t gl = clearing.GL;
  const float mode = -static_cast<float>(clearing.PN);
  float tolerance = OffsetToleranceForStep(x);
  float reach = OffsetStepAllowance(n * x);
  int tries = 0;
  // Kept outside the loop, so a new preparation resumes with the pass that failed instead of
  // repeating finished ones.
  int i = 1;
  for (;;) {
    SimplifyContourFile(source, kOffsetSimplifiedFile, colour, tolerance, mode, reach, x);
    std::vector<PathRecord> simplified;
    OffsetReadRecords(kOffsetSimplifiedFile, simplified);
    if (simplified.size() < 4) {
      ErrorState = kOffsetNoData;
      return;
    }
    Bounds bounds = DrawBounds(simplified);
    // The small margin keeps rounding from failing a ring that touches the outline's box.
    bounds.minX -= 0.01f, bounds.minY -= 0.01f, bounds.maxX += 0.01f, bounds.maxY += 0.01f;

    ++tries;
    // A state below -1 keeps the preparation quiet; the negative value is turned back into 0
    // before the passes.
    ErrorState = -2;
    BuildOffsetCells(kOffsetSimplifiedFile, gl, reach,
                     clearing.A2 * std::numbers::pi_v<float> / 180, std::numbers::pi_v<float>);
    if (ErrorState < 0) ErrorState = 0;
    while (ErrorState == 0 && i <= n) {
      AppendStepMarker(passFile, b);
      b += x;
      OffsetPassWithRetry(passFile, gl, colour, reach, i * x);
      if (ErrorState == 0) {
        std::vector<PathRecord> ring;
        OffsetReadRecords(passFile, ring);
        for (const PathRecord& r : ring) {
          // A ring that leaves the box of its source counts as failed, even though the pass itself
          // reported success.
          if (IsDraw(r) && !bounds.Contains(r)) {
            ErrorState = kOffsetPassFailed;
            break;
          }
        }
      }
      if (ErrorState == 0) {
        // Only a ring that passed the check is appended, and only then does the pass number
        // advance.
        OffsetCopyFile(passFile, resultFile, true);
        ++i;
      }
    }
    // Only failed passes lead to a new preparation, and there are at most three preparations in
    // total.
    if (ErrorState != kOffsetPassFailed || tries >= 3) return;
    ErrorState = 0;
    // The second preparation gets ten percent more reach. The third covers just the failing pass
    // and ends the batch there: with x = 1 and a failure at i = 3, reach becomes 3.15 and n
    // becomes 3.
    if (tries == 1) {
      reach *= 1.1f;
    } else {
      reach = OffsetStepAllowance(i * x);
      n = i;
    }
    clearing.A2 = clearing.A2 > 45 ? 45.0f : clearing.A2 - 1;
    // Simplification gets coarser with each try: 0.004 becomes 0.008, while 0.01 becomes 0.011.
    tolerance *= tolerance < 0.01f ? 2.0f : 1.1f;
  }
}

void ClearAreaByRepeatedOffsets(const std::string& resultFile, int n, std::int16_t colour, float x,
                                ClearingParameters& clearing) {
  ClampRoundingAngle(clearing);
  float b = x;
  OffsetWriteFile(kClearingPassFile, nullptr, 0, false);
  // Every batch clears n x further in; a source that keeps producing rings
  // after more batches than its extent allows cannot be offset inward.
  std::vector<PathRecord> source;
  OffsetReadRecords(kClearingSourceFile, source);
  const Bounds bounds = DrawBounds(source);
  const double extent = std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
  // An extent of 100 with n = 5 and x = 1 allows 13 rounds of two batches each. Empty bounds or a
  // step of zero fall back to 3.
  const double roundLimit =
      n > 0 && x > 0 && extent >= 0 ? std::ceil(extent / (2.0 * n * x)) + 3 : 3;
  for (double round = 1; ErrorState == 0; ++round) {
    if (round > roundLimit) {
      ErrorState = kOffsetPassFailed;
      break;
    }
    OffsetContourLayer(kClearingSourceFile, resultFile, kClearingPassFile, x, b, n, colour,
                       clearing);
    if (ErrorState == 0) b += n * x;
    if (ErrorState != 0) break;
    OffsetContourLayer(kClearingPassFile, resultFile, kClearingSourceFile, x, b, n, colour,
                       clearing);
    if (ErrorState == 0) b += n * x;
  }
  // A source with too few records left means the area is used up, which is success here.
  if (ErrorState == kOffsetNoData) ErrorState = 0;
}

void OffsetContourOnce(const std::string& resultFile, int n, std::int16_t colour, float x,
                       ClearingParameters& clearing) {
  ClampRoundingAngle(clearing);
  const float b = x;
  OffsetWriteFile(kClearingPassFile, nullptr, 0, false);
  if (ErrorState == 0)
    OffsetContourLayer(kClearingSourceFile, resultFile, kClearingPassFile, x, b, n, colour,
                       clearing);
  if (ErrorState == kOffsetNoData) ErrorState = 0;
}

}  // namespace pelo
