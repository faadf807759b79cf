/*
 * Starts outside programs with posix_spawn and keeps the ids of children not yet waited for in one
 * list. A start adds the child's id, a wait takes it out and blocks on it, and a sweep before the
 * next start polls the rest without blocking. When HostProcessStarter is set, a start goes to it
 * alone and the list stays untouched.
 */
#include "host/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace pelo {

namespace {
// Programs started without a wait; reaped when they are done.
std::vector<int>& Unwaited() {
  static std::vector<int> pids;
  return pids;
}
}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> args;
  std::string current;
  // inArg is kept apart from current so that an empty quoted argument counts: a "" b gives three
  // arguments, the middle one empty.
  bool inArg = false, quoted = false;
  for (std::size_t i = 0; i < commandLine.size(); ++i) {
    const char c = commandLine[i];
    if (c == '\\' && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
      current += '"';
      inArg = true;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      inArg = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArg) args.push_back(current);
      current.clear();
      inArg = false;
    } else {
      current += c;
      inArg = true;
    }
  }
  if (inArg) args.push_back(current);
  return args;
}

int HostStartProcess(const std::vector<std::string>& argv) {
  if (HostProcessStarter) return HostProcessStarter(argv);
  HostReapFinishedProcesses();
  if (argv.empty() || argv[0].empty()) return -1;
  // The pointers borrow the strings of argv, which outlive the call; the closing null ends the
  // vector.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = argv[0].find('/') == std::string::npos
                     ? posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ)
                     : posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) return -1;
  Unwaited().push_back(pid);
  return pid;
}

bool HostWaitProcess(int pid, int& exitCode) {
  auto& pids = Unwaited();
  // The id leaves the list first, so a later sweep does not poll a child whose status is collected
  // here.
  pids.erase(std::remove(pids.begin(), pids.end(), pid), pids.end());
  int status = 0;
  pid_t got;
  do {
    got = ::waitpid(pid, &status, 0);
  } while (got < 0 && errno == EINTR);
  // A child ended by a signal, or a failed wait, gives false and leaves exitCode untouched.
  if (got != pid || !WIFEXITED(status)) return false;
  exitCode = WEXITSTATUS(status);
  return true;
}

void HostReapFinishedProcesses() {
  auto& pids = Unwaited();
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](int pid) {
                              int status = 0;
                              return ::waitpid(pid, &status, WNOHANG) == pid;
                            }),
             pids.end());
}

bool HostOpenWithDesktop(const std::string& target) {
  if (target.empty()) return false;
  return HostStartProcess({"xdg-open", target}) > 0;
}

}  // namespace pelo
