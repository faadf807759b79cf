#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cancel.h"
#include "relief/relief_header.h"
#include "relief/relief_raster.h"
#include "relief/relief_services.h"
#include "relief/relief_slot_state.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

using Rows16 = std::vector<std::vector<std::int16_t>>;

inline ReliefHeader HeaderFor(std::size_t rows, std::size_t columns, float step = 0.1f,
                              float zStep = 0.001f) {
  ReliefHeader header;
  std::memset(&header, 0, sizeof header);
  ReliefHeaderInit(header, static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns), 0,
                   1000, step, step, zStep, 0, 0, 0, "TEST");
  return header;
}

inline ReliefRaster RasterOf(const Rows16& rows, float step = 0.1f, float zStep = 0.001f) {
  ReliefRaster raster;
  raster.header = HeaderFor(rows.size(), rows.empty() ? 0 : rows[0].size(), step, zStep);
  raster.rows = rows;
  ReliefRasterRecountRange(raster);
  return raster;
}

inline std::string FileBytesOf(const ReliefHeader& header, const Rows16& rows) {
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  for (const auto& row : rows)
    bytes.append(reinterpret_cast<const char*>(row.data()), row.size() * 2);
  return bytes;
}

// Writes a 16-bit relief file with the rows given (its range recounted).
inline void WriteRelief(const std::string& name, const Rows16& rows, float step = 0.1f,
                        float zStep = 0.001f) {
  ReliefRaster raster = RasterOf(rows, step, zStep);
  writeFileBytes(name, FileBytesOf(raster.header, rows));
}

inline Rows16 ReadRows(const std::string& name) {
  ReliefRaster raster;
  LoadRelief16(name, raster);
  return raster.rows;
}

// Records what the relief routines show and log.
struct ServiceRecorder {
  static inline std::vector<std::string> messages;
  static inline std::vector<int> errorNumbers;
  static inline std::vector<int> logNumbers;
  static inline bool answerYes = true;
  static inline int escAfterCalls = -1;  // confirm Esc on that call, -1 never

  ServiceRecorder() {
    messages.clear();
    errorNumbers.clear();
    logNumbers.clear();
    answerYes = true;
    escAfterCalls = -1;
    ReliefServices = {};
    ReliefServices.showMessage = [](const std::string& text) { messages.push_back(text); };
    ReliefServices.showErrorNo = [](int n) { errorNumbers.push_back(n); };
    ReliefServices.askYesNoMsg = [](int) { return answerYes; };
    ReliefServices.logLine = [](int n, const std::string&) { logNumbers.push_back(n); };
    ReliefServices.messageText = [](int n, int) { return "M" + std::to_string(n); };
  }
  ~ServiceRecorder() { ReliefServices = {}; }

  ScopedEscAbortCheck esc{[] { return escAfterCalls >= 0 && escAfterCalls-- == 0; }};
};

}  // namespace pelo::test
