/*
 * Converts a relief file of 16-bit heights to a run-length packed form and back. Writing turns the
 * header into tagged items, then codes row by row as a repeat of the row before, a packed row or
 * raw values. Reading works as a small state machine: a row code opens a row, run codes fill it,
 * and it goes to the target when the next row code arrives or the data ends. In both directions
 * the target is closed on success and abandoned when a row fails or Esc is pressed.
 */
#include "relief/packed_relief.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/cancel.h"
#include "platform/progress_bar.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"

namespace pelo {

namespace {

// Low byte first whatever the machine's own order, which is how nextI16 puts the pair together
// again: 0x1234 goes out as 0x34, 0x12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutI16(std::vector<std::uint8_t>& out, std::int16_t v) {
  PutU16(out, static_cast<std::uint16_t>(v));
}
// The float's bytes go out in the machine's own order, unlike the words above; nextF32 copies them
// back the same way.
void PutF32(std::vector<std::uint8_t>& out, float v) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &v, 4);
  out.insert(out.end(), bytes, bytes + 4);
}
template <std::size_t N>
void PutText(std::vector<std::uint8_t>& out, std::uint8_t tag, const PString<N>& text) {
  // A stored length above the capacity N is cut to N, so the copy stays inside chars. An empty
  // text leaves no item at all.
  const std::uint8_t length = std::min<std::uint8_t>(text.len, static_cast<std::uint8_t>(N));
  if (length == 0) return;
  out.push_back(tag);
  out.push_back(length);
  out.insert(out.end(), text.chars, text.chars + length);
}

}  // namespace

// Row format, lowest raw value and origins are left out when 0, which relies on the readers
// starting from a value-initialised header. A tag outside the range ReadHeaderItems accepts would
// end the header there, so a new item needs a change on both sides.
void PackReliefHeader(const ReliefHeader& h, std::vector<std::uint8_t>& out) {
  auto word = [&](std::uint8_t tag, std::uint16_t v) {
    out.push_back(tag);
    PutU16(out, v);
  };
  auto real = [&](std::uint8_t tag, float v) {
    out.push_back(tag);
    PutF32(out, v);
  };
  word(kHrpTagKind, 2);
  if (h.rowFormat != 0) word(kHrpTagRowFormat, h.rowFormat);
  word(kHrpTagRows, h.rows);
  word(kHrpTagColumns, h.columns);
  if (h.rawMin != 0) word(kHrpTagRawMin, static_cast<std::uint16_t>(h.rawMin));
  word(kHrpTagRawMax, static_cast<std::uint16_t>(h.rawMax));
  real(kHrpTagXStep, h.xStep);
  real(kHrpTagYStep, h.yStep);
  real(kHrpTagZStep, h.zStep);
  if (h.xOrigin != 0.0f) real(kHrpTagXOrigin, h.xOrigin);
  if (h.yOrigin != 0.0f) real(kHrpTagYOrigin, h.yOrigin);
  if (h.zOrigin != 0.0f) real(kHrpTagZOrigin, h.zOrigin);
  PutText(out, kHrpTagShortText, h.shortText);
  PutText(out, kHrpTagName, h.name);
  out.push_back(kHrpTagEnd);
}

// Needs at least one column, since the first height is stored in full and the runs after it build
// on the height before them. Heights 10, 12, 12, 12, 12 become the full 10, a difference run of
// one step (+2) and an equal run of three.
void PackReliefRow(const std::int16_t* v, int columns, std::vector<std::uint8_t>& out) {
  out.push_back(kHrpPackedRow);
  PutI16(out, v[0]);
  int p = 1;
  while (p < columns) {
    // One run from p: equal values, or differences of at most 127 that never
    // end with two zero steps (a pair of equal values starts an equal run).
    int n = 0;
    bool differences = false;
    int zeroSteps = 0;
    int previous = v[p - 1];
    while (p + n < columns && n < kHrpLongestRun) {
      const int d = v[p + n] - previous;
      if (std::abs(d) > 127) break;
      if (d == 0) {
        if (differences && zeroSteps > 0) {
          // Second zero step in a row: the first one is given back, so both cells open the equal
          // run that follows. The run keeps at least its one non-zero step, so n cannot fall to 0
          // here. A lone zero step stays inside, as in steps 2, 0, 3.
          --n;
          break;
        }
        ++zeroSteps;
      } else {
        // An equal run ends at the first change; the changed cell starts the next run.
        if (!differences && n > 0) break;
        differences = true;
        zeroSteps = 0;
      }
      previous = v[p + n];
      ++n;
    }
    // The very first step was larger than 127 and does not fit a signed byte, so the height is
    // stored in full at three bytes, and the next run measures from it.
    if (n == 0) {
      out.push_back(kHrpAbsolute);
      PutI16(out, v[p]);
      ++p;
    } else if (!differences) {
      // The code carries the length less one, because a run has at least one cell; the reader adds
      // the one back.
      out.push_back(static_cast<std::uint8_t>(kHrpEqualRun + n - 1));
      p += n;
    } else {
      out.push_back(static_cast<std::uint8_t>(kHrpDifferences + n - 1));
      for (int k = 0; k < n; ++k)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(v[p + k] - v[p + k - 1])));
      p += n;
    }
  }
}

// Tries the forms in order of size: a repeat costs one byte, and a packed row is kept while it is
// no longer than the bare heights. With 100 columns a raw row takes 201 bytes; heights jumping
// between 0 and 1000 would pack to 3 + 99 * 3 = 300, so they go out raw.
void EncodeReliefRow(const std::int16_t* values, const std::int16_t* previous, int columns,
                     std::vector<std::uint8_t>& out) {
  const std::size_t rowBytes = static_cast<std::size_t>(columns) * 2;
  if (previous != nullptr && std::memcmp(values, previous, rowBytes) == 0) {
    out.push_back(kHrpRepeatRow);
    return;
  }
  const std::size_t start = out.size();
  PackReliefRow(values, columns, out);
  if (out.size() - start <= rowBytes) return;
  // Takes back just the packed attempt; whatever the caller already had in out stays.
  out.resize(start);
  out.push_back(kHrpRawRow);
  for (int c = 0; c < columns; ++c) PutI16(out, values[c]);
}

// The checks on the source come before the target is created, so a refused source leaves the
// target alone. The result of the final close is the function's result.
bool WritePackedRelief(const std::string& sourceName, const std::string& targetName) {
  ReliefIoFile source(ReliefIoFile::kQuiet);
  if (!source.openRead(sourceName)) return false;
  ReliefHeader header{};
  if (source.read(&header, sizeof header) != sizeof header) return false;
  ValidateReliefHeader(header);
  // The packed form holds 16-bit heights only, and a relief of no cells is
  // none: its reader refuses it.
  if (header.rowFormat == kReliefFloatRows) return false;
  if (header.rows == 0 || header.columns == 0) return false;
  header.kind = 2;

  ReliefIoFile target(ReliefIoFile::kLogged);
  if (!target.create(targetName)) return false;
  std::vector<std::uint8_t> out;
  PackReliefHeader(header, out);
  bool ok = target.write(out.data(), out.size());

  const int columns = header.columns;
  const std::size_t rowBytes = static_cast<std::size_t>(columns) * 2;
  std::vector<std::int16_t> row(columns), previous(columns);
  ProgressStart(header.rows);
  for (int r = 0; ok && columns > 0 && r < header.rows; ++r) {
    // A source shorter than its header claims is no relief to pack.
    if (source.read(row.data(), rowBytes) != rowBytes) {
      ok = false;
      break;
    }
    out.clear();
    // The first row has no row before it, and the null keeps it from being coded as a repeat.
    EncodeReliefRow(row.data(), r == 0 ? nullptr : previous.data(), columns, out);
    ok = target.write(out.data(), out.size());
    // The row just coded becomes the one to compare with, and the older buffer is overwritten by
    // the next read.
    row.swap(previous);
    ProgressStep(r + 1);
    if (ok && CheckEscAbort()) ok = false;
  }
  ProgressClear();
  source.close();
  if (!ok) {
    target.abandon();
    return false;
  }
  return target.close();
}

namespace {

// The source read in blocks; every byte comes through next().
class ByteStream {
 public:
  explicit ByteStream(ReliefIoFile& file) : file_(file), buffer_(1 << 16) {}
  bool next(std::uint8_t& b) {
    if (pos_ == end_ && !refill()) return false;
    b = buffer_[pos_++];
    return true;
  }
  // False when the data ends before both bytes are there; v is then unchanged, though the low byte
  // may already be taken.
  bool nextI16(std::int16_t& v) {
    std::uint8_t lo = 0, hi = 0;
    if (!next(lo) || !next(hi)) return false;
    v = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
    return true;
  }
  bool nextF32(float& v) {
    std::uint8_t bytes[4];
    for (std::uint8_t& b : bytes)
      if (!next(b)) return false;
    std::memcpy(&v, bytes, 4);
    return true;
  }
  // Looks at the next byte without taking it.
  bool peek(std::uint8_t& b) {
    if (pos_ == end_ && !refill()) return false;
    b = buffer_[pos_];
    return true;
  }
  std::uint64_t position() const { return consumed_ + pos_; }

 private:
  bool refill() {
    // Called when the block is used up, so adding its length before pos_ returns to 0 keeps
    // position() steady. At the end of the file end_ becomes 0 and further calls add nothing.
    consumed_ += end_;
    pos_ = 0;
    end_ = file_.read(buffer_.data(), buffer_.size());
    return end_ > 0;
  }
  ReliefIoFile& file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  std::uint64_t consumed_ = 0;
};

// The header items lie within the first 1000 bytes; an unknown tag ends the
// header without being taken.
void ReadHeaderItems(ByteStream& in, ReliefHeader& h) {
  constexpr std::uint64_t kHeaderArea = 1000;
  auto text = [&](auto& field) {
    std::uint8_t length = 0;
    if (!in.next(length)) return false;
    std::string s;
    for (int k = 0; k < length; ++k) {
      std::uint8_t c = 0;
      if (!in.next(c)) return false;
      s += static_cast<char>(c);
    }
    field.set(s);
    return true;
  };
  std::uint8_t tag = 0;
  // The limit is tested at the start of an item, so one that begins before byte 1000 may run past
  // it. Peeking leaves a byte that is no header tag for the row reader.
  while (in.position() < kHeaderArea && in.peek(tag)) {
    if (tag < kHrpTagKind || (tag > kHrpTagName && tag != kHrpTagEnd)) return;
    in.next(tag);
    if (tag == kHrpTagEnd) return;
    std::int16_t w = 0;
    float f = 0;
    bool ok = true;
    switch (tag) {
      case kHrpTagKind:
        if ((ok = in.nextI16(w))) h.kind = static_cast<std::uint8_t>(w);
        break;
      case kHrpTagRowFormat:
        if ((ok = in.nextI16(w))) h.rowFormat = static_cast<std::uint8_t>(w);
        break;
      case kHrpTagRows:
        // Counts pass through a signed word and are cast back: 40000 is read as -25536 and becomes
        // 40000 again.
        if ((ok = in.nextI16(w))) h.rows = static_cast<std::uint16_t>(w);
        break;
      case kHrpTagColumns:
        if ((ok = in.nextI16(w))) h.columns = static_cast<std::uint16_t>(w);
        break;
      case kHrpTagRawMin:
        if ((ok = in.nextI16(w))) h.rawMin = w;
        break;
      case kHrpTagRawMax:
        if ((ok = in.nextI16(w))) h.rawMax = w;
        break;
      case kHrpTagXStep:
        if ((ok = in.nextF32(f))) h.xStep = f;
        break;
      case kHrpTagYStep:
        if ((ok = in.nextF32(f))) h.yStep = f;
        break;
      case kHrpTagZStep:
        if ((ok = in.nextF32(f))) h.zStep = f;
        break;
      case kHrpTagXOrigin:
        if ((ok = in.nextF32(f))) h.xOrigin = f;
        break;
      case kHrpTagYOrigin:
        if ((ok = in.nextF32(f))) h.yOrigin = f;
        break;
      case kHrpTagZOrigin:
        if ((ok = in.nextF32(f))) h.zOrigin = f;
        break;
      case kHrpTagShortText:
        ok = text(h.shortText);
        break;
      case kHrpTagName:
        ok = text(h.name);
        break;
      default:
        break;
    }
    // An item cut short ends the header without an error; the callers judge by whether rows and
    // columns were found.
    if (!ok) return;
  }
}

// Writes the rows of the target and keeps the recounted range.
class RowWriter {
 public:
  // Keeps references to the file and header, so both must outlive it. With recount set, write
  // changes the caller's header.
  RowWriter(ReliefIoFile& file, ReliefHeader& header, bool recount)
      : file_(file), header_(header), recount_(recount) {}
  bool write(const std::vector<std::int16_t>& row) {
    if (recount_) {
      for (std::int16_t v : row) {
        header_.rawMin = std::min(header_.rawMin, v);
        header_.rawMax = std::max(header_.rawMax, v);
      }
    }
    ++written_;
    ProgressStep(written_);
    return file_.write(row.data(), row.size() * sizeof(std::int16_t));
  }
  int written() const { return written_; }

 private:
  ReliefIoFile& file_;
  ReliefHeader& header_;
  bool recount_;
  int written_ = 0;
};

}  // namespace

// The header is reset first, so after a failure it holds no values from an earlier relief, though
// it may be partly filled.
bool ReadPackedReliefHeader(const std::string& sourceName, ReliefHeader& header) {
  header = {};
  ReliefIoFile source(ReliefIoFile::kQuiet);
  if (!source.openRead(sourceName) || source.size() <= 1) return false;
  ByteStream in(source);
  ReadHeaderItems(in, header);
  return header.rows > 0 && header.columns > 0;
}

bool ReadPackedRelief(const std::string& sourceName, const std::string& targetName) {
  ReliefIoFile source(ReliefIoFile::kLogged);
  if (!source.openRead(sourceName)) return false;
  if (source.size() <= 1) return false;
  ByteStream in(source);
  ReliefHeader header{};
  ReadHeaderItems(in, header);
  if (header.rows == 0 || header.columns == 0) return false;
  ValidateReliefHeader(header);
  const bool recount = header.rowFormat == kReliefRangeRepaired;
  if (recount) {
    header.rowFormat = 0;
    // The limits start crossed over so that the written cells pull them into place: heights 5, -3
    // and 9 leave -3 and 9.
    header.rawMin = 32767;
    header.rawMax = -32767;
  }
  ReliefIoFile target(ReliefIoFile::kLogged);
  if (!target.create(targetName)) return false;
  bool ok = target.write(&header, sizeof header);

  const int columns = header.columns;
  // Starts as zeros, so a repeat code with no row before it gives a flat row of 0.
  std::vector<std::int16_t> row(columns, 0);
  RowWriter rows(target, header, recount);
  ProgressStart(header.rows);
  bool rowOpen = false;  // a row record was read and its row not yet written
  bool packed = false;   // that record is a packed row
  int column = 0;        // next column of the packed row
  std::int32_t running = 0;
  bool complete = true;  // every row came from the file
  bool told = false;     // the user saw why the reading stopped
  auto cell = [&](std::int32_t v) {
    // Cells past the row's end are dropped, so a run that is too long cannot write outside the
    // row.
    if (column < columns) row[column++] = static_cast<std::int16_t>(v);
  };
  std::uint8_t code = 0;
  while (ok && rows.written() < header.rows && in.next(code)) {
    if (code == kHrpPackedRow || code == kHrpRawRow || code == kHrpRepeatRow) {
      if (rowOpen) {
        if (packed && column < columns) {
          ReliefShowMessage("Fehler!");
          complete = false;
          told = true;
          rowOpen = false;
          break;
        }
        // The open row is written only now, because nothing in the data marks its end. Once the
        // header's row count is reached, the rest of the file is ignored.
        ok = rows.write(row);
        rowOpen = false;
        if (!ok || rows.written() >= header.rows) break;
      }
      rowOpen = true;
      packed = code == kHrpPackedRow;
      // The row buffer still holds the row before, so leaving it untouched is the repeat.
      if (code == kHrpRepeatRow) continue;
      std::fill(row.begin(), row.end(), 0);
      column = 0;
      if (packed) {
        std::int16_t first = 0;
        if (!in.nextI16(first)) {
          column = 0;
          // The row stays open with no cells, which the check after the loop takes as incomplete.
          break;
        }
        row[0] = first;
        running = first;
        column = 1;
        // Esc is looked at when a packed row starts, not for raw or repeated rows. Setting told
        // suppresses the error message for a stop the user asked for.
        if (CheckEscAbort()) {
          complete = false;
          told = true;
          break;
        }
      } else {
        std::int16_t v = 0;
        while (column < columns && in.nextI16(v)) row[column++] = v;
        // The check after the loop looks for missing cells in packed rows only, so the flag is set
        // here to make it catch this row too.
        if (column < columns) {
          // A raw row cut short by the end of the data.
          packed = true;
          break;
        }
      }
      continue;
    }
    if (!rowOpen || !packed) continue;  // a code outside a packed row means nothing
    if (code >= 192) continue;
    if (code >= kHrpEqualRun) {
      for (int n = code - kHrpEqualRun + 1; n > 0; --n) cell(running);
    } else if (code >= kHrpDifferences) {
      for (int n = code - kHrpDifferences + 1; n > 0; --n) {
        std::uint8_t step = 0;
        // Leaves just the run; the outer loop then finds no further code and ends.
        if (!in.next(step)) break;
        // The step byte is signed and the sum is kept to 16 bits: from 100, a byte of 254 means -2
        // and gives 98.
        running = static_cast<std::int16_t>(running + static_cast<std::int8_t>(step));
        cell(running);
      }
    } else {
      // 63, and the codes 1 to 9 and 12 to 62, which read like it.
      std::int16_t v = 0;
      if (!in.nextI16(v)) break;
      running = v;
      cell(running);
    }
  }
  // The row in progress at the end of the data counts when it is whole. A
  // file that ends before its header's last row is damaged: it is not
  // completed with empty rows (a few bytes could claim gigabytes), its
  // partial result is dropped and the target keeps what it held.
  if (ok && complete && rowOpen && rows.written() < header.rows) {
    if (packed && column < columns)
      complete = false;
    else
      ok = rows.write(row);
  }
  if (rows.written() < header.rows) complete = false;
  ProgressClear();
  source.close();
  // The true range is known only after the last row, so the header written at the start, still
  // with the crossed limits, is replaced before the close.
  if (ok && complete && recount) WriteReliefHeaderToFile(target, header);
  if (!ok || !complete) {
    // A failed write gets no message here, and a stop already reported or requested is not
    // announced again.
    if (ok && !told) ReliefShowMessage("Fehler!");
    target.abandon();
    return false;
  }
  return target.close();
}

}  // namespace pelo
