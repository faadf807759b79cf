#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/path_record.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

// Machine types (byte 0 of the machine record).
enum MachineTypeValue : std::uint8_t {
  kMachineMimaki = 0,
  kMachineUndefined = 1,
  kMachineLangMcg = 2,
  kMachineDinIso = 3,
  kMachineVhf = 4,
  kMachineKuhlmann = 5,
  kMachinePcNc = 6,
  kMachineIselCpm = 7,
  kMachineGravograph = 8,
  kMachineRoland3D = 9,
  kMachineRoland2D = 10,
};

// The job state of a probe or tool that met the work in a move that was no
// measurement (a rapid, a traverse, an approach).
inline constexpr std::uint16_t kMachineCollision = 14;

// Kind 3 (interface error) for a serial status: (status & 0x7F) * 256 + 3.
inline std::uint16_t MachineJobStateForSerial(std::int16_t serialStatus) {
  return static_cast<std::uint16_t>(((serialStatus & 0x7F) << 8) + 3);
}

// The working records of the drivers. Each driver asks for its own record
// type, so a record left behind by one driver (LANG MCG keeps its record
// after a job) is never read by another after a change of machine type.
class MachineDriverContexts {
 public:
  template <class T>
  T& get() {
    auto& slot = records_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>*>(slot.get())->value;
  }
  template <class T>
  T* find() {
    auto it = records_.find(std::type_index(typeid(T)));
    return it == records_.end() ? nullptr : &static_cast<Holder<T>*>(it->second.get())->value;
  }
  template <class T>
  void release() {
    records_.erase(std::type_index(typeid(T)));
  }
  void releaseAll() { records_.clear(); }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    T value{};
  };
  std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> records_;
};

// The routines of one machine type's driver; an empty entry means the
// driver has no routine for that operation (the dispatcher's default).
struct MachineDriver {
  void (*beginJob)(const ParMachine&, const MachineJob*) = nullptr;
  void (*repeatPause)(const ParMachine&) = nullptr;
  void (*setOutput)(const ParMachine&, float x, float y) = nullptr;
  void (*pause)(const ParMachine&) = nullptr;
  float (*measuringRun)(const ParMachine&) = nullptr;
  void (*resume)(const ParMachine&) = nullptr;
  float (*probePoint)(const ParMachine&, float x, float y, float z) = nullptr;
  void (*move)(const ParMachine&, bool rapid, float x, float y, float z) = nullptr;
  void (*setSpindleSpeed)(const ParMachine&, float speed) = nullptr;
  void (*toolChange)(std::int16_t tool, const ParMachine&) = nullptr;
  void (*auxOn)(const ParMachine&) = nullptr;
  void (*auxOff)(const ParMachine&) = nullptr;
  void (*spindleOn)(const ParMachine&) = nullptr;
  void (*spindleOff)(const ParMachine&) = nullptr;
  void (*contourStart)(const ParMachine&) = nullptr;
  void (*setSpeedXY)(const ParMachine&, float speed) = nullptr;
  void (*setSpeedZ)(const ParMachine&, float speed) = nullptr;
  void (*finishJob)(const ParMachine&, bool normalEnd) = nullptr;
  void (*release)(const ParMachine&) = nullptr;
  void (*handControlOn)(const ParMachine&) = nullptr;
  bool (*readPosition)(const ParMachine&, float& x, float& y, std::int16_t& failures) = nullptr;
  void (*handControlOff)(const ParMachine&) = nullptr;
  void (*closeStatusWindow)(const ParMachine&) = nullptr;
  void (*readPositionKuhlmann)(PathRecord& out, const ParMachine&) = nullptr;
  // False while the last point moved to waits in the driver's own buffer
  // (arc fitting) and is not yet written; empty: every move is written at
  // once.
  bool (*lastPointWritten)() = nullptr;
  // Asks the controller whether it has taken everything sent; true when
  // it answered. Empty for protocols without an answer.
  bool (*confirmTaken)(const ParMachine&) = nullptr;
  // Forgets the points that wait in the driver's own buffer (a stop: they
  // must not go out before the lift).
  void (*dropPending)(const ParMachine&) = nullptr;
  // A move that senses the probe on its way; true when it touched, with
  // the point where it stopped. Empty: machines without a probe input.
  bool (*sensedMove)(const ParMachine&, float& x, float& y, float& z) = nullptr;
};

// Drivers register their routines for their machine type at start-up.
void MachineRegisterDriver(std::uint8_t type, const MachineDriver& driver);
void MachineUnregisterDrivers();

std::uint8_t MachineTypeOf(const ParMachine& machine);

void MachineBeginJob(const ParMachine& machine, const MachineJob* table);
void MachineRepeatPause(const ParMachine& machine);
void MachineSetOutput(const ParMachine& machine, float x, float y);
void MachinePause(const ParMachine& machine);
float MachineMeasuringRun(const ParMachine& machine);
void MachineResume(const ParMachine& machine);
float MachineProbePoint(const ParMachine& machine, float x, float y, float z);
// Moves to (x, y, z) sensing the probe: true when it touched on the way,
// with (x, y, z) where it stopped. A machine without a probe input makes a
// plain rapid and never touches.
bool MachineSensedMove(const ParMachine& machine, float& x, float& y, float& z);
void MachineMove(const ParMachine& machine, bool rapid, float x, float y, float z);
void MachineSetSpindleSpeed(const ParMachine& machine, float speed);
void MachineToolChange(std::int16_t tool, const ParMachine& machine);
void MachineAuxOn(const ParMachine& machine);
void MachineAuxOff(const ParMachine& machine);
void MachineSpindleOn(const ParMachine& machine);
void MachineSpindleOff(const ParMachine& machine);
void MachineContourStart(const ParMachine& machine);
void MachineSetSpeedXY(const ParMachine& machine, float speed);
void MachineSetSpeedZ(const ParMachine& machine, float speed);
void MachineFinishJob(const ParMachine& machine, bool normalEnd);
void MachineEndJob(const ParMachine& machine);
void MachineRelease(const ParMachine& machine);
// True when the controller confirmed that it has taken everything; false
// when it could not (the job state then says why) or cannot be asked.
bool MachineConfirmTaken(const ParMachine& machine);
void MachineDropPending(const ParMachine& machine);
bool MachineHasCapability(const ParMachine& machine, std::int16_t number);
void MachineHandControlOn(const ParMachine& machine);
bool MachineReadPosition(const ParMachine& machine, float& x, float& y, std::int16_t& failures);
void MachineHandControlOff(const ParMachine& machine);
void MachineCloseStatusWindow(const ParMachine& machine);
void MachineReadPositionKuhlmann(PathRecord& out, const ParMachine& machine);

}  // namespace pelo

// The state this header's routines keep, which needs the types above.
#include "machine/machine_state.h"
