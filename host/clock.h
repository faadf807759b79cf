#pragma once
// Time for the program: a millisecond tick and a sleep. Tests install a
// manual clock whose sleeps only move its time on.
#include <cstdint>

namespace pelo {

class HostClock {
 public:
  virtual ~HostClock() = default;
  virtual std::uint64_t NowMs() = 0;
  virtual void SleepMs(int ms) = 0;
};

class ManualClock final : public HostClock {
 public:
  std::uint64_t NowMs() override { return now_; }
  void SleepMs(int ms) override { now_ += ms > 0 ? static_cast<std::uint64_t>(ms) : 0; }
  void Advance(std::uint64_t ms) { now_ += ms; }

 private:
  std::uint64_t now_ = 0;
};

// The clock in use; nullptr puts the system clock back.
HostClock& Clock();
void HostSetClock(HostClock* clock);

// Milliseconds since an arbitrary start, wrapping like a 32-bit tick count.
std::uint32_t HostTickCount();
void HostSleepMs(int ms);

}  // namespace pelo
