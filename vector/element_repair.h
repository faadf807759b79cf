#pragma once
// The value check of element files that start-up runs over the drawing
// layers, and the depth shift of tool-path files.
#include <cstdint>
#include <string>

#include "platform/path_record.h"

namespace pelo {

// Checks every value by record type and repairs the damaged ones (a
// coordinate that is not finite or beyond 100000 becomes 0, an angle loses
// its whole turns, ...). A file that needs repairs is rewritten through a
// scratch file, so a failed write leaves it as it was. repairs gets the
// number of repaired values, or -1 when the user stopped the check.
void RepairElementFile(const std::string& name, std::int32_t& repairs);
// Every drawing layer file; stops at the first check that was stopped.
void RepairLayerFiles(std::int32_t& repairs);
// Repairs the values of records in memory; the number of repaired values.
std::int32_t RepairRecords(PathRecord* records, std::int32_t count);

// Asks (messages 1673 and 1674 with the offset) and on yes shifts.
void ConfirmShiftPathDepths(const std::string& name, int toolNumber, float offset);
// Offers the shift when the lowest z of the file is below -0.01 or above 0.01.
void OfferPathDepthShift(const std::string& name, int toolNumber);
// Lowers every depth of the file by offset: draws become 3D draws at the
// tool's plunge depth, moves go up to z 0 at most. The old file is kept as
// .BAK until the new one was written whole and comes back when it was not.
void ShiftPathDepths(const std::string& name, int toolNumber, float offset);

}  // namespace pelo
