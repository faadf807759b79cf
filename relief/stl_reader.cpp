/*
 * Converts an ASCII or binary STL file into a file of triangles, three PathRecords each, and finds
 * their bounding box. ImportStl creates the output, lets IsAsciiStl choose the reader and finishes
 * the result. Both readers pass complete facets to StlReadState::addTriangle, which checks and
 * counts them, widens the box and hands them to the buffering StlTriangleWriter. Failures travel
 * two ways: OperationState holds file errors and the Esc stop, the damage text holds faults in the
 * content, and the first takes precedence.
 */
#include "relief/stl_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/error_state.h"
#include "platform/message_texts.h"
#include "platform/quiet_files.h"
#include "platform/timed_esc_check.h"

namespace pelo {

namespace {

constexpr std::size_t kBinaryHeaderBytes = 80;
// 12 bytes of normal, 36 bytes for three corners of three floats, and 2 bytes that are not read.
constexpr std::size_t kFacetBytes = 50;
// Facets read from the file in one block.
constexpr std::size_t kFacetsPerRead = 10000;

std::string WithoutLeadingBlanks(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return line.substr(i);
}

// The keyword must be given in capitals, since just the line is converted. It is a prefix test: a
// longer word with the same beginning matches too. The cast is needed because toupper is undefined
// for negative char values.
bool StartsWithKeyword(const std::string& line, const char* keyword) {
  const std::size_t n = std::strlen(keyword);
  if (line.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(line[i])) != keyword[i]) return false;
  return true;
}

// The whole run must convert, as a decimal real; a leading plus is allowed.
bool ConvertRun(const char* first, const char* last, float& value) {
  // from_chars does not accept a leading plus, so it is skipped here.
  if (first < last && *first == '+') ++first;
  if (first == last) return false;
  double d = 0;
  const auto [end, ec] = std::from_chars(first, last, d, std::chars_format::general);
  // The end check refuses runs such as "1.5abc". Written as a negated comparison, the range check
  // also refuses NaN, and 1e39 fails here instead of becoming an infinite float.
  if (ec != std::errc() || end != last || !(std::fabs(d) <= std::numeric_limits<float>::max()))
    return false;
  value = static_cast<float>(d);
  return true;
}

bool UsableCorners(const PathRecord (&corners)[3]) {
  for (const PathRecord& c : corners)
    for (const float v : {+c.x, +c.y, +c.z})
      if (!FileCoordinateSound(v)) return false;
  return true;
}

// What both readers share during one import. A damage text that is not empty means the file is
// refused, and reading must end.
struct StlReadState {
  StlTriangleWriter& writer;
  PathBounds& box;
  TimedEscCheck esc;

  int facets = 0;     // complete facets read
  int triangles = 0;  // of them with usable corners
  std::string damage;

  // False when the facet damages the file: a NaN, infinite or absurd
  // corner is no mesh of anything, and the file is refused.
  bool addTriangle(const PathRecord (&corners)[3]) {
    // Counted before the check, so the message names the faulty facet itself, starting at 1. The
    // box and the writer come after it and never see a refused corner.
    ++facets;
    if (!UsableCorners(corners)) {
      damage = "Facette " + std::to_string(facets) + ": " + kUnsoundCoordinateReason;
      return false;
    }
    ++triangles;
    for (const PathRecord& c : corners) StlBoxTakeIn(box, c);
    writer.add(corners);
    return true;
  }
  // OperationState is touched just for an actual stop, so an earlier file error is not cleared.
  bool stopped() {
    if (!esc.stopped()) return false;
    OperationState = 1;
    return true;
  }
};

void ReadAscii(const std::string& stlName, StlReadState& state, std::string& title) {
  TextFile text;
  SysAssign(text, stlName);
  if (!ResetTextQuiet(text)) return;
  PathRecord corners[3]{};
  // Number of the corner expected next: 0 outside a loop, 1..3 inside, 4 once the triangle is
  // complete. Further vertices are then ignored until the next OUTER LOOP.
  int counter = 0;
  std::string raw;
  while (!SysEof(text)) {
    ReadLnLFQuiet(text, raw);
    const std::string line = WithoutLeadingBlanks(raw);
    bool last = false;
    if (StartsWithKeyword(line, "VERTEX")) {
      if (counter >= 1 && counter <= 3) {
        PathRecord& c = corners[counter - 1];
        float x = 0, y = 0, z = 0;
        if (!StlParseCorner(line.substr(6), x, y, z)) {
          state.damage =
              "Facette " + std::to_string(state.facets + 1) + ": " + kUnsoundCoordinateReason;
          break;
        }
        c = PathRecord{kPathDraw3D, x, y, z};
        if (counter == 3) {
          if (!state.addTriangle(corners)) break;
          counter = 4;
        } else {
          ++counter;
        }
      }
    } else if (StartsWithKeyword(line, "OUTER LOOP")) {
      counter = 1;
    } else if (StartsWithKeyword(line, "ENDLOOP")) {
      // A loop that ends with fewer than three corners is dropped without being counted.
      counter = 0;
    } else if (StartsWithKeyword(line, "ENDSOLID")) {
      // Reading ends at the first ENDSOLID; later solids in the same file are not taken in.
      last = true;
    } else if (StartsWithKeyword(line, "SOLID")) {
      title = "STL - ASCII " + line;
    }
    if (state.stopped() || last) break;
  }
  CloseQuiet(text);
}

void ReadBinary(const std::string& stlName, StlReadState& state, std::string& title) {
  FileRec file;
  SysAssign(file, stlName);
  // Record size 1 makes the counts of the block reads bytes.
  ResetQuiet(file, 1, 0);
  if (!file.isOpen()) return;
  std::uint8_t head[kBinaryHeaderBytes + 4];
  std::int32_t got = 0;
  BlockReadQuiet(file, head, sizeof head, got);
  if (got != static_cast<std::int32_t>(sizeof head)) state.damage = "zu kurz f\xFCr ein STL";
  if (got == static_cast<std::int32_t>(sizeof head)) {
    std::uint32_t count;
    std::memcpy(&count, head + kBinaryHeaderBytes, 4);
    const char* name = reinterpret_cast<const char*>(head);
    // The name may fill all 80 bytes without a terminating zero, so its length is limited.
    title = "STL - Bin\xE4r " + std::to_string(count) + " Faces " +
            std::string(name, strnlen(name, kBinaryHeaderBytes));
    // The facet count must be the file's: anything else is a cut file or
    // no STL at all, whose bytes would become triangles.
    const std::int64_t size = SysFileSize(file);
    // Two facets need 84 + 100 = 184 bytes. The product is formed in 64 bits because a 32-bit
    // count times 50 can overflow 32 bits.
    if (size != static_cast<std::int64_t>(sizeof head) + std::int64_t{kFacetBytes} * count) {
      state.damage = std::to_string(count) + " Dreiecke angegeben, " + std::to_string(size) +
                     " Bytes vorhanden";
      CloseQuiet(file);
      return;
    }
    std::vector<std::uint8_t> block(kFacetsPerRead * kFacetBytes);
    bool more = true;
    while (more) {
      BlockReadQuiet(file, block.data(), static_cast<std::int32_t>(block.size()), got);
      // Rounds down to whole facets, and a negative count is taken as 0.
      const std::size_t facets = static_cast<std::size_t>(std::max(got, 0)) / kFacetBytes;
      // A block that is not full is the last one. A file of exactly 10000 facets takes one more
      // read, which yields none.
      more = facets == kFacetsPerRead;
      for (std::size_t i = 0; i < facets; ++i) {
        const std::uint8_t* p = block.data() + i * kFacetBytes + 12;  // after the normal
        PathRecord corners[3];
        for (int k = 0; k < 3; ++k) {
          float v[3];
          // Copied because facets 50 bytes apart do not keep floats aligned.
          std::memcpy(v, p + 12 * k, sizeof v);
          corners[k] = PathRecord{kPathDraw3D, v[0], v[1], v[2]};
        }
        if (!state.addTriangle(corners)) break;
      }
      // The break above leaves just the facet loop; this test ends the block loop as well.
      if (!state.damage.empty() || state.stopped()) break;
    }
  }
  CloseQuiet(file);
}

// ASCII only when a first line of "solid" is followed by a facet line.
bool IsAsciiStl(const std::string& stlName) {
  // The second line decides because a binary header may also begin with "solid". A file that
  // cannot be opened counts as binary.
  TextFile text;
  SysAssign(text, stlName);
  if (!ResetTextQuiet(text)) return false;
  std::string line;
  ReadLnLFQuiet(text, line);
  bool ascii = false;
  if (StartsWithKeyword(WithoutLeadingBlanks(line), "SOLID")) {
    ReadLnLFQuiet(text, line);
    ascii = StartsWithKeyword(WithoutLeadingBlanks(line), "FACET NORMAL");
  }
  CloseQuiet(text);
  return ascii;
}

}  // namespace

// Starts inside out, minimum above maximum, so that the first corner replaces both.
void StlBoxInit(PathBounds& box) {
  box.min = PathRecord{kPathBoundsMin, 100000.0f, 100000.0f, 1000000.0f};
  box.max = PathRecord{kPathBoundsMax, -100000.0f, -100000.0f, -1000000.0f};
}

void StlBoxTakeIn(PathBounds& box, const PathRecord& corner) {
  const float x = corner.x, y = corner.y, z = corner.z;
  // Separate tests instead of else branches: the first corner has to set the minimum and the
  // maximum.
  if (x < box.min.x) box.min.x = x;
  if (x > box.max.x) box.max.x = x;
  if (y < box.min.y) box.min.y = y;
  if (y > box.max.y) box.max.y = y;
  if (z < box.min.z) box.min.z = z;
  if (z > box.max.z) box.max.z = z;
}

// Keeps a reference to the file, which must outlive the writer and be open with records of one
// triangle.
StlTriangleWriter::StlTriangleWriter(FileRec& file) : file_(file) {
  buffer_.reserve(3 * kStlBufferTriangles);
}

// Flushes before inserting, so the buffer never grows past its reserve. The last triangles stay in
// it until flush is called, which must happen before the file is closed.
void StlTriangleWriter::add(const PathRecord (&corners)[3]) {
  if (buffer_.size() >= 3 * static_cast<std::size_t>(kStlBufferTriangles)) flush();
  buffer_.insert(buffer_.end(), corners, corners + 3);
}

void StlTriangleWriter::flush() {
  if (buffer_.empty()) return;
  // Counted in triangles, the record size of the file, not in corners or bytes.
  const auto triangles = static_cast<std::int32_t>(buffer_.size() / 3);
  std::int32_t written = 0;
  BlockWriteQuiet(file_, buffer_.data(), triangles, written);
  pieces_.push_back(triangles);
  buffer_.clear();
}

// Reads the first three numbers and ignores what follows. A comma separates, so "1,5 2 3" gives 1,
// 5 and 2. Carriage return counts as a separator because lines are split at the line feed. A
// missing number leaves an empty run, which fails, and then all three values are 0.
bool StlParseCorner(const std::string& text, float& x, float& y, float& z) {
  float* values[3] = {&x, &y, &z};
  x = y = z = 0;
  std::size_t i = 0;
  const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; };
  for (float* value : values) {
    while (i < text.size() && separator(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !separator(text[i])) ++i;
    if (!ConvertRun(text.data() + start, text.data() + i, *value) || !std::isfinite(*value)) {
      x = y = z = 0;
      return false;
    }
  }
  return true;
}

std::string StlDamagedMessage(const std::string& reason) {
  return DamagedFileMessage("STL-Datei", reason);
}

void ImportStl(const std::string& stlName, const std::string& triangleName, PathBounds& box,
               std::string& title, std::string* damage) {
  OperationState = 0;
  title.clear();
  StlBoxInit(box);
  FileRec out;
  SysAssign(out, triangleName);
  // The output is created before the input is looked at, so it exists even when the import fails.
  RewriteQuiet(out, kStlTriangleBytes);
  StlTriangleWriter writer(out);
  StlReadState state{writer, box, {}, 0, 0, {}};
  const bool ascii = IsAsciiStl(stlName);
  if (ascii)
    ReadAscii(stlName, state, title);
  else
    ReadBinary(stlName, state, title);
  // An Esc stop keeps its 1 over a later write failure.
  const std::uint16_t kept = OperationState;
  writer.flush();
  CloseQuiet(out);
  if (kept != 0) OperationState = kept;
  // After a stop or file error no damage is reported and the box keeps what was read so far.
  if (OperationState != 0) return;
  if (state.damage.empty() && state.facets == 0)
    state.damage = ascii ? "keine vollst\xE4ndige Facette" : "keine Facette";
  if (state.damage.empty() && state.triangles == 0)
    state.damage = "keine Facette mit g\xFCltigen Koordinaten";
  if (!state.damage.empty()) {
    OperationState = kStlDamaged;
    // Discards the bounds of the facets read before the damage. The reason is passed on just when
    // the caller gave a place for it.
    StlBoxInit(box);
    if (damage) *damage = state.damage;
  }
}

// Scales the elements about the origin and writes them back under the same name. An empty list is
// not written, so the file then stays as it is.
void ScaleElementFile(const std::string& name, float factor) {
  PathList list;
  LoadPathListQuiet(name, list);
  for (std::int32_t i = 0; i < list.count; ++i) {
    PathRecord& r = list.records[i];
    r.x = r.x * factor;
    r.y = r.y * factor;
    r.z = r.z * factor;
  }
  std::int32_t written = 0;
  if (list.count > 0) SavePathListQuiet(name, list, written);
  FreePathList2(list);
}

}  // namespace pelo
