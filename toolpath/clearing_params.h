#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clearing_params_record.h"

namespace pelo {

// Fills the record with the defaults of a new settings image.
void InitParamDefaults(ClearingParameters& params);

// The two event-log lines of the record (log numbers 9803 and 9804), each cut
// to 80 characters; labels in the DOS code page.
void FormatClearingLogLines(const ClearingParameters& params, std::string& line1,
                            std::string& line2);

// Writes the two lines of settings section 7 to the event log.
void LogClearingParameters();

}  // namespace pelo
