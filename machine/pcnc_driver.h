#pragma once
// The drivers of machine type 6, the PC-NC controller, and type 7, isel
// CPM. PC-NC takes short text commands, each ended by CR, with positions in
// micrometres: rapid moves and the job's first feed move absolute, the feed
// moves after it as the changed axes only, each in whichever of its relative
// ("x500") and absolute ("X21000") forms is shorter. isel CPM sends nothing.
#include <cstddef>

namespace pelo {

struct ParMachine;

// The longest answer to "$Hzxy" that is read; the rest stays unread.
inline constexpr std::size_t kPcNcAnswerLimit = 255;

void PcNcBeginJob(const ParMachine& machine);
void PcNcMove(const ParMachine& machine, bool rapid, float x, float y, float z);
// Speed in mm/s.
void PcNcSetSpeed(const ParMachine& machine, float speed);
void PcNcEndJob(const ParMachine& machine);

void PcNcRegisterDriver();
void IselCpmRegisterDriver();

}  // namespace pelo
