#pragma once

#include <string>
#include <vector>

#include "nc/nc_block_writer.h"
#include "nc/nc_output_settings.h"
#include "nc/nc_settings_access.h"
#include "nc/nc_ui_hooks.h"
#include "nc/nc_writer_state.h"
#include "platform/path_record.h"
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

inline void WritePathFile(const std::string& name, const std::vector<PathRecord>& records) {
  writeFileBytes(name, std::string(reinterpret_cast<const char*>(records.data()),
                                   records.size() * sizeof(PathRecord)));
}

inline PathRecord Rec(std::uint8_t type, float x, float y, float z) {
  return PathRecord{type, x, y, z};
}

// Restores the settings section and the screen slots after a test.
class NcTestEnvironment {
 public:
  NcTestEnvironment() {
    NcSettingsGet(saved_);
    ParNcOutput fresh;
    NcOutputDefaults(fresh, folder_.dir());
    NcSettingsPut(fresh);
    NcUiResetHooks();
    NcUi().SleepMs = [](int) {};
  }
  ~NcTestEnvironment() {
    NcSettingsPut(saved_);
    NcUiResetHooks();
  }
  const TempProgramFolder& folder() const { return folder_; }

 private:
  TempProgramFolder folder_;
  ParNcOutput saved_;
};

}  // namespace pelo::test
