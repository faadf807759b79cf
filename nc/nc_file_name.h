#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelo {

// Asks for the NC file name under the controller's naming rule; the name is
// empty when the user cancelled or the name broke the rule.
void ChooseNcFileName(std::string& name, std::size_t capacity, std::uint8_t dialect);

}  // namespace pelo
