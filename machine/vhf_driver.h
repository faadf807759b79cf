#pragma once
// The driver of machine type 4, the vhf controller: short plotter-style
// commands in motor steps, sent without line ends over the serial port, or
// written one per line into "MKontr_vhf.DAT" when the machine has no port.
// Before the first job the controller gets the commands of "VHF.DEV".
#include <cstdint>
#include <string>
#include <string_view>

namespace pelo {

struct ParMachine;

inline constexpr const char* kVhfInitFileName = "VHF.DEV";
inline constexpr const char* kVhfCommandFileName = "MKontr_vhf.DAT";

void VhfBeginJob(const ParMachine& machine);
void VhfMove(const ParMachine& machine, bool rapid, float x, float y, float z);
// Speed in mm/s.
void VhfSetSpeed(const ParMachine& machine, float speed);
void VhfSetSpindleSpeed(const ParMachine& machine, float speed);
void VhfSpindleOn(const ParMachine& machine);
void VhfSpindleOff(const ParMachine& machine);
void VhfToolChange(std::int16_t tool, const ParMachine& machine);
void VhfFinishJob(const ParMachine& machine);
// Sends the buffered feed points.
void VhfFlushPending(const ParMachine& machine);

// Sends "VHF.DEV" (or notes it in the command file) and clears
// VhfInitPending when it went out.
void VhfSendInit(const ParMachine& machine);
void VhfRequestInit();
// The bytes of an initialisation file block that go to the controller:
// blanks are dropped, and "{" opens a comment that "}" or a line end
// closes; `comment` carries an open comment into the next block.
std::string VhfInitBytes(std::string_view block, bool& comment);

// The set-up hint shown when vhf is chosen as the machine type.
void VhfShowSetupHint();
std::string VhfSetupHintText();

// The arc angle as the controller takes it: four decimals, the zeros at the
// end and a point left alone dropped ("90", "45.5").
std::string VhfAngleText(float degrees);

void VhfRegisterDriver();

}  // namespace pelo
