/*
 * Rewrites path files record by record, in scratch copies or in place, and carries the result to a
 * target folder. A shared block reader drives most of the passes: each gives it a callback that
 * filters, converts or patches one block at a time. Passes that change the number of records write
 * a second file, which takes the old one's place once both reading and writing have succeeded; the
 * header pass patches its file directly. The export chains them in a fixed order: scratch copy,
 * optional 3D conversion, header rewrite, copy to the target.
 */
#include "vector/lg1_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_file_writer.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "vector/element_queries.h"
#include "vector/export_menu_settings.h"
#include "vector/lg1_state.h"

namespace pelo {

namespace {

constexpr std::int32_t kBlock = kDatBlockRecords;

// Opens a path file for reading; false (the error logged) when it cannot be.
bool OpenRead(FileRec& f, const std::string& name, int mode = 0) {
  FileAssign(f, name);
  // The record size given here makes file sizes, seek positions and block counts run in records
  // rather than bytes.
  FileReset(f, sizeof(PathRecord), mode);
  return f.isOpen();
}

// Records of an output file gathered in a buffer of one block and a spare.
class RecordWriter : public PathFileWriter {
 public:
  explicit RecordWriter(const std::string& name) : PathFileWriter(name, kDatBufferRecords) {}
};

// Streams the records of name block by block to visit; false on a read
// error.
template <class Visit>
bool ForEachBlock(const std::string& name, Visit visit, int mode = 0) {
  // The visitor gets the open file, the records, their count and the file index of the first one.
  // With mode 2 it may write to the file, but it must then leave the position just behind the
  // block, because the next read continues from there.
  FileRec f;
  if (!OpenRead(f, name, mode)) return false;
  std::vector<PathRecord> block(kBlock);
  const std::int32_t total = FileSizeChecked(f);
  ProgressStart(total);
  std::int32_t first = 0;
  bool ok = true;
  while (true) {
    std::int32_t got = 0;
    // An error counts when this read changed the state, so one left over from an earlier operation
    // does not end the walk.
    const std::int32_t before = ErrorState;
    FileBlockReadL(f, block.data(), kBlock, got);
    if (ErrorState != before && ErrorState != 0) ok = false;
    if (got > 0 && !visit(f, block.data(), got, first)) {
      ok = false;
      break;
    }
    first += got;
    ProgressStep(first);
    // A short block marks the end. A file whose length is an exact multiple of the block takes one
    // more read, which returns 0 records and does not reach the visitor.
    if (got < kBlock || !ok) break;
  }
  ProgressClear();
  FileClose(f);
  return ok;
}

// Replaces name by the finished scratch file; an incomplete one is dropped
// and the file stays as it was.
void ReplaceWhenComplete(const std::string& scratch, const std::string& name, bool complete) {
  if (complete)
    RenameFileEx(scratch, name);
  else
    DeleteFileIfExists(scratch);
}

std::string FolderOf(const std::string& file) {
  // Both kinds of slash count, and the slash stays on the result: "out\a.lg1" gives "out\", while
  // a bare file name gives an empty folder.
  const std::size_t slash = file.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// A folder whose room cannot be asked is taken as having enough; a write
// that fails then reports itself.
std::int64_t FreeBytesOf(const std::string& folder) {
  const std::int64_t free = Lg1FreeSpaceQuery ? Lg1FreeSpaceQuery(folder) : FolderFreeBytes(folder);
  return free < 0 ? INT64_MAX : free;
}

bool AskTwoLines(const std::string& line1, const std::string& line2) {
  // Starts as no, so a prompt that leaves the answer alone counts as a refusal.
  bool answer = false;
  AskYesNoTwoLines(line1, line2, answer);
  return answer;
}

}  // namespace

// The whole point file is read, checked and converted in memory before the vector file is opened.
// A bad last point therefore leaves an existing vector file as it was.
void PointFileToVectorFile(const std::string& pointFile, const std::string& vectorFile,
                           bool append) {
  // A folder of the name is no point file.
  if (!FileExistsPlain(pointFile)) {
    OperationState = kIoOpenExisting;
    return;
  }
  FileRec in;
  SysAssign(in, pointFile);
  ResetQuiet(in, sizeof(PathRecord2D), 0);
  if (!in.isOpen()) return;
  const std::int64_t count = SysFileSize(in);
  std::vector<PathRecord2D> points(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  std::int32_t got = 0;
  // An empty point file skips the read and later the write; without append it still produces a
  // new, empty vector file.
  if (!points.empty()) BlockReadQuiet(in, points.data(), static_cast<std::int32_t>(count), got);
  CloseQuiet(in);
  std::vector<PathRecord> records;
  records.reserve(static_cast<std::size_t>(got));
  for (std::int32_t i = 0; i < got; ++i) {
    // A point no drawing has (not a number, or beyond any machine) makes
    // the file no point file: nothing of it is written.
    if (!FileCoordinateSound(points[i].x) || !FileCoordinateSound(points[i].y)) {
      OperationState = kIoBlockReadWrite;
      return;
    }
    records.push_back(PathRecord2DTo3D(points[i]));
  }

  FileRec out;
  SysAssign(out, vectorFile);
  if (append && FileExistsEx(vectorFile)) {
    // Appending keeps the old records: the file is opened for update and the position set behind
    // its last record.
    ResetQuiet(out, sizeof(PathRecord), 2);
    if (!out.isOpen()) return;
    SysSeek(out, SysFileSize(out));
  } else {
    RewriteQuiet(out, sizeof(PathRecord));
    if (!out.isOpen()) return;
  }
  std::int32_t written = 0;
  if (!records.empty())
    BlockWriteQuiet(out, records.data(), static_cast<std::int32_t>(records.size()), written);
  CloseQuiet(out);
}

// Copies every record except the pen records to the backup name and then swaps the files. The
// answer is stored before it is acted on, so a no is remembered too, whereas a cancelled form
// stores nothing.
void CompactVectorFile(const std::string& name) {
  auto settings = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  std::uint8_t answer = settings.CompactAnswer != 0 ? 1 : 0;
  if (!Lg1FormSlots.askPenRemoval || !Lg1FormSlots.askPenRemoval(answer)) return;
  settings.CompactAnswer = answer != 0 ? 1 : 0;
  ParPutRecord(kParExportMenuSection, settings);
  if (answer == 0) return;

  const std::string bak = BakFileName(name);
  FileRec out;
  FileAssign(out, bak);
  FileRewrite(out, sizeof(PathRecord));
  if (!out.isOpen()) return;
  std::vector<PathRecord> buffer;
  buffer.reserve(1000);
  bool ok = true;
  // Writes out the gathered records in one go. After a failed write it does nothing more, and the
  // visitor, which returns ok, ends the walk. With 2500 kept records it writes 1000 twice and the
  // last 500 after the walk.
  auto flush = [&] {
    if (!ok || buffer.empty()) return;
    std::int32_t written = 0;
    FileBlockWriteL(out, buffer.data(), static_cast<std::int32_t>(buffer.size()), written);
    if (written < static_cast<std::int32_t>(buffer.size())) ok = false;
    buffer.clear();
  };
  const bool read = ForEachBlock(name, [&](FileRec&, PathRecord* r, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i) {
      if (r[i].type == kPathPen) continue;
      buffer.push_back(r[i]);
      if (buffer.size() >= 1000) flush();
    }
    return ok;
  });
  flush();
  // The output must be closed before it can be renamed over the original.
  FileClose(out);
  ReplaceWhenComplete(bak, name, ok && read);
}

// Works in two passes: the first finds the smallest z of the 3D draws, the second writes the
// converted records to the backup name. Two passes are needed because the lift height has to be
// known before the first move is written.
void AddDepthToVectorFile(const std::string& name, bool withMoves, float distance) {
  // Bit 0 of the result tells of 3D draws, bit 1 of tool data.
  const int kinds = ScanElementFileKinds(name);
  const bool has3D = (kinds & 1) != 0;
  const bool hasTools = (kinds & 2) != 0;
  if (!has3D && !hasTools) {
    CompactVectorFile(name);
    return;
  }
  if (!has3D) return;

  float lowest = 9999.999f;
  bool any12 = false;
  if (!ForEachBlock(name, [&](FileRec&, PathRecord* r, std::int32_t n, std::int32_t) {
        for (std::int32_t i = 0; i < n; ++i)
          if (r[i].type == kPathDraw3D) {
            any12 = true;
            const float z = r[i].z;  // copied out of the packed record
            lowest = std::min(lowest, z);
          }
        return true;
      }))
    return;
  // With 3D draws at z 3 and 5 and a distance of 2, moves go to z 1. The start value of lowest
  // never gets into the result, since any12 falls back to 0.
  const float h = (any12 ? lowest : 0.0f) - distance;

  const std::string bak = BakFileName(name);
  RecordWriter out(bak);
  if (!out.ok) return;
  // Negative means that no feed depth has been accepted yet; plain draws stay 2D until one is. A
  // depth of 0 already counts as a depth.
  float feedDepth = -1.0f;
  // The previous record as written, and the type it had in the file.
  PathRecord prev{0, 0, 0, 0};
  // Kept apart from prev because a move may have been rewritten to another type; the test for a
  // contour's start needs the type read from the file.
  std::uint8_t prevType = 0;
  bool firstMove = true;
  const bool read = ForEachBlock(name, [&](FileRec&, PathRecord* r, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i) {
      PathRecord rec = r[i];
      const std::uint8_t type = rec.type;
      switch (type) {
        case kPathDraw:
          // With feed depth 1.5, a move to (10, 20) followed by a draw to (30, 20) yields a 3D
          // draw down to (10, 20, 1.5) and then one to (30, 20, 1.5).
          if (feedDepth >= 0.0f) {
            // The plunge at the contour's start.
            if (prevType == kPathMove) out.put(PathRecord{kPathDraw3D, prev.x, prev.y, feedDepth});
            rec.type = kPathDraw3D;
            rec.z = feedDepth;
          }
          break;
        case kPathMove:
          if (withMoves) {
            // The lift at the end of the previous contour.
            if (!firstMove) out.put(PathRecord{kPathArc, prev.x, prev.y, h});
            firstMove = false;
            rec.type = kPathArc;
            rec.z = h;
          }
          break;
        case kPathRapid3D:
          if (withMoves) {
            rec.type = kPathArc;
            rec.z = h;
          } else {
            rec.type = kPathMove;
            rec.z = 0.0f;
          }
          break;
        case kPathPen:
        case 158:
          // Leaving by continue keeps prev and prevType untouched, so a pen record between a move
          // and its first draw does not hide the contour's start.
          continue;
        case kPathTool151:
          rec.y = 0.0f;
          break;
        case kPathTool156:
          // A depth record is accepted directly behind a 155 record; elsewhere it is dropped and
          // the current feed depth stays.
          if (prevType != kPathTool155) continue;
          feedDepth = rec.y;
          break;
        default:
          break;
      }
      out.put(rec);
      prev = rec;
      prevType = type;
    }
    return out.ok;
  });
  out.close();
  ReplaceWhenComplete(bak, name, out.ok && read);
}

// Patches the file in place. A block's count is known only at its end record, so the opening
// record is remembered by value and by file index until then, even across read blocks.
void UpdateFileHeaderRecords(const std::string& name, bool clearFeed) {
  const PathBounds2D area = WorkArea;
  bool haveOpen = false;
  PathRecord open{};
  std::int32_t openAt = 0;
  ForEachBlock(
      name,
      [&](FileRec& f, PathRecord* r, std::int32_t n, std::int32_t first) {
        bool changed = false;
        for (std::int32_t i = 0; i < n; ++i) {
          PathRecord& rec = r[i];
          switch (rec.type) {
            case kPathBoundsMin:
              rec.x = area.min.x;
              rec.y = area.min.y;
              // The copy is taken after the new bounds are set, so writing it back later keeps
              // them.
              open = rec;
              openAt = first + i;
              haveOpen = true;
              changed = true;
              break;
            case kPathBoundsMax:
              rec.x = area.max.x;
              rec.y = area.max.y;
              changed = true;
              break;
            case kPathTool151:
              rec.y = 0.0f;
              changed = true;
              break;
            case kPathTool155:
              rec.x = 0.0f;
              rec.y = 0.0f;
              if (clearFeed) rec.z = 0.0f;
              changed = true;
              break;
            case kPathBlockEnd:
              if (!haveOpen) break;
              // Both ends are counted: opened at record 990 and ended at record 1005, the block
              // has 16 records.
              open.setZInt(first + i - openAt + 1);
              // An opening record still in memory is patched there and goes out with the whole
              // block. One from an earlier read block is already on disk and is rewritten on its
              // own.
              if (openAt >= first) {
                r[openAt - first] = open;
                changed = true;
              } else {
                std::int32_t written = 0;
                SysSeek(f, openAt);
                FileBlockWriteL(f, &open, 1, written);
              }
              haveOpen = false;
              break;
            default:
              break;
          }
        }
        if (changed) {
          std::int32_t written = 0;
          SysSeek(f, first);
          FileBlockWriteL(f, r, n, written);
          if (written < n) return false;
        }
        // The writes above move the file position; without this seek the next read would start at
        // the wrong record.
        SysSeek(f, first + n);
        return true;
      },
      2);
}

// Splits the file over several media if need be. The free space is asked once per medium and the
// bytes written are counted against it, so parts end on whole records.
void CopyVectorFileToDisk(const std::string& source, const std::string& target) {
  const std::string folder = FolderOf(target);
  FileRec in;
  if (!OpenRead(in, source)) return;
  // A path record takes 13 bytes: one for the type and three four-byte values.
  const std::int64_t size = static_cast<std::int64_t>(FileSizeChecked(in)) * 13;
  // Each medium's part replaces the file there only when it is written
  // whole: a writer killed half-way or stopped leaves the file before.
  FileRec out;
  FileAssign(out, target);
  FileRewriteReplacing(out, sizeof(PathRecord));
  if (!out.isOpen()) {
    FileClose(in);
    return;
  }
  std::int64_t space = FreeBytesOf(folder);
  if (space < size) {
    const std::string line1 =
        GetMessageText(717, -40) + " " + std::to_string(size / 1024) + " kByte";
    if (!AskTwoLines(line1, GetMessageText(718, -40))) {
      // On a refusal the new file is given up rather than closed, so that it does not replace an
      // existing target.
      SysAbandon(out);
      FileClose(in);
      return;
    }
  }
  std::vector<PathRecord> block(kBlock);
  ProgressStart(static_cast<std::int32_t>(size / 13));
  std::int64_t onMedium = 0;  // bytes written to the current medium
  std::int32_t done = 0;
  bool stop = false;
  while (!stop) {
    std::int32_t got = 0;
    FileBlockReadL(in, block.data(), kBlock, got);
    std::int32_t from = 0;
    while (from < got && !stop) {
      const std::int64_t bytes = static_cast<std::int64_t>(got - from) * 13;
      if (onMedium + bytes <= space) {
        std::int32_t written = 0;
        FileBlockWriteL(out, block.data() + from, got - from, written);
        onMedium += bytes;
        if (written < got - from) stop = true;
        break;
      }
      // The medium is full: what fits goes on it, the rest on the next.
      const auto fits = static_cast<std::int32_t>(std::max<std::int64_t>(space - onMedium, 0) / 13);
      if (fits > 0) {
        std::int32_t written = 0;
        FileBlockWriteL(out, block.data() + from, fits, written);
        from += fits;
      }
      FileClose(out);
      do {
        if (!AskTwoLines(GetMessageText(719, -40), GetMessageText(15, -40))) {
          // Without an Esc check nobody could ever stop the prompts.
          if (!CurrentEscAbortCheck() || CheckEscAbort()) {
            stop = true;
            break;
          }
        }
        // Asked anew after each prompt, so the loop goes on once the folder really has room,
        // whatever the answer was.
        space = FreeBytesOf(folder);
      } while (space <= 102400);
      if (stop) break;
      FileAssign(out, target);
      FileRewriteReplacing(out, sizeof(PathRecord));
      if (!out.isOpen()) stop = true;
      onMedium = 0;
    }
    done += got;
    ProgressStep(done);
    if (got < kBlock) break;
  }
  ProgressClear();
  // After a stop at the medium prompt the last part is already closed and stays. A part still open
  // is given up on a stop and completed otherwise.
  if (out.isOpen()) {
    if (stop)
      SysAbandon(out);
    else
      FileClose(out);
  }
  FileClose(in);
}

// Writes to the slot despite its name. The header in memory is filled in even when the slot is not
// open; the records in the file are then not touched.
void ReadSlotRecords(std::int16_t slot, const PathBounds2D& bounds, PathHeaderBlock& header,
                     std::int32_t& startRecord, std::int32_t& endRecord) {
  PathRecord* r = header.records;
  r[0].x = bounds.min.x;
  r[0].y = bounds.min.y;
  // Counts both ends: records 100 to 250 give 151.
  r[0].setZInt(endRecord - startRecord + 1);
  r[1].x = bounds.max.x;
  r[1].y = bounds.max.y;
  // The lower bounds are stored a second time, x in record 1 and y in record 3.
  r[1].z = bounds.min.x;
  r[3].y = bounds.min.y;
  FileRec& f = DatSlotFile(slot);
  if (!f.isOpen()) return;
  std::int32_t written = 0;
  SysSeek(f, startRecord);
  FileBlockWriteL(f, r, 4, written);
  SysSeek(f, endRecord);
  FileBlockWriteL(f, &r[12], 1, written);
}

// The result speaks for the scratch copy alone; how the copy to the target went is not part of it.
bool ExportLg1File(const std::string& source, const std::string& target, bool convert,
                   bool withMoves, float distance) {
  // The conversion works on a copy: the current paths stay byte for byte.
  {
    RecordWriter copy(kLg1ScratchFile);
    if (!copy.ok) return false;
    if (!ForEachBlock(source, [&](FileRec&, PathRecord* r, std::int32_t n, std::int32_t) {
          for (std::int32_t i = 0; i < n; ++i) copy.put(r[i]);
          return copy.ok;
        }))
      return false;
    copy.close();
    if (!copy.ok) return false;
  }
  // The conversion adds and drops records, so it has to run before the header pass counts them.
  if (convert) AddDepthToVectorFile(kLg1ScratchFile, withMoves, distance);
  UpdateFileHeaderRecords(kLg1ScratchFile, true);
  CopyVectorFileToDisk(kLg1ScratchFile, target);
  DeleteFileIfExists(kLg1ScratchFile);
  return true;
}

}  // namespace pelo
