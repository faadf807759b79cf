#pragma once
// The digitising menu of the machine set-up screen: the settings form, the
// teaching of the two corners of the area by jogging, and the grid scan
// that becomes the working relief.
#include <cstdint>

namespace pelo {

struct ParMachine;
struct ParDigitise;
struct SelectionList;

// Command 3229: the menu on a private copy of the machine record, always
// driven as a LANG MCG machine (asked first when another type is set up).
void DigitiseSurfaceCommand();
void DigitiseMenu(ParMachine& machine);
// "Tast-Grenzen": the area, the resolutions and the probing travels.
void DigitiseSettingsForm(ParDigitise& settings);
// The menu's selection list, placed at the mouse.
void BuildDigitiseList(SelectionList& list);
// Jogs to the lower-left (upperRight false) or upper-right corner and takes
// the reached position into the settings.
void DigitiseTeachCorner(const ParMachine& machine, ParDigitise& settings, bool upperRight);

}  // namespace pelo
