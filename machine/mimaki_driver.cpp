/*
 * Turns the dispatcher's calls for a job into command strings on the serial port. MimakiBeginJob
 * opens the port and sends the opening commands, the calls after it each send one command, and
 * MimakiEndJob closes the port. Commands go out through Send, which drops them once
 * MachineJobState is non-zero, so a failed open silences the rest of the job.
 */
#include "machine/mimaki_driver.h"

#include <cstdio>
#include <string>

#include "machine/command_output.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/serial_port.h"

namespace pelo {
namespace {

constexpr std::size_t kMoveTextLimit = 40;

void Send(const std::string& text) {
  if (MachineJobState != 0) return;
  SerialWriteString(text, '\r');
  MachineNoteSerialStatus();
}

void BeginFromDispatcher(const ParMachine& m, const MachineJob*) {
  MimakiBeginJob(m);
}
void FinishFromDispatcher(const ParMachine& m, bool) {
  MimakiEndJob(m);
}

}  // namespace

void MimakiBeginJob(const ParMachine& m) {
  SerialStatus = 0;
  SerialOpen(m.Serial);
  if (SerialStatus > 0) {
    MachineJobState = MachineJobStateForSerial(SerialStatus);
    return;
  }
  Send("DF;IN;ZP0;!MC0;IP;SC;IW;RO;VS;");
}

// The rapid flag is ignored: rapid and feed moves give the same command, so only the speed
// commands sent before a move tell them apart.
void MimakiMove(const ParMachine& m, bool, float x, float y, float z) {
  std::string text = "ZM" + std::to_string(MachineSteps(x, m.StepX)) + "," +
                     std::to_string(MachineSteps(y, m.StepY)) + "," +
                     std::to_string(MachineSteps(z, m.StepZ)) + ";";
  if (text.size() > kMoveTextLimit) text.resize(kMoveTextLimit);
  Send(text);
}

void MimakiSetSpeedXY(const ParMachine&, float speed) {
  Send("VS" + std::to_string(MachineRound32(speed)) + ";");
}

void MimakiSetSpeedZ(const ParMachine&, float speed) {
  char text[48];
  // Z speed keeps two decimals, so 12.5 goes out as "!VZ12.50;", while the XY speed is rounded to
  // a whole number.
  std::snprintf(text, sizeof text, "!VZ%.2f;", double(speed));
  Send(text);
}

void MimakiSpindleOn(const ParMachine&) {
  Send("!MC1;");
}

void MimakiSpindleOff(const ParMachine&) {
  Send("!MC0;");
}

void MimakiEndJob(const ParMachine&) {
  SerialClose();
}

void MimakiRegisterDriver() {
  MachineDriver d;
  d.beginJob = BeginFromDispatcher;
  // A pause is no more than the spindle going off, and resume switches it on again.
  d.pause = MimakiSpindleOff;
  d.resume = MimakiSpindleOn;
  d.move = MimakiMove;
  d.spindleOn = MimakiSpindleOn;
  d.spindleOff = MimakiSpindleOff;
  d.setSpeedXY = MimakiSetSpeedXY;
  d.setSpeedZ = MimakiSetSpeedZ;
  d.finishJob = FinishFromDispatcher;
  MachineRegisterDriver(kMachineMimaki, d);
}

}  // namespace pelo
