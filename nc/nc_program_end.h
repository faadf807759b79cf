#pragma once

#include "nc/nc_writer_state.h"

namespace pelo {

// Coolant and spindle off, retract, park move and end codes, as the row of
// the controller names them.
void WriteNcProgramEnd(NcWriterState& st);

// True for the subprogram formats, whose end (the lift, the spindle and the
// end code) belongs to the program that calls them.
bool NcEndIsLeftToTheCaller(int dialect);

// The stop hooks of the rows: the steps before the retract.
// The coolant-off words of the coolant writer.
void NcEndStopsCoolantWords(NcWriterState& st);
// "G0 Z2" (with G40 while the compensation is on), "M37" when coolant, then
// "G79 Z0", "G0 M05 S0" and "h0".
void NcEndStopsRisingToZ2(NcWriterState& st);
// The tool call of tool 0, then "M9" when coolant.
void NcEndStopsPuttingTheToolBack(NcWriterState& st);
// "HCI" while the arc mode is set, then "SEO 111".
void NcEndStopsArcModeOff(NcWriterState& st);
// "M9" when coolant, then the rapid with " B0 C0".
void NcEndStopsTurningTheAxesBack(NcWriterState& st);
// The extra coolant words, switched off, as one block.
void NcEndStopsExtraCoolantWords(NcWriterState& st);
// "M15" unless the motion state is 0, "M71" when coolant, "G1 E0", "G0 Z0".
void NcEndStopsDownToZ0(NcWriterState& st);

// After the retract: "M48" while a D offset is in effect, "M22" while the
// tool-down M word is on.
void NcEndToolDownOff(NcWriterState& st);

// The end hooks of the rows: end codes that are more than blocks of words.
// "M30", then the settings' end mark as a block unless it is empty.
void NcEndDinIsoMark(NcWriterState& st, bool rotaryWrapWasOn);
// "M30", then the raw line "N9999 %<title> G71" without block number.
void NcEndTitleLine(NcWriterState& st, bool rotaryWrapWasOn);
// The file ErgaenzEnde.PGM copied in (nothing when it is missing), "M9", "M30".
void NcEndSupplementFile(NcWriterState& st, bool rotaryWrapWasOn);
// The raw line "#".
void NcEndHashLine(NcWriterState& st, bool rotaryWrapWasOn);
// "M30", then the raw lines "?", "0000" and the byte 4.
void NcEndTapeMarks(NcWriterState& st, bool rotaryWrapWasOn);
// "M02", then the raw line "!".
void NcEndM02Exclamation(NcWriterState& st, bool rotaryWrapWasOn);
// "G13.1" unless the wrap writes x as the lathe's z, the returns to the
// lathe's home, "M99".
void NcEndLatheHome(NcWriterState& st, bool rotaryWrapWasOn);
// An empty line, "PTP HOME", "END".
void NcEndRobotHome(NcWriterState& st, bool rotaryWrapWasOn);
// "G115" when a rotary diameter was set, the spindle and clamp off, the rise
// to the safe height, "M101", "M99", "M30".
void NcEndRotaryOffAtSafeHeight(NcWriterState& st, bool rotaryWrapWasOn);
// "M99" or "M30", as the settings' end code says.
void NcEndM99OrM30(NcWriterState& st, bool rotaryWrapWasOn);
// The rotary axis to 0 when the wrap was on, "L M30", the END PGM line.
void NcEndRotaryZeroPgm(NcWriterState& st, bool rotaryWrapWasOn);
// "G114" when the path holds rotary records, "M101", "M30".
void NcEndRotaryOffM101(NcWriterState& st, bool rotaryWrapWasOn);

}  // namespace pelo
