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

SystemClock systemClock;
HostClock* current = &systemClock;

}  // namespace

HostClock& Clock() {
  return *current;
}
void HostSetClock(HostClock* clock) {
  current = clock ? clock : &systemClock;
}
std::uint32_t HostTickCount() {
  return static_cast<std::uint32_t>(current->NowMs());
}
void HostSleepMs(int ms) {
  current->SleepMs(ms);
}

}  // namespace pelo
