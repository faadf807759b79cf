/*
 * Logs each byte the program sends and answers from an ordered list of rules. The pump calls
 * onBytes with mutex_ already held, and the other methods read or change the same data under that
 * mutex.
 */
#include "tests/support/machine_simulator.h"

namespace pelo::test {

MachineSimulator::MachineSimulator() = default;
MachineSimulator::~MachineSimulator() = default;

void MachineSimulator::answer(std::string trigger, std::string reply) {
  std::lock_guard lock(mutex_);
  rules_.emplace_back(std::move(trigger), std::move(reply));
}

std::string MachineSimulator::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<MachineSimulator::Received> MachineSimulator::transcript() const {
  std::lock_guard lock(mutex_);
  return transcript_;
}

bool MachineSimulator::waitForBytes(std::size_t n, std::chrono::milliseconds limit) const {
  // The pump locks mutex_ around each check, so taking it here as well would lock it twice.
  return pump_.waitUntil([&] { return received_.size() >= n; }, limit);
}

std::string MachineSimulator::onBytes(std::string_view bytes, std::chrono::milliseconds at) {
  std::string reply;
  for (const char c : bytes) {
    transcript_.push_back({at, static_cast<std::uint8_t>(c)});
    received_.push_back(c);
    // Just the next unused rule is tried, against the tail of the whole log, so a trigger may
    // arrive split over several calls.
    if (nextRule_ < rules_.size()) {
      const std::string& trigger = rules_[nextRule_].first;
      if (received_.size() >= trigger.size() &&
          received_.compare(received_.size() - trigger.size(), trigger.size(), trigger) == 0)
        reply += rules_[nextRule_++].second;
    }
  }
  return reply;
}

}  // namespace pelo::test
