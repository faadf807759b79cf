#pragma once
// The choice of the device behind a COM number: the serial devices present,
// the port's standard device and a typed path, kept in the device map file.
#include <cstdint>
#include <string>
#include <vector>

namespace pelo {

struct SelectionList;

// The list's entries: the standard device first, then every other device
// present, then the entry for a typed path.
std::vector<std::string> SerialDeviceChoices(std::uint8_t port,
                                             const std::vector<std::string>& present);
// The list as it shows: the port's title, the standard device marked so,
// and the device in use marked with "* ".
void FillSerialDeviceList(std::uint8_t port, const std::vector<std::string>& choices,
                          const std::string& current, SelectionList& list);
// Shows the choice for the port and stores what was chosen; false when the
// user cancelled or the map file could not be written (then with a message).
bool ChooseSerialDevice(std::uint8_t port);

}  // namespace pelo
