/*
 * Moves projected paths between the job's path file and the projection file, where plain
 * PathRecords follow a text header of fixed length. ProjectionLoad copies the records out into a
 * second path file and ProjectionSave copies them back; that the job's two file names differ is
 * the sign that there is a projection to store. Damage check, loading and drawing export share
 * CopyProjectionRecords. Open failures come back as false, not through ErrorState.
 */
#include "machine/projection_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "machine/machine_job.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_notes.h"
#include "platform/file_slots.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/path_file_writer.h"
#include "platform/path_record.h"
#include "vector/sld_header.h"

namespace pelo {

namespace {

constexpr std::int32_t kCopyBlock = 5000;
constexpr std::size_t kRecordBytes = sizeof(PathRecord);

// The file opened byte-wise; ErrorState is left as it was.
bool OpenBytes(FileRec& f, const std::string& name, bool create) {
  // ErrorState is cleared so that an older error is not taken for a failure of this open, and
  // restored so that the caller learns of a failure from the result alone.
  const std::int32_t before = ErrorState;
  ErrorState = 0;
  FileAssign(f, name);
  if (create)
    FileRewriteReplacing(f, 1);
  else
    FileReset(f, 1);
  const bool ok = ErrorState == 0 && f.isOpen();
  ErrorState = before;
  return ok;
}

bool WriteBytes(FileRec& f, const void* data, std::size_t n) {
  std::int32_t written = 0;
  FileBlockWriteL(f, data, static_cast<std::int32_t>(n), written);
  return written == static_cast<std::int32_t>(n);
}

// Copies the records behind the header of the projection file to out;
// false when the file cannot be read.
template <typename Put>
bool CopyProjectionRecords(Put&& put) {
  FileRec in;
  if (!OpenBytes(in, kProjectionFileName, false)) return false;
  SysSeek(in, kProjectionHeaderBytes);
  std::vector<PathRecord> block(kCopyBlock);
  bool ok = true;
  for (;;) {
    std::int32_t got = 0;
    FileBlockReadL(in, block.data(), static_cast<std::int32_t>(kCopyBlock * kRecordBytes), got);
    // The byte count becomes whole records, and a cut-off last one is dropped. Fewer than 5000
    // ends the loop; a file of exactly 5000 records takes a second read that gets none.
    const std::int32_t records = got / static_cast<std::int32_t>(kRecordBytes);
    for (std::int32_t i = 0; i < records && ok; ++i) ok = put(block[static_cast<std::size_t>(i)]);
    if (records < kCopyBlock || !ok) break;
  }
  FileClose(in);
  return ok;
}

}  // namespace

std::string ProjectionHeader(float offset, const std::string& dateTime) {
  std::string h = "LANG MCG tasten & fr\xE4sen\r\nProjektion erstellt " + dateTime + "\r\n*" +
                  RealToStr(8, 3, offset);
  // The length must be exact, since readers look for the first record right behind it and
  // ProjectionSetOffset overwrites it in place.
  h.resize(kProjectionHeaderBytes, ' ');
  return h;
}

std::string ProjectionHeader(float offset) {
  std::string date, time;
  DateString(date);
  TimeString(time);
  return ProjectionHeader(offset, date + time);
}

float ProjectionHeaderOffset(const std::string& header) {
  const std::size_t star = header.find('*');
  if (star == std::string::npos) return 0;
  // With "*  12.500" the field is "  12.500" and the result 12.5. The blanks are cut at both ends
  // because the check below takes only a field that is a number to its last character; 12.5x gives
  // 0.
  std::string field = header.substr(star + 1, 8);
  while (!field.empty() && field.back() == ' ') field.pop_back();
  const std::size_t start = field.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  field = field.substr(start);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(field.c_str(), &end);
  if (end == field.c_str() || *end != '\0' || errno != 0) return 0;
  return static_cast<float>(v);
}

std::string ProjectionDisplayText(const std::string& header, bool forQuestion) {
  std::string h = header;
  while (!h.empty() && (h.back() == ' ' || h.back() == '\0')) h.pop_back();
  std::string out;
  for (char c : h) {
    if (forQuestion) {
      if (c == '*')
        out += "EintOffs=";
      else
        out += c;
    } else if (c == '\r') {
      out += " / ";
    } else if (c != '\n') {
      out += c;
    }
  }
  return out;
}

bool ProjectionReadHeader(std::string& header) {
  header.clear();
  if (!FileExistsEx(kProjectionFileName)) return false;
  FileRec f;
  if (!OpenBytes(f, kProjectionFileName, false)) return false;
  header.assign(kProjectionHeaderBytes, ' ');
  std::int32_t got = 0;
  FileBlockReadL(f, header.data(), kProjectionHeaderBytes, got);
  FileClose(f);
  // A file shorter than the header gives a shorter string, and still true; ProjectionDamage is
  // what rejects it.
  header.resize(static_cast<std::size_t>(std::max(got, 0)));
  return true;
}

std::string ProjectionDamage() {
  const std::int64_t size = FileSizeByName(kProjectionFileName);
  // Negative when even the header is incomplete; 0 is a projection without records, which passes.
  const std::int64_t records = size - kProjectionHeaderBytes;
  const char* reason = nullptr;
  // The size is tested first, because CopyProjectionRecords drops an incomplete last record
  // without reporting it.
  if (records < 0 || records % static_cast<std::int64_t>(kRecordBytes) != 0)
    reason = "Datensatz unvollst\xE4ndig";
  else if (!CopyProjectionRecords([](const PathRecord& r) { return PathRecordSound(r); }))
    reason = kUnsoundCoordinateReason;
  if (!reason) return "";
  return DamagedFileMessage(std::string("Projektionsdatei ") + kProjectionFileName, reason);
}

void ProjectionLoad(MachineJob& job, float& offset) {
  // Set before the early returns: without a loaded projection both names are equal, and
  // ProjectionSave then has nothing to store.
  job.ScreenPathFileName = job.PathFileName;
  std::string header;
  if (!ProjectionReadHeader(header)) return;
  if (const std::string damage = ProjectionDamage(); !damage.empty()) {
    ShowErrorBox(damage);
    return;
  }
  MessageAreaShowLine(0, ProjectionDisplayText(header), kColorWhite, 12);
  offset = ProjectionHeaderOffset(header);
  job.PathFileName = BakFileName(job.ScreenPathFileName);
  PathFileWriter out(job.PathFileName, kCopyBlock);
  CopyProjectionRecords([&](const PathRecord& r) {
    out.put(r);
    return true;
  });
  out.close();
}

bool ProjectionSave(const MachineJob& job, float offset, bool ran) {
  if (!ran || job.PathFileName == job.ScreenPathFileName) return true;
  FileRec in;
  std::vector<PathRecord> block(kCopyBlock);
  const std::int32_t before = ErrorState;
  ErrorState = 0;
  FileAssign(in, job.PathFileName);
  // The record size here is that of PathRecord, so the block reads below count records, not bytes
  // as in CopyProjectionRecords, and the write has to multiply by it.
  FileReset(in, kRecordBytes);
  const bool opened = ErrorState == 0 && in.isOpen();
  ErrorState = before;
  if (!opened) return false;
  FileRec out;
  // Created only once the input is open, so that an unreadable path file does not cost the stored
  // projection.
  bool ok = OpenBytes(out, kProjectionFileName, true);
  const std::string header = ProjectionHeader(offset);
  if (ok) ok = WriteBytes(out, header.data(), header.size());
  while (ok) {
    std::int32_t got = 0;
    FileBlockReadL(in, block.data(), kCopyBlock, got);
    if (got > 0) ok = WriteBytes(out, block.data(), static_cast<std::size_t>(got) * kRecordBytes);
    if (got < kCopyBlock) break;
  }
  FileClose(in);
  if (!out.isOpen()) return false;
  if (!ok) {
    SysAbandon(out);
    return false;
  }
  return FileCloseSucceeded(out);
}

bool ProjectionSetOffset(float offset) {
  if (!FileExistsEx(kProjectionFileName)) return false;
  FileRec f;
  // Opened without create, so the records stay; the new header covers exactly the bytes of the old
  // one.
  if (!OpenBytes(f, kProjectionFileName, false)) return false;
  const std::string header = ProjectionHeader(offset);
  SysSeek(f, 0);
  const bool ok = WriteBytes(f, header.data(), header.size());
  // The close stands first in the condition so that it also runs after a failed write.
  return FileCloseSucceeded(f) && ok;
}

bool ProjectionWriteDrawing(const std::string& fileName, const std::string& description) {
  if (!FileExistsEx(kProjectionFileName) || !ProjectionDamage().empty()) return false;
  SldHeaderRecord h{};
  SldHeaderDefaults(h);
  h.Version = kSldVersionDefaults;
  FileNoteSetLines(h.Note, {description.substr(0, 50), "", "", ""});
  FileRec out;
  if (!OpenBytes(out, fileName, true)) return false;
  h.VectorsOffset = kSldHeaderSize;
  // This first header only holds the place, as the end offset is known once the records are
  // counted. It is written again at the end.
  bool ok = WriteBytes(out, &h, sizeof h);
  std::int64_t position = kSldHeaderSize;
  ok = ok && CopyProjectionRecords([&](const PathRecord& r) {
         position += static_cast<std::int64_t>(kRecordBytes);
         return WriteBytes(out, &r, kRecordBytes);
       });
  // Every later part of the drawing is empty and starts behind the records.
  const auto end = static_cast<std::int32_t>(position);
  h.GuideLinesOffset = h.ToolsOffset = h.FrameOffset = end;
  h.PropertiesOffset = h.PropertiesEnd = end;
  for (std::size_t i = 0; i < sizeof h.ReservedOffsets / sizeof(std::int32_t); ++i)
    h.ReservedOffsets[i] = end;
  for (int i = 0; i < 2; ++i) std::memcpy(h.Reserved161 + 4 * i, &end, 4);
  if (ok) {
    SysSeek(out, 0);
    ok = WriteBytes(out, &h, sizeof h);
  }
  if (!ok) {
    SysAbandon(out);
    return false;
  }
  return FileCloseSucceeded(out);
}

}  // namespace pelo
