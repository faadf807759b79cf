#pragma once
// The report of MachineJobState after a machine operation.
#include <cstdint>
#include <string>

namespace pelo {

// How a job state is reported: nothing, an error box or a message box.
enum class JobStateBox { None, Error, Message };

// The text and box for a job state (kind in the low byte, detail in the
// high byte).
JobStateBox JobStateReport(std::uint16_t state, std::string& text);

// Shows the message of the current MachineJobState, if any, and sets the
// state to 0.
void CheckJobTravelLimits();

}  // namespace pelo
