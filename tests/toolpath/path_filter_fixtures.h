/*
 * Gives the path filter tests short ways to build records, to store them as files and to compare
 * or print what comes back. Files are the plain memory image of the record array, so writing and
 * reading are byte copies that must agree on the size of PathRecord. Damaged inputs shared by
 * several tests are made here too.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

inline PathRecord Mv(float x, float y, float z = 0.0f) {
  return PathRecord{kPathMove, x, y, z};
}
inline PathRecord Dr(float x, float y, float z = 0.0f) {
  return PathRecord{kPathDraw, x, y, z};
}
inline PathRecord Dr3(float x, float y, float z) {
  return PathRecord{kPathDraw3D, x, y, z};
}
inline PathRecord Rec(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}

inline void WriteRecords(const std::string& name, const std::vector<PathRecord>& records) {
  std::string bytes(records.size() * sizeof(PathRecord), '\0');
  // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
  if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
  writeFileBytes(name, bytes);
}

inline std::vector<PathRecord> ReadRecords(const std::string& name) {
  const std::string bytes = readFileBytes(name);
  // The division rounds down, so an incomplete record at the end of the file is ignored.
  std::vector<PathRecord> records(bytes.size() / sizeof(PathRecord));
  if (!records.empty())
    std::memcpy(records.data(), bytes.data(), records.size() * sizeof(PathRecord));
  return records;
}

// Types must be equal, while coordinates may differ by eps. A comparison with NaN is false, so a
// record holding one matches nothing, not even itself.
inline bool SameRecord(const PathRecord& a, const PathRecord& b, float eps = 1e-4f) {
  auto near = [&](float u, float v) { return std::abs(u - v) <= eps; };
  return a.type == b.type && near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

inline std::string Describe(const std::vector<PathRecord>& records) {
  std::string s;
  for (const auto& r : records)
    s += std::to_string(int(r.type)) + "(" + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
         std::to_string(r.z) + ") ";
  return s;
}

// The files that every filter must survive: empty, one record, NaN
// coordinates and a truncated last record.
inline void WriteHostileFile(const std::string& name, int kind) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  switch (kind) {
    case 0:
      writeFileBytes(name, "");
      break;
    case 1:
      WriteRecords(name, {Mv(1, 1)});
      break;
    case 2:
      WriteRecords(name, {Mv(nan, 0), Dr(1, nan), Dr3(nan, nan, nan), Mv(0, 0), Dr(2, 2),
                          Dr(nan, 1), Dr(0, 0), Rec(kPathPen, 0, 0, nan)});
      break;
    default: {
      // Five whole records are left and the sixth loses its last six bytes, so ReadRecords would
      // return five.
      std::vector<PathRecord> r = {Mv(0, 0), Dr(5, 0), Dr(5, 5), Dr(0, 5), Dr(0, 0), Mv(1, 1)};
      std::string bytes(r.size() * sizeof(PathRecord), '\0');
      std::memcpy(bytes.data(), r.data(), bytes.size());
      bytes.resize(bytes.size() - 6);
      writeFileBytes(name, bytes);
    }
  }
}

}  // namespace pelo::test
