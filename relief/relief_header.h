#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pstring.h"

namespace pelo {

inline constexpr std::int16_t kReliefNoHeight = -32767;
// Float-row cells at or below this value hold no height.
inline constexpr float kReliefNoHeightMm = -9999.999f;
// Row format byte of reliefs stored as 32-bit float heights in mm.
inline constexpr std::uint8_t kReliefFloatRows = 10;
// Row format set after a header's height range had to be repaired.
inline constexpr std::uint8_t kReliefRangeRepaired = 255;
inline constexpr std::size_t kReliefHeaderBytes = 128;
inline constexpr std::uint16_t kReliefMaxColumns = 65534;

#pragma pack(push, 1)
// The head of every relief file, of the grid files and of the in-memory raster.
struct ReliefHeader {
  std::uint8_t kind;       // 2, or 10 in float-row headers; read by nobody
  std::uint8_t rowFormat;  // 10 float rows, anything else 16-bit rows
  std::uint16_t rows;
  std::uint16_t columns;
  std::int16_t rawMin;
  std::int16_t rawMax;
  float xStep;
  float yStep;
  float zStep;
  float xOrigin;
  float yOrigin;
  float zOrigin;
  float zMin;  // raw minimum times z step, z origin not added
  float zMax;
  std::uint8_t reserved42[9];
  std::uint8_t reserved51[4];  // never interpreted when read from a file
  PString<8> shortText;
  PString<63> name;
};

// The box of a relief in the layout of a pair of path bounds records.
struct ReliefBox {
  std::uint8_t flag;  // 10, or 0 when a side was widened to its minimum
  float minX;
  float minY;
  float minZ;
  std::uint8_t unused;
  float maxX;
  float maxY;
  float maxZ;
};
#pragma pack(pop)

static_assert(sizeof(ReliefHeader) == 128);
static_assert(offsetof(ReliefHeader, rowFormat) == 1);
static_assert(offsetof(ReliefHeader, rows) == 2);
static_assert(offsetof(ReliefHeader, columns) == 4);
static_assert(offsetof(ReliefHeader, rawMin) == 6);
static_assert(offsetof(ReliefHeader, rawMax) == 8);
static_assert(offsetof(ReliefHeader, xStep) == 10);
static_assert(offsetof(ReliefHeader, yStep) == 14);
static_assert(offsetof(ReliefHeader, zStep) == 18);
static_assert(offsetof(ReliefHeader, xOrigin) == 22);
static_assert(offsetof(ReliefHeader, yOrigin) == 26);
static_assert(offsetof(ReliefHeader, zOrigin) == 30);
static_assert(offsetof(ReliefHeader, zMin) == 34);
static_assert(offsetof(ReliefHeader, zMax) == 38);
static_assert(offsetof(ReliefHeader, reserved42) == 42);
static_assert(offsetof(ReliefHeader, reserved51) == 51);
static_assert(offsetof(ReliefHeader, shortText) == 55);
static_assert(offsetof(ReliefHeader, name) == 64);
static_assert(sizeof(ReliefBox) == 26);
static_assert(offsetof(ReliefBox, maxX) == 14);

void ReliefHeaderInit(ReliefHeader& header, std::uint16_t rows, std::uint16_t columns,
                      std::int16_t rawMin, std::int16_t rawMax, float xStep, float yStep,
                      float zStep, float xOrigin, float yOrigin, float zOrigin,
                      const std::string& name);
float ReliefZStepForRange(float range);
void SanitizeReliefHeader(ReliefHeader& header);
void ValidateReliefHeader(ReliefHeader& header);

// Bytes per cell of the header's row format, and whether a file of that size
// holds every row the header claims (at least one row and one column) and
// the header's steps leave its box finite.
std::size_t ReliefCellBytes(const ReliefHeader& header);
std::uint64_t ReliefDataBytes(const ReliefHeader& header);
bool ReliefDataFits(const ReliefHeader& header, std::uint64_t fileBytes);

class ReliefIoFile;
struct FileRec;
void ReadReliefHeaderFromFile(ReliefIoFile& file, ReliefHeader& header);
void WriteReliefHeaderToFile(ReliefIoFile& file, const ReliefHeader& header);
// The same on a file opened through the quiet wrappers with 4-byte records.
void ReadReliefHeaderFromFile(FileRec& file, ReliefHeader& header);
void WriteReliefHeaderToFile(FileRec& file, const ReliefHeader& header);
void ReadReliefFileHeader(const std::string& name, ReliefHeader& header);
void WriteReliefFileHeader(const std::string& name, const ReliefHeader& header);
void ReadReliefHeader(const std::string& name, ReliefHeader& header);
void WriteReliefHeader(const std::string& name, const ReliefHeader& header);
void ReadWorkReliefHeader(ReliefHeader& header);

void ReliefHeaderToExtents(const ReliefHeader& header, ReliefBox& box);
void GetReliefFileExtents(const std::string& name, ReliefBox& box);
void ReliefHeaderToBox(const ReliefHeader& header, ReliefBox& box, bool withZOrigin);
void GetWorkReliefExtents(ReliefBox& box, bool withZOrigin);

bool ReliefFileHasData(const std::string& name);
bool WorkReliefHasData();
bool CheckWorkReliefExists();
bool ReliefFileIsSingle(const std::string& name);

// Name under which a working relief that fails the start-up check is kept.
inline constexpr const char* kReliefRejectedFileName = "RELAR0.BAD";
void ValidateWorkRelief();

// Raw heights that are not missing stay within these limits, so that a
// computed height never wraps and never turns into the missing mark.
// Inline: the rasterisers call these for every cell.
inline std::int16_t ReliefSaturateRaw(double value) {
  if (!(value >= -32766.0)) return -32766;  // NaN too
  if (value > 32767.0) return 32767;
  return static_cast<std::int16_t>(value);
}
// Round to nearest with halves to the even neighbour, then saturate.
inline std::int16_t ReliefRoundRaw(double value) {
  return ReliefSaturateRaw(std::nearbyint(value));
}

}  // namespace pelo
