#pragma once
// The label and value pairs of the job summary on the machine set-up screen.
#include <array>
#include <string>
#include <utility>

namespace pelo {

struct ParMachine;
struct MachineJob;

using JobSummaryPairs = std::array<std::pair<std::string, std::string>, 7>;

// False (and nothing to show) for machine types 4, 8 and 9. A pair with an
// empty label and value is left out when shown.
bool MachineJobSummaryPairs(const ParMachine& machine, const MachineJob& job,
                            JobSummaryPairs& pairs);

}  // namespace pelo
