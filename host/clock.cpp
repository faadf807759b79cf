/*
 * Sends time queries and sleeps through one replaceable clock pointer, which starts at the system
 * clock and is never null.
 */
#include "host/clock.h"

#include <chrono>
#include <thread>

namespace pelo {

namespace {

class SystemClock final : public HostClock {
 public:
  std::uint64_t NowMs() override {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void SleepMs(int ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

SystemClock TheSystemClock;
HostClock* CurrentClock = &TheSystemClock;

}  // namespace

HostClock& Clock() {
  return *CurrentClock;
}
void HostSetClock(HostClock* clock) {
  // The pointer is not owned, so an installed clock must outlive its use.
  CurrentClock = clock ? clock : &TheSystemClock;
}
std::uint32_t HostTickCount() {
  // Keeping the low 32 bits makes the tick wrap after about 49.7 days.
  return static_cast<std::uint32_t>(CurrentClock->NowMs());
}
void HostSleepMs(int ms) {
  CurrentClock->SleepMs(ms);
}

}  // namespace pelo
