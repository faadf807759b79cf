#pragma once

// Data model of the tool-radius offset engine, shared by all of its stages:
// contour preparation, strip grid, cell tracing, level extraction, chaining.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// Codes the engine leaves in ErrorState.
enum OffsetErrorCode : std::int32_t {
  kOffsetTooManyPoints = 2,      // a contour of 32766 points or an overflowing corner pass
  kOffsetTooManyContours = 3,    // the 20000th contour
  kOffsetWriteFailed = 4,        // a cell point block was written short
  kOffsetTooManyCandidates = 6,  // candidate set above 8191 segments
  kOffsetTooManyPieces = 7,      // more than 32764 candidate pieces of one segment
  kOffsetTraceTooLong = 8,       // a cell boundary trace of more than 1998 steps
  kOffsetGridCellFull = 9,       // a grid cell full in memory and in the overflow area
  kOffsetBoundaryTooLong = 10,   // a joined cell boundary above 1998 points
  kOffsetBadContour = 13,        // the start or end piece of a cell is missing
  kOffsetNoData = 100,           // fewer than 4 records
  kOffsetTooManyPassPieces = 101,
  kOffsetPiecesLeft = 102,
  kOffsetPassFailed = 103,
};

#pragma pack(push, 1)
// One contour vertex and the segment that leaves it.
struct OffsetSegment {
  // 0 straight or outer, 2 inner corner at the start vertex. In candidate
  // pieces of the cell tracing: 0 accepted, 1 rejected.
  std::uint8_t corner;
  std::uint8_t steep;   // 1 when |dy| >= |dx|
  std::int32_t source;  // candidate pieces: global number of the producing segment
  double x, y;
  double dx, dy;
  float slope;  // dy/dx, or dx/dy when steep; 0 when the divisor is 0
  float angle;  // direction in 0..2pi; the extraction keeps a fraction here
  std::int16_t tag;
};

// Record of VekAR7.TMP (prepared vertices) and VekAR6.TMP (cell boundaries).
struct CellPointRecord {
  std::uint8_t type;  // 11 first point of a run, 10 following point
  double x;
  double y;
  double fraction;  // distance from the owning segment divided by the reach
};
#pragma pack(pop)

static_assert(sizeof(OffsetSegment) == 48);
static_assert(sizeof(CellPointRecord) == 25);
static_assert(offsetof(CellPointRecord, x) == 1);
static_assert(offsetof(CellPointRecord, y) == 9);
static_assert(offsetof(CellPointRecord, fraction) == 17);

constexpr int kContourBufferCapacity = 32766;
constexpr int kOffsetContourTableSize = 20000;
constexpr int kOffsetGridListEntries = 512000;
constexpr int kOffsetGridCounterSide = 128;
constexpr int kOffsetCandidateLimit = 8191;
constexpr int kOffsetPieceLimit = 32764;
constexpr int kOffsetTraceLimit = 1998;

// The current contour, or the candidate pieces of one segment; count = size().
using ContourBuffer = std::vector<OffsetSegment>;

// Work file names; all are opened by bare name in the program folder.
inline constexpr const char* kOffsetVerticesFile = "VekAR7.TMP";
inline constexpr const char* kOffsetCellsFile = "VekAR6.TMP";
inline constexpr const char* kOffsetCellIndexFile = "VekAR5.TMP";
inline constexpr const char* kOffsetOverflowFile = "VekAR3.TMP";
inline constexpr const char* kOffsetPiecesFile = "VekAR2.TMP";
inline constexpr const char* kOffsetSimplifiedFile = "VekAR9.TMP";

// What the preparation leaves for the extraction: the contents of
// VekAR7.TMP, VekAR6.TMP and VekAR5.TMP.
struct OffsetCellData {
  std::vector<CellPointRecord> vertices;  // VekAR7.TMP
  std::vector<CellPointRecord> cells;     // VekAR6.TMP
  std::vector<std::int32_t> index;        // VekAR5.TMP
};

// The uniform grid over the prepared geometry. Each cell keeps an ascending
// list of global segment numbers: the first M in memory, up to F more in the
// overflow area.
struct OffsetGrid {
  float cell = 0;  // cell size
  int columns = 0;
  int rows = 0;
  double originX = 0;
  double originY = 0;
  int memorySlots = 0;    // M
  int overflowSlots = 0;  // F
  bool overflowOpen = false;
  std::vector<std::uint16_t> counts;  // 128 x 128, row * 128 + column
  std::vector<std::int32_t> lists;    // 512 000 entries
  // VekAR3.TMP: the entries of a cell beyond its M memory slots.
  std::vector<std::vector<std::int32_t>> overflow;
  std::vector<std::int32_t> mergeScratch;  // of the candidate search
};

// Engine state of one build, from the start of BuildOffsetCells to its end.
struct OffsetEngine {
  float reach = 0;  // D
  std::uint8_t side = 0;
  std::int16_t savedErrorState = 0;
  double minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  // Prepared table: first segment number of each contour (one more entry, the
  // end mark, after the last contour) and the prepared vertices; reach table:
  // the same contours shifted by D and re-joined.
  std::vector<std::int32_t> first;
  std::vector<ContourBuffer> prepared;
  std::vector<ContourBuffer> shifted;
  std::int32_t segmentTotal = 0;
  OffsetGrid grid;
  OffsetCellData out;
};

// Geometry on OffsetSegment, shared by the stages.
void OffsetSegmentFromPoints(OffsetSegment& s, double x0, double y0, double x1, double y1);
void OffsetSegmentSetSlope(OffsetSegment& s);  // steep and slope from dx, dy
float OffsetDirectionAngle(const OffsetSegment& s);
void OffsetSegmentUpdate(OffsetSegment& s);  // slope, steep and angle from dx, dy
double OffsetTurn(double a, double b);       // a - b brought into (-pi, pi]
// Normal of length len to the side (1 left, 0 right of the direction of travel).
void OffsetNormal(const OffsetSegment& s, std::uint8_t side, double len, double& nx, double& ny);
void OffsetLineIntersection(const OffsetSegment& a, const OffsetSegment& b, double& x, double& y);

// Number of the contour that holds global segment n.
int OffsetContourOfSegment(const OffsetEngine& e, std::int32_t n);

// Stage functions over the engine state (one file each).
// Contour preparation: reads the contour records, fills the tables, the
// bounding box and e.out.vertices.
void PrepareOffsetContours(OffsetEngine& e, const std::vector<PathRecord>& records,
                           float roundingAngle, float innerCornerLimit);
// Strip grid.
void BuildOffsetGrid(OffsetEngine& e);
void OffsetGridCandidates(OffsetEngine& e, int contour, int segment,
                          std::vector<std::int32_t>& candidates);
// Cell tracing: fills e.out.cells and e.out.index.
void TraceOffsetCells(OffsetEngine& e);

// The in-memory halves of the file stages.
void BuildOffsetCellData(OffsetEngine& e, const std::vector<PathRecord>& records, std::uint8_t gl,
                         float reach, float roundingAngle, float innerCornerLimit);
// A colour with bit 15 set, or a quiet ErrorState below -1, draws nothing.
void ExtractOffsetLevelData(const OffsetCellData& data, std::uint8_t gl, float reach,
                            float distance, std::vector<PathRecord>& pieces,
                            std::int16_t colour = -1);
// useIndex false runs the plain quadratic nearest-piece search.
void ChainOffsetPiecesData(const std::vector<PathRecord>& pieces, float distance,
                           std::vector<PathRecord>& output, bool useIndex = true);

// The engine's file interfaces.
void BuildOffsetCells(const std::string& sourceName, std::uint8_t gl, float reach,
                      float roundingAngle, float innerCornerLimit);
void ExtractOffsetLevel(const std::string& targetName, std::uint8_t gl, float reach, float distance,
                        std::int16_t colour);
void ChainOffsetPieces(const std::string& piecesName, const std::string& outputName,
                       float distance);

}  // namespace pelo
