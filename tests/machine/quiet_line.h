#pragma once
// Reading a simulated machine's line once the driver has stopped sending:
// for any simulator with received() and clearReceived().
#include <chrono>
#include <thread>

namespace pelo::test {

// Waits until nothing more arrives.
template <class Simulator>
void SettleLine(const Simulator& sim) {
  std::size_t n = 0;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const std::size_t now = sim.received().size();
    if (now == n) break;
    n = now;
  }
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
