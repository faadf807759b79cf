#pragma once
// The driver of machine type 3: no machine at the other end, but a DIN/ISO
// program file in one of fifteen small dialects (0 to 14), written line by
// line as the job streams through the dispatcher. Tool changes, spindle
// speeds and feeds are written lazily, with the next move that needs them.
#include <cstdint>
#include <string>

namespace pelo {

struct ParMachine;
struct MachineJob;
struct IsoContext;

void IsoBeginJob(const ParMachine& machine, const MachineJob* job);
void IsoRepeatPause(const ParMachine& machine);
void IsoMove(const ParMachine& machine, bool rapid, float x, float y, float z);
void IsoSetSpindleSpeed(const ParMachine& machine, float speed);
void IsoToolChange(std::int16_t tool, const ParMachine& machine);
void IsoContourStart(const ParMachine& machine);
// Speed in mm/s; XY and Z share the one feed.
void IsoSetSpeed(const ParMachine& machine, float speed);
void IsoFinishJob(const ParMachine& machine, bool normalEnd);

// A length as the dialect writes it: micrometres in dialect 9, otherwise
// up to 3 decimals without trailing zeros (dialect 4 always with a point).
std::string IsoFormatNumber(const IsoContext& c, double value);

// Puts the driver's routines into the dispatcher for machine type 3.
void IsoRegisterDriver();

}  // namespace pelo
