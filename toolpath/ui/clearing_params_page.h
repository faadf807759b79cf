#pragma once

#include <cstdint>

namespace pelo {

// The page that edits the record: a form of fourteen lines over settings
// section 7; bit 7 of flags runs it non-modal. Unless cancelled, the record
// is stored and logged.
void EditClearingParameters(std::uint8_t flags, std::int16_t helpNumber);

}  // namespace pelo
