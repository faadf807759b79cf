#pragma once
// Command 3209 of the machine set-up screen: a tab frame of six pages over
// the screen's working copy of the machine record (drive, work area and
// step sizes, park position, axis assignment, serial line, machine files).
// Each page shows only the rows its machine type uses and stores the record
// into the settings when it is confirmed with a change.
#include <cstdint>
#include <span>

#include "machine/machine_parameter_rules.h"
#include "machine/ui/machine_form_rows.h"

namespace pelo {

struct TabDialog;

struct ParMachine;
struct SelectionList;

void MachineParameterDialog(ParMachine& machine, std::uint8_t screenType);
// The dialog's frame: its title and the captions of its six pages.
void BuildMachineParameterTabs(TabDialog& dialog);

void DrivePage(ParMachine& machine, std::uint8_t screenType);
void WorkAreaPage(ParMachine& machine, std::uint8_t screenType);
void ParkPositionPage(ParMachine& machine, std::uint8_t screenType);
void AxisAssignmentPage(ParMachine& machine, std::uint8_t screenType);
void SerialLinePage(ParMachine& machine, std::uint8_t screenType);

// The rows a page shows for a machine type (bit k: candidate row k).
enum class MachinePage : std::uint8_t { Drive, WorkArea, Park, Axes, Serial };
std::uint16_t MachinePageMask(MachinePage page, std::uint8_t type);
std::span<const MachineFormRow> MachinePageRows(MachinePage page);

// The new step size of the work area page's calculator: fixed for most
// types, chosen from the spindle pitches (LANG MCG) or the motor kinds
// (Kuhlmann); the current value when nothing is chosen.
float StepSizeCalculator(std::uint8_t type, float current);
// The list of the spindle pitches or of the motor kinds at the view cursor.
void FillStepSizeList(StepSizeSource source, SelectionList& list);
float SpindlePitchChoice(float current);
float DriveTypeChoice(float current);

}  // namespace pelo
