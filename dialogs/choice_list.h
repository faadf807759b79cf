#pragma once
// The drop-down choice field of the input form and of direct callers: up to
// 11 entries shown at a text cell, one of them chosen.
#include <array>
#include <cstdint>
#include <string>

#include "platform/pstring.h"

namespace pelo {

struct ChoiceList {
  std::uint16_t x = 0, y = 0;  // text cell of the field
  std::int16_t width = 1;      // in characters
  std::int16_t chosen = 1;     // 1-based
  std::uint8_t exitCode = 0;
  // The list ends at the first empty entry.
  std::array<PString<20>, 11> entries{};
};

// Allocates a list (x 0, y 0, width 1, chosen 1, no entries); the user
// releases it with FreeChoiceList.
void NewChoiceList(ChoiceList*& list);
void FreeChoiceList(ChoiceList*& list);
int ChoiceListCount(const ChoiceList& list);

// open 0: shows the chosen entry and waits for a key or click that leaves
// the field (Tab or Down 5, Up 4, PgUp 7, PgDn 6, F1..F8 8..15, F10 17, a
// left or middle click 5, a right click 3). open 1: drops the list down
// (Up and Down move, past the ends 4 and 5; a click on an entry 1, another
// left or middle click 2, right 3, a repaint 0, Esc 0 with the entry it had
// when it opened).
void RunChoiceList(ChoiceList& list, int open);

}  // namespace pelo
