#pragma once
// Handing a written NC program to an outside controller program on the same
// machine: the target is the output mode of the NC settings.
#include <cstdint>
#include <string>

namespace pelo {

// Output modes of the NC settings.
enum NcOutputMode : std::int16_t {
  kOutputRepeatExport = 0,
  kOutputEdiTasc = 1,
  kOutputProgram2 = 2,
  kOutputProgram3 = 3,
  kOutputWinPcNcDin = 4,
  kOutputWinPcNcHpgl = 5,
  kOutputProgram6 = 6,
  kOutputMach3 = 7,
};

// The export command number of the hand-over in the export dispatcher.
constexpr std::uint16_t kDirectOutputCommand = 3113;

// Writes the path file for the target's controller into the last NC file
// and starts or feeds the outside program. A target whose program or data
// file is missing gets message 3117 and nothing is written.
void DirectOutputToControl(const std::string& pathFile);

// True for the modes the hand-over menu sets (4, 5 and 7).
bool IsHandOverOutputMode();

// 0 when a hand-over can run at once; otherwise shows why not and gives 1.
std::uint8_t WarnHandOverProgramMissing();

// The WinPC-NC program as the key store names it; empty when it is missing.
void GetWinPcNcPath(std::string& path);

// The most recent export command of the export menu settings.
std::uint16_t GetRecentExportCommand();

}  // namespace pelo
