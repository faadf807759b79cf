#pragma once
// The machine types of byte 0 of the machine record: their names, the
// defaults a change of type applies and the corrections for the types that
// drive no machine.
#include <cstdint>
#include <string>

namespace pelo {

struct ParMachine;

// The name the type list and the set-up screen's side menu show; "undef"
// for 1 and every value without a driver.
std::string MachineTypeName(std::uint8_t type);

// Types 1 and 3 drive no machine: the reference height becomes 1.0 and the
// origin Z of clamping device 1 becomes 0. Nothing for other types.
void MachineTypeFixups(ParMachine& machine, std::uint8_t type);

// What a change to newType brings into the record: the axis letters for
// every type offered by the type list, and speeds, spindle limits, work
// area, step sizes, parking and baud rate for the types that have their
// own (4, 8, 9, 10). The type byte itself is not touched.
void ApplyMachineTypeDefaults(ParMachine& machine, std::uint8_t newType);

// The types whose drivers cannot handle tools, probing or probe and mill:
// vhf, Gravograph and both Roland machines.
bool MachineTypeWithoutToolHandling(std::uint8_t type);

}  // namespace pelo
