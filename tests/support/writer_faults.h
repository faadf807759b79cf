#pragma once

#include <cstdint>
#include <functional>

namespace pelo::test {

// Power cuts and full disks for the writers of a user's file, each in a
// child process so that the test program itself is not harmed.

// Runs write in a child process and kills it with SIGKILL as soon as it calls
// the halfway callback it is given (a writer calls it from its Esc check, say
// after 40 % of its rows). True when the child was killed there.
bool KillWriterHalfWay(const std::function<void(const std::function<void()>& halfway)>& write);

// Runs write in a child process in which no file may grow beyond maxBytes (a
// write past it fails as on a full disk). The child's exit status is what
// write returned (0 to 255); -1 when the child did not end normally.
int RunWithFileSizeLimit(std::uint64_t maxBytes, const std::function<int()>& write);

}  // namespace pelo::test
