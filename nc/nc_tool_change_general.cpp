/*
 * Holds the tool changes of single controllers, each a fixed order of blocks put together from the
 * shared pieces for retract, tool call, change code, spindle and coolant. NcWriteRowToolChange
 * calls the one named in the controller's row, as a rule after the new tool has been taken over. A
 * function that writes the target itself returns true; one that returns false leaves the approach
 * to NcWriteToolChange. A wrong result would therefore write the approach twice or have the target
 * missing, and the order of the blocks is what each controller depends on.
 */
#include "nc/nc_tool_change_general.h"

#include <string>

#include "nc/nc_sequence_pieces.h"
#include "nc/nc_tool_change.h"

namespace pelo {

using namespace sequence;

namespace {

// The retract with its G word, then call, coolant and spindle; the frame
// writes the approach.
bool RetractCallCoolantSpindle(NcWriterState& st, const char* rapid) {
  // The retract leads, so the tool is at the safe height when the call comes.
  Block(st, {rapid, " Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {Coolant(st)});
  Block(st, {Spindle(st), " M3"});
  // No target is passed in, so the approach cannot be written here and false is the one fitting
  // answer.
  return false;
}

// The coolant goes off before the call, with the extra words of the
// controllers that have them; on again after the approach.
bool CoolantOffCallApproach(NcWriterState& st, const std::string& target, bool extraWords) {
  Block(st, {"G0 Z", SafeZ(st)});
  std::string off = "M9";
  // The extra words join the M9 block instead of getting a block of their own.
  if (extraWords) NcExtraCoolantWords(st, false, off);
  Block(st, {off});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target});
  // Follows the approach, which is why the approach is written here and not left to the frame.
  Block(st, {Coolant(st)});
  return true;
}

}  // namespace

// The plain order that many of the others vary: retract, call with change code, spindle start,
// approach.
bool NcChangeDinIso(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

// Call and speed share one block, and neither a change code nor M3 is written.
bool NcChangeEberle(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeKuhlmann(NcWriterState& st, const std::string& target) {
  // The compensation is ended before the retract, and the flag is cleared so that a later approach
  // does not end it again.
  if (st.RadiusCompOn) {
    Block(st, {"G40"});
    st.RadiusCompOn = false;
  }
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  // Stands between spindle start and approach to give the spindle time; with a dwell time of 0 in
  // the settings no block appears.
  NcDwell(st);
  Block(st, {"G0", target});
  return true;
}

bool NcChangeDeckelDialog11(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Spindle(st), Code(st)});
  // M3 rides on the approach block, so the speed is set in the call block but the spindle starts
  // with the move.
  Block(st, {"G0", target, " M3"});
  return true;
}

// No change code is written: the call block carries speed and M3 as well.
bool NcChangeHeidenhainCont12(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeDigma(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  // The set-up block calls no tool here: the first change loads the
  // spindle and has nothing to change.
  if (st.FirstPositioningFlag) {
    // The flag is used up here, so from the second change on the change code goes out ahead of the
    // call.
    st.FirstPositioningFlag = false;
  } else {
    Block(st, {Code(st)});
  }
  Block(st, {Call(st), Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeMahoPhilips432(NcWriterState& st, const std::string& target) {
  // The safe height is a Y word on this controller, so the retract runs along Y.
  Block(st, {"G0 Y", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeHeckert(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " L31"});
  // M3 stands before the speed word here, the reverse of the neighbouring sequences.
  Block(st, {"M3 ", Spindle(st)});
  Block(st, {"G0", target});
  return true;
}

// Call and speed stand alone in their blocks, without change code or M3; the coolant waits until
// the approach is done.
bool NcChangeMecanumeric(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st)});
  Block(st, {Spindle(st)});
  Block(st, {"G0", target});
  Block(st, {Coolant(st)});
  return true;
}

bool NcChangeFagor8050(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  // The length compensation is switched on after the change and before the approach, so the move
  // already runs with it.
  Block(st, {"G43"});
  Block(st, {"G0", target});
  Block(st, {Spindle(st), " M3"});
  // True although the spindle block comes last: what counts is that the target has been written.
  return true;
}

// The target stays unnamed because the frame writes it; this and the next function differ in the
// retract word, G0 or G00.
bool NcChangeVenture(NcWriterState& st, const std::string&) {
  return RetractCallCoolantSpindle(st, "G0");
}

bool NcChangeSelca(NcWriterState& st, const std::string&) {
  return RetractCallCoolantSpindle(st, "G00");
}

bool NcChangeMazakCentre(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  // While an axis is wrapped, the tool-change Y is put before the target; otherwise the target
  // goes out unchanged.
  Block(st, {"G0 G90", NcWrapTarget(st, target)});
  return true;
}

// Writes no retract of its own; NcChangeFidia puts one in front and reuses the rest.
bool NcChangeSiemens8MSubprogram(NcWriterState& st, const std::string&) {
  Block(st, {Call(st), Code(st)});
  Block(st, {Coolant(st)});
  Block(st, {Spindle(st)});
  return false;
}

bool NcChangeFidia(NcWriterState& st, const std::string& target) {
  Block(st, {"G00 Z", SafeZ(st)});
  // Passes the false on, so the frame writes the approach for this controller too.
  return NcChangeSiemens8MSubprogram(st, target);  // then the blocks of 35
}

bool NcChangeBesGrav(NcWriterState& st, const std::string& target) {
  // The spindle is stopped before the retract and started again after the call.
  Block(st, {"M5"});
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeAutoGrav(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  // The spindle starts with the approach, as M3 is missing from the call block.
  Block(st, {"G0", target, " M3"});
  return true;
}

bool NcChangeTessavind(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeKosy(NcWriterState& st, const std::string& target) {
  // The two outputs are set to .0 before the retract and to .1 again before the approach; both
  // pairs have to stay complete.
  Block(st, {"M10 O6.0"});
  Block(st, {"M10 O2.0"});
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M06 ", Call(st)});
  Block(st, {"M25 ", Spindle(st)});
  Block(st, {"M10 O6.1"});
  Block(st, {"M10 O2.1"});
  Block(st, {"G0", target});
  return true;
}

// As the plain order, but call and change code need a block each.
bool NcChangeBoschCc220(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeSiemens810(NcWriterState& st, const std::string&) {
  Block(st, {"G00 Z", SafeZ(st)});
  // The speed is set to 0 ahead of the call; the new speed follows after the coolant.
  Block(st, {"S0"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Coolant(st)});
  Block(st, {Spindle(st)});
  return false;
}

bool NcChangeMahoMh600(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  // Two rapids: first over the piece start, then to the target. Building the first rounds
  // PieceStart and moves LastPosition there.
  Block(st, {"G0", NcStartXY(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeIselNodes(NcWriterState& st, const std::string& target) {
  return CoolantOffCallApproach(st, target, false);
}

bool NcChangeMach234(NcWriterState& st, const std::string& target) {
  return CoolantOffCallApproach(st, target, true);
}

bool NcChangeWinPcNc(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  // M3 comes with the approach and the coolant after it, so both belong in this function.
  Block(st, {"G0", target, " M3"});
  Block(st, {Coolant(st)});
  return true;
}

bool NcChangeMazakM2(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  // No tool call is written, just the speed with the change code.
  Block(st, {Spindle(st), Code(st)});
  Block(st, {"G0 G90", NcWrapTarget(st, target)});
  Block(st, {Coolant(st)});
  return true;
}

bool NcChangeSiemens840DStandard(NcWriterState& st, const std::string& target) {
  // Coolant goes off before the retract, without asking whether it was wanted, and the spindle
  // speed goes to 0 before the call.
  Block(st, {"M9"});
  Block(st, {"G00 Z", SafeZ(st)});
  Block(st, {"S0"});
  Block(st, {Call(st)});
  Block(st, {Code(st)});
  Block(st, {Coolant(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {"G00", target});
  return true;
}

bool NcChangeSAndH(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  // G67 P3 and G68 P3 enclose the call; keep the call between them.
  Block(st, {"G67 P3"});
  Block(st, {Call(st), " ", Spindle(st)});
  Block(st, {"G68 P3"});
  Block(st, {"G0", target});
  return true;
}

// Neither speed nor coolant is written; the call stands between M21 and M11.
bool NcChangeXenetech(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {"M21"});
  Block(st, {Call(st)});
  Block(st, {"M11"});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeStepFour(NcWriterState& st, const std::string& target) {
  // This controller counts Z upwards as the safe height is set, like its
  // set-up block and every other Z word it gets: the retract goes to the
  // safe height as it stands, not its negation, which would lie below
  // the surface.
  Block(st, {"G00 Z", SafeZ(st)});
  // Just speed and coolant change here, as no call or change code is written.
  Block(st, {Spindle(st)});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangeMach3(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  // M9 appears when coolant is wanted; NcChangeSiemens840DStandard writes it in any case.
  if (CoolantWanted(st)) Block(st, {"M9"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  return true;
}

bool NcChangePnc1(NcWriterState& st, const std::string& target) {
  Block(st, {"G0 Z", SafeZ(st)});
  if (CoolantWanted(st)) Block(st, {"M22"});
  // The spindle is stopped and a dwell written before the call; a second dwell follows M03, so the
  // approach waits for the running spindle.
  Block(st, {"M05"});
  Block(st, {"G04 Q9"});
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M03"});
  Block(st, {"G04 Q8"});
  Block(st, {"G0", target});
  // Coolant comes back after the approach, under the same condition that wrote M22 above.
  if (CoolantWanted(st)) Block(st, {Coolant(st)});
  return true;
}

bool NcChangeCosign(NcWriterState& st, const std::string&) {
  Block(st, {"G0 Z", SafeZ(st)});
  // No tool call: the new speed is started with M13, and the frame adds the approach.
  Block(st, {Spindle(st), " M13"});
  return false;
}

// The blocks of NcChangeWinPcNc without the retract: no Z block is written before the call.
bool NcChangeWinPcNcSpindleAsZ(NcWriterState& st, const std::string& target) {
  Block(st, {Call(st), " ", Spindle(st), Code(st)});
  Block(st, {"G0", target, " M3"});
  Block(st, {Coolant(st)});
  return true;
}

// Follows NcChangeMach3 but writes neither the retract nor the M9 before the call.
bool NcChangeMach3SpindleAsZ(NcWriterState& st, const std::string& target) {
  Block(st, {Call(st), Code(st)});
  Block(st, {Spindle(st), " M3"});
  Block(st, {Coolant(st)});
  Block(st, {"G0", target});
  return true;
}

// No call, speed, coolant or retract: a fixed block and the approach are the whole change.
bool NcChangeFanucWireEdm(NcWriterState& st, const std::string& target) {
  NcWriteBlock(st, "M21M24");
  NcWriteBlock(st, "G0" + target);
  return true;
}

bool NcChangeDigmaHsm4(NcWriterState& st, const std::string& target) {
  // The previous tool is put back first, under its own call.
  Block(st, {Code(st), " ", Call(st)});
  // Must stay between the two calls: the block above needs the old tool, those below the new one.
  // The row therefore has to leave the taking to the blocks (InBlocks), or both calls would name
  // the new tool.
  NcAdoptTool(st);
  Block(st, {"G0 Z", SafeZ(st)});
  Block(st, {Code(st), " ", Call(st)});
  Block(st, {"M101 ", Call(st)});
  // Records the compensation as on, so that an approach form which cancels it writes its G40
  // later.
  st.RadiusCompOn = true;
  Block(st, {"G56"});
  Block(st, {Spindle(st)});
  Block(st, {"G0", target});
  return true;
}

}  // namespace pelo
