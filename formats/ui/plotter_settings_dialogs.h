#pragma once
// The forms that edit the plotter settings (section 2): the plotter form,
// the serial line form and the option forms that devices 4, 6, 9, 10 and
// 15 ask before every job. A form stores into the settings when it is
// confirmed; a cancelled one stores nothing.
#include <cstdint>

#include "nc/plotter_output.h"

namespace pelo {

// The channel letter 'D' (printer queue, set only by the Roland printer
// export) becomes 'J'; the settings are written back in any case.
void PlotterSpoolModeReset();

// Channel, extension, separator, park position, safe height, resolution.
void PlotterSettingsDialog();
// Port, baud rate, parity (kept unless E, N or O), stop and data bits,
// handshake, delay.
void SerialSettingsDialog();

bool PortatecOptionsForm();
bool MultiCamOptionsForm();
bool ZuendMLineOptionsForm();
bool Zuend2DOptionsForm();
bool VhfOptionsForm();
// The option form of a device; true for a device without one.
bool HpglDeviceOptionForm(std::int16_t device);

}  // namespace pelo
