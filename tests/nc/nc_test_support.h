#pragma once

#include <string>
#include <vector>

#include "host/clock.h"
#include "nc/module_init.h"
#include "nc/nc_block_writer.h"
#include "nc/nc_output_settings.h"
#include "nc/nc_ui_hooks.h"
#include "nc/nc_writer_state.h"
#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

// A writer state as a run has it after its set-up, for the word builders
// and the block writer: default settings, the given dialect and numbering.
inline void PrepareState(NcWriterState& st, int dialect, int numbering = 0) {
  NcOutputDefaults(st.Settings, "/");
  st.Settings.Dialect = static_cast<std::int16_t>(dialect);
  st.Settings.BlockNumbering = static_cast<std::int16_t>(numbering);
  st.Dialect = static_cast<NcDialect>(dialect);
  st.BlockNumber = 1;
  st.BlockNumberLimit = 99999;
  st.NumberNextPositioning = true;
  st.NumberNextToolCall = false;
  st.LastPosition = PathRecord{0, -9999.999f, -9999.999f, 0};
}

// Everything the state wrote, taken from its buffer (nothing was flushed
// while no file is open).
inline std::string Buffered(const NcWriterState& st) {
  return std::string(st.NcBuffer, st.NcBufferFill);
}

// The blocks of a program text, without their CR LF.
inline std::vector<std::string> SplitBlocks(const std::string& text) {
  std::vector<std::string> blocks;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    blocks.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return blocks;
}

// The blocks written so far, without their CR LF.
inline std::vector<std::string> BufferedBlocks(const NcWriterState& st) {
  return SplitBlocks(Buffered(st));
}

// Forgets what the state wrote so far.
inline void ClearBuffer(NcWriterState& st) {
  st.NcBufferFill = 0;
}

inline void WritePathFile(const std::string& name, const std::vector<PathRecord>& records) {
  writeFileBytes(name, std::string(reinterpret_cast<const char*>(records.data()),
                                   records.size() * sizeof(PathRecord)));
}

inline PathRecord Rec(std::uint8_t type, float x, float y, float z) {
  return PathRecord{type, x, y, z};
}

// The arc tolerance of the general settings; 0 turns the arc fitting of a
// run off.
inline void SetArcTolerance(float tolerance) {
  ParGeneralOptions general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  general.ExportArcTolerance = tolerance;
  ParPutRecord(kParGeneralSection, general);
}

inline ParNcOutput GetNcSettings() {
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  return rec;
}

inline void PutNcSettings(const ParNcOutput& rec) {
  ParPut(kNcOutputSection, &rec, sizeof rec);
}

// A fresh program folder with the message texts, a settings image built from
// the defaults, quiet screen slots and a record of every message box.
class NcTestEnvironment {
 public:
  NcTestEnvironment() {
    folder_.copyFromProgramDir("PELO.TX0");
    InitNcModule();
    ParImageAllocate();
    ParDefaults();
    HostSetClock(&clock_);  // pauses of the writer pass at once
    ClearKeyBuffer();
    ErrorState = 0;
  }
  ~NcTestEnvironment() {
    ParImageFree();
    HostSetClock(nullptr);
    ClearKeyBuffer();
    ErrorState = 0;
  }
  const TempProgramFolder& folder() const { return folder_; }
  MessageBoxCapture boxes;

 private:
  TempProgramFolder folder_;
  ManualClock clock_;
};

}  // namespace pelo::test
