#pragma once
// Path records written to an open file slot through the shared block buffer
// (PathBlockBuffer), a block of 5000 at a time.
#include <cstdint>

#include "platform/file_slots.h"
#include "platform/file_state.h"
#include "platform/path_record.h"

namespace pelo {

class SlotBlockWriter {
 public:
  explicit SlotBlockWriter(std::int16_t slot) : slot_(slot) {}
  // false when the full block before it could not be written.
  bool put(const PathRecord& r) {
    if (pending_ == kDatBlockRecords && !flush()) return false;
    PathBlockBuffer[pending_++] = r;
    return true;
  }
  // false when the block was not written whole.
  bool flush() {
    std::int32_t written = 0;
    if (pending_ > 0) DatWrite(slot_, pending_, written);
    const bool ok = written == pending_;
    pending_ = 0;
    return ok;
  }

 private:
  std::int16_t slot_;
  std::int32_t pending_ = 0;
};

}  // namespace pelo
