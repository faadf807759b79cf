#pragma once
// The user side of the HP-GL family: the device list with its eighteen
// devices and the two settings forms, the check of a device's separator,
// resolution and serial line before a job, and the export with the stored
// device that direct output replays.
#include <cstdint>
#include <string>

#include "dialogs/selection_list.h"
#include "nc/plotter_output.h"

namespace pelo {

// The device number of the last HP-GL family job (-999: none yet).
std::int16_t HpglStoredDevice();
// The caption of a device -1 to 16; "unbekannt" for any other number.
std::string HpglDeviceName(std::int16_t device);
// True when baud rate, parity, data bits or handshake differ from p.
bool SerialSettingsDiffer(const ParPlotter& p, std::int32_t baud, char parity,
                          std::uint8_t dataBits, std::uint8_t handshake);

// Warns when the device needs another separator, resolution or serial
// line and opens the matching form; the job is never refused.
void HpglCheckDeviceSettings(std::int16_t device);
void HpglCheckAndWrite(std::int16_t device, const std::string& pathFileName);

// The device to write for entry 1 to 18 of the list.
std::int16_t HpglListDevice(int entry);
// The list at the mouse (the view cursor), 32 pixels higher, entry 1
// preselected; texts holds its info lines.
void BuildHpglDeviceList(SelectionList& list, SelectionSideTexts& texts);

// The interactive export of command 3109.
void HpglDeviceDialog(const std::string& pathFileName);
// The export with the stored device, without any settings check; a stored
// number that is no device opens the device list instead.
void ExportHpgl(const std::string& pathFileName);

}  // namespace pelo
