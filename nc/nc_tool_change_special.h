#pragma once

#include <string>

namespace pelo {

struct NcWriterState;

// The tool-change blocks of the isel, Eckelmann, Spinner, lathe, robot and
// special formats, named for the controller whose row takes them. Each
// returns true when it ended with its own approach (or a positioning that
// stands for it); the lathe and FlexiCAM blocks leave the approach to the
// frame.
bool NcChangeHalvek(NcWriterState& st, const std::string& target);
bool NcChangeBostomatic(NcWriterState& st, const std::string& target);
bool NcChangeIsel(NcWriterState& st, const std::string& target);
// As NcChangeIsel, with the coolant off for the change and on again after it.
bool NcChangeIselCoolant(NcWriterState& st, const std::string& target);
bool NcChangeEckelmannMe(NcWriterState& st, const std::string& target);
bool NcChangeEckelmannNcMind(NcWriterState& st, const std::string& target);
bool NcChangeEckelmannPaso(NcWriterState& st, const std::string& target);
bool NcChangeEckelmannFlexicam(NcWriterState& st, const std::string& target);
bool NcChangePortatecEckelmann(NcWriterState& st, const std::string& target);
bool NcChangeEckelmannEccpu(NcWriterState& st, const std::string& target);
bool NcChangeEckelmannAxesMe(NcWriterState& st, const std::string& target);
bool NcChangeEckelmannAxesPaso(NcWriterState& st, const std::string& target);
bool NcChangeEckelmann3AxesPaso(NcWriterState& st, const std::string& target);
bool NcChangeMazakLathe(NcWriterState& st, const std::string& target);
bool NcChangeFlexiCam(NcWriterState& st, const std::string& target);
bool NcChangeSpinnerPeriphery840D(NcWriterState& st, const std::string& target);
bool NcChangeSpinnerFace840D(NcWriterState& st, const std::string& target);
bool NcChangeEckelmannExc66(NcWriterState& st, const std::string& target);
// The changes that position first and take the tool after the block (their
// rows keep the speed as it is).
bool NcChangeKoebler(NcWriterState& st, const std::string& target);
bool NcChangeCobalm(NcWriterState& st, const std::string& target);
// Takes no tool: its row adopts none, so this comes at every positioning.
bool NcChangeKuka(NcWriterState& st, const std::string& target);
// Unload the tool from the second change on, then take the new one.
bool NcChangeSpinnerPeripheryFanuc(NcWriterState& st, const std::string& target);
bool NcChangeSpinnerFaceFanuc(NcWriterState& st, const std::string& target);
// An offset tool (a station above 1000) is only positioned to, leaving the
// coolant words as they were.
bool NcChangeMultiCam(NcWriterState& st, const std::string& target);
// Ends the radius compensation before the retract.
bool NcChangeMultiCamComp(NcWriterState& st, const std::string& target);

}  // namespace pelo
