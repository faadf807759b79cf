#pragma once
// The menu of the hand-over to an outside controller program and the panels
// that set the program and data files of each hand-over target.

namespace pelo {

// Picks one of the hand-over modes (WinPC-NC with DIN/ISO or HPGL, Mach3)
// and opens its panel, or opens the hand-over settings form.
void ChooseControllerHandOver();

// The WinPC-NC program and its data file.
void WinPcNcExportPanel();
// The Mach3 data file.
void Mach3ExportPanel();
// Tool-change and park positions, wrap diameter, coolant and safe height.
void EditHandOverSettings();

}  // namespace pelo
