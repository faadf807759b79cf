#pragma once
// The machine type list of the set-up screen and what a choice in it does
// to the working copy of the machine record.
#include <cstdint>

namespace pelo {

struct ParMachine;
struct SelectionList;

// The type list at the view cursor, not yet shown.
void BuildMachineTypeList(SelectionList& list);

// Entries 1 to 6 of the list and the type each one chooses.
inline constexpr std::uint8_t kTypeListTypes[6] = {0, 2, 4, 8, 10, 9};

// The list at the view cursor. screenType is the type the screen had so
// far; it becomes the new type when the record was changed and stored.
void MachineTypeDialog(ParMachine& machine, std::uint8_t& screenType);

// What choosing entry (1 to 6; anything else changes nothing) does. True
// when the record was stored into settings section 22.
bool ApplyMachineTypeChoice(ParMachine& machine, std::uint8_t& screenType, int entry);

}  // namespace pelo
