#include "toolpath/tool_blocks.h"

#include <algorithm>

#include "platform/file_slots.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/tool_header.h"
#include "toolpath/tool_header_records.h"

namespace pelo {

void CollectToolRecords(const PathRecord* records, std::size_t n, std::int32_t index,
                        ToolRecord* tools, std::int32_t* positions, std::uint16_t& count) {
  for (std::size_t k = 0; k < n; ++k) {
    const PathRecord& r = records[k];
    if (!IsToolHeaderRecord(r.type)) continue;
    if (r.type == kPathTool150) positions[count] = index + static_cast<std::int32_t>(k);
    HeaderRecordToTool(r, tools[count]);
    if (r.type == kPathTool157 && count < kMaxToolBlocks) ++count;
  }
}

namespace {

// Collects from the slot's current position; returns the records read.
std::int32_t CollectFromSlot(ToolRecord* tools, std::int32_t* positions, std::uint16_t& count,
                             std::int16_t slot) {
  MessageAreaShowPrompt(GetMessageText(554, -39));
  count = 0;
  std::int32_t total = 0;
  DatBuffers(kDatPathOpen, true);
  ForEachSlotBlock(slot, [&](const PathRecord* records, std::int32_t done) {
    CollectToolRecords(records, static_cast<std::size_t>(done), total, tools, positions, count);
    total += done;
    return true;
  });
  DatBuffers(kDatPathOpen, false);
  MessageAreaClear();
  return total;
}

std::string Message(int n) {
  return GetMessageText(n, -39);
}

// Copies records [first, end) of one slot to the end of another in chunks of
// at most one block; false when a transfer fell short.
bool CopyRecords(std::int16_t from, std::int16_t to, std::int32_t first, std::int32_t end) {
  DatSeek(from, first);
  while (first < end) {
    std::int32_t n = std::min(end - first, kDatBlockRecords), got = 0, written = 0;
    DatRead(from, n, got);
    if (got > 0) DatWrite(to, got, written);
    if (got != n || written != got) return false;
    first += n;
  }
  return true;
}

}  // namespace

void ReadToolsFromElementFile(ToolRecord* tools, std::int32_t* positions, std::uint16_t& count,
                              int slot) {
  CollectFromSlot(tools, positions, count, static_cast<std::int16_t>(slot));
}

void SortPathFileToolBlocksByKey(const std::string& name, int key) {
  if (key < kSortByStation || key > kSortReversed) return;
  ToolRecord tools[kToolCount];
  std::int32_t positions[kToolCount];
  for (int i = 0; i < kToolCount; ++i)
    InitToolRecord(tools[i], PenColorIndex(static_cast<std::int16_t>(i)));
  std::int16_t in = 0;
  DatOpen(name, kDatPathOpen, in, 0);
  if (in == 0) return;
  std::uint16_t count = 0;
  const std::int32_t total = CollectFromSlot(tools, positions, count, in);
  if (count < 2) {
    DatClose(in);
    ShowMessageBox(Message(count == 0 ? 2625 : 2626));
    return;
  }
  for (std::uint16_t station : ToolStationConflicts(tools, count))
    ShowMessageBox(Message(1505) + "\r\n" + Message(1608) + " " + std::to_string(station) + "\r\n" +
                   Message(1496) + "\r\n" + Message(1497));

  const std::string bak = BakFileName(name);
  std::int16_t out = 0;
  DatOpen(bak, kDatPathCreate, out);
  if (out == 0) {
    DatClose(in);
    return;
  }
  // A block starts with the four header records before its type-150 record
  // and ends where the next block starts; the last one runs to the end.
  bool complete = true;
  DatBuffers(kDatPathOpen, true);
  for (int k : ToolBlockWriteOrder(tools, count, key)) {
    std::int32_t first = std::max(positions[k] - 4, 0);
    std::int32_t end = k + 1 < count ? std::max(positions[k + 1] - 4, first) : total;
    complete = complete && CopyRecords(in, out, first, end);
  }
  DatBuffers(kDatPathOpen, false);
  DatClose(out);
  DatClose(in);
  // Only a complete copy replaces the file; a failed one leaves it as it was.
  if (complete)
    RenameFileEx(bak, name);
  else
    DeleteFileIfExists(bak);
}

}  // namespace pelo
