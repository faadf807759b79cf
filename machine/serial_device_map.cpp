/*
 * Keeps the port map in its text file alone: nothing is cached, so a lookup parses the file anew
 * and a change reads it, edits the map and writes it all back. Lines that did not parse are
 * therefore gone after the next change.
 */
#include "machine/serial_device_map.h"

#include <cctype>

#include "platform/file_io.h"

namespace pelo {
namespace {

// "COM12=/dev/ttyUSB0" gives 12 and the path; false for anything else.
bool ParseLine(const std::string& line, std::uint8_t& port, std::string& path) {
  // The shortest line that can pass is "COM1=/", six characters.
  if (line.size() < 6 || line.compare(0, 3, "COM") != 0) return false;
  std::size_t at = 3;
  unsigned n = 0;
  // Stopping once n exceeds 255 keeps a long row of digits from overflowing it: COM2560 stops at
  // 256 and is refused below.
  while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && n <= 255)
    n = n * 10 + static_cast<unsigned>(line[at++] - '0');
  if (at == 3 || n < 1 || n > 255 || at >= line.size() || line[at] != '=') return false;
  path = line.substr(at + 1);
  while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
  if (path.empty() || path.front() != '/') return false;
  port = static_cast<std::uint8_t>(n);
  return true;
}

}  // namespace

std::string StandardSerialDevice(std::uint8_t port) {
  return "/dev/ttyS" + std::to_string(port - 1);
}

SerialDeviceMap ReadSerialDeviceMap() {
  SerialDeviceMap map;
  TextFile f;
  SysAssign(f, kSerialDeviceMapFile);
  SysResetText(f);
  if (IOResult() != 0) return map;
  while (!SysEof(f)) {
    std::string line;
    SysReadLn(f, line, 1024);
    if (IOResult() != 0) break;
    std::uint8_t port = 0;
    std::string path;
    // Of two lines for the same port the later one counts.
    if (ParseLine(line, port, path)) map[port] = path;
  }
  SysClose(f);
  IOResult();
  return map;
}

bool WriteSerialDeviceMap(const SerialDeviceMap& map) {
  TextFile f;
  SysAssign(f, kSerialDeviceMapFile);
  SysRewriteTextReplacing(f);
  if (IOResult() != 0) return false;
  for (const auto& [port, path] : map) SysWriteLn(f, "COM" + std::to_string(port) + "=" + path);
  SysClose(f);
  return IOResult() == 0;
}

std::string MappedSerialDevice(std::uint8_t port) {
  const SerialDeviceMap map = ReadSerialDeviceMap();
  const auto it = map.find(port);
  return it == map.end() ? std::string() : it->second;
}

bool MapSerialDevice(std::uint8_t port, const std::string& path) {
  // Port 0 would give /dev/ttyS-1 as its standard device and a line that ParseLine refuses.
  if (port == 0) return false;
  SerialDeviceMap map = ReadSerialDeviceMap();
  if (path.empty() || path == StandardSerialDevice(port))
    map.erase(port);
  else
    map[port] = path;
  return WriteSerialDeviceMap(map);
}

}  // namespace pelo
