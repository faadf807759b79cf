/*
 * Turns a TIFF picture into a relief file: a header followed by one row of 16-bit heights per
 * picture row. ImportTiff picks one of two paths. In the own path ParseTiff checks the file and
 * fills a TiffImage, and WriteTiffRows then pulls the rows through a StripReader. In the converter
 * path the source is copied, cut to its first image and handed to the outside program, whose
 * raster RawToRelief reads. Both paths write the header twice, because the lowest and highest
 * height are known only after the last row.
 */
#include "relief/tiff_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/cancel.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/os_services.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"

namespace pelo {

namespace {

constexpr std::int64_t kConverterMinBytes = 100000;
// The raster must be larger than this, its 32-byte head included, to count as a result of the
// converter.
constexpr std::int64_t kRasterMinBytes = 256;
constexpr std::int32_t kCopyPiece = 65535;

// The file name without folder and extension.
std::string BareName(const std::string& name) {
  // The folder goes first, so a dot in a folder name is not taken for the extension. Only the last
  // dot of the rest counts: "maps.v2/a.b.tif" gives "a.b".
  const std::size_t slash = name.find_last_of("/\\");
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  return base;
}

// Random access to the source, never past its end.
class TiffSource {
 public:
  explicit TiffSource(const std::string& name) {
    FileAssign(file_, name);
    FileReset(file_, 1, 0);
    // The size stays 0 when the file did not open, so read then refuses every request for at least
    // one byte.
    if (file_.isOpen()) size_ = SysFileSize(file_);
  }
  ~TiffSource() {
    if (file_.isOpen()) FileClose(file_);
  }
  TiffSource(const TiffSource&) = delete;
  TiffSource& operator=(const TiffSource&) = delete;

  bool open() const { return file_.isOpen(); }
  std::int64_t size() const { return size_; }
  bool read(std::int64_t offset, void* buffer, std::int64_t count) {
    // Comparing count with size_ - offset avoids the sum offset + count, which could overflow.
    // With size 100, offset 96 and count 8 the test is 8 > 4, and nothing is read.
    if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset) return false;
    if (count == 0) return true;
    SysSeek(file_, offset);
    std::int32_t got = 0;
    // The count is narrowed to 32 bits here, so callers must stay within that. The largest
    // directory table is 65535 * 12 = 786420 bytes.
    FileBlockReadL(file_, buffer, static_cast<std::int32_t>(count), got);
    return got == count;
  }

 private:
  FileRec file_;
  std::int64_t size_ = 0;
};

// Assembles numbers from single bytes, so the result does not depend on the machine. The bytes 01
// 02 give 258 with big set and 513 without.
struct ByteOrder {
  bool big = false;
  std::uint16_t u16(const std::uint8_t* p) const {
    return static_cast<std::uint16_t>(big ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
  }
  std::uint32_t u32(const std::uint8_t* p) const {
    // The highest byte is widened to unsigned before the shift; as an int, a value of 128 or more
    // would be shifted into the sign bit.
    return big ? (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]
               : p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
};

enum TiffType : std::uint16_t { kByte = 1, kShort = 3, kLong = 4, kRational = 5 };

// The value bytes stay undecoded, since only type and count tell whether they hold the values
// themselves or the file offset of the values.
struct TiffEntry {
  std::uint16_t tag = 0, type = 0;
  std::uint32_t count = 0;
  std::uint8_t value[4] = {};
};

// 0 marks a type that FieldValue cannot read as an integer. kRational is among them and goes
// through Rational instead.
int TypeBytes(std::uint16_t type) {
  switch (type) {
    case kByte:
      return 1;
    case kShort:
      return 2;
    case kLong:
      return 4;
    default:
      return 0;
  }
}

// Value i of an integer field, read by the field's type, from the entry
// itself when the values fit into its four bytes.
std::optional<std::uint32_t> FieldValue(TiffSource& src, const ByteOrder& order, const TiffEntry& e,
                                        std::uint32_t i) {
  const int bytes = TypeBytes(e.type);
  if (bytes == 0 || i >= e.count) return std::nullopt;
  std::uint8_t v[4];
  // The product is formed in 64 bits so that a huge count cannot wrap to a small one. Two shorts
  // take 4 bytes and lie in the entry; three take 6, so the entry holds an offset and value 2 is
  // read at offset + 4.
  if (static_cast<std::uint64_t>(e.count) * bytes <= 4) {
    std::memcpy(v, e.value + i * bytes, static_cast<std::size_t>(bytes));
  } else if (!src.read(order.u32(e.value) + static_cast<std::int64_t>(i) * bytes, v, bytes)) {
    return std::nullopt;
  }
  return bytes == 1 ? v[0] : bytes == 2 ? order.u16(v) : order.u32(v);
}

// A resolution as a positive number, or none for a missing field, another
// type or a zero denominator.
std::optional<double> Rational(TiffSource& src, const ByteOrder& order,
                               const std::optional<TiffEntry>& e) {
  if (!e || e->type != kRational || e->count < 1) return std::nullopt;
  std::uint8_t v[8];
  // A rational is two 4-byte numbers and never fits into the entry, so the value bytes are always
  // an offset.
  if (!src.read(order.u32(e->value), v, 8)) return std::nullopt;
  const std::uint32_t num = order.u32(v), den = order.u32(v + 4);
  // A zero numerator is refused as well, because ParseTiff divides by the result.
  if (den == 0 || num == 0) return std::nullopt;
  return static_cast<double>(num) / den;
}

// The initial values stand for fields the directory lacks. Width and height start at 0, so a file
// without them fails the range check. The step of 0.05 is 25.4 / 508, the same fallback as in
// RawToRelief.
struct TiffImage {
  std::int64_t width = 0, height = 0;
  int bits = 8;
  std::uint32_t compression = 1;
  float xStep = 0.05f, yStep = 0.05f;
  // The strips in file order; one strip of the whole image when the byte
  // counts are missing.
  std::vector<std::pair<std::int64_t, std::int64_t>> strips;
};

// Reads the first directory only and checks whether the own reader can handle the image. The
// strips are filled in only for an image that passed the checks on colour, sample size and
// dimensions.
std::int16_t ParseTiff(TiffSource& src, ByteOrder& order, TiffImage& image) {
  std::uint8_t header[8];
  if (!src.read(0, header, 8)) return kTiffNotRead;
  // Must be set before the first multi-byte number is read. Any mark other than "MM" is read as
  // little-endian.
  order.big = header[0] == 'M' && header[1] == 'M';
  const std::int64_t directory = order.u32(header + 4);
  std::uint8_t countBytes[2];
  if (directory == 0 || !src.read(directory, countBytes, 2)) return kTiffNotRead;
  const std::uint16_t count = order.u16(countBytes);
  if (count == 0) return kTiffNotRead;
  // An entry has 12 bytes. The whole table is read at once, so a directory cut short fails before
  // any entry is used.
  std::vector<std::uint8_t> table(static_cast<std::size_t>(count) * 12);
  if (!src.read(directory + 2, table.data(), static_cast<std::int64_t>(table.size())))
    return kTiffNotRead;

  // From here on failures are noted, not returned, so that the test for compression at the end
  // still gets its turn.
  std::int16_t status = kTiffDone;
  std::optional<TiffEntry> xRes, yRes, offsets, byteCounts;
  std::uint32_t unit = 1, photometric = 0, samples = 1;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint8_t* p = table.data() + 12 * i;
    TiffEntry e;
    e.tag = order.u16(p);
    e.type = order.u16(p + 2);
    e.count = order.u32(p + 4);
    std::memcpy(e.value, p + 8, 4);
    // Becomes 0 when the field is not a readable integer. That is harmless for the resolutions and
    // the strip tables, which keep the whole entry for later.
    const std::uint32_t first = FieldValue(src, order, e, 0).value_or(0);
    switch (e.tag) {
      case 256:
        image.width = first;
        break;
      case 257:
        image.height = first;
        break;
      case 258:
        image.bits = static_cast<int>(first);
        break;
      case 259:
        image.compression = first;
        break;
      case 262:
        photometric = first;
        break;
      case 277:
        samples = first;
        break;
      case 273:
        offsets = e;
        break;
      case 279:
        byteCounts = e;
        break;
      case 282:
        xRes = e;
        break;
      case 283:
        yRes = e;
        break;
      case 296:
        unit = first;
        break;
      case 253:
        if (first == 1 || (first >= 3 && first <= 5)) status = kTiffNotRead;
        break;
      default:
        break;
    }
  }
  // In TIFF these are colour, palette, mask and separated pictures; grey pictures have 0 or 1.
  if (photometric >= 2 && photometric <= 5) status = kTiffNotRead;
  if (samples != 1 || (image.bits != 8 && image.bits != 16)) status = kTiffNotRead;
  // The relief header takes rows and columns as 16-bit numbers, hence the limit of 65535 rows.
  if (image.width < 1 || image.width > kReliefMaxColumns || image.height < 1 ||
      image.height > 65535)
    status = kTiffNotRead;

  const std::optional<double> xr = Rational(src, order, xRes), yr = Rational(src, order, yRes);
  // Unit 2 counts dots per inch and unit 3 per centimetre, so the step comes out in millimetres:
  // 300 dots per inch give 25.4 / 300 = 0.0847. Without both resolutions or a known unit the
  // default step stays.
  if (xr && yr && (unit == 2 || unit == 3)) {
    const double per = unit == 2 ? 25.4 : 10.0;
    image.xStep = static_cast<float>(per / *xr);
    image.yStep = static_cast<float>(per / *yr);
  }

  if (offsets && status == kTiffDone) {
    // Width and bits have passed their checks here, as the block is entered only with kTiffDone.
    const std::int64_t rowBytes = image.width * (image.bits / 8);
    // More strips than rows or than the file has room for are not believed.
    const std::uint32_t strips = static_cast<std::uint32_t>(std::min<std::int64_t>(
        {offsets->count, image.height, src.size() / std::max(1, TypeBytes(offsets->type))}));
    // Byte counts are used only when there is one for each strip. Otherwise the first offset is
    // taken as the start of one strip that holds the whole image.
    const bool counted = byteCounts && byteCounts->count >= strips;
    for (std::uint32_t s = 0; s < strips; ++s) {
      const auto offset = FieldValue(src, order, *offsets, s);
      const auto bytes = counted ? FieldValue(src, order, *byteCounts, s)
                                 : std::optional<std::uint32_t>(rowBytes * image.height);
      // An unreadable entry ends the list but keeps the strips before it. The missing rows show up
      // later, when StripReader runs out and WriteTiffRows returns kTiffNotRead.
      if (!offset || !bytes) break;
      image.strips.emplace_back(*offset, *bytes);
      if (!counted) break;
    }
  }
  // Comes before the other results, so a compressed colour picture is reported as kTiffCompressed
  // and not as kTiffNotRead.
  if (image.compression != 1) return kTiffCompressed;
  if (image.strips.empty()) return kTiffNotRead;
  return status;
}

// Reads the image rows strip after strip.
class StripReader {
 public:
  // Keeps references to the source and to the strip list, so both must outlive the reader.
  StripReader(TiffSource& src, const TiffImage& image) : src_(src), strips_(image.strips) {}
  bool read(std::uint8_t* out, std::int64_t count) {
    while (count > 0) {
      if (strip_ >= strips_.size()) return false;
      const auto [offset, length] = strips_[strip_];
      // A row may cross strips. With strips of 100 bytes and rows of 80, the second row takes 20
      // bytes from the first strip and 60 from the next.
      const std::int64_t take = std::min(count, length - done_);
      if (take > 0) {
        if (!src_.read(offset + done_, out, take)) return false;
        out += take;
        count -= take;
        done_ += take;
      }
      // Also steps over a strip of length 0, for which nothing was taken; without this the loop
      // would not end.
      if (done_ >= length) {
        ++strip_;
        done_ = 0;
      }
    }
    return true;
  }

 private:
  TiffSource& src_;
  const std::vector<std::pair<std::int64_t, std::int64_t>>& strips_;
  std::size_t strip_ = 0;
  std::int64_t done_ = 0;
};

// Writes the relief in one pass. The first header reserves its place in the file and carries the
// full value range; seek(0) at the end replaces it with one holding the range found.
std::int16_t WriteTiffRows(TiffSource& src, const ByteOrder& order, const TiffImage& image,
                           const std::string& target, const std::string& name) {
  const bool wide = image.bits == 16;
  ReliefIoFile out(ReliefIoFile::kLogged);
  if (!out.create(target)) return kTiffWriteFailed;
  ReliefHeader header{};
  ReliefHeaderInit(header, static_cast<std::uint16_t>(image.height),
                   static_cast<std::uint16_t>(image.width), wide ? -32768 : 0, wide ? 32767 : 255,
                   image.xStep, image.yStep, wide ? 0.0001f : 0.01f, 0, 0, 0, name);
  WriteReliefHeaderToFile(out, header);
  const std::int64_t rowBytes = image.width * (wide ? 2 : 1);
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(rowBytes));
  std::vector<std::int16_t> heights(static_cast<std::size_t>(image.width));
  // Each starts at the opposite end of the range, so the first sample sets both.
  int low = wide ? 32767 : 255, high = wide ? -32768 : 0;
  StripReader strips(src, image);
  for (std::int64_t row = 0; row < image.height; ++row) {
    if (!strips.read(samples.data(), rowBytes)) {
      out.abandon();
      return kTiffNotRead;
    }
    for (std::int64_t x = 0; x < image.width; ++x) {
      // 16-bit samples 0 to 65535 become -16384 to 16383, with 32768 at 0; 8-bit samples keep
      // their value. Both fit the 16-bit heights.
      const int v = wide ? TiffSample16ToRaw(order.u16(samples.data() + 2 * x)) : samples[x];
      low = std::min(low, v);
      high = std::max(high, v);
      heights[x] = static_cast<std::int16_t>(v);
    }
    if (!out.write(heights.data(), 2u * header.columns)) return kTiffWriteFailed;
  }
  header.rawMin = static_cast<std::int16_t>(low);
  header.rawMax = static_cast<std::int16_t>(high);
  out.seek(0);
  WriteReliefHeaderToFile(out, header);
  // The relief counts as done only when closing succeeds too.
  return out.close() ? kTiffDone : kTiffWriteFailed;
}

// A piece shorter than kCopyPiece marks the end of the file: 150000 bytes go over as 65535, 65535
// and 18930. After an exact multiple one more read yields 0 bytes, which still counts as success,
// as does an empty source.
bool CopyFileInPieces(const std::string& from, const std::string& to) {
  FileRec in, out;
  FileAssign(in, from);
  FileReset(in, 1, 0);
  if (!in.isOpen()) return false;
  FileAssign(out, to);
  FileRewrite(out, 1);
  bool ok = out.isOpen();
  std::vector<std::uint8_t> piece(kCopyPiece);
  for (std::int32_t got = kCopyPiece; ok && got == kCopyPiece;) {
    FileBlockReadL(in, piece.data(), kCopyPiece, got);
    std::int32_t written = 0;
    if (got > 0) FileBlockWriteL(out, piece.data(), got, written);
    ok = written == got;
  }
  if (out.isOpen()) FileClose(out);
  FileClose(in);
  return ok;
}

// Ends the copy's directory chain after its first image; true when the
// file held more than one.
bool CutToFirstImage(const std::string& name) {
  // Changes the file in place, so it must be given the working copy, not the user's picture. When
  // the file cannot be opened or its directory cannot be followed, the answer is false, as for a
  // single image.
  FileRec f;
  FileAssign(f, name);
  FileReset(f, 1, 2);
  if (!f.isOpen()) return false;
  const std::int64_t size = SysFileSize(f);
  bool more = false;
  std::uint8_t header[8], bytes[4];
  std::int32_t got = 0;
  FileBlockReadL(f, header, 8, got);
  ByteOrder order;
  order.big = header[0] == 'M' && header[1] == 'M';
  const std::int64_t directory = got == 8 ? order.u32(header + 4) : 0;
  if (directory != 0 && directory + 2 <= size) {
    SysSeek(f, directory);
    FileBlockReadL(f, bytes, 2, got);
    // The link to the next directory follows the last entry. A directory at 8 with 10 entries has
    // it at 8 + 2 + 120 = 130.
    const std::int64_t next = directory + 2 + 12 * std::int64_t{order.u16(bytes)};
    if (got == 2 && next + 4 <= size) {
      SysSeek(f, next);
      FileBlockReadL(f, bytes, 4, got);
      if (got == 4 && order.u32(bytes) != 0) {
        more = true;
        // Zero ends the chain and reads the same in either byte order.
        std::memset(bytes, 0, 4);
        SysSeek(f, next);
        std::int32_t written = 0;
        FileBlockWriteL(f, bytes, 4, written);
      }
    }
  }
  FileClose(f);
  return more;
}

}  // namespace

bool TiffConverterAvailable() {
  return FileSizeByName(kTiffConverterName) > kConverterMinBytes;
}

void ReadTiffOwn(const std::string& source, const std::string& target, std::int16_t& status) {
  status = kTiffDone;
  {
    // The inner block closes the source before the target is emptied below.
    TiffSource src(source);
    if (!src.open()) {
      status = kTiffNotRead;
    } else {
      ByteOrder order;
      TiffImage image;
      status = ParseTiff(src, order, image);
      if (status == kTiffDone) status = WriteTiffRows(src, order, image, target, BareName(source));
    }
  }
  if (status != kTiffDone) CreateEmptyFile(target);
}

bool RawToRelief(const std::string& rawName, const std::string& target,
                 const std::string& reliefName, bool moreThanOneImage) {
  ReliefIoFile in(ReliefIoFile::kLogged), out(ReliefIoFile::kLogged);
  if (!in.openRead(rawName) || !out.create(target)) return false;
  TiffRawHeader raw{};
  // Rasters one sample wide or high are refused too. The target has been created by now;
  // ImportTiffViaConverter empties it after a false.
  if (in.read(&raw, sizeof raw) != sizeof raw || raw.width <= 1 || raw.height <= 1 ||
      raw.width > kReliefMaxColumns || raw.height > 65535)
    return false;
  const bool wide = raw.bytesPerSample != 1;
  // Maps NaN, infinite, zero and negative resolutions to 0, which means unknown in the next lines.
  auto usable = [](double r) { return std::isfinite(r) && r > 0 ? r : 0.0; };
  double xRes = usable(raw.xResolution), yRes = usable(raw.yResolution);
  // Only a missing x resolution is filled in, and only for a source with several images: x unknown
  // and y 300 give 300 for both. In the other cases one unknown value sets both to 508, a step of
  // 0.05.
  if (moreThanOneImage && xRes == 0) xRes = yRes;
  if (xRes == 0 || yRes == 0) xRes = yRes = 508;
  ReliefHeader header{};
  ReliefHeaderInit(header, static_cast<std::uint16_t>(raw.height),
                   static_cast<std::uint16_t>(raw.width), wide ? -32768 : 0, wide ? 32767 : 255,
                   static_cast<float>(25.4 / xRes), static_cast<float>(25.4 / yRes),
                   wide ? 0.0001f : 0.01f, 0, 0, 0, reliefName);
  WriteReliefHeaderToFile(out, header);
  const std::size_t rowBytes = static_cast<std::size_t>(raw.width) * (wide ? 2 : 1);
  std::vector<std::uint8_t> samples(rowBytes);
  std::vector<std::int16_t> heights(static_cast<std::size_t>(raw.width));
  int low = wide ? 32767 : 255, high = wide ? -32768 : 0;
  bool any = false;
  for (int row = 0; row < raw.height; ++row) {
    // A short raster or Esc ends the rows, not the import: the rows written so far stay and the
    // result is still true.
    if (in.read(samples.data(), rowBytes) != rowBytes || CheckEscAbort()) break;
    for (int x = 0; x < raw.width; ++x) {
      // The raster is little-endian whatever the order of the source was, so the bytes are joined
      // here without ByteOrder.
      const int v = wide ? TiffSample16ToRaw(static_cast<std::uint16_t>(samples[2 * x] |
                                                                        (samples[2 * x + 1] << 8)))
                         : samples[x];
      low = std::min(low, v);
      high = std::max(high, v);
      heights[x] = static_cast<std::int16_t>(v);
    }
    out.write(heights.data(), 2u * header.columns);
    any = true;
  }
  // Without a row, low and high still hold their reversed start values, so the first header with
  // the full range is kept.
  if (any) {
    header.rawMin = static_cast<std::int16_t>(low);
    header.rawMax = static_cast<std::int16_t>(high);
    out.seek(0);
    WriteReliefHeaderToFile(out, header);
  }
  return true;
}

// Works through two files with fixed names, the copy and the raster. Both are deleted at the end
// whether the steps before succeeded or not.
std::int16_t ImportTiffViaConverter(const std::string& source, const std::string& target) {
  std::int16_t status = kTiffNotRead;
  if (CopyFileInPieces(source, kTiffConverterCopy)) {
    const bool more = CutToFirstImage(kTiffConverterCopy);
    // The converter is named by its absolute path so that no search path
    // decides what runs; the copy's name is fixed, so no outside text
    // reaches the arguments.
    std::error_code ec;
    // A relative name is resolved against the current directory, so the program folder must be
    // current when this runs.
    const std::filesystem::path program =
        std::filesystem::absolute(kTiffConverterName, ec).lexically_normal();
    if (!ec && RunProgramArgsAndWait({program.string(), std::string("-i:") + kTiffConverterCopy}) &&
        FileSizeByName(kTiffConverterRaster) > kRasterMinBytes) {
      if (RawToRelief(kTiffConverterRaster, target, BareName(source), more))
        status = kTiffDone;
      else
        CreateEmptyFile(target);
    }
  }
  DeleteFileIfExists(kTiffConverterRaster);
  DeleteFileIfExists(kTiffConverterCopy);
  return status;
}

// A failed converter run is not followed by the own reader; its status is what the caller gets.
// With an empty source, or with mode 2 and no converter, status is kTiffDone and the target is not
// touched.
void ImportTiff(const std::string& source, const std::string& target, int mode,
                std::int16_t& status) {
  status = kTiffDone;
  if (source.empty()) return;
  const bool converter = mode != 1 && TiffConverterAvailable();
  if (converter)
    status = ImportTiffViaConverter(source, target);
  else if (mode != 2)
    ReadTiffOwn(source, target, status);
}

}  // namespace pelo
