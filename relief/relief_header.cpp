#include "relief/relief_header.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/quiet_files.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"

namespace pelo {

void ReliefHeaderInit(ReliefHeader& header, std::uint16_t rows, std::uint16_t columns,
                      std::int16_t rawMin, std::int16_t rawMax, float xStep, float yStep,
                      float zStep, float xOrigin, float yOrigin, float zOrigin,
                      const std::string& name) {
  if (columns == 65535) {
    // One column fewer, each a little wider, so that the relief keeps its width.
    columns = kReliefMaxColumns;
    xStep = xStep / 65534.0f * 65535.0f;
  }
  header.kind = 2;
  header.rowFormat = 0;
  header.rows = rows;
  header.columns = columns;
  header.rawMin = rawMin;
  header.rawMax = rawMax;
  header.xStep = xStep;
  header.yStep = yStep;
  header.zStep = zStep;
  header.xOrigin = xOrigin;
  header.yOrigin = yOrigin;
  header.zOrigin = zOrigin;
  header.zMin = static_cast<float>(rawMin) * zStep;
  header.zMax = static_cast<float>(rawMax) * zStep;
  // Every byte of the header reaches the file: none is left as it was.
  std::memset(header.reserved42, 0, sizeof header.reserved42);
  std::memset(header.reserved51, 0, sizeof header.reserved51);
  header.shortText.clear();
  header.name.set(name);
}

float ReliefZStepForRange(float range) {
  struct Row {
    float upTo;
    float step;
  };
  static constexpr Row kSteps[] = {
      {3, 0.0001f},  {6, 0.0002f},  {9, 0.0003f},  {12, 0.0004f}, {15, 0.0005f},
      {18, 0.0006f}, {21, 0.0007f}, {24, 0.0008f}, {27, 0.0009f}, {30, 0.001f},
      {45, 0.0015f}, {60, 0.002f},  {90, 0.003f},  {120, 0.004f}, {150, 0.005f},
      {180, 0.006f}, {210, 0.007f}, {240, 0.008f}, {270, 0.009f}, {300, 0.01f},
      {450, 0.015f}, {600, 0.02f},  {900, 0.03f},  {1500, 0.05f}, {3000, 0.1f},
  };
  for (const Row& row : kSteps) {
    if (range <= row.upTo) return row.step;
  }
  return range / 30000.0f;
}

namespace {

void RepairOrigins(ReliefHeader& header) {
  if (!(std::fabs(header.xOrigin) <= 10000.0f) || !(std::fabs(header.yOrigin) <= 10000.0f) ||
      !(std::fabs(header.zOrigin) <= 5000.0f)) {
    header.xOrigin = header.yOrigin = header.zOrigin = 0.0f;
  }
}

// A step that is zero, NaN, infinite or denormal would turn every division
// by it into a count beyond any integer; it becomes the unit step. (By value:
// the header's fields are packed.)
float RepairedStep(float step) {
  return std::isnormal(step) ? step : 1.0f;
}

void RepairSteps(ReliefHeader& header) {
  header.xStep = RepairedStep(header.xStep);
  header.yStep = RepairedStep(header.yStep);
  header.zStep = RepairedStep(header.zStep);
}

// The far corner of the grid and the largest height, in the floats every
// reader computes them in: a step that makes one of them infinite leaves no
// coordinate that a path or a program could hold. (The stored height range
// is repaired on its own.)
bool BoxIsFinite(const ReliefHeader& header) {
  const float columnsSpan = header.columns > 0 ? static_cast<float>(header.columns - 1) : 0.0f;
  const float rowsSpan = header.rows > 0 ? static_cast<float>(header.rows - 1) : 0.0f;
  const float raw = std::max(std::fabs(static_cast<float>(header.rawMin)),
                             std::fabs(static_cast<float>(header.rawMax)));
  // Steps and origins as they are repaired: a zero or NaN step becomes the
  // unit one, origins out of range become 0.
  ReliefHeader repaired = header;
  RepairOrigins(repaired);
  return std::isfinite(repaired.xOrigin + RepairedStep(header.xStep) * columnsSpan) &&
         std::isfinite(repaired.yOrigin + RepairedStep(header.yStep) * rowsSpan) &&
         std::isfinite(raw * RepairedStep(header.zStep) + repaired.zOrigin);
}

}  // namespace

void SanitizeReliefHeader(ReliefHeader& header) {
  RepairOrigins(header);
  RepairSteps(header);
  if (!(header.zMax - header.zMin > 0.0f)) {
    header.zMin = -1000.0f;
    header.zMax = 1000.0f;
    // A flat float relief keeps its row format: its rows stay 4-byte floats.
    if (header.rowFormat != kReliefFloatRows) header.rowFormat = kReliefRangeRepaired;
  }
  // Rows are held in buffers of the relief's own width, so any width that a
  // header can name is usable.
}

void ValidateReliefHeader(ReliefHeader& header) {
  RepairOrigins(header);
  RepairSteps(header);
  if (header.rawMax < header.rawMin) {
    header.rawMin = -32767;
    header.rawMax = 32767;
    header.rowFormat = kReliefRangeRepaired;
    ReliefShowMessage(ReliefMessageText(697, 19) + " - " + ReliefMessageText(58, 39));
  }
}

std::size_t ReliefCellBytes(const ReliefHeader& header) {
  return header.rowFormat == kReliefFloatRows ? 4 : 2;
}

std::uint64_t ReliefDataBytes(const ReliefHeader& header) {
  return static_cast<std::uint64_t>(header.rows) * header.columns * ReliefCellBytes(header);
}

bool ReliefDataFits(const ReliefHeader& header, std::uint64_t fileBytes) {
  // A header whose steps make its box infinite is refused with the ones
  // whose rows are not there.
  return header.rows >= 1 && header.columns >= 1 &&
         kReliefHeaderBytes + ReliefDataBytes(header) <= fileBytes && BoxIsFinite(header);
}

void ReadReliefHeaderFromFile(ReliefIoFile& file, ReliefHeader& header) {
  std::memset(&header, 0, sizeof header);
  if (file.read(&header, sizeof header) != sizeof header) {
    // A partial header is no header.
    std::memset(&header, 0, sizeof header);
  }
  SanitizeReliefHeader(header);
}

void WriteReliefHeaderToFile(ReliefIoFile& file, const ReliefHeader& header) {
  if (file.seek(0)) file.write(&header, sizeof header);
}

void ReadReliefHeaderFromFile(FileRec& file, ReliefHeader& header) {
  std::memset(&header, 0, sizeof header);
  std::int32_t got = 0;
  BlockReadQuiet(file, &header, 32, got);
  if (got != 32) std::memset(&header, 0, sizeof header);
  SanitizeReliefHeader(header);
}

void WriteReliefHeaderToFile(FileRec& file, const ReliefHeader& header) {
  IOResult();
  SysSeek(file, 0);
  if (IOResult() != 0) {
    OperationState = kIoPosSize;
    return;
  }
  std::int32_t written = 0;
  BlockWriteQuiet(file, &header, 32, written);
}

void ReadReliefFileHeader(const std::string& name, ReliefHeader& header) {
  ReliefIoFile file(ReliefIoFile::kQuiet);
  if (!file.openRead(name)) {
    std::memset(&header, 0, sizeof header);
    SanitizeReliefHeader(header);
    return;
  }
  ReadReliefHeaderFromFile(file, header);
  file.close();
}

void WriteReliefFileHeader(const std::string& name, const ReliefHeader& header) {
  ReliefIoFile file(ReliefIoFile::kQuiet);
  if (!file.openReadWrite(name)) return;
  WriteReliefHeaderToFile(file, header);
  file.close();
}

void ReadReliefHeader(const std::string& name, ReliefHeader& header) {
  std::memset(&header, 0, sizeof header);
  if (!ReliefFileExists(name)) return;
  ReliefIoFile file(ReliefIoFile::kSlot);
  if (!file.openRead(name)) return;
  if (file.read(&header, sizeof header) != sizeof header) std::memset(&header, 0, sizeof header);
  file.close();
  ValidateReliefHeader(header);
}

void WriteReliefHeader(const std::string& name, const ReliefHeader& header) {
  if (!ReliefFileExists(name)) return;
  ReliefIoFile file(ReliefIoFile::kSlot);
  if (!file.openReadWrite(name)) return;
  file.write(&header, sizeof header);
  file.close();
}

void ReadWorkReliefHeader(ReliefHeader& header) {
  ReadReliefHeader(GetReliefWorkFileName(), header);
}

namespace {

void BoxFromHeader(const ReliefHeader& header, ReliefBox& box, float minXY, float zLow,
                   float zHigh) {
  const float columnsSpan = header.columns > 0 ? static_cast<float>(header.columns - 1) : 0.0f;
  const float rowsSpan = header.rows > 0 ? static_cast<float>(header.rows - 1) : 0.0f;
  float low[3] = {header.xOrigin, header.yOrigin, zLow};
  float high[3] = {header.xOrigin + header.xStep * columnsSpan,
                   header.yOrigin + header.yStep * rowsSpan, zHigh};
  const float minimum[3] = {minXY, minXY, 0.005f};
  std::memset(&box, 0, sizeof box);
  box.flag = 10;
  for (int axis = 0; axis < 3; ++axis) {
    if (high[axis] - low[axis] < minimum[axis]) {
      high[axis] = low[axis] + minimum[axis];
      box.flag = 0;
    }
  }
  box.minX = low[0];
  box.minY = low[1];
  box.minZ = low[2];
  box.maxX = high[0];
  box.maxY = high[1];
  box.maxZ = high[2];
}

}  // namespace

void ReliefHeaderToExtents(const ReliefHeader& header, ReliefBox& box) {
  float zLow = header.zMin;
  float zHigh = header.zMax;
  if (header.rowFormat != kReliefFloatRows) {
    zLow = static_cast<float>(header.rawMin) * header.zStep + header.zOrigin;
    zHigh = static_cast<float>(header.rawMax) * header.zStep + header.zOrigin;
  }
  BoxFromHeader(header, box, 0.5f, zLow, zHigh);
}

void GetReliefFileExtents(const std::string& name, ReliefBox& box) {
  ReliefHeader header{};
  ReadReliefFileHeader(name, header);
  ReliefHeaderToExtents(header, box);
}

void ReliefHeaderToBox(const ReliefHeader& header, ReliefBox& box, bool withZOrigin) {
  const float offset = withZOrigin ? header.zOrigin : 0.0f;
  BoxFromHeader(header, box, 0.1f, static_cast<float>(header.rawMin) * header.zStep + offset,
                static_cast<float>(header.rawMax) * header.zStep + offset);
}

void GetWorkReliefExtents(ReliefBox& box, bool withZOrigin) {
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  ReliefHeaderToBox(header, box, withZOrigin);
}

bool ReliefFileHasData(const std::string& name) {
  return ReliefFileSizeByName(name) > kReliefHeaderBytes;
}

bool WorkReliefHasData() {
  return ReliefFileHasData(GetReliefWorkFileName());
}

bool CheckWorkReliefExists() {
  if (WorkReliefHasData()) return true;
  ReliefShowMessage(ReliefMessageText(3178, 39));
  return false;
}

bool ReliefFileIsSingle(const std::string& name) {
  ReliefHeader header{};
  ReadReliefFileHeader(name, header);
  return header.rowFormat == kReliefFloatRows;
}

void ValidateWorkRelief() {
  const std::string work = GetReliefWorkFileName();
  ReliefHeader header{};
  ReadWorkReliefHeader(header);
  ReliefBox box;
  ReliefHeaderToBox(header, box, false);
  bool valid = std::fabs(header.xOrigin) <= 10000.0f && std::fabs(header.yOrigin) <= 10000.0f &&
               std::fabs(header.zOrigin) <= 1000.0f && header.xStep > 0.0f && header.yStep > 0.0f &&
               header.zStep > 0.0f && std::fabs(box.maxX - box.minX) <= 10000.0f &&
               std::fabs(box.maxY - box.minY) <= 10000.0f &&
               std::fabs(box.maxZ - box.minZ) <= 1000.0f;
  const std::uint64_t size = ReliefFileSizeByName(work);
  const bool exists = ReliefFileExists(work);
  // A relief that claims more rows than its file holds cannot be read either.
  if (valid && size > kReliefHeaderBytes && !ReliefDataFits(header, size)) valid = false;
  if (!exists) valid = false;
  if (valid) return;
  if (size > kReliefHeaderBytes) {
    // Keep the user's relief aside instead of destroying it.
    ReliefRenameReplacing(work, kReliefRejectedFileName);
    ReliefShowMessage(std::string("Fehler Reliefdatei! -> ") + kReliefRejectedFileName);
  }
  CreateEmptyFile(work);
  ReliefLogLine(9944, "Fehler Reliefdatei!");
}

}  // namespace pelo
