#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelo {

// Asks for the NC file name under the controller's naming rule; the name is
// empty when the user cancelled or the name broke the rule. An accepted name
// becomes LastNcFile and its folder the NC folder of settings section 11.
void ChooseNcFileName(std::string& name, std::size_t capacity, std::uint8_t dialect);

// The name part (no folder, no extension) is one digit or more.
bool CheckDigitsOnlyName(const std::string& name);
// The name part is "O" (either case) and up to four digits. Only warns: the
// result is always true.
bool CheckONumberName(const std::string& name);

}  // namespace pelo
