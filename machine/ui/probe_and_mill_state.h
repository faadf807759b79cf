#pragma once
// The milling run that the probe-and-mill menu hands its projection to.
// An empty slot runs the set-up screen's own run; tests put a recorder
// there.

namespace pelo {

struct ParMachine;
struct MachineJob;

struct ProbeAndMillSlots {
  void (*runJob)(ParMachine& machine, MachineJob& job, int mode) = nullptr;
};

inline ProbeAndMillSlots ProbeAndMillServices;

}  // namespace pelo
