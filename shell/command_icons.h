#pragma once
// The command icon table: the name of the 16 x 16 bitmap that menus, side
// menu and icon panel show for a command. A negative command in the table
// marks a command that works only while a selection exists.
#include <cstdint>
#include <string>

#include "platform/pstring.h"

namespace pelo {

struct CommandIconEntry {
  std::int16_t command;
  PString<16> bitmapName;
};

// The fixed list fills the first entries; the last three hold command 0 and
// an empty name.
inline constexpr int kCommandIconListSize = 677;
inline constexpr int kCommandIconTableSize = 680;

void BuildCommandIconTable(CommandIconEntry* table);

CommandIconEntry* EnsureCommandIconTable();

// Looks the absolute value of number up in the shared table. name is the
// entry's bitmap name, empty when no entry matches. When the entry examined
// (the match, or the last entry when none matched) has a negative command,
// number is negated: the caller keeps the sign as the selection mark.
void IconNameForCommand(std::int16_t& number, std::string& name);
// The same over a table of kCommandIconTableSize entries the caller owns.
void IconNameForCommandIn(const CommandIconEntry* table, std::int16_t& number, std::string& name);

}  // namespace pelo
