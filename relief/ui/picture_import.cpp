/*
 * Turns a picture file into a relief file of 16-bit cells. ImportPictureAsRelief drives the run:
 * the extension picks a reader, a success leads on to the scale dialog and a failure to the
 * backup. BMP, GIF and JPEG are loaded whole as grey rows before the target is touched, while PCX
 * is decoded row by row straight into it. Both paths write a provisional header, then the rows,
 * then the header again once the value range is known. kFailed tells the caller that an undo copy
 * was taken and has to be restored.
 */
#include "relief/ui/picture_import.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ascii_text.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "relief/picture_bitmap.h"
#include "relief/picture_grey.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_work_files.h"
#include "relief/tiff_reader.h"
#include "relief/ui/relief_placement.h"
#include "relief/ui/relief_scale.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

constexpr float kPointMm = 0.35277778f;  // 25.4 / 72
// Message of a picture file that is broken or does not fit a relief.
constexpr int kMsgBadPicture = 28;
constexpr int kMsgWriteError = 8;

std::uint32_t Le16(const std::uint8_t* p) {
  return p[0] | (p[1] << 8);
}
// The top byte is made unsigned before its shift, because 128 or more moved into bit 31 of an int
// would overflow. The bytes FF FF FF FF give -1.
std::int32_t Le32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}
std::uint32_t Be16(const std::uint8_t* p) {
  return (p[0] << 8) | p[1];
}

// ErrorState is cleared even when no report routine is installed, so an old error cannot be taken
// for one of the next import.
void ReportErrorState() {
  if (ErrorState <= 0) return;
  if (PictureImportReportError) PictureImportReportError();
  ErrorState = 0;
}

// The folder goes first, so that a dot in a folder name is not taken for the extension:
// "a.b/mountains.pcx" gives "mountain".
std::string BaseNameUpTo8(const std::string& fileName) {
  std::string base = fileName;
  const std::size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base.erase(0, slash + 1);
  const std::size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  return base.substr(0, 8);
}

// Must hold before the sizes are narrowed to the 16-bit row and column counts of the header. The
// 64-bit parameters take signed and unsigned sizes alike.
bool FitsReliefHeader(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= kReliefMaxColumns && height <= 65535;
}

}  // namespace

void GetBmpResolution(const std::string& fileName, std::int32_t width, std::int32_t height,
                      float& xStep, float& yStep) {
  std::vector<std::uint8_t> bytes;
  std::int32_t h = 1, v = 1;
  if (ReadPictureFile(fileName, bytes) && bytes.size() >= 46) {
    // A density of zero or less becomes 1, which keeps the division below valid and starts at 1000
    // mm per pixel.
    h = std::max(Le32(&bytes[38]), 1);
    v = std::max(Le32(&bytes[42]), 1);
  }
  xStep = 1000.0f / static_cast<float>(h);
  yStep = 1000.0f / static_cast<float>(v);
  // Both steps shrink together, so the ratio of the sides is kept. With 800 x 600 pixels and no
  // density, 1000 mm falls to 100 and then 10 mm, where the width is 8000 mm.
  while (static_cast<float>(width) * xStep > 10000.0f ||
         static_cast<float>(height) * yStep > 10000.0f) {
    xStep /= 10.0f;
    yStep /= 10.0f;
  }
}

bool GetGifResolution(std::int32_t width, std::int32_t height, float& xStep, float& yStep) {
  const std::int32_t n = std::max(width, height);
  // One pixel has no gap to measure and would divide by zero; the steps are left unset. A side of
  // 501 pixels has 500 gaps and gives 0.2 mm.
  if (n < 2) return false;
  xStep = yStep = 100.0f / static_cast<float>(n - 1);
  return true;
}

void JpegResolutionOfBytes(const std::uint8_t* bytes, std::size_t size, float& xStep,
                           float& yStep) {
  // The default stands first, so each early return and each missing density leaves a usable step.
  xStep = yStep = kPointMm;
  if (size < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return;
  std::size_t pos = 2;
  while (pos + 4 <= size) {
    // Anything that is not a marker is passed byte by byte. Of several FF bytes in a row the last
    // one starts the marker.
    if (bytes[pos] != 0xFF || bytes[pos + 1] == 0xFF) {
      ++pos;
      continue;
    }
    const std::uint8_t marker = bytes[pos + 1];
    // The pixels follow the start of scan; no density comes after it.
    if (marker == 0xDA || marker == 0xD9) return;
    const std::size_t length = Be16(&bytes[pos + 2]);
    const std::size_t data = pos + 4;
    // The length counts its own two bytes, so 14 is the least that reaches the end of both
    // densities. The comparison over 5 bytes includes the zero behind "JFIF".
    if (marker == 0xE0 && length >= 2 + 12 && data + 12 <= size &&
        std::memcmp(&bytes[data], "JFIF", 5) == 0) {
      const std::uint8_t unit = bytes[data + 7];
      const std::uint32_t hd = Be16(&bytes[data + 8]);
      const std::uint32_t vd = Be16(&bytes[data + 10]);
      // Unit 0 gives only the aspect ratio: the default stays.
      const float perUnit = unit == 1 ? 25.4f : unit == 2 ? 10.0f : 0.0f;
      // Each axis is set by itself, so a zero density keeps the default for that axis alone. 300
      // dots per inch give 25.4 / 300 = 0.085 mm.
      if (perUnit > 0.0f && hd > 0) xStep = perUnit / static_cast<float>(hd);
      if (perUnit > 0.0f && vd > 0) yStep = perUnit / static_cast<float>(vd);
    }
    // The length starts behind the two marker bytes: a segment at 2 with length 16 is followed by
    // the next one at 20.
    pos = pos + 2 + std::max<std::size_t>(length, 1);
  }
}

void GetJpegResolution(const std::string& fileName, float& xStep, float& yStep) {
  std::vector<std::uint8_t> bytes;
  xStep = yStep = kPointMm;
  if (ReadPictureFile(fileName, bytes))
    JpegResolutionOfBytes(bytes.data(), bytes.size(), xStep, yStep);
}

// Loads the whole picture first and opens the target only when size and step are usable. After
// that point, leaving early goes through the failed lambda, which frees the rows and abandons the
// file.
PictureImportResult ImportGreyPicture(const std::string& fileName, int kind,
                                      const std::string& target) {
  // Cleared first, so that a positive value after loading comes from this picture and selects the
  // right message below.
  ErrorState = 0;
  if (!ReliefFileExists(fileName)) return PictureImportResult::kUntouched;
  std::int32_t width = 0, height = 0;
  GreyRows rows = nullptr;
  float xStep = 1, yStep = 1;
  bool stepOk = true;
  if (kind == 0) {
    LoadBmpAsGrey(fileName, 1, width, height, rows);
    GetBmpResolution(fileName, width, height, xStep, yStep);
  } else if (kind == 1) {
    LoadGifAsGrey(fileName, 1, width, height, rows);
    stepOk = GetGifResolution(width, height, xStep, yStep);
  } else {
    LoadJpegAsGrey(fileName, 1, width, height, rows);
    GetJpegResolution(fileName, xStep, yStep);
  }
  // A picture that could not be loaded leaves the working relief alone: its
  // undo copy is taken only after loading.
  if (width < 1 || height < 1 || rows == nullptr) {
    // An unsupported kind of picture is reported through ErrorState, a
    // damaged or unreadable file with its own message: never silently.
    if (ErrorState > 0)
      ReportErrorState();
    else
      ReliefShowErrorNo(kMsgBadPicture);
    FreeGreyRows(width, height, rows);
    return PictureImportResult::kUntouched;
  }
  // This also turns away a GIF of a single pixel, for which no step could be worked out.
  if (!FitsReliefHeader(width, height) || !stepOk) {
    FreeGreyRows(width, height, rows);
    ReliefShowErrorNo(kMsgBadPicture);
    return PictureImportResult::kUntouched;
  }
  // Only the working relief has an undo copy. Another target therefore answers kUntouched on
  // failure, which keeps the caller from restoring a backup that this import did not take.
  const bool work = target == GetReliefWorkFileName();
  if (work) ReliefKeepUndoCopy();
  ReliefIoFile file(ReliefIoFile::kSlot);
  auto failed = [&] {
    FreeGreyRows(width, height, rows);
    file.abandon();
    return work ? PictureImportResult::kFailed : PictureImportResult::kUntouched;
  };
  if (!file.create(target)) return failed();
  ReliefHeader header{};
  // The value range is still unknown; this header holds the place in front of the rows and is
  // overwritten at the end. Rows come before columns in the arguments.
  ReliefHeaderInit(header, static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(width), 0,
                   25500, xStep, yStep, 0.001f, 0, 0, 0, fileName);
  if (!file.write(&header, sizeof header)) return failed();
  // The limits start at opposite ends, so the first cell already pulls them to real values.
  std::int32_t lo = 25500, hi = 0;
  ProgressStart(height);
  const std::size_t rowBytes = static_cast<std::size_t>(header.columns) * sizeof(std::int16_t);
  for (std::int32_t r = 0; r < height; ++r) {
    const std::int16_t* row = rows[r];
    for (std::size_t c = 0; c < header.columns; ++c) {
      lo = std::min<std::int32_t>(lo, row[c]);
      hi = std::max<std::int32_t>(hi, row[c]);
    }
    if (!file.write(row, rowBytes)) {
      ProgressClear();
      ReliefShowErrorNo(kMsgWriteError);
      return failed();
    }
    ProgressStep(r + 1);
    // Esc ends the import without a message, but the result is the same as for a write error.
    if (CheckEscAbort()) {
      ProgressClear();
      return failed();
    }
  }
  ProgressClear();
  header.rawMin = static_cast<std::int16_t>(std::min(lo, hi));
  header.rawMax = static_cast<std::int16_t>(hi);
  // The largest grey tells which scale the rows use. 255 * 0.02 and 25500 * 0.0002 both give 5.1,
  // so white reaches the same height on either scale.
  header.zStep = hi > 255 ? 0.0002f : 0.02f;
  header.zMin = static_cast<float>(header.rawMin) * header.zStep;
  header.zMax = static_cast<float>(header.rawMax) * header.zStep;
  // The close is part of the test, so the import counts as done only when the file was also closed
  // successfully.
  if (!file.seek(0) || !file.write(&header, sizeof header) || !file.close()) return failed();
  FreeGreyRows(width, height, rows);
  return PictureImportResult::kImported;
}

namespace {

// The run-length coded rows of a PCX file, read through a buffer of 8192
// bytes.
class PcxRowReader {
 public:
  // One reader has to serve the whole picture: it reads ahead, and a new one for each row would
  // lose the bytes already buffered.
  explicit PcxRowReader(ReliefIoFile& file) : file_(file) {}

  // The next data byte and its repeat count.
  bool next(std::uint8_t& value, int& count, bool runs) {
    std::uint8_t b;
    if (!byte(b)) return false;
    count = 1;
    // Two set top bits mark a run, with its length in the lower six: C5 20 stands for five bytes
    // of 20. A plain value from C0 up must therefore come as a run, such as C1 F0.
    if (runs && (b & 0xC0) == 0xC0) {
      count = b & 0x3F;
      if (!byte(b)) return false;
    }
    value = b;
    return true;
  }

 private:
  bool byte(std::uint8_t& b) {
    // Both positions start at 0, so the first call fills the buffer. A read of 0 bytes is the end
    // of the data and makes the row fail.
    if (at_ == end_) {
      end_ = file_.read(buffer_, sizeof buffer_);
      at_ = 0;
      if (end_ == 0) return false;
    }
    b = buffer_[at_++];
    return true;
  }

  // Not owned; the file must stay open and outlive the reader, and nobody else may move its
  // position meanwhile.
  ReliefIoFile& file_;
  std::uint8_t buffer_[8192];
  std::size_t at_ = 0, end_ = 0;
};

struct PcxLayout {
  std::uint8_t encoding, bits, planes;
  std::uint32_t width, height, bytesPerLine;
  std::uint32_t hDpi, vDpi;
};

// Fills the layout from the raw header and accepts only the forms that DecodePcxRow can decode. On
// false the layout may be partly filled and must not be used.
bool PcxLayoutOf(const std::uint8_t* h, PcxLayout& l) {
  l.encoding = h[2];
  l.bits = h[3];
  const std::uint32_t xmin = Le16(h + 4), ymin = Le16(h + 6), xmax = Le16(h + 8),
                      ymax = Le16(h + 10);
  l.hDpi = Le16(h + 12);
  l.vDpi = Le16(h + 14);
  l.planes = h[65];
  l.bytesPerLine = Le16(h + 66);
  if (xmax < xmin || ymax < ymin) return false;
  // The corners are inclusive: 0 to 639 makes 640 pixels.
  l.width = xmax - xmin + 1;
  l.height = ymax - ymin + 1;
  // With one bit per plane the cell value is built from the planes, and 15 of them reach 32767,
  // the most a signed 16-bit cell can hold.
  if (!FitsReliefHeader(l.width, l.height) || l.planes == 0 || l.planes > 15) return false;
  // A line must have enough bytes for the width; longer, padded lines are allowed. At 1 bit, 641
  // pixels need 81 bytes, since 80 cover only 640.
  switch (l.bits) {
    case 8:
      return (l.planes == 1 || l.planes == 3) && l.bytesPerLine >= l.width;
    case 4:
      return l.planes == 1 && l.bytesPerLine * 2 >= l.width;
    case 1:
      return l.bytesPerLine * 8 >= l.width;
    default:
      return false;
  }
}

// Decodes count data bytes into values through put(index, byte); runs end at
// the row's end.
template <typename Put>
bool DecodePcxBytes(PcxRowReader& reader, std::uint32_t count, bool runs, Put put) {
  std::uint32_t done = 0;
  while (done < count) {
    std::uint8_t value;
    int repeat;
    if (!reader.next(value, repeat, runs)) return false;
    // What is left of a run at the end of the line is dropped, not carried into the next plane or
    // row. A run of length 0 stores nothing and the loop reads on.
    for (int k = 0; k < repeat && done < count; ++k) put(done++, value);
  }
  return true;
}

bool DecodePcxRow(PcxRowReader& reader, const PcxLayout& l, std::vector<std::int16_t>& row,
                  std::vector<std::uint8_t>& planes) {
  // The single-bit planes below add to the cells, so values of the previous row must be gone.
  std::fill(row.begin(), row.end(), std::int16_t{0});
  const std::size_t n = row.size();
  if (l.bits == 8) {
    if (l.planes == 1) {
      return DecodePcxBytes(reader, l.bytesPerLine, l.encoding != 0,
                            [&](std::uint32_t i, std::uint8_t v) {
                              // Padding bytes beyond the width are read, to stay in step with the
                              // file, but not stored.
                              if (i < n) row[i] = v;
                            });
    }
    // Red, green and blue lines become one line of greys.
    for (int p = 0; p < 3; ++p) {
      std::uint8_t* line = &planes[static_cast<std::size_t>(p) * n];
      if (!DecodePcxBytes(reader, l.bytesPerLine, l.encoding != 0,
                          [&](std::uint32_t i, std::uint8_t v) {
                            if (i < n) line[i] = v;
                          }))
        return false;
    }
    // The three lines lie one behind the other in planes, n bytes each, and are handed over in
    // reverse order.
    for (std::size_t i = 0; i < n; ++i) row[i] = Grey8(planes[2 * n + i], planes[n + i], planes[i]);
    return true;
  }
  if (l.bits == 4) {
    return DecodePcxBytes(reader, l.bytesPerLine, true, [&](std::uint32_t i, std::uint8_t v) {
      // The upper half of the byte is the left pixel: 3A gives 3 and then 10. The second test
      // drops the spare half of an odd width.
      if (2 * i < n) row[2 * i] = v >> 4;
      if (2 * i + 1 < n) row[2 * i + 1] = v & 0x0F;
    });
  }
  for (int p = 0; p < l.planes; ++p) {
    // Plane p contributes bit p of the cell, so a pixel set in planes 0 and 2 becomes 5.
    const std::int16_t value = static_cast<std::int16_t>(1 << p);
    if (!DecodePcxBytes(reader, l.bytesPerLine, true, [&](std::uint32_t i, std::uint8_t v) {
          for (int b = 0; b < 8; ++b) {
            // The highest bit is the leftmost pixel: byte 2 with bit mask 10 hex (b = 3) is column
            // 19.
            const std::size_t x = static_cast<std::size_t>(i) * 8 + b;
            if (x < n && (v & (0x80 >> b)) != 0) row[x] = static_cast<std::int16_t>(row[x] + value);
          }
        }))
      return false;
  }
  return true;
}

}  // namespace

// The undo copy is taken and the target created before the header is checked. A bad header
// therefore already counts as a failed import of the working relief.
PictureImportResult ImportPcxPicture(const std::string& fileName, const std::string& target) {
  ReliefIoFile source(ReliefIoFile::kQuiet);
  if (!source.openRead(fileName)) return PictureImportResult::kUntouched;
  const bool work = target == GetReliefWorkFileName();
  if (work) ReliefKeepUndoCopy();
  const PictureImportResult failedResult =
      work ? PictureImportResult::kFailed : PictureImportResult::kUntouched;
  ReliefIoFile file(ReliefIoFile::kSlot);
  if (!file.create(target)) return failedResult;
  // Message 0 stops silently, as used for a file shorter than its header and for Esc.
  auto failed = [&](int message) {
    file.abandon();
    source.close();
    if (message != 0) ReliefShowErrorNo(message);
    return failedResult;
  };
  std::uint8_t raw[128];
  if (source.read(raw, sizeof raw) != sizeof raw) return failed(0);
  PcxLayout l{};
  if (!PcxLayoutOf(raw, l)) return failed(kMsgBadPicture);
  ReliefHeader header{};
  // Without a density one pixel is 1 mm wide.
  const float xStep = l.hDpi == 0 ? 1.0f : 25.4f / static_cast<float>(l.hDpi);
  const float yStep = l.vDpi == 0 ? 1.0f : 25.4f / static_cast<float>(l.vDpi);
  ReliefHeaderInit(header, static_cast<std::uint16_t>(l.height),
                   static_cast<std::uint16_t>(l.width), 0, 255, xStep, yStep, 0.01f, 0, 0, 0,
                   "PCX");
  header.shortText.set(BaseNameUpTo8(fileName));
  if (!file.write(&header, sizeof header)) return failed(kMsgWriteError);
  PcxRowReader reader(source);
  std::vector<std::int16_t> row(header.columns);
  // Needed only for colour, where a grey can be formed only after all three lines are read.
  std::vector<std::uint8_t> planes(l.bits == 8 && l.planes == 3 ? 3 * row.size() : 0);
  std::int32_t hi = 0;
  const std::size_t rowBytes = row.size() * sizeof(std::int16_t);
  ProgressStart(static_cast<std::int32_t>(l.height));
  for (std::uint32_t r = 0; r < l.height; ++r) {
    if (!DecodePcxRow(reader, l, row, planes)) {
      ProgressClear();
      return failed(kMsgBadPicture);
    }
    for (std::int16_t v : row) hi = std::max<std::int32_t>(hi, v);
    if (!file.write(row.data(), rowBytes)) {
      ProgressClear();
      return failed(kMsgWriteError);
    }
    ProgressStep(static_cast<std::int32_t>(r + 1));
    if (CheckEscAbort()) {
      ProgressClear();
      return failed(0);
    }
  }
  ProgressClear();
  header.rawMin = 0;
  // For single-bit planes the maximum follows from their number, 15 for four planes, even if no
  // pixel reaches it. Otherwise it is the largest value found.
  header.rawMax = static_cast<std::int16_t>(l.bits == 1 ? (1 << l.planes) - 1 : hi);
  header.zMin = 0;
  header.zMax = static_cast<float>(header.rawMax) * header.zStep;
  if (!file.seek(0) || !file.write(&header, sizeof header) || !file.close())
    return failed(kMsgWriteError);
  source.close();
  return PictureImportResult::kImported;
}

PictureImportResult ImportPictureByExtension(const std::string& fileName) {
  const std::string work = GetReliefWorkFileName();
  const std::string ext = UpperExtension(fileName);
  if (ext == ".BMP") return ImportGreyPicture(fileName, 0, work);
  if (ext == ".PCX") return ImportPcxPicture(fileName, work);
  if (ext == ".GIF") return ImportGreyPicture(fileName, 1, work);
  if (ext == ".JPG" || ext == ".JPEG") return ImportGreyPicture(fileName, 2, work);
  if (ext == ".TIF" || ext == ".TIFF") {
    // Taken before the reader runs, so a TIFF ends as imported or failed and not as untouched.
    ReliefKeepUndoCopy();
    std::int16_t status = 0;
    ImportTiff(fileName, work, 0, status);
    if (status == kTiffNotRead || status == kTiffCompressed)
      ReliefShowMessage(ReliefMessageText(4019, 39));
    else if (status == kTiffWriteFailed)
      ReliefShowErrorNo(kMsgWriteError);  // a full disk is no unreadable picture
    // The data in the working file decide the result; the status above only chooses the message.
    return ReliefFileHasData(work) ? PictureImportResult::kImported : PictureImportResult::kFailed;
  }
  return PictureImportResult::kUntouched;
}

bool ImportPictureAsRelief(const std::string& fileName, int flag) {
  if (fileName.empty()) return false;
  DeleteRoTmrFiles();
  const PictureImportResult result = ImportPictureByExtension(fileName);
  // No undo copy was taken here, so restoring would replace the current relief with a backup from
  // some earlier step.
  if (result == PictureImportResult::kUntouched) return false;
  ZoomToDisplayExtents("", 7);
  // A reported success still needs data in the working file; without them the previous relief is
  // brought back.
  if (result == PictureImportResult::kImported && ReliefFileHasData(GetReliefWorkFileName())) {
    ReliefScaleRun('M', flag);
    ReliefFitWorkArea();
    return true;
  }
  ReliefRestoreFromBackup();
  // The view was already set for the failed import and has to be set again for the restored
  // relief.
  ZoomToDisplayExtents("", 7);
  return false;
}

}  // namespace pelo
