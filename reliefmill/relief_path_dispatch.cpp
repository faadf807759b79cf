/*
 * Runs the chain from a strategy letter to a tool's layer file, with temporary files handing the
 * path from stage to stage. The two public dispatchers differ only in a finishing flag given to
 * one shared routine, which reads the surface, builds the outline, drapes it and cuts it into
 * layers. Each stage works on what the stage before it wrote, so the order is fixed. Failures of
 * the called stages show up in the globals ErrorState and OperationState, which are tested on the
 * way.
 */
#include "reliefmill/relief_path_dispatch.h"

#include <string_view>
#include <vector>

#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/quiet_files.h"
#include "relief/relief_header.h"
#include "reliefmill/clearing_builders.h"
#include "reliefmill/path_block_reader.h"
#include "reliefmill/relief_depth_layers.h"
#include "reliefmill/relief_draping.h"
#include "reliefmill/relief_mill_reduction.h"
#include "reliefmill/relief_path_builders.h"
#include "reliefmill/relief_patterns.h"
#include "reliefmill/rounded_spiral_builders.h"

namespace pelo {

namespace {

// J and X count as built although LineRowBuilder gives an empty file for them, so they go on to
// draping with an empty outline instead of ending the dispatch. R is not listed because
// BuildOutline picks its row letter by tool.
constexpr std::string_view kLineRowLetters = "HIJKLMNOPVWXhv";

bool IsOneOf(char letter, std::string_view set) {
  return letter != '\0' && set.find(letter) != std::string_view::npos;
}

// One surface's extents in the forms the builders take. The row, ring and rounded spiral builders
// stay inside rect, while the hatch, clearing and slanted line builders get the full extents.
struct Surface {
  ReliefHeader header{};
  ReliefBox box{};
  PathBounds2D rect{};    // the box shrunk by 0.8 grid steps on each side
  PathBounds2D bounds{};  // the box in the layout of 2D path bounds
};

Surface ReadSurface(const std::string& surfaceFile) {
  Surface s;
  ReadReliefFileHeader(surfaceFile, s.header);
  ReliefHeaderToExtents(s.header, s.box);
  // With a grid step of 0.5 and a box from 0 to 100, rect runs from 0.4 to 99.6.
  const float mx = 0.8f * s.header.xStep, my = 0.8f * s.header.yStep;
  s.rect.min = PathRecord2D{kPathBoundsMin, s.box.minX + mx, s.box.minY + my};
  s.rect.max = PathRecord2D{kPathBoundsMax, s.box.maxX - mx, s.box.maxY - my};
  s.bounds.min = PathRecord2D{s.box.flag, s.box.minX, s.box.minY};
  s.bounds.max = PathRecord2D{s.box.unused, s.box.maxX, s.box.maxY};
  return s;
}

// Writes the outline of the letter into VekAR1.TMP; false when the letter
// has no builder here or its builder failed.
bool BuildOutline(const Surface& s, const std::string& contourFile, char side, char letter, float d,
                  bool finishing, const ReliefStrategyValues& v) {
  const PathBounds2D& r = s.rect;
  // A builder reports its failure through ErrorState (hatch and contour
  // errors) or OperationState; an error from before the dispatch must not
  // count as this builder's, nor be lost.
  const std::int32_t earlierError = ErrorState;
  ErrorState = 0;
  bool built = true;
  if (IsOneOf(letter, "AaZzD")) {
    ContourClearingBuilder(contourFile, side, letter, s.bounds, v.clearing, v.blockLineAngle, d);
  } else if (IsOneOf(letter, "EF")) {
    CombinedClearingBuilder(contourFile, letter, v.clearing, s.bounds, v.blockLineAngle, d);
  } else if (IsOneOf(letter, "BYb")) {
    BoxHatchBuilder(s.box, letter, v.blockLineAngle, s.header.xStep, s.header.yStep, d);
  } else if (IsOneOf(letter, "CT")) {
    RoundedSpiralBuilder(letter, side, kOutlineFile, r, v.strategyDistance, d, 12);
  } else if (IsOneOf(letter, kLineRowLetters)) {
    LineRowBuilder(letter, side, kOutlineFile, r.min.x, r.min.y, r.max.x, r.max.y, d,
                   v.millingLineAngle);
  } else if (letter == 'R') {
    // The finishing tool takes the row pairs from the edges towards the
    // middle instead of the concentric rectangles.
    LineRowBuilder(finishing ? 'S' : 'R', side, kOutlineFile, r.min.x, r.min.y, r.max.x, r.max.y, d,
                   v.millingLineAngle);
  } else if (IsOneOf(letter, "kt")) {
    RingBuilder(letter, side, kOutlineFile, r.min.x, r.min.y, r.max.x, r.max.y, d);
  } else if (IsOneOf(letter, "rs")) {
    SlantedLineBuilder(letter == 'r', s.box, d);
  } else if (finishing && IsOneOf(letter, "GQUqu")) {
    // The milling line angle serves as the angular step of the spiral letter q, and 1.5 d is the
    // widest gap over which cut rows of G are joined: 3 for a stepover of 2. For a roughing tool
    // these letters fall through to the last branch and count as not built.
    GenerateReliefPattern(contourFile, letter, side, d, v.millingLineAngle, 1.5f * d, kOutlineFile);
  } else {
    built = false;
  }
  // Taken before the next line puts the earlier error back. A new error from the builder stays in
  // ErrorState and replaces the earlier one.
  const bool failed = ErrorState != 0 || OperationState > 0;
  if (ErrorState == 0) ErrorState = earlierError;
  return built && !failed;
}

void Dispatch(const std::string& surfaceFile, const std::string& layerFile,
              const std::string& contourFile, char side, char letter, float tipRadius,
              float ballRadius, float stepover, const ReliefStrategyValues& v, bool finishing) {
  if (OperationState > 0) return;
  Surface s = ReadSurface(surfaceFile);
  if (OperationState > 0) return;
  const float d = PercentOfSum(stepover, tipRadius, ballRadius);
  if (!BuildOutline(s, contourFile, side, letter, d, finishing, v)) return;

  float greatest = 0;
  if (finishing)
    DrapePaths(kOutlineFile, kDrapedFile, surfaceFile, s.header, 0, s.header.xStep, greatest,
               v.tolerance);
  else
    DrapePaths(kOutlineFile, kDrapedFile, surfaceFile, s.header, v.allowance, d, greatest,
               v.tolerance);
  if (OperationState > 0) return;
  // The rows are joined before the layers are cut, since WriteDepthLayers reads this same file and
  // would otherwise get separate rows.
  if (IsOneOf(letter, "bhv")) AlternatePieceDirections(kDrapedFile);
  LayerDepthBox(s.box);
  const float ramp = IsOneOf(letter, "rs") ? 90.0f : v.rampAngle;
  WriteDepthLayers(kDrapedFile, layerFile, s.box, v.tolerance, finishing && v.topPlane, ramp,
                   v.layers);
}

}  // namespace

void RoughingPathDispatch(const std::string& surfaceFile, const std::string& layerFile,
                          const std::string& contourFile, char side, char letter, float tipRadius,
                          float ballRadius, float stepover, const ReliefStrategyValues& values) {
  Dispatch(surfaceFile, layerFile, contourFile, side, letter, tipRadius, ballRadius, stepover,
           values, false);
}

void FinishingPathDispatch(const std::string& surfaceFile, const std::string& layerFile,
                           const std::string& contourFile, char side, char letter, float tipRadius,
                           float ballRadius, float stepover, const ReliefStrategyValues& values) {
  Dispatch(surfaceFile, layerFile, contourFile, side, letter, tipRadius, ballRadius, stepover,
           values, true);
}

// Holds one piece at a time and hands it on when the next move, a mark or the end of the file
// closes it. The count of pieces runs on across marks, so the alternation does not restart after a
// block end.
void AlternatePieceDirections(const std::string& pathFile) {
  constexpr std::size_t kBlock = 100000;
  std::string bak;
  BakFileName2(pathFile, bak);
  RenameFileQuiet(pathFile, bak);
  if (OperationState != 0) return;
  {
    PathBlockReader in(bak);
    if (!in.open()) return;
    PathAppender rewritten(pathFile);  // the file was renamed away: this creates it anew
    // Both live outside the read loop, so a piece may span two blocks.
    std::vector<PathRecord> out, piece;
    std::size_t pieces = 0;
    auto flush = [&] {
      rewritten.write(out);
      out.clear();
    };
    auto put = [&](const PathRecord& r) {
      out.push_back(r);
      if (out.size() >= kBlock) flush();
    };
    auto closePiece = [&] {
      if (piece.empty()) return;
      const bool forward = pieces % 2 == 0;
      if (pieces == 0) {
        for (const PathRecord& r : piece) put(r);
      } else if (forward) {
        // The first record is the move; leaving it out makes the first draw continue from the last
        // point written.
        for (std::size_t i = 1; i < piece.size(); ++i) put(piece[i]);
      } else if (piece.size() == 1) {
        PathRecord p = piece[0];
        p.type = kPathDraw3D;
        put(p);
      } else {
        for (std::size_t i = piece.size() - 1; i >= 1; --i) put(piece[i]);
      }
      ++pieces;
      piece.clear();
    };
    for (;;) {
      const auto& block = in.next(kBlock);
      for (const PathRecord& r : block) {
        switch (r.type) {
          case kPathMove:
            closePiece();
            piece.push_back(r);
            break;
          case kPathDraw:
          case kPathDraw3D:
            // Draws with no open piece, as right after a mark, are copied unchanged and not
            // counted as a piece.
            if (piece.empty())
              put(r);
            else
              piece.push_back(r);
            break;
          case kPathBlockEnd:
          case kPathTool157:
            // Closing first keeps the piece's records ahead of the mark that followed them.
            closePiece();
            put(r);
            flush();
            break;
          default:
            closePiece();
            put(r);
            break;
        }
      }
      // A short block marks the end of the file. A file of exactly 200000 records takes two full
      // blocks and then an empty one.
      if (block.size() < kBlock) break;
    }
    closePiece();
    flush();
  }
  // The scope above has ended, so the reader and the writer are gone before the backup is deleted.
  DeleteFileQuiet(bak);
}

}  // namespace pelo
