#pragma once
// The device behind a COM number where it is not /dev/ttyS<n-1>: a small
// text file in the program folder with one line "COM<n>=<path>" per port.
// A machine on a USB adapter is reached so without a change to the machine
// record or the machine files, which keep the COM number alone.
#include <cstdint>
#include <map>
#include <string>

namespace pelo {

inline constexpr const char* kSerialDeviceMapFile = "SCHNITTSTELLEN.TXT";

using SerialDeviceMap = std::map<std::uint8_t, std::string>;

// The device a COM number stands for when the file names none.
std::string StandardSerialDevice(std::uint8_t port);

// The ports named in the file; a missing file names none. Lines that are
// not "COM<1..255>=<absolute path>" are passed over.
SerialDeviceMap ReadSerialDeviceMap();
// Replaces the file as a whole; false when it could not be written (the
// previous file then stays).
bool WriteSerialDeviceMap(const SerialDeviceMap& map);
// The path the file names for the port; empty when it names none.
std::string MappedSerialDevice(std::uint8_t port);
// Names the device of a port in the file (an empty path or the port's
// standard device takes the port out); false when the file could not be
// written.
bool MapSerialDevice(std::uint8_t port, const std::string& path);

}  // namespace pelo
