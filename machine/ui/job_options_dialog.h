#pragma once
// Command 3211 of the machine set-up screen: a tab frame of what a job
// needs besides the machine itself, over the screen's working copy of the
// machine record: the clamping devices, the run options, the 3D preview of
// a run, the controller options and, on a LANG MCG machine, the teach-in of
// points into a drawing layer.
#include <cstdint>
#include <span>

#include "machine/ui/machine_form_rows.h"

namespace pelo {

struct ParMachine;
struct MachineJob;

void ClampingAndOptionsDialog(ParMachine& machine, std::uint8_t screenType, MachineJob& job);

void RunOptionsPage(ParMachine& machine, std::uint8_t screenType);
void PreviewOptionsPage(ParMachine& machine, std::uint8_t screenType);
void ControllerOptionsPage(ParMachine& machine, std::uint8_t screenType);

// The rows of the pages a machine type shows (bit k: row k).
std::uint16_t RunOptionsMask(std::uint8_t type);
std::uint16_t ControllerOptionsMask(std::uint8_t type);
constexpr std::uint16_t kPreviewOptionsMask = 0x0B;
std::span<const MachineFormRow> PreviewOptionsRows();
std::span<const MachineFormRow> ControllerOptionsRows();

// Jogs the machine over a workpiece; every accepted position is appended
// to the chosen layer as a move and a draw relative to the active clamping
// device.
void TeachInPoints(ParMachine& machine, MachineJob& job);

}  // namespace pelo
