/*
 * Passes each machine operation to the driver registered for the machine's type, a table of
 * routines any of which may be empty. Around a driver call stands an Operation, which marks the
 * start and end of its commands for the serial layer and turns a line failure at the end into
 * MachineJobState. Without a driver or routine most operations do nothing, while those with a
 * result return a fixed value. Drivers must be registered before a job begins, and beginning a job
 * clears the job state and the points noted as sent.
 */
#include "machine/machine_dispatcher.h"
#include "machine/machine_state.h"
#include "machine/reached_points.h"
#include "machine/serial_port.h"
#include "machine/serial_state.h"

#include <array>
#include <cstring>

namespace pelo {
namespace {

// Indexed directly by the type number, so a new type above 10 needs a larger array.
std::array<MachineDriver, 11> Drivers{};

// The driver of a type, or null for types without one (1 and above 10).
const MachineDriver* DriverOf(const ParMachine& machine) {
  std::uint8_t type = MachineTypeOf(machine);
  if (type == kMachineUndefined || type >= Drivers.size()) return nullptr;
  // A type in range with nothing registered yields a table of empty routines, not null, so callers
  // test the routine as well.
  return &Drivers[type];
}

// The commands of an operation go to the device once it is done, whole; a
// line that fails while they go ends the job as the driver's own failures do.
class Operation {
 public:
  Operation() { SerialBeginCommand(); }
  ~Operation() {
    // Noted before the end mark, so that only a failure arising while the commands go out is
    // reported here; an earlier one is the driver's to report. A job state already set is kept.
    const bool lineWasOk = SerialStatus == 0;
    if (!SerialMarkCommandEnd() && lineWasOk && MachineJobState == 0)
      MachineJobState = MachineJobStateForSerial(SerialStatus);
  }
  // A copy would mark the end of the same operation twice.
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
};

// No operation is opened when there is nothing to call, so the serial layer sees no empty command.
template <class Fn, class... Args>
void Call(const ParMachine& machine, Fn MachineDriver::*routine, Args&&... args) {
  if (const MachineDriver* d = DriverOf(machine); d && d->*routine) {
    Operation operation;
    (d->*routine)(std::forward<Args>(args)...);
  }
}

}  // namespace

// The table is copied, so the caller's may go away afterwards. A type outside the array, or the
// undefined one, is ignored.
void MachineRegisterDriver(std::uint8_t type, const MachineDriver& driver) {
  if (type < Drivers.size() && type != kMachineUndefined) Drivers[type] = driver;
}

void MachineUnregisterDrivers() {
  Drivers.fill(MachineDriver{});
}

// Reads the first byte of the record, so the type must stay the first thing in ParMachine.
std::uint8_t MachineTypeOf(const ParMachine& machine) {
  std::uint8_t type;
  std::memcpy(&type, &machine, 1);
  return type;
}

// The state and the noted points are reset even when the type has no driver, so nothing from the
// previous job carries over.
void MachineBeginJob(const ParMachine& m, const MachineJob* table) {
  MachineJobState = 0;
  ForgetSentPoints();
  Call(m, &MachineDriver::beginJob, m, table);
}

void MachineRepeatPause(const ParMachine& m) {
  Call(m, &MachineDriver::repeatPause, m);
}
void MachineSetOutput(const ParMachine& m, float x, float y) {
  Call(m, &MachineDriver::setOutput, m, x, y);
}
void MachinePause(const ParMachine& m) {
  Call(m, &MachineDriver::pause, m);
}

// The first group measures through its driver, the second has no measuring run and reports 0, and
// the rest report a failure with -1.
float MachineMeasuringRun(const ParMachine& m) {
  switch (MachineTypeOf(m)) {
    case kMachineLangMcg:
    case kMachineKuhlmann:
    case kMachinePcNc:
      if (const MachineDriver* d = DriverOf(m); d && d->measuringRun) {
        Operation operation;
        // The result is fixed before the operation closes, so a line failure at the closing shows
        // in MachineJobState and not in the returned height.
        return d->measuringRun(m);
      }
      return -1.0f;  // no driver to measure with: a failed measurement
    case kMachineVhf:
    case kMachineIselCpm:
    case kMachineGravograph:
    case kMachineRoland3D:
    case kMachineRoland2D:
      return 0.0f;
    default:
      return -1.0f;
  }
}

void MachineResume(const ParMachine& m) {
  Call(m, &MachineDriver::resume, m);
}

float MachineProbePoint(const ParMachine& m, float x, float y, float z) {
  if (MachineTypeOf(m) == kMachineLangMcg) {
    if (const MachineDriver* d = DriverOf(m); d && d->probePoint) {
      Operation operation;
      return d->probePoint(m, x, y, z);
    }
    return -1.0f;
  }
  return 0.0f;
}

// Without a sensing routine this becomes a plain rapid move; the coordinates stay as given and
// false tells the caller that nothing was sensed.
bool MachineSensedMove(const ParMachine& m, float& x, float& y, float& z) {
  const MachineDriver* d = DriverOf(m);
  if (!d || !d->sensedMove) {
    MachineMove(m, true, x, y, z);
    return false;
  }
  Operation operation;
  return d->sensedMove(m, x, y, z);
}

void MachineMove(const ParMachine& m, bool rapid, float x, float y, float z) {
  const MachineDriver* d = DriverOf(m);
  if (!d || !d->move) return;
  {
    Operation operation;
    d->move(m, rapid, x, y, z);
  }
  // A driver without lastPointWritten counts as writing at once. One that buffers points, as the
  // Kuhlmann driver does, can hold the note back while the point still waits.
  if (MachineJobState == 0 && (!d->lastPointWritten || d->lastPointWritten()))
    NoteSentPoint(MachineTypeOf(m), x, y);
}
void MachineSetSpindleSpeed(const ParMachine& m, float speed) {
  Call(m, &MachineDriver::setSpindleSpeed, m, speed);
}
void MachineToolChange(std::int16_t tool, const ParMachine& m) {
  Call(m, &MachineDriver::toolChange, tool, m);
}
void MachineAuxOn(const ParMachine& m) {
  Call(m, &MachineDriver::auxOn, m);
}
void MachineAuxOff(const ParMachine& m) {
  Call(m, &MachineDriver::auxOff, m);
}
void MachineSpindleOn(const ParMachine& m) {
  Call(m, &MachineDriver::spindleOn, m);
}
void MachineSpindleOff(const ParMachine& m) {
  Call(m, &MachineDriver::spindleOff, m);
}
void MachineContourStart(const ParMachine& m) {
  Call(m, &MachineDriver::contourStart, m);
}
void MachineSetSpeedXY(const ParMachine& m, float speed) {
  Call(m, &MachineDriver::setSpeedXY, m, speed);
}
void MachineSetSpeedZ(const ParMachine& m, float speed) {
  Call(m, &MachineDriver::setSpeedZ, m, speed);
}
void MachineFinishJob(const ParMachine& m, bool normalEnd) {
  Call(m, &MachineDriver::finishJob, m, normalEnd);
}
void MachineEndJob(const ParMachine& m) {
  MachineFinishJob(m, true);
}
void MachineRelease(const ParMachine& m) {
  Call(m, &MachineDriver::release, m);
}
void MachineDropPending(const ParMachine& m) {
  Call(m, &MachineDriver::dropPending, m);
}
// A driver that cannot ask its device gives false, the same as a confirmation that failed.
bool MachineConfirmTaken(const ParMachine& m) {
  const MachineDriver* d = DriverOf(m);
  if (!d || !d->confirmTaken) return false;
  Operation operation;
  return d->confirmTaken(m);
}

bool MachineHasCapability(const ParMachine& m, std::int16_t number) {
  switch (MachineTypeOf(m)) {
    case kMachineLangMcg:
      return number == 1 || number == 2;
    case kMachineKuhlmann:
      return number == 2;
    default:
      return false;
  }
}

void MachineHandControlOn(const ParMachine& m) {
  Call(m, &MachineDriver::handControlOn, m);
}

// Without a routine the position reads as 0, 0 with false, and the failure count is left
// untouched.
bool MachineReadPosition(const ParMachine& m, float& x, float& y, std::int16_t& failures) {
  if (const MachineDriver* d = DriverOf(m); d && d->readPosition) {
    Operation operation;
    return d->readPosition(m, x, y, failures);
  }
  x = 0.0f;
  y = 0.0f;
  return false;
}

void MachineHandControlOff(const ParMachine& m) {
  Call(m, &MachineDriver::handControlOff, m);
}
void MachineCloseStatusWindow(const ParMachine& m) {
  Call(m, &MachineDriver::closeStatusWindow, m);
}
// With no routine for it the record keeps its old contents, so the caller should set it
// beforehand.
void MachineReadPositionKuhlmann(PathRecord& out, const ParMachine& m) {
  Call(m, &MachineDriver::readPositionKuhlmann, out, m);
}

}  // namespace pelo
