#pragma once
// The read loop over a path file open in a file slot: block by block through
// the path block buffer, the progress bar and Esc asked after each block as
// the callers want them.
#include <cstdint>

#include "platform/cancel.h"
#include "platform/file_slots.h"
#include "platform/progress_bar.h"

namespace pelo {

// How a walk ended: every record read, stopped by the caller, or Esc
// answered as a stop.
enum class SlotWalkEnd : std::uint8_t { Done, Stopped, Aborted };

struct SlotWalk {
  bool progress = false;  // ProgressUpdate with the records read after every block
  bool askEsc = false;    // CheckEscAbort after every full block
  // Esc asked after the last block as well, for a caller whose work after
  // the walk an Esc should also stop.
  bool askEscAfterLast = false;
};

// Hands every block from where the slot stands to take(records, count), the
// last one shorter (possibly empty); take returns false to stop after it.
template <class TakeBlock>
SlotWalkEnd ForEachSlotBlock(std::int16_t slot, TakeBlock&& take, SlotWalk walk = {}) {
  std::int32_t read = 0;
  for (;;) {
    std::int32_t n = 0;
    DatRead(slot, kDatBlockRecords, n);
    read += n;
    if (!take(static_cast<const PathRecord*>(PathBlockBuffer), n)) return SlotWalkEnd::Stopped;
    if (walk.progress) ProgressUpdate(read);
    const bool last = n < kDatBlockRecords;
    if (walk.askEsc && (!last || walk.askEscAfterLast) && CheckEscAbort())
      return SlotWalkEnd::Aborted;
    if (last) return SlotWalkEnd::Done;
  }
}

// The same record by record: take(record) returns false to stop.
template <class TakeRecord>
SlotWalkEnd ForEachSlotRecord(std::int16_t slot, TakeRecord&& take, SlotWalk walk = {}) {
  return ForEachSlotBlock(
      slot,
      [&](const PathRecord* records, std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i)
          if (!take(records[i])) return false;
        return true;
      },
      walk);
}

}  // namespace pelo
