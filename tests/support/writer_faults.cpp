/*
 * Both functions fork, run the writer in the child and judge the outcome by the status from
 * waitpid, which also reaps the child. The kill is timed by a pipe: one byte from the child means
 * that its writer stands at the halfway point.
 */
#include "tests/support/writer_faults.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelo::test {

bool KillWriterHalfWay(const std::function<void(const std::function<void()>& halfway)>& write) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(fds[0]);
    const int ready = fds[1];
    write([ready] {
      const char byte = 1;
      if (::write(ready, &byte, 1) == 1)
        for (;;) ::pause();  // killed here, in the middle of the file
    });
    ::_exit(0);
  }
  ::close(fds[1]);
  char byte = 0;
  // Blocks until the byte arrives or the child ends. As the parent has closed its own write end, a
  // child that never calls halfway gives end of file here and is not killed.
  const bool halfway = ::read(fds[0], &byte, 1) == 1;
  ::close(fds[0]);
  if (halfway) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return halfway && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int RunWithFileSizeLimit(std::uint64_t maxBytes, const std::function<int()>& write) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Without this the first write past the limit would end the child.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(maxBytes), static_cast<rlim_t>(maxBytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(write() & 0xFF);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child passes on the low eight bits, so a result of 256 arrives as 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pelo::test
