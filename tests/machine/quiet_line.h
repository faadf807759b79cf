#pragma once
// Reading a simulated machine's line once the driver has stopped sending:
// for any simulator with settle(), received() and clearReceived().

namespace pelo::test {

// Returns once the machine has taken every byte the program wrote.
template <class Simulator>
void SettleLine(const Simulator& sim) {
  sim.settle();
}

// The bytes the machine got since the last call, once the line is quiet.
template <class Simulator>
auto TakeSent(Simulator& sim) {
  SettleLine(sim);
  auto bytes = sim.received();
  sim.clearReceived();
  return bytes;
}

}  // namespace pelo::test
