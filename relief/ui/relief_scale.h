#pragma once
// The scale menu of the working relief: scaling by percent or to a size in
// millimetres (only the header's steps change), the two reductions, height
// terraces and doubling of the resolution.
#include <cstdint>
#include <string>

#include "dialogs/selection_list.h"

namespace pelo {

// The six entries of the menu, the picture and the two side lines (texts
// must live while the list is shown).
void BuildReliefScaleList(SelectionList& list, SelectionSideTexts& texts);
// Command 1740; the main loop passes 0.
void ReliefScaleMenu(int panelFlag);
// Mode 'M' (size in mm) or 'S' (percent). With panel flag 0 the relief info
// panel is shown beside the dialog.
void ReliefScaleRun(char mode, int panelFlag);
// Code 8 OK, 3 cancel. The lock starts on; while it is on, a changed value
// scales the two others by the same ratio.
void ReliefScaleDialog(const std::string& title, char mode, float& x, std::uint8_t& code, float& z,
                       float& y, int panelFlag);
// Rewrites the steps of the working relief's header; the rows stay.
void ReliefScaleWork(char mode, float z, float y, float x);

// The raw value v becomes on n levels between lo and hi; a flat range keeps
// v, and missing heights stay missing.
std::int16_t ReliefTerraceValue(std::int16_t v, std::int32_t lo, std::int32_t hi, std::int32_t n);
void ReliefTerracesDialog();
// False when nothing was written (no relief, flat relief, short file).
bool ReliefTerraces(std::int32_t levels);
void ReliefDoubleWork(const std::string& name);

}  // namespace pelo
