#include "machine/pcnc_driver.h"

#include <cmath>
#include <string>

#include "machine/command_output.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/pcnc_state.h"
#include "machine/serial_port.h"

namespace pelo {
namespace {

PcNcContext* Context() {
  return MachineDriverContext.find<PcNcContext>();
}

// A serial failure is noted once as the job's state; the port's status is
// cleared so that it does not count again.
void TakeSerialStatus() {
  MachineNoteSerialStatus();
  SerialStatus = 0;
}

void Send(const std::string& text) {
  if (MachineJobState != 0 || text.empty()) return;
  MachineSendHandshake(text, "\r");
  TakeSerialStatus();
}

std::string Micrometres(double mm) {
  return std::to_string(MachineRound32(mm * 1000.0));
}

// Reads the answer to "$Hzxy" up to its CR, at most kPcNcAnswerLimit
// characters.
std::string ReadAnswer() {
  std::string answer;
  while (MachineJobState == 0 && answer.size() < kPcNcAnswerLimit) {
    const std::uint8_t b = SerialReadByte();
    TakeSerialStatus();
    if (MachineJobState != 0 || b == '\r') break;
    // The answer is plain text: a byte beyond it is line noise or a wrong
    // line setting, and no answer to wait out.
    if (b >= 0x80 || b == 0) {
      MachineJobState = MachineJobStateForSerial(kSerialGarbled);
      break;
    }
    answer.push_back(static_cast<char>(b));
  }
  return answer;
}

// The operations that send nothing: the next relative line names "V9,"
// again. Without a job they do nothing.
void MarkPrefix() {
  if (PcNcContext* c = Context()) c->PrefixPending = 1;
}
void MarkPrefixAndPurge() {
  if (!Context()) return;
  MarkPrefix();
  SerialPurgeReceive();
}

void MarkPrefixOf(const ParMachine&) {
  MarkPrefix();
}

// One axis of a relative line: the lower-case letter with the difference
// when that is shorter than the absolute coordinate, else the upper-case
// letter with the coordinate. `last` follows by the difference sent.
void AxisWord(std::string& line, char letter, float target, float& last) {
  const std::int32_t d = MachineRound32((double(target) - last) * 1000.0);
  if (d == 0) return;
  const std::string relative = std::to_string(d);
  const std::string absolute = Micrometres(target);
  if (relative.size() < absolute.size())
    line += static_cast<char>(letter - 'A' + 'a') + relative;
  else
    line += letter + absolute;
  last = static_cast<float>(double(last) + d / 1000.0);
}

void BeginFromDispatcher(const ParMachine& m, const MachineJob*) {
  PcNcBeginJob(m);
}
void FinishFromDispatcher(const ParMachine& m, bool) {
  PcNcEndJob(m);
}

}  // namespace

void PcNcBeginJob(const ParMachine& m) {
  PcNcContext& c = MachineDriverContext.get<PcNcContext>();
  c = PcNcContext{};
  // A failed open shows as the status taken before the first byte.
  SerialOpen(m.Serial);
  Send("@M0");
  // The rapid speed in mm/s, from m/min.
  Send("#G0," + std::to_string(MachineRound32(double(m.TraverseSpeed) / 0.06)));
  Send("#G9,17");
  Send("#C7,1");
  // Only the receive side is ever purged: purging the send side would throw
  // away the commands just written that have not yet left the port.
  SerialPurgeReceive();
  Send("@M1");
  // The receive queue is emptied before the question, not after it, so
  // that a controller that answers at once is not cut off.
  SerialPurgeReceive();
  Send("$Hzxy");
  if (MachineJobState == 0) c.HomeAnswer = ReadAnswer();
  Send("@M2");
  SerialPurgeReceive();
}

void PcNcMove(const ParMachine&, bool rapid, float x, float y, float z) {
  PcNcContext* c = Context();
  if (!c) return;
  const std::string absolute = "X" + Micrometres(x) + "Y" + Micrometres(y) + "Z" + Micrometres(z);
  if (rapid || c->AbsolutePending) {
    Send((rapid ? "V0," : "V9,") + absolute);
    c->LastX = x;
    c->LastY = y;
    c->LastZ = z;
    if (rapid) {
      c->PrefixPending = 1;
    } else {
      c->AbsolutePending = 0;
      c->PrefixPending = 0;
    }
    return;
  }
  std::string line;
  AxisWord(line, 'X', x, c->LastX);
  AxisWord(line, 'Y', y, c->LastY);
  AxisWord(line, 'Z', z, c->LastZ);
  if (line.empty()) return;
  if (c->PrefixPending) {
    line = "V9," + line;
    c->PrefixPending = 0;
  }
  Send(line);
}

void PcNcSetSpeed(const ParMachine&, float speed) {
  PcNcContext* c = Context();
  if (!c) return;
  Send("G9," + Micrometres(speed));
  c->PrefixPending = 1;
  SerialPurgeReceive();
}

void PcNcEndJob(const ParMachine&) {
  if (Context()) Send("@M0");
  SerialClose();
  MachineDriverContext.release<PcNcContext>();
}

void PcNcRegisterDriver() {
  MachineDriver d;
  d.beginJob = BeginFromDispatcher;
  d.setOutput = [](const ParMachine&, float, float) { MarkPrefix(); };
  d.pause = MarkPrefixOf;
  d.resume = MarkPrefixOf;
  // No measuring run: 0.0 and the capability answered no, so that it is
  // not taken for a measured tool length.
  d.measuringRun = [](const ParMachine&) {
    MarkPrefix();
    return 0.0f;
  };
  d.move = PcNcMove;
  d.setSpindleSpeed = [](const ParMachine&, float) { MarkPrefix(); };
  d.toolChange = [](std::int16_t, const ParMachine&) { MarkPrefix(); };
  d.auxOn = MarkPrefixOf;
  d.auxOff = MarkPrefixOf;
  d.spindleOn = MarkPrefixOf;
  d.spindleOff = MarkPrefixOf;
  d.setSpeedXY = PcNcSetSpeed;
  d.setSpeedZ = PcNcSetSpeed;
  d.finishJob = FinishFromDispatcher;
  d.release = [](const ParMachine&) { MarkPrefixAndPurge(); };
  d.handControlOn = [](const ParMachine&) { MarkPrefixAndPurge(); };
  d.handControlOff = [](const ParMachine&) { MarkPrefixAndPurge(); };
  d.readPosition = [](const ParMachine&, float& x, float& y, std::int16_t&) {
    MarkPrefixAndPurge();
    x = 0.0f;
    y = 0.0f;
    return false;
  };
  MachineRegisterDriver(kMachinePcNc, d);
}

void IselCpmRegisterDriver() {
  // Every routine of isel CPM is empty; the dispatcher's defaults give the
  // measuring run 0.0, no capabilities and no position.
  MachineRegisterDriver(kMachineIselCpm, MachineDriver{});
}

}  // namespace pelo
