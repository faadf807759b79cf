#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tool_record.h"

namespace pelo {

// The whole tool table (settings section 15) out of and into the settings.
void ToolTableGet(ToolTable& table);
void ToolTablePut(const ToolTable& table);

// Copies entry n (0..199, not checked) into dest.
void GetToolRecord(ToolRecord& dest, std::int16_t n);

// Sets entries 0..49 to the default tool with their pen colours and stores
// the table; entries 50..199 are kept.
void ResetFirstFiftyTools();

// True when any entry 0..lastIndex is not a default record.
bool ToolTableHasUserTools(std::int16_t lastIndex);

// Defaults of the two settings sections owned here, for the settings image.
void FillDefaultToolTable(std::uint8_t* bytes, std::size_t size);
void FillDefaultClearingParameters(std::uint8_t* bytes, std::size_t size);

}  // namespace pelo
