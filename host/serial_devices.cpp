#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/serial_device.h"

namespace pelo::host {
namespace {

namespace fs = std::filesystem;

// "ttyUSB10" after "ttyUSB9": the number of a name is compared by value.
bool NaturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t ie = i, je = j;
      while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
      while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
      const unsigned long long na = std::stoull(a.substr(i, ie - i));
      const unsigned long long nb = std::stoull(b.substr(j, je - j));
      if (na != nb) return na < nb;
      i = ie;
      j = je;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

bool HasNumberAfter(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The kernel creates every ttyS name whether a UART sits behind it or not;
// its type is 0 where none was found. Without the file the port is kept.
bool HasUart(const std::string& sysRoot, const std::string& name) {
  std::ifstream type(sysRoot + "/class/tty/" + name + "/type");
  int value = -1;
  if (!(type >> value)) return true;
  return value != 0;
}

}  // namespace

std::vector<std::string> ListSerialDevices(const std::string& devRoot, const std::string& sysRoot) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const char* prefix : {"ttyS", "ttyUSB", "ttyACM"}) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(devRoot, ec)) {
      const std::string name = entry.path().filename().string();
      if (!HasNumberAfter(name, prefix)) continue;
      if (std::string(prefix) == "ttyS" && !HasUart(sysRoot, name)) continue;
      names.push_back(name);
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    for (const std::string& name : names) out.push_back(devRoot + "/" + name);
  }
  // The names under serial/by-id stay the same whichever order adapters
  // were plugged in, so they are the ones worth keeping in a setting.
  std::vector<std::string> stable;
  for (const auto& entry : fs::directory_iterator(devRoot + "/serial/by-id", ec))
    stable.push_back(entry.path().string());
  std::sort(stable.begin(), stable.end());
  out.insert(out.end(), stable.begin(), stable.end());
  return out;
}

}  // namespace pelo::host
