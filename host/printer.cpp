#include "host/printer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "host/process.h"

namespace pelo {

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return !out.fail();
}

}  // namespace

bool HostPrintText(const std::string& printer, const std::string& title, const std::string& text) {
  const std::string prefix = kPrintToFilePrefix;
  if (printer.compare(0, prefix.size(), prefix) == 0)
    return WriteFile(printer.substr(prefix.size()), text);
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/pelo-print-XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) return false;
  close(fd);
  name = buffer.data();
  bool ok = WriteFile(name, text);
  if (ok) {
    std::vector<std::string> argv = {"lp", "-t", title};
    if (!printer.empty()) argv.insert(argv.end(), {"-d", printer});
    argv.insert(argv.end(), {"--", name});
    const int pid = HostStartProcess(argv);
    int exitCode = -1;
    ok = pid > 0 && HostWaitProcess(pid, exitCode) && exitCode == 0;
  }
  std::remove(name.c_str());
  return ok;
}

}  // namespace pelo
