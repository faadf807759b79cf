#pragma once
// The small panel with the facts of the working relief: memory size, cell
// counts, size, corners, steps and name. Command 1750 shows it until the
// user closes it; long relief operations keep it open while they work.
#include <memory>
#include <string>

#include "dialogs/panels.h"
#include "platform/pstring.h"
#include "relief/relief_header.h"

namespace pelo {

struct ReliefInfoPanel {
  Panel panel;
  PString<255> fileName{};
  std::uint8_t closeBox = 0;
};

// What the panel shows: its title and the value cells of its six rows
// (x=, y=, z=; an empty cell is not drawn).
struct ReliefInfoText {
  std::string title;
  std::string cells[6][3];
};
ReliefInfoText BuildReliefInfoText(const ReliefHeader& header, bool withZOrigin);

void ShowReliefInfoPanel(bool closeBox);
void CloseReliefInfoPanel();
void PaintReliefInfoPanel();
// Command 1750.
void ReliefInfoCommand();

}  // namespace pelo
