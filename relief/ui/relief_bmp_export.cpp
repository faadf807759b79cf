/*
 * Writes 8-bit BMP files from a relief file or from a rectangle of the screen. Both writers check
 * their source, build one block of header and colour table, then send padded rows from the bottom
 * up, since a BMP with a positive height stores its lowest row first. Each row is followed by a
 * test for Esc. The output goes through BmpOut, so every return before finish() gives the new file
 * up. The export functions ask for the name first and then call a writer.
 */
#include "relief/ui/relief_bmp_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "dialogs/file_dialog.h"
#include "dialogs/selection_list.h"
#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/main_window.h"
#include "platform/path_sections.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/world_view.h"
#include "relief/relief_display.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/screen_palette.h"

namespace pelo {

namespace {

// In the header this becomes 11811 pixels per metre.
constexpr double kScreenStepMm = 0.08466667;  // 300 dots per inch
constexpr std::int16_t kPictureFileType = 0;
constexpr int kMsgAreaTitle = 3342, kMsgAreaWorkFrame = 3343, kMsgAreaView = 3344;

// A step from a file can be anything: the resolution is clamped while it is
// still a real, so that a tiny step gives the largest value, not an overflow.
std::int32_t PixelsPerMetre(double stepMm) {
  // Written as a negation so that NaN gives 0 as well, like zero and negative steps. A step of 0.5
  // mm gives 2000.
  if (!(stepMm > 0) || !std::isfinite(stepMm)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(1000.0 / stepMm), 0.0, 2147483647.0));
}

// The BMP being written, as a replacing write: it takes the place of a file
// of its name only when finish() succeeds; on Esc, a failure or an early
// return the file that was there stays.
class BmpOut {
 public:
  explicit BmpOut(const std::string& name) {
    FileAssign(file_, name);
    // With a record size of 1 the counts in write() are bytes.
    FileRewriteReplacing(file_, 1);
  }
  // Also runs after a successful finish(), so SysAbandon has to leave a closed file alone.
  ~BmpOut() { SysAbandon(file_); }
  BmpOut(const BmpOut&) = delete;
  BmpOut& operator=(const BmpOut&) = delete;

  bool open() const { return file_.isOpen(); }
  bool write(const void* data, std::size_t bytes) {
    std::int32_t written = 0;
    FileBlockWriteL(file_, data, static_cast<std::int32_t>(bytes), written);
    // A short write, as on a full disk, counts as a failure.
    return written == static_cast<std::int32_t>(bytes);
  }
  bool finish() { return FileCloseSucceeded(file_); }

 private:
  FileRec file_;
};

}  // namespace

bool BmpHeaderInit(BmpHeader8& h, std::uint32_t width, std::uint32_t height, double xStepMm,
                   double yStepMm) {
  // Multiplied in 64 bits so that the limit below sees the true size. A picture 10 wide and 5 high
  // has rows of 12 bytes: an image of 60 and a file of 1078 + 60 = 1138 bytes.
  const std::uint64_t image = std::uint64_t{Align4(width)} * height;
  // Cleared before the size test, so a refused header is all zeros; it also sets the two reserved
  // fields, which are not assigned below.
  h = BmpHeader8{};
  if (kBmpHeadBytes + image > 0xFFFFFFFFu) return false;
  h.signature = 19778;
  h.fileSize = static_cast<std::uint32_t>(kBmpHeadBytes + image);
  h.pixelOffset = kBmpHeadBytes;
  h.infoSize = 40;
  h.width = static_cast<std::int32_t>(width);
  h.height = static_cast<std::int32_t>(height);
  h.planes = 1;
  h.bitsPerPixel = 8;
  h.compression = 0;
  h.imageSize = static_cast<std::uint32_t>(image);
  h.xPixelsPerMetre = PixelsPerMetre(xStepMm);
  h.yPixelsPerMetre = PixelsPerMetre(yStepMm);
  h.coloursUsed = 256;
  h.coloursImportant = 0;
  return true;
}

std::uint8_t ReliefBmpIndex(int height, int rawMin, int range) {
  if (range == 0 || height == kReliefNoHeight) return 0;
  // Multiplied before dividing, in 64 bits, to keep precision without overflow: height 150 with
  // minimum 100 and range 200 gives 50 * 255 / 200 = 63. The clamp catches heights outside the
  // range that the header states.
  const std::int64_t index = (static_cast<std::int64_t>(height) - rawMin) * 255 / range;
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(index, 0, 255));
}

bool WriteReliefBmp(const std::string& reliefName, const std::string& bmpName) {
  ReliefIoFile relief(ReliefIoFile::kLogged);
  if (!relief.openRead(reliefName)) return false;
  ReliefHeader header{};
  const bool whole = relief.read(&header, sizeof header) == sizeof header;
  std::vector<std::uint8_t> head(kBmpHeadBytes, 0);
  BmpHeader8 bmp{};
  // Tested before BmpOut is created, so an unusable relief does not touch an existing picture.
  if (!whole || header.columns == 0 || header.rows == 0 ||
      !BmpHeaderInit(bmp, header.columns, header.rows, header.xStep, header.yStep))
    return false;
  BmpOut out(bmpName);
  if (!out.open()) return false;
  std::memcpy(head.data(), &bmp, sizeof bmp);
  FillBitmapColourTable(head.data());
  if (!out.write(head.data(), head.size())) return false;

  const int range = header.rawMax - header.rawMin;
  const std::size_t stride = Align4(header.columns);
  std::vector<std::int16_t> heights(header.columns);
  // Only the first columns are filled later, so the padding bytes stay 0 in every row.
  std::vector<std::uint8_t> row(stride, 0);
  ProgressStart(header.rows);
  int done = 0;
  // Reads the relief from its last row to its first. A height takes 2 bytes: with 100 columns, row
  // 3 starts 600 bytes after the relief header. The offset is computed in 64 bits for large files.
  for (int r = header.rows - 1; r >= 0; --r) {
    // A relief shorter than its header claims gives no picture at all.
    if (!relief.seek(kReliefHeaderBytes + std::uint64_t{2} * header.columns * r) ||
        relief.read(heights.data(), 2u * header.columns) != 2u * header.columns)
      return false;
    ProgressUpdate(++done);
    for (std::size_t j = 0; j < header.columns; ++j)
      row[j] = ReliefBmpIndex(heights[j], header.rawMin, range);
    if (!out.write(row.data(), stride) || CheckEscAbort()) return false;
  }
  return out.finish();
}

bool ExportScreenAreaBmp(const std::string& bmpName, const ClickArea& rect) {
  const int width = rect.x2 - rect.x1 + 1, height = rect.y2 - rect.y1 + 1;
  BmpHeader8 bmp{};
  // A rectangle with swapped edges gives a size below 1 and is refused here, before the casts to
  // unsigned. Edges 10 and 12 give a width of 3.
  if (width < 1 || height < 1 ||
      !BmpHeaderInit(bmp, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                     kScreenStepMm, kScreenStepMm))
    return false;
  BmpOut out(bmpName);
  if (!out.open()) return false;
  std::vector<std::uint8_t> head(kBmpHeadBytes, 0);
  std::memcpy(head.data(), &bmp, sizeof bmp);
  PaletteEntry entries[256] = {};
  PaletteGetProgramEntries(0, 256, entries);
  for (int i = 0; i < 256; ++i) {
    // The colour table follows the 54 header bytes with 4 bytes per entry in the order blue,
    // green, red, 0; entry 1 starts at byte 58, and entry 255 ends the block at 1078.
    std::uint8_t* q = head.data() + sizeof bmp + 4 * i;
    q[0] = entries[i].blue;
    q[1] = entries[i].green;
    q[2] = entries[i].red;
    q[3] = 0;
  }
  if (!out.write(head.data(), head.size())) return false;
  std::vector<std::uint8_t> row(Align4(static_cast<std::uint32_t>(width)), 0);
  ProgressStart(height);
  int done = 0;
  for (int y = rect.y2; y >= rect.y1; --y) {
    ProgressUpdate(++done);
    for (int x = rect.x1; x <= rect.x2; ++x)
      row[x - rect.x1] = static_cast<std::uint8_t>(PaletteIndexAt(x, y));
    if (!out.write(row.data(), row.size()) || CheckEscAbort()) return false;
  }
  return out.finish();
}

bool WorkFrameScreenRect(ClickArea& rect) {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The smallest x is paired with the largest y because world y grows upwards and screen y
  // downwards; this way y1 is the upper edge.
  WorldToScreen(WorkArea.min.x, WorkArea.max.y, x1, y1);
  WorldToScreen(WorkArea.max.x, WorkArea.min.y, x2, y2);
  auto clampX = [](std::int16_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, ViewRect.left, ViewRect.right));
  };
  auto clampY = [](std::int16_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, ViewRect.top, ViewRect.bottom));
  };
  rect.enabled = 1;
  rect.x1 = clampX(x1);
  rect.y1 = clampY(y1);
  rect.x2 = clampX(x2);
  rect.y2 = clampY(y2);
  // A frame that lies wholly left of the view has both x values clamped to ViewRect.left, so the
  // difference is 0 and the result false.
  return rect.x2 - rect.x1 >= 2 && rect.y2 - rect.y1 >= 2;
}

void AskBmpFileName(std::string& fileName, bool save) {
  const std::string folder = ParGetRecord<ParPathSection>(kParPictureFolderSection).Path.str();
  // Emptied first, so that a name left over from an earlier call cannot pass for a choice.
  fileName.clear();
  SelectFileName(folder, ".BMP", kPictureFileType, save ? 1 : 0, fileName);
  // Leaves before the folder is stored: cancelling keeps the remembered one.
  if (fileName.empty()) return;
  std::string folderPart;
  SplitPath(fileName, 'D', folderPart);
  ParPathSection record{};
  record.Path.set(folderPart);
  ParPutRecord(kParPictureFolderSection, record);
}

void ExportReliefBmp() {
  std::string name;
  AskBmpFileName(name, true);
  if (!name.empty()) WriteReliefBmp(kWorkReliefName, name);
}

void ExportAreaBmp(int area) {
  std::string name;
  AskBmpFileName(name, true);
  if (name.empty()) return;
  ClickArea rect;
  // Only 1 means the work frame, and it exports nothing when the frame is too small on the screen;
  // other values take the whole drawing view.
  if (area == 1) {
    if (!WorkFrameScreenRect(rect)) return;
  } else {
    rect = {1, static_cast<std::int16_t>(ViewRect.left), static_cast<std::int16_t>(ViewRect.top),
            static_cast<std::int16_t>(ViewRect.right), static_cast<std::int16_t>(ViewRect.bottom)};
  }
  ExportScreenAreaBmp(name, rect);
}

void ExportAreaBmpMenu() {
  SelectionList list;
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = ReliefMessageText(kMsgAreaTitle, 39);
  list.captions[0] = ReliefMessageText(kMsgAreaWorkFrame, 39);
  list.iconNames[0] = "_ARBEITSRAHMEN";
  list.captions[1] = ReliefMessageText(kMsgAreaView, 39);
  list.iconNames[1] = "GRENZEN";
  ShowSelectionList(list);
  // The list counts its entries from 1, so captions[0] comes back as 1, which is also the area
  // code of the work frame. Any other result exports nothing.
  if (list.chosen == 1 || list.chosen == 2) ExportAreaBmp(list.chosen);
}

}  // namespace pelo
