#pragma once

#include <string>

#include "nc/nc_writer_state.h"

namespace pelo {

// Writes one path file as an NC program for one controller dialect; true
// when the whole program was written. A path that is missing, empty or holds
// a coordinate the controller cannot write is refused with a message before
// any file is created.
bool WriteNcProgram(const std::string& sourcePathFile, const std::string& outputFileName,
                    const std::string& programTitle, std::uint8_t automaticRun,
                    std::uint8_t dialect);

// The same for a row of the controller table, also one that is not in the
// table (a controller like another one, with its own start lines and
// numbers).
bool WriteNcProgramFor(const NcDialectInfo& row, const std::string& sourcePathFile,
                       const std::string& outputFileName, const std::string& programTitle,
                       std::uint8_t automaticRun);

// The controller whose sequences a row writes: the one it is like, else its
// own number in the table.
NcDialect NcSequenceDialect(const NcDialectInfo& row);

// The set-up of a run up to the output file: the settings copy, rotary wrap,
// pre-steps, start questions, numbering and all start values.
void NcInitRunState(NcWriterState& st, const std::string& sourcePathFile,
                    const std::string& outputFileName, const std::string& programTitle,
                    bool automaticRun, std::uint8_t dialect);
void NcInitRunState(NcWriterState& st, const NcDialectInfo& row, const std::string& sourcePathFile,
                    const std::string& outputFileName, const std::string& programTitle,
                    bool automaticRun);

// The export entries of the export command dispatcher.
void ExportDinIsoChooseMachine(const std::string& pathFile);
void ExportDinIsoCurrentMachine(const std::string& pathFile);
void ExportDinIsoAuto(const std::string& pathFile);

// The tool-changer form of the lathe controller 32.
void EditToolChangerType(NcWriterState& st);

// The file name without folder and extension.
std::string NcFileTitle(const std::string& fileName);

}  // namespace pelo
