#pragma once

#include <string>

namespace pelo {

struct NcWriterState;

// The tool-change blocks of the general G-code controllers, named for the
// first controller whose row takes them: retract, tool call with its change
// code, spindle start and mostly the rapid to the target. Each returns true
// when it ended with the approach to the target; the others leave it to the
// frame.
bool NcChangeDinIso(NcWriterState& st, const std::string& target);
bool NcChangeEberle(NcWriterState& st, const std::string& target);
bool NcChangeKuhlmann(NcWriterState& st, const std::string& target);
bool NcChangeDeckelDialog11(NcWriterState& st, const std::string& target);
bool NcChangeHeidenhainCont12(NcWriterState& st, const std::string& target);
bool NcChangeDigma(NcWriterState& st, const std::string& target);
bool NcChangeMahoPhilips432(NcWriterState& st, const std::string& target);
bool NcChangeHeckert(NcWriterState& st, const std::string& target);
bool NcChangeMecanumeric(NcWriterState& st, const std::string& target);
bool NcChangeFagor8050(NcWriterState& st, const std::string& target);
// Puts the previous tool back first; it takes the new tool itself.
bool NcChangeDigmaHsm4(NcWriterState& st, const std::string& target);
bool NcChangeVenture(NcWriterState& st, const std::string& target);
bool NcChangeMazakCentre(NcWriterState& st, const std::string& target);
bool NcChangeFidia(NcWriterState& st, const std::string& target);
bool NcChangeSiemens8MSubprogram(NcWriterState& st, const std::string& target);
bool NcChangeBesGrav(NcWriterState& st, const std::string& target);
// Takes no tool: its row adopts none, so this comes at every positioning.
bool NcChangeFanucWireEdm(NcWriterState& st, const std::string& target);
bool NcChangeAutoGrav(NcWriterState& st, const std::string& target);
bool NcChangeTessavind(NcWriterState& st, const std::string& target);
bool NcChangeKosy(NcWriterState& st, const std::string& target);
bool NcChangeBoschCc220(NcWriterState& st, const std::string& target);
bool NcChangeSiemens810(NcWriterState& st, const std::string& target);
bool NcChangeSelca(NcWriterState& st, const std::string& target);
bool NcChangeMahoMh600(NcWriterState& st, const std::string& target);
bool NcChangeIselNodes(NcWriterState& st, const std::string& target);
// As NcChangeIselNodes, with the extra coolant words in the coolant-off block.
bool NcChangeMach234(NcWriterState& st, const std::string& target);
bool NcChangeWinPcNc(NcWriterState& st, const std::string& target);
bool NcChangeMazakM2(NcWriterState& st, const std::string& target);
bool NcChangeSiemens840DStandard(NcWriterState& st, const std::string& target);
bool NcChangeSAndH(NcWriterState& st, const std::string& target);
bool NcChangeXenetech(NcWriterState& st, const std::string& target);
bool NcChangeStepFour(NcWriterState& st, const std::string& target);
bool NcChangeMach3(NcWriterState& st, const std::string& target);
bool NcChangePnc1(NcWriterState& st, const std::string& target);
bool NcChangeCosign(NcWriterState& st, const std::string& target);
bool NcChangeWinPcNcSpindleAsZ(NcWriterState& st, const std::string& target);
bool NcChangeMach3SpindleAsZ(NcWriterState& st, const std::string& target);

}  // namespace pelo
