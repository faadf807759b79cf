/*
 * Converts path files to and from two binary record formats, QZ3 and DIG, and writes a third,
 * text-like format. The writers create a replacing output, run once through the source in blocks
 * and end in Finish, or abandon the output when the source cannot be read. Both readers share
 * ReadRecordFile, which goes through the input twice: a first pass checks the numbers, a second
 * converts, draws and appends. What a record means depends on those before it, so pen index, tool
 * data, station and last point are kept across block borders.
 */
#include "formats/baublys_formats.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "formats/baublys_state.h"
#include "formats/path_append_output.h"
#include "formats/path_file_blocks.h"
#include "formats/text_block_output.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/path_drawing.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "toolpath/tool_header_records.h"

namespace pelo {

namespace {

// The block sizes count records of the format, not bytes.
constexpr std::int32_t kQz3ReadBlock = 500;
constexpr std::int32_t kDigWriteBlock = 300;
constexpr std::int32_t kDigReadBlock = 100;

// Not-a-number and the infinities of a path file written as 0.
float Finite(float v) {
  return std::isfinite(v) ? v : 0.0f;
}

// ExportFreeSpaceQuery replaces the disk query when it is set. The size is 64 bits wide because 30
// bytes times a large record count can exceed 32 bits.
bool EnoughRoom(const std::string& target, std::int64_t bytes) {
  const std::int64_t free =
      ExportFreeSpaceQuery ? ExportFreeSpaceQuery(target) : DiskFreeBytesForFile(target);
  // A file system that cannot be asked is taken as roomy; creating the file
  // then reports what is wrong.
  return free < 0 || free >= bytes;
}

bool WriteRecords(FileRec& f, const void* records, std::int32_t count) {
  // A block that converts to nothing is a success, not a failed write.
  if (count <= 0) return true;
  std::int32_t written = 0;
  FileBlockWriteL(f, records, count, written);
  return written == count;
}

// Ends a replacing write: the target is replaced only when every write went
// through and the close succeeded.
BaublysResult Finish(FileRec& f, bool ok) {
  if (!ok) {
    SysAbandon(f);
    return BaublysResult::kWriteFailed;
  }
  return FileCloseSucceeded(f) ? BaublysResult::kDone : BaublysResult::kWriteFailed;
}

// Without any point all six bounds stay 0. Points at z -1 and -3 give a z range of -3 to 0, not -3
// to -1.
struct Bounds3 {
  bool any = false;
  float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
  void add(float x, float y, float z) {
    const float v[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
      // z counts from 0, as the bounds search of the path files starts.
      const bool first = !any && i < 2;
      min[i] = first ? v[i] : std::min(min[i], v[i]);
      max[i] = first ? v[i] : std::max(max[i], v[i]);
    }
    any = true;
  }
};

// The record of the import's target, or none (type 0) for a header record or
// an unknown kind.
struct Qz3Reader {
  // The pen index for the next feeds record; it returns to 0 after PenMaxIndex. One reader has to
  // serve the whole import, or the pens would start over.
  int layer = 0;

  // Up to two records for one QZ3 record.
  int convert(const Qz3Record& q, PathRecord out[2]) {
    const float x = q.x, y = q.y, z = q.z;
    switch (q.type) {
      case kQz3Feeds:
        // Every feeds record opens a new pen. The draw mode changes here because the caller draws
        // the records that follow in that colour.
        out[0] = PathRecord{kPathPen, static_cast<float>(layer), 0, 0};
        SetDrawMode(kRopCopyPen, PenColorIndex(layer));
        if (++layer > PenMaxIndex) layer = 0;
        // The two feeds go into y and z, the fields from which WriteBaublysQz3 takes them back.
        out[1] = PathRecord{kPathTool156, 10.0f, x, y};
        return 2;
      case kQz3Station:
        out[0] = PathRecord{kPathTool157, 0, 0, x};
        return 1;
      case kQz3Geometry:
        out[0] = PathRecord{kPathTool150, 0, x, y};
        return 1;
      case kQz3Move:
        out[0] = PathRecord{kPathMove, x, y, 0};
        return 1;
      case kQz3Draw:
        out[0] = PathRecord{kPathDraw, x, y, 0};
        return 1;
      case kQz3Draw3D:
        out[0] = PathRecord{kPathDraw3D, x, y, z};
        return 1;
      // The form and bounds records end here too: they add nothing to the path.
      default:
        return 0;
    }
  }
};

std::int32_t Hundredths(float v) {
  // Works in double and rounds to the nearest: 1.239 becomes 124. Finite removes not-a-number,
  // which the clamp would let through, and the clamp keeps the cast within the 32-bit range,
  // outside which its result is undefined.
  const double h = std::nearbyint(double(Finite(v)) * 100.0);
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(h, kLow, kHigh));
}

// The file's name without folder and extension.
std::string BareName(const std::string& file) {
  std::string name;
  SplitPath(file, 'N', name);
  return name;
}

}  // namespace

BaublysResult WriteBaublysQz3(const std::string& source, const std::string& target, bool threeD) {
  const std::int32_t count = DatRecordCount(source);
  if (count < 2) return BaublysResult::kNothing;
  if (!EnoughRoom(target, std::int64_t{13} * count)) return BaublysResult::kNoSpace;
  FileRec out;
  FileAssign(out, target);
  FileRewriteReplacing(out, sizeof(Qz3Record));
  if (!out.isOpen()) return BaublysResult::kCannotCreate;
  // The two bounds records hold the place until all points have been seen; they are overwritten at
  // the end.
  const Qz3Record header[3] = {
      {kQz3Form, threeD ? 1.0f : 0.0f, 0, 0}, {kQz3BoundsMin, 0, 0, 0}, {kQz3BoundsMax, 0, 0, 0}};
  bool ok = WriteRecords(out, header, 3);
  ProgressStart(count);
  Bounds3 box;
  // Holds the last station written, so the values 2, 2, 5 give two station records, 2 and 5. It
  // lives outside the block callback so that a block border causes no repeat.
  float station = -1.0f;
  ToolRecord tool{};
  std::vector<Qz3Record> converted;
  converted.reserve(kPathFileBlock);
  const bool read =
      ReadPathFileBlocks(source, [&](const PathRecord* r, std::int32_t n, std::int32_t done) {
        converted.clear();
        for (std::int32_t i = 0; i < n; ++i) {
          const PathRecord p = r[i];
          // Merged before the test below, so the geometry record is built from the tool header
          // records met so far and not from the raw fields of this one.
          if (IsToolHeaderRecord(p.type)) HeaderRecordToTool(p, tool);
          if (p.type == kPathTool150)
            converted.push_back({kQz3Geometry, tool.TipRadius, tool.FlankAngle, 0});
          switch (p.type) {
            case kPathTool156:
              converted.push_back({kQz3Feeds, p.y, p.z, 0});
              break;
            case kPathTool157:
              if (p.z != station) {
                converted.push_back({kQz3Station, p.z, 0, 0});
                station = p.z;
              }
              break;
            case kPathMove:
            case kPathDraw:
            case kPathDraw3D: {
              const std::uint8_t kind =
                  p.type == kPathMove ? kQz3Move : (p.type == kPathDraw ? kQz3Draw : kQz3Draw3D);
              // A move and a plain draw keep their z here and count in the bounds, while
              // ReadBaublysQz3 sets z to 0 for both.
              converted.push_back({kind, p.x, p.y, p.z});
              box.add(p.x, p.y, p.z);
              break;
            }
            default:
              break;
          }
        }
        ok = ok && WriteRecords(out, converted.data(), static_cast<std::int32_t>(converted.size()));
        ProgressUpdate(done);
        return ok;
      });
  if (!read) {
    SysAbandon(out);
    return BaublysResult::kCannotRead;
  }
  const Qz3Record bounds[2] = {{kQz3BoundsMin, box.min[0], box.min[1], box.min[2]},
                               {kQz3BoundsMax, box.max[0], box.max[1], box.max[2]}};
  if (ok) {
    // The unit of this file is one Qz3Record, so position 1 is the second record, the lower bounds
    // written as a placeholder above.
    SysSeek(out, 1);
    ok = WriteRecords(out, bounds, 2);
  }
  return Finish(out, ok);
}

namespace {

// Hands every record of `file`, read in blocks of `blockSize`, to `each`
// until it returns false; false then or when the file cannot be read.
template <class Record, class Each>
bool EachRecord(FileRec& in, std::int32_t blockSize, Each each) {
  std::vector<Record> block(static_cast<std::size_t>(blockSize));
  for (;;) {
    std::int32_t n = 0;
    FileBlockReadL(in, block.data(), blockSize, n);
    for (std::int32_t i = 0; i < n; ++i)
      if (!each(block[static_cast<std::size_t>(i)])) return false;
    // A short block is the last one. A file of exactly 200 records read in blocks of 100 takes a
    // third read, which returns 0 records.
    if (n < blockSize) return true;
  }
}

// Reads `file` in blocks of `blockSize` records and hands each to `take`,
// which puts what it makes of it into the path file `out` and returns false
// when that could not be written. A file with a record that `sound` refuses
// is not taken at all: the damage is found before anything is appended.
template <class Record, class Sound, class Take>
BaublysResult ReadRecordFile(const std::string& file, const std::string& target,
                             std::int32_t blockSize, Sound sound, Take take) {
  // A folder of the name opens but is no file.
  if (!FileExistsPlain(file)) return BaublysResult::kCannotRead;
  FileRec in;
  FileAssign(in, file);
  FileReset(in, sizeof(Record), 0);
  if (!in.isOpen()) return BaublysResult::kCannotRead;
  if (!EachRecord<Record>(in, blockSize, sound)) {
    FileClose(in);
    return BaublysResult::kDamaged;
  }
  // The check has read to the end, so the converting pass has to start again from record 0.
  SysSeek(in, 0);
  PathAppendOutput out;
  if (!out.open(target)) {
    FileClose(in);
    return BaublysResult::kCannotRead;
  }
  bool ok = EachRecord<Record>(in, blockSize, [&](const Record& r) { return take(r, out); });
  // The flush stands first so that it runs even after a failure; with the operands swapped,
  // records already put could stay unwritten.
  ok = out.flush() && ok;
  out.close();
  FileClose(in);
  return ok ? BaublysResult::kDone : BaublysResult::kWriteFailed;
}

}  // namespace

BaublysResult ReadBaublysQz3(const std::string& qz3File, const std::string& target) {
  Qz3Reader reader;
  // Checks just the types that Qz3Reader::convert turns into path records. The others are skipped
  // there, so odd numbers in them do not refuse the file.
  const auto sound = [](const Qz3Record& q) {
    switch (q.type) {
      case kQz3Feeds:
      case kQz3Station:
      case kQz3Geometry:
      case kQz3Move:
      case kQz3Draw:
      case kQz3Draw3D:
        return FileCoordinateSound(q.x) && FileCoordinateSound(q.y) && FileCoordinateSound(q.z);
      default:
        return true;
    }
  };
  return ReadRecordFile<Qz3Record>(qz3File, target, kQz3ReadBlock, sound,
                                   [&](const Qz3Record& r, PathAppendOutput& out) {
                                     PathRecord made[2];
                                     const int k = reader.convert(r, made);
                                     bool ok = true;
                                     for (int j = 0; j < k && ok; ++j) {
                                       // Drawn one by one as they are made, after convert has set
                                       // the pen colour for a feeds record.
                                       DrawPathRecord(made[j]);
                                       ok = out.put(made[j]);
                                     }
                                     return ok;
                                   });
}

BaublysResult WriteBaublysDig(const std::string& source, const std::string& target, bool& had3D) {
  had3D = false;
  const std::int32_t count = DatRecordCount(source);
  if (count < 2) return BaublysResult::kNothing;
  if (!EnoughRoom(target, std::int64_t{30} * count)) return BaublysResult::kNoSpace;
  FileRec out;
  FileAssign(out, target);
  FileRewriteReplacing(out, sizeof(DigRecord));
  if (!out.isOpen()) return BaublysResult::kCannotCreate;
  ProgressStart(count);
  std::vector<DigRecord> buffer;
  buffer.reserve(kDigWriteBlock);
  bool ok = true;
  const auto flush = [&] {
    // After a failed write nothing more is written, but the buffer is still emptied so that it
    // cannot grow.
    ok = ok && WriteRecords(out, buffer.data(), static_cast<std::int32_t>(buffer.size()));
    buffer.clear();
  };
  // The last point written, not the last one read. The far-off start value keeps a first point
  // near the origin from being taken for a repeat.
  PathRecord last{kPathMove, -9999.999f, -9999.999f, 0};
  const bool read =
      ReadPathFileBlocks(source, [&](const PathRecord* r, std::int32_t n, std::int32_t done) {
        for (std::int32_t i = 0; i < n; ++i) {
          const PathRecord p = r[i];
          // The type test is a range and so depends on the numbering of the record types: whatever
          // lies inside it and is no move is written as a draw. A repeated point is dropped
          // whether it is a move or a draw.
          if (p.type < kPathDraw || p.type > kPathDraw3D || PointsCoincide(p, last)) continue;
          if (buffer.size() == static_cast<std::size_t>(kDigWriteBlock)) flush();
          DigRecord d{};
          d.mark = 'G';
          d.x = Hundredths(p.x);
          d.y = Hundredths(p.y);
          d.move = p.type == kPathMove ? 1 : 0;
          buffer.push_back(d);
          last = p;
          // No z goes into the DIG record, so this flag is how the caller learns that depth was
          // lost. A 3D draw dropped as a repeat does not set it.
          if (p.type == kPathDraw3D) had3D = true;
        }
        ProgressUpdate(done);
        return ok;
      });
  if (!read) {
    SysAbandon(out);
    return BaublysResult::kCannotRead;
  }
  // The closing record carries only its mark. ReadBaublysDig does not look for it: it reads to the
  // end of the file and passes over records without a G mark.
  DigRecord end{};
  end.mark = '#';
  buffer.push_back(end);
  flush();
  return Finish(out, ok);
}

BaublysResult ReadBaublysDig(const std::string& digFile, const std::string& target) {
  const auto sound = [](const DigRecord& d) {
    if (d.mark != 'G' && d.mark != 'g') return true;
    const std::int32_t x = d.x, y = d.y;
    return FileCoordinateSound(static_cast<float>(x / 100.0)) &&
           FileCoordinateSound(static_cast<float>(y / 100.0));
  };
  return ReadRecordFile<DigRecord>(
      digFile, target, kDigReadBlock, sound, [](const DigRecord& d, PathAppendOutput& out) {
        if (d.mark != 'G' && d.mark != 'g') return true;
        const std::int32_t x = d.x, y = d.y;
        // Hundredths become units again, 1234 giving 12.34. Any move value other than 0 makes a
        // move, and z is 0 since the format gives none.
        const PathRecord p{d.move == 0 ? kPathDraw : kPathMove, static_cast<float>(x / 100.0),
                           static_cast<float>(y / 100.0), 0};
        DrawPathRecord(p);
        return out.put(p);
      });
}

BaublysResult WriteBaublys3(const std::string& source, const std::string& target,
                            Baublys3Dialect dialect) {
  const std::int32_t count = DatRecordCount(source);
  // Unlike the QZ3 and DIG writers, this one sets no minimum of records: an existing source
  // without draws gives a file of just the opening and closing bytes.
  if (!FileExistsEx(source)) return BaublysResult::kCannotRead;
  FileRec out;
  FileAssign(out, target);
  FileRewriteReplacing(out, 1);
  if (!out.isOpen()) return BaublysResult::kCannotCreate;
  TextBlockOutput text(out, 5000);
  text.add("\xC2\x33\x20");
  text.add(BareName(target));
  const bool dc = dialect == Baublys3Dialect::kDc;
  std::string line;
  const auto statement = [&](const char* mnemonic, float x, float y, const char* tail) {
    // The mnemonic is appended separately for a reason: a hex escape takes in all hex digits that
    // follow, so E, A or D written straight after \xC7 in the same literal would become part of
    // the escape.
    line = "\x1C\xC7";
    line += mnemonic;
    line += ' ';
    line += RealToStr(0, 3, x);
    line += ' ';
    line += RealToStr(0, 3, y);
    if (tail) {
      line += ' ';
      line += tail;
    }
    text.add(line);
  };
  ProgressStart(count);
  // A move is held back until a draw needs it. Moves to A and B followed by a draw to C give EAO
  // for B and EA for C; A is lost, and so is a move at the end of the file.
  bool pending = false;
  PathRecord move{};
  // Made once and kept outside the callback, because depth points into it. A 3D draw gets this
  // fixed depth; its own z is not written.
  const std::string minusOne = RealToStr(0, 3, -1.0f);
  const bool read =
      ReadPathFileBlocks(source, [&](const PathRecord* r, std::int32_t n, std::int32_t done) {
        for (std::int32_t i = 0; i < n; ++i) {
          const PathRecord p = r[i];
          if (p.type == kPathMove) {
            move = p;
            pending = true;
            continue;
          }
          if (p.type != kPathDraw && p.type != kPathDraw3D) continue;
          const char* depth = p.type == kPathDraw ? "0" : minusOne.c_str();
          if (pending) {
            statement("EAO", move.x, move.y, nullptr);
            // The start point takes the depth of the draw that follows it, since a move has none
            // of its own.
            if (dc) statement("DA", move.x, move.y, depth);
            pending = false;
          }
          if (dc)
            statement("DA", p.x, p.y, depth);
          else
            statement("EA", p.x, p.y, nullptr);
        }
        ProgressStep(done);
        return !text.failed();
      });
  if (!read) {
    SysAbandon(out);
    return BaublysResult::kCannotRead;
  }
  // The length has to match the bytes in the literal: a smaller one would cut the ending short, a
  // larger one would read past it.
  text.add(std::string_view("\x1C\xA3\x30\x1C\xFF\x1A\x0D\x0A", 8));
  // Flushed before failed() is asked, so that an error in the last block still keeps the target
  // from being replaced.
  text.flush();
  return Finish(out, !text.failed());
}

}  // namespace pelo
