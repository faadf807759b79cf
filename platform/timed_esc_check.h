#pragma once
// The Esc check of long loops over small steps (facets, a drawing's
// groups), asked at most every 50 ms: asking pumps the message queue, which
// per step would cost more than the step. The first call always asks.
#include <cstdint>

#include "platform/cancel.h"
#include "platform/os_services.h"

namespace pelo {

class TimedEscCheck {
 public:
  // With a stride of n, only every n-th call reads the clock: for steps so
  // small that the clock's reading costs more than they do.
  TimedEscCheck() = default;
  explicit TimedEscCheck(std::uint32_t stride) : stride_(stride) {}

  // True when the user stopped the operation (ErrorState is 1 then).
  bool stopped() {
    if (asked_ && --untilClock_ > 0) return false;
    untilClock_ = stride_;
    const std::uint32_t now = TickCount();
    if (asked_ && now - last_ < kIntervalMs) return false;
    asked_ = true;
    last_ = now;
    return CheckEscAbort();
  }

 private:
  static constexpr std::uint32_t kIntervalMs = 50;
  std::uint32_t stride_ = 1, untilClock_ = 0;
  bool asked_ = false;
  std::uint32_t last_ = 0;
};

}  // namespace pelo
