#pragma once
// The machine files page: loading and saving the whole machine record as a
// .PAM file of exactly 4075 bytes, going back to the defaults, and the
// extras of the vhf and Kuhlmann machines.
#include <cstdint>
#include <string>

namespace pelo {

struct ParMachine;
struct SelectionList;

// The entries of the page's choice list, the fourth only for vhf and Kuhlmann.
void BuildMachineFilesList(SelectionList& list, std::uint8_t screenType);

// The choice list of the page; the loaded or reset record is stored into
// settings section 22 at once.
void MachineFilesDialog(ParMachine& machine, std::uint8_t screenType);

// The steps behind the entries, for callers that already know the file.
// A file of another size than the record is refused with its message and
// the record stays as it was; the record is stored in both cases.
void LoadMachineFile(ParMachine& machine, const std::string& fileName);
// Writes the 4075 bytes; a failed write leaves an older file as it was.
bool SaveMachineFile(const ParMachine& machine, const std::string& fileName);

}  // namespace pelo
