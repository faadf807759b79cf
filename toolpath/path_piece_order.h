#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"
#include "platform/quiet_files.h"

namespace pelo {

// OperationState of a piece table build.
constexpr std::uint16_t kPieceTableFull = 1101;
constexpr std::uint16_t kPieceTableNoData = 1103;

// One piece of a path file: a move and the records after it.
struct PathPiece {
  std::int32_t startRecord;
  std::int32_t endRecord;
  float startX, startY;
  float endX, endY;  // the last record that is neither a move nor a pen record
  float minX, minY, maxX, maxY;
  float middleY;
  float linkTolerance;
  std::uint8_t contourMark;  // 251 inner, 252 outer (the move's z tag), else 0
};

constexpr std::int32_t kPiecePageSize = 309;
constexpr std::int32_t kPiecePageCount = 848;
constexpr std::int32_t kPieceTableCapacity = kPiecePageSize * kPiecePageCount;  // 262032

// Pieces in pages that are allocated, zero-filled, when first written.
struct PieceTable {
  std::int32_t current = 0;
  PathPiece piece{};
  PathBounds2D bounds{};
  std::int8_t status = 0;  // -2: a selected piece was never written
  std::array<std::unique_ptr<PathPiece[]>, kPiecePageCount> pages;
};

void PieceTableInit(PieceTable& table);
void PieceTableFree(PieceTable& table);
// Stores the current piece and makes piece n current.
void PieceTableSwitch(PieceTable& table, std::int32_t n);
// Makes piece n current for reading; a page never written keeps the current
// piece and sets the status to -2.
void PieceTableSelect(PieceTable& table, std::int32_t n);
// The piece stored at n (zero when its page was never written).
PathPiece PieceTableAt(const PieceTable& table, std::int32_t n);

// Fills the table from the whole open file of 13-byte records; highest is
// the number of the last piece (-1 for none). OperationState 1103 for an
// empty file or fewer than 4 records, 1101 when the table is full.
void PieceTableBuild(FileRec& file, std::int32_t& highest, PieceTable& table, float tolerance);
void PieceTableBuildRecords(const PathRecord* records, std::size_t count, std::int32_t& highest,
                            PieceTable& table, float tolerance);

// True when the straight link from (x1, y1) to (x2, y2) crosses a draw of the
// boundary or passes within a thousandth of its parameter range.
bool LinkCrossesBoundary(const PathList& boundary, float x1, float y1, float x2, float y2);

// One step of an ordering: the piece written next, and whether it continues
// the previous one without lifting the tool.
struct PieceOrderStep {
  std::int32_t piece;
  bool joined;
};

// The order in which OrderPathPieces writes the pieces 0..highest. The
// indexed search finds the same nearest pieces as the plain full scan.
std::vector<PieceOrderStep> PlanPieceOrder(const PieceTable& table, std::int32_t highest,
                                           const PathList& boundary, bool alwaysLink,
                                           bool fromFirst, bool indexed = true);

// Appends the pieces of source to destination, nearest first, joining pieces
// that start within the link tolerance, and deletes source. When the source
// holds too little or too many pieces its paths are appended unordered and
// OperationState keeps the code.
void OrderPathPieces(std::string_view source, std::string_view destination,
                     std::string_view boundary, float tolerance, std::int16_t colour,
                     bool alwaysLink, bool fromFirst);

// Appends the source (reversed unless direction is set, through scratch), or
// without a source a rectangle around bounds, to destination.
void AppendFrameRectangle(std::string_view destination, std::string_view scratch,
                          std::string_view source, const PathBounds2D& bounds, bool direction,
                          std::int16_t colour);

}  // namespace pelo
