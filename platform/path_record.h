#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pelo {

// The type byte of a path record.
enum PathRecordType : std::uint8_t {
  kPathBlank = 0,
  kPathBoundsMin = 1,
  kPathBoundsMax = 5,
  kPathHeader6 = 6,
  kPathHeader7 = 7,
  kPathBlockEnd = 9,
  kPathDraw = 10,
  kPathMove = 11,
  kPathDraw3D = 12,
  kPathArc = 13,
  kPathBezier1 = 14,
  kPathBezier2 = 15,
  kPathBezierEnd = 16,
  kPathDrawPoint = 17,
  kPathCorner = 18,
  kPathArcMark = 19,
  kPathRapid3D = 27,
  kPathMoveNoFeed = 28,
  kPathPen = 128,
  kPathNcPieceEnd = 130,
  kPathRotary = 131,
  kPathNcApproach = 132,
  kPathNcPieceStart = 134,
  kPathTool150 = 150,
  kPathTool151 = 151,
  kPathToolName1 = 152,
  kPathToolName2 = 153,
  kPathTool154 = 154,
  kPathTool155 = 155,
  kPathTool156 = 156,
  kPathTool157 = 157,
  // A z value for the NC program head (a zero shift); drawings carry it
  // through unchanged.
  kPathType158 = 158,
};

#pragma pack(push, 1)
// The universal 13-byte record of drawings and tool paths, the same in memory
// and in files (little-endian). Some types keep an integer or text in the
// float fields; use the *Int accessors for those.
struct PathRecord {
  std::uint8_t type;
  float x;
  float y;
  float z;

  std::int32_t zInt() const {
    std::int32_t v;
    std::memcpy(&v, &z, 4);
    return v;
  }
  void setZInt(std::int32_t v) { std::memcpy(&z, &v, 4); }
  std::int32_t xInt() const {
    std::int32_t v;
    std::memcpy(&v, &x, 4);
    return v;
  }
  void setXInt(std::int32_t v) { std::memcpy(&x, &v, 4); }
};

// The 9-byte record of 2D point files (.H2R, .PLI).
struct PathRecord2D {
  std::uint8_t type;
  float x;
  float y;
};

// Optional leading pair of a path file: type 1 minimum, type 5 maximum.
struct PathBounds {
  PathRecord min;
  PathRecord max;
};

struct PathBounds2D {
  PathRecord2D min;
  PathRecord2D max;
};
#pragma pack(pop)

static_assert(sizeof(PathRecord) == 13);
static_assert(offsetof(PathRecord, x) == 1);
static_assert(offsetof(PathRecord, y) == 5);
static_assert(offsetof(PathRecord, z) == 9);
static_assert(sizeof(PathRecord2D) == 9);
static_assert(sizeof(PathBounds) == 26);
static_assert(sizeof(PathBounds2D) == 18);

// Beyond any drawing or machine, in mm. A coordinate read from a file that
// is larger, or is no number at all, marks the file as damaged.
inline constexpr float kLargestFileCoordinate = 1e6f;

inline bool FileCoordinateSound(float v) {
  return std::fabs(v) < kLargestFileCoordinate;  // false for NaN too
}

// Moves, draws, arcs, curves and points hold coordinates (or angles) in all
// three floats; other types may hold integers or text there.
inline bool PathRecordSound(const PathRecord& r) {
  const std::uint8_t t = r.type;
  const bool geometry =
      (t >= kPathDraw && t <= kPathCorner) || t == kPathRapid3D || t == kPathMoveNoFeed;
  return !geometry ||
         (FileCoordinateSound(r.x) && FileCoordinateSound(r.y) && FileCoordinateSound(r.z));
}

inline void PathRecordClear(PathRecord& r) {
  std::memset(&r, 0, sizeof r);
}

inline PathRecord PathRecord2DTo3D(const PathRecord2D& r) {
  return PathRecord{r.type, r.x, r.y, 0.0f};
}

inline void XYZBoundsInit(PathBounds& b) {
  b.min = PathRecord{kPathBoundsMin, 100000.0f, 100000.0f, 0.0f};
  b.max = PathRecord{kPathBoundsMax, -100000.0f, -100000.0f, 0.0f};
}

inline void XYBoundsInit(PathBounds2D& b) {
  b.min = PathRecord2D{kPathBoundsMin, 100000.0f, 100000.0f};
  b.max = PathRecord2D{kPathBoundsMax, -100000.0f, -100000.0f};
}

}  // namespace pelo
