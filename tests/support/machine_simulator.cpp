#include "tests/support/machine_simulator.h"

#include <poll.h>
#include <unistd.h>

namespace pelo::test {

MachineSimulator::MachineSimulator() : start_(std::chrono::steady_clock::now()) {
  if (auto pair = host::OpenPtyPair()) pty_ = *pair;
  if (ok()) thread_ = std::thread([this] { run(); });
}

MachineSimulator::~MachineSimulator() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  host::ClosePtyMaster(pty_);
}

void MachineSimulator::answer(std::string trigger, std::string reply) {
  std::lock_guard lock(mutex_);
  rules_.emplace_back(std::move(trigger), std::move(reply));
}

void MachineSimulator::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(pty_.masterFd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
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
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    {
      std::lock_guard lock(mutex_);
      if (received_.size() >= n) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

void MachineSimulator::run() {
  std::uint8_t buf[4096];
  while (!stop_) {
    pollfd p{pty_.masterFd, POLLIN, 0};
    int r = ::poll(&p, 1, 20);
    if (r <= 0) continue;
    if (!(p.revents & POLLIN)) {
      // No slave side open yet (or closed again): nothing to read.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    ssize_t n = ::read(pty_.masterFd, buf, sizeof buf);
    if (n <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    std::string reply;
    {
      std::lock_guard lock(mutex_);
      auto at = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start_);
      for (ssize_t i = 0; i < n; ++i) {
        transcript_.push_back({at, buf[i]});
        received_.push_back(static_cast<char>(buf[i]));
        if (nextRule_ < rules_.size()) {
          const std::string& trigger = rules_[nextRule_].first;
          if (received_.size() >= trigger.size() &&
              received_.compare(received_.size() - trigger.size(), trigger.size(), trigger) == 0)
            reply += rules_[nextRule_++].second;
        }
      }
    }
    if (!reply.empty()) send(reply);
  }
}

}  // namespace pelo::test
