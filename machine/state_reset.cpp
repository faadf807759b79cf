/*
 * Keeps one list of the program-wide variables of machine/ that have start values and puts them
 * back on request. The list is registered once through kStartValuesTaken while statics are
 * initialised and run again at the end of ResetMachineState. That call first closes the serial
 * line and empties the installed hooks, because closing still works with the state the list then
 * overwrites.
 */
#include "machine/state_reset.h"

#include "machine/command_file_state.h"
#include "machine/din_file_state.h"
#include "machine/job_run_state.h"
#include "machine/job_table_state.h"
#include "machine/jog_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_state.h"
#include "machine/mcg_state.h"
#include "machine/reached_points_state.h"
#include "machine/run_display_state.h"
#include "machine/serial_port.h"
#include "machine/serial_state.h"
#include "machine/tool_change_state.h"
#include "machine/vhf_state.h"
#include "platform/state_reset.h"

namespace pelo {

namespace {

// A variable missing from this list keeps its value through a reset, so one added to a state
// header belongs here too.
void RestoreMachineStartValues() {
  RestoreStartValues<MachineJobState>();              // machine_state.h
  RestoreStartValues<MachineCommandFileEditor>();     // command_file_state.h
  RestoreStartValues<IsoFixedMoment>();               // din_file_state.h
  RestoreStartValues<RunDisplay>();                   // run_display_state.h
  RestoreStartValues<JogWindowPanel>();               // jog_state.h
  RestoreStartValues<JobSelectToolDialog>();          // job_table_state.h
  RestoreStartValues<McgStatusWindow>();              // mcg_state.h
  RestoreStartValues<RunState, RunPreview>();         // job_run_state.h
  RestoreStartValues<ToolChangeDialogs>();            // tool_change_state.h
  RestoreStartValues<VhfInitPending>();               // vhf_state.h
  RestoreStartValues<SentPoints, LastResumePoint>();  // reached_points_state.h
  RestoreStartValues<SerialCharDelay, SerialHandshakeMode, SerialPortOpen, SerialStatus,
                     SerialWaitMessageDelay, SerialDevicePaths, SerialBytesWritten,
                     SerialBytesHanded, SerialBytesConfirmed, SerialBytesLeft, SerialOutQueue,
                     SerialChunkEnd, SerialCommandDepth, SerialBaud>();  // serial_state.h
}

const StartValuesTaken kStartValuesTaken(RestoreMachineStartValues);

}  // namespace

void ResetMachineState() {
  // The line is closed and the slots a test fills are emptied first.
  if (SerialPortOpen) SerialClose();
  // Null brings back the real clock; the caller owns the installed one and may destroy it after
  // the reset, so no pointer to it may stay.
  SerialSetClock(nullptr);
  SerialSetUiHooks({});
  SerialSetDeviceOpener({});
  MachineDriverContext = {};  // the drivers' records are made again on first use
  RestoreMachineStartValues();
}

}  // namespace pelo
