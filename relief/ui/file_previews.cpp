#include "relief/ui/file_previews.h"

#include "relief/file_preview_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/esc_check.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "platform/ascii_text.h"
#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/program_folder.h"
#include "platform/quiet_files.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "relief/mesh_import_state.h"
#include "relief/packed_relief.h"
#include "relief/picture_grey.h"
#include "relief/picture_line.h"
#include "relief/relief_header.h"
#include "relief/relief_slot_state.h"
#include "relief/relief_view_state.h"
#include "relief/screen_palette.h"
#include "relief/tiff_reader.h"
#include "relief/ui/relief_ui_state.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {

namespace {

// Row buffer sizes: rows that would not fit are not drawn.
constexpr std::int64_t kRowValues = 65535, kFloatRowValues = 32768;
constexpr int kBlockRecords = 5000;
constexpr std::int64_t kChunkBytes = 65520;

// A file opened read-only for the preview, read at checked positions only.
class PreviewFile {
 public:
  explicit PreviewFile(const std::string& name) {
    if (!FileExistsEx(name)) return;
    const int keep = FileMode;
    FileMode = 0;
    SysAssign(file_, name);
    SysReset(file_, 1);
    FileMode = keep;
    ok_ = IOResult() == 0;
    if (ok_) size_ = SysFileSize(file_);
    IOResult();
  }
  ~PreviewFile() {
    if (ok_) SysClose(file_);
    IOResult();
  }
  PreviewFile(const PreviewFile&) = delete;
  PreviewFile& operator=(const PreviewFile&) = delete;

  bool ok() const { return ok_; }
  std::int64_t size() const { return size_; }
  // Reads exactly count bytes at pos; false (nothing promised about the
  // buffer) when they are not all in the file.
  bool read(std::int64_t pos, void* buffer, std::int64_t count) {
    if (!ok_ || pos < 0 || count < 0 || pos > size_ || count > size_ - pos) return false;
    if (count == 0) return true;
    SysSeek(file_, pos);
    std::int64_t got = 0;
    SysBlockRead(file_, buffer, count, got);
    return IOResult() == 0 && got == count;
  }
  // Up to count bytes at pos; the number read.
  std::int64_t readSome(std::int64_t pos, void* buffer, std::int64_t count) {
    if (!ok_ || pos < 0 || pos >= size_) return 0;
    const std::int64_t n = std::min(count, size_ - pos);
    return read(pos, buffer, n) ? n : 0;
  }

 private:
  FileRec file_;
  bool ok_ = false;
  std::int64_t size_ = 0;
};

template <class T>
T Get(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A real rounded to a pixel coordinate that any drawing call can take.
int Px(double v) {
  if (!(v > -30000)) return -30000;
  if (!(v < 30000)) return 30000;
  return static_cast<int>(std::nearbyint(v));
}

void FillBackground(const PreviewBox& b, int background) {
  if (background < 0)
    DrawGradientBlueToWhite(0, 0, b.width(), b.height());
  else
    FillBoxRGB(0, 0, b.width(), b.height(), ColorCodeToRGB(static_cast<ColorCode>(background)));
}

// Draws into the box with (0, 0) at its top left; the viewport in use
// before is put back afterwards.
class BoxViewport {
 public:
  explicit BoxViewport(const PreviewBox& b) : saved_(Viewport) {
    SetViewPort(b.x1, b.y1, b.x2, b.y2);
  }
  ~BoxViewport() {
    if (saved_.x1 < 0)
      ViewportFull();
    else
      SetViewPort(saved_.x1, saved_.y1, saved_.x2, saved_.y2);
  }

 private:
  ViewportRecord saved_;
};

std::string SizeText(double dx, double dy) {
  std::string s = RealToStr(1, 3, static_cast<float>(dx)) + "mm x " +
                  RealToStr(1, 3, static_cast<float>(dy)) + "mm";
  return s.substr(0, 25);
}

void DrawSizeText(const PreviewBox& b, double dx, double dy) {
  const std::string s = SizeText(dx, dy);
  SetColor(13);
  TextOutSmall(b.width() - 8 * static_cast<int>(s.size()) - 2, 1, s);
}

void DashedAxes(const PreviewBox& b, int zeroX, int zeroY) {
  SetLineStyle(4, 0x3333, 1);
  SetPenColor(14);
  if (zeroX >= 0 && zeroX <= b.width() - 2) DrawLine(zeroX, 0, zeroX, b.height());
  if (zeroY >= 0 && zeroY <= b.height() - 2) DrawLine(0, zeroY, b.width(), zeroY);
  SetLineStyle(0, 0xFFFF, 1);
}

// The records of a path file as 13-byte records (9-byte files widened),
// block by block; false from f stops the reading.
template <class F>
void ForEachPathBlock(PreviewFile& file, bool wide, F&& f) {
  const int size = wide ? 13 : 9;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(kBlockRecords) * size);
  std::vector<PathRecord> block(kBlockRecords);
  for (std::int64_t pos = 0;; pos += static_cast<std::int64_t>(kBlockRecords) * size) {
    const std::int64_t got = file.readSome(pos, raw.data(), static_cast<std::int64_t>(raw.size()));
    const int n = static_cast<int>(got / size);
    for (int i = 0; i < n; ++i) {
      const std::uint8_t* p = raw.data() + static_cast<std::size_t>(i) * size;
      block[i] = {p[0], Get<float>(p + 1), Get<float>(p + 5), wide ? Get<float>(p + 9) : 0.0f};
    }
    if (n > 0 && !f(block.data(), n)) return;
    if (n < kBlockRecords) return;
  }
}

bool DrawsLine(const PathRecord& r, bool wide) {
  switch (r.type) {
    case kPathDraw:
    case kPathDraw3D:
    case kPathCorner:
      return true;
    case kPathBezierEnd:
      return wide;
    default:
      return false;
  }
}

// Step 6 of the path drawing: lines and moves through a point mapping.
template <class Map>
bool DrawPathRecords(const PathRecord* r, int n, bool wide, Map&& map) {
  for (int i = 0; i < n; ++i) {
    if (r[i].type != kPathMove && !DrawsLine(r[i], wide)) continue;
    const double z = std::nearbyint(static_cast<double>(r[i].z));
    const bool move =
        r[i].type == kPathMove || (wide && (z == -10000 || z == -10001) && r[i].type != kPathMove);
    map(r[i].x, r[i].y, move);
  }
  return !CheckEscAbortInViewport();
}

// The fitting rule of rasters: never enlarged, the smaller ratio.
double RasterScale(int columns, int rows, int width, int height) {
  if (columns <= 0 || rows <= 0 || width <= 0 || height <= 0) return 0;
  return std::min({static_cast<double>(width) / columns, static_cast<double>(height) / rows, 1.0});
}

int SourceIndex(int k, double scale, int count) {
  return std::min(static_cast<int>(std::nearbyint(k / scale)), count - 1);
}

bool ReadHeader(PreviewFile& file, ReliefHeader& h) {
  static_assert(sizeof(ReliefHeader) == 128);
  return file.read(0, &h, sizeof h);
}

void DrawErrorMarkDc(DeviceContext& dc) {
  dc.SetBkMode(1);
  dc.SetTextColor(MakeRgb(255, 255, 255));
  dc.TextOut(19, 39, "ERROR !!!");
  dc.TextOut(21, 41, "ERROR !!!");
  dc.SetTextColor(MakeRgb(0, 0, 0));
  dc.TextOut(20, 40, "ERROR !!!");
}

// The dc's origin at the rectangle's top left for the time of a drawer.
class DcOrigin {
 public:
  DcOrigin(DeviceContext& dc, const FormRect& r) : dc_(dc), saved_(dc.Origin()) {
    dc.SetOrigin(saved_.x + r.x1, saved_.y + r.y1);
  }
  ~DcOrigin() { dc_.SetOrigin(saved_.x, saved_.y); }

 private:
  DeviceContext& dc_;
  HostPoint saved_;
};

bool Lg1Draw(DeviceContext& dc, const FormRect& rect, const std::string& name) {
  PreviewFile file(name);
  if (!file.ok()) return false;
  const int w = rect.Width(), h = rect.Height();
  if (w <= 4 || h <= 4) return true;
  double minX = 1e20, minY = 1e20, maxX = -1e20, maxY = -1e20;
  std::vector<std::uint8_t> chunk(kChunkBytes);
  const std::int64_t records = file.size() / 13;
  auto pass = [&](auto&& each) {
    for (std::int64_t first = 0; first < records; first += kChunkBytes / 13) {
      const std::int64_t n = std::min<std::int64_t>(kChunkBytes / 13, records - first);
      if (!file.read(first * 13, chunk.data(), n * 13)) return false;
      for (std::int64_t i = 0; i < n; ++i) {
        const std::uint8_t* p = chunk.data() + i * 13;
        each(p[0], Get<float>(p + 1), Get<float>(p + 5), p);
      }
    }
    return true;
  };
  if (!pass([&](std::uint8_t type, float x, float y, const std::uint8_t*) {
        if (type < 10 || type > 14) return;
        minX = std::min<double>(minX, x), maxX = std::max<double>(maxX, x);
        minY = std::min<double>(minY, y), maxY = std::max<double>(maxY, y);
      }))
    return false;
  // Also catches coordinates that are no numbers and files without lines.
  for (double v : {minX, minY, maxX, maxY})
    if (!(std::fabs(v) <= 1e9)) return false;
  const double sx = std::max(maxX - minX, 1e-5) / (w - 4);
  const double sy = std::max(maxY - minY, 1e-5) / (h - 4);
  const double s = std::max(sx, sy);
  double x0, yTop;
  if (sx > sy) {
    x0 = minX - s;
    yTop = maxY + (h * s - (maxY - minY)) / 2;
  } else {
    yTop = maxY + s;
    x0 = minX - (w * s - (maxX - minX)) / 2;
  }
  HostPen pen;
  dc.SelectPen(pen);
  std::uint32_t colour = 0;
  return pass([&](std::uint8_t type, float x, float y, const std::uint8_t* p) {
    const int px = Px((x - x0) / s), py = Px((yTop - y) / s);
    switch (type) {
      case 10:
      case 12:
      case 14:
        dc.LineTo(px, py);
        break;
      case 11:
      case 13:
        dc.MoveTo(px, py);
        break;
      case 151: {
        const std::uint32_t rgb = Get<std::uint32_t>(p + 9) & 0xFFFFFF;
        if (rgb != colour) {
          colour = rgb;
          pen.color = rgb;
          dc.SelectPen(pen);
        }
        break;
      }
      default:
        break;
    }
  });
}

bool RlfDraw(DeviceContext& dc, const FormRect& rect, const std::string& name) {
  PreviewFile file(name);
  std::uint8_t header[128];
  if (!file.read(0, header, sizeof header)) return false;
  const int rows = Get<std::uint16_t>(header + 9), columns = Get<std::uint16_t>(header + 11);
  const int low = Get<std::int16_t>(header + 29), high = Get<std::int16_t>(header + 31);
  if (rows < 2 || rows > 32000 || columns < 2 || columns > 32000) return false;
  const int w = rect.Width(), h = rect.Height();
  if (w <= 0 || h <= 0) return true;
  const std::int64_t rowBytes = (static_cast<std::int64_t>(columns) * 2 + 15) / 16 * 16;
  int drawnW, drawnH;
  double step;
  if (columns < rows) {
    drawnH = h;
    drawnW = static_cast<int>(std::nearbyint(static_cast<double>(columns) * h / rows));
    step = static_cast<double>(rows) / h;
  } else {
    drawnW = w;
    drawnH = static_cast<int>(std::nearbyint(static_cast<double>(rows) * w / columns));
    step = static_cast<double>(columns) / w;
  }
  const int left = (w - drawnW) / 2, top = (h - drawnH) / 2;
  std::vector<std::int16_t> row(static_cast<std::size_t>(rowBytes / 2));
  const double range = high - low;
  for (int r = 0; r < drawnH; ++r) {
    const int source = std::min(static_cast<int>(r * step), rows - 1);
    if (!file.read(128 + source * rowBytes, row.data(), rowBytes)) return false;
    for (int k = 0; k < drawnW; ++k) {
      const int v = row[std::min(static_cast<int>(k * step), columns - 1)];
      const int grey =
          range > 0 ? std::clamp(static_cast<int>((v - low) * 255.0 / range), 0, 255) : 0;
      dc.SetPixel(left + k, top + r, MakeRgb(grey, grey, grey));
    }
  }
  return true;
}

void StlSizeText(const std::string& name, const PreviewBox& b) {
  // The mesh's x and y extents, from the vertices of a binary STL file.
  PreviewFile file(name);
  std::uint8_t head[84];
  if (!file.read(0, head, sizeof head)) return;
  const std::uint32_t count = Get<std::uint32_t>(head + 80);
  if (static_cast<std::int64_t>(count) * 50 + 84 != file.size() || count == 0) return;
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  std::vector<std::uint8_t> chunk(50 * 1000);
  for (std::uint32_t first = 0; first < count; first += 1000) {
    const std::uint32_t n = std::min<std::uint32_t>(1000, count - first);
    if (!file.read(84 + static_cast<std::int64_t>(first) * 50, chunk.data(), n * 50)) return;
    for (std::uint32_t i = 0; i < n; ++i)
      for (int v = 0; v < 3; ++v) {
        const std::uint8_t* p = chunk.data() + i * 50 + 12 + 12 * v;
        const double x = Get<float>(p), y = Get<float>(p + 4);
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  }
  SetColor(1);
  TextOutSmallSized(6, b.height() - 12, SizeText(maxX - minX, maxY - minY), 4, 12);
}

}  // namespace

void DrawLg1Preview(DeviceContext& dc, const FormRect& rect, const std::string& fileName) {
  DcOrigin origin(dc, rect);
  if (!Lg1Draw(dc, rect, fileName)) DrawErrorMarkDc(dc);
}

void DrawRlfPreview(DeviceContext& dc, const FormRect& rect, const std::string& fileName) {
  DcOrigin origin(dc, rect);
  if (!RlfDraw(dc, rect, fileName)) DrawErrorMarkDc(dc);
}

void DrawPathFilePreview(const std::string& name, const PreviewBox& box, int background,
                         bool showSize) {
  const std::string ext = UpperExtension(name);
  const bool wide = ext == ".LG1" || ext == ".TMP";
  if (!wide && ext != ".H2R" && ext != ".PLI") return;
  PreviewFile file(name);
  if (!file.ok()) return;
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  ForEachPathBlock(file, wide, [&](const PathRecord* r, int n) {
    for (int i = 0; i < n; ++i) {
      if (r[i].type != kPathMove && !DrawsLine(r[i], wide)) continue;
      if (!std::isfinite(r[i].x) || !std::isfinite(r[i].y)) continue;
      minX = std::min<double>(minX, r[i].x), maxX = std::max<double>(maxX, r[i].x);
      minY = std::min<double>(minY, r[i].y), maxY = std::max<double>(maxY, r[i].y);
    }
    return true;
  });
  const double dx = maxX - minX, dy = maxY - minY;
  if (!(dx > 0) || !(dy > 0)) return;
  BoxViewport vp(box);
  const int w = box.width(), h = box.height();
  FillBackground(box, background);
  const double scale = std::min((w - 3) / dx, h / dy);
  DashedAxes(box, Px((0 - minX) * scale), h - Px((0 - minY) * scale));
  SetPenColor(kColorBlack);
  ScreenMoveTo(0, 0);
  ForEachPathBlock(file, wide, [&](const PathRecord* r, int n) {
    return DrawPathRecords(r, n, wide, [&](float x, float y, bool move) {
      const int px = Px((x - minX) * scale), py = h - Px((y - minY) * scale);
      if (move)
        ScreenMoveTo(px, py);
      else
        ScreenLineTo(px, py);
    });
  });
  if (showSize) DrawSizeText(box, dx, dy);
}

void DrawSldPreview(const std::string& name, const PreviewBox& box, int background, bool showSize) {
  PreviewFile file(name);
  if (!file.ok() || file.size() <= kSldHeaderSize - 1) return;
  SldHeaderRecord header;
  if (!file.read(0, &header, sizeof header)) return;
  ViewSetup savedView;
  SaveViewSetup(savedView);
  // Fitting the work area also moves these; the view must not notice.
  const PathBounds2D savedFit = LastFitRect;
  const std::int16_t savedCursorRadius = CursorRadiusPx;
  const std::uint8_t savedMovePending = MovePending;
  const std::uint8_t savedDisplayType = DisplayType;
  DisplayType = 0;
  {
    BoxViewport vp(box);
    const int w = box.width(), h = box.height();
    // The work area fitted into the box through the world view itself, so
    // that the text objects are drawn with the same mapping.
    ViewRect = {1, 0, 0, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)};
    const PathBounds2D area = header.WorkArea;
    const bool finite = std::isfinite(area.min.x) && std::isfinite(area.min.y) &&
                        std::isfinite(area.max.x) && std::isfinite(area.max.y);
    SetWorldWindow(finite ? area : PathBounds2D{});
    FillBackground(box, background);
    std::int16_t zx, zy;
    WorldToScreen(0, 0, zx, zy);
    DashedAxes(box, zx, zy);
    std::int32_t vectorEnd = header.GuideLinesOffset;
    if (header.Version < 4 || header.Version > 10)
      vectorEnd = static_cast<std::int32_t>(std::min<std::int64_t>(file.size(), INT32_MAX));
    DrawTextObjectsOfFile(name);
    // The vector section, cut to the file.
    const std::int64_t from = std::clamp<std::int64_t>(header.VectorsOffset, 0, file.size());
    const std::int64_t to = std::clamp<std::int64_t>(vectorEnd, from, file.size());
    std::vector<std::uint8_t> chunk(65000 / 13 * 13);
    std::vector<PathRecord> records(chunk.size() / 13);
    SetPenColor(kColorBlack);
    MovePending = 1;
    for (std::int64_t pos = from; pos + 13 <= to;) {
      const std::int64_t n = std::min<std::int64_t>((to - pos) / 13, chunk.size() / 13);
      if (!file.read(pos, chunk.data(), n * 13)) break;
      for (std::int64_t i = 0; i < n; ++i) {
        const std::uint8_t* p = chunk.data() + i * 13;
        records[i] = {p[0], Get<float>(p + 1), Get<float>(p + 5), Get<float>(p + 9)};
      }
      pos += n * 13;
      if (!DrawPathRecords(records.data(), static_cast<int>(n), true,
                           [](float x, float y, bool move) {
                             if (move)
                               WorldMoveTo(x, y);
                             else
                               WorldLineTo(x, y);
                           }))
        break;
    }
    if (showSize && finite) DrawSizeText(box, area.max.x - area.min.x, area.max.y - area.min.y);
  }
  RestoreViewSetup(savedView);
  LastFitRect = savedFit;
  CursorRadiusPx = savedCursorRadius;
  MovePending = savedMovePending;
  BuildCursorCircle();
  DisplayType = savedDisplayType;
}

void DrawStlPreview(const std::string& name, const PreviewBox& box, int background, bool showSize) {
  PreviewFile file(name);
  if (!file.ok()) return;
  const std::int64_t size = file.size();
  BoxViewport vp(box);
  if (size >= kStlPreviewLimit) {
    FillBackground(box, background);
    SetColor(13);
    TextOutSmall(8, 1, "*too big*");
    return;
  }
  FillBackground(box, background);
  if (MeshRasterHook && MeshRasterHook(name, kStlPreviewRelief)) {
    DrawReliefPreview(kStlPreviewRelief, PreviewBox{0, 0, static_cast<std::int16_t>(box.width()),
                                                    static_cast<std::int16_t>(box.height())});
    DeleteFileQuiet(kStlPreviewRelief);
  }
  if (showSize) StlSizeText(name, box);
}

void DrawSorPreview(const std::string& name, const PreviewBox& box, int background, bool showSize) {
  if (!FileExistsEx(name)) return;
  {
    BoxViewport vp(box);
    FillBackground(box, background);
  }
  // The program is run into the scratch path file merely because it was
  // selected, so the hook runs it under the preview's record and time limits.
  if (SorPreviewHook && SorPreviewHook(name, kSorPreviewPaths))
    DrawPathFilePreview(kSorPreviewPaths, box, background, showSize);
}

void DrawReliefPreview(const std::string& name, const PreviewBox& box) {
  PreviewFile file(name);
  ReliefHeader h;
  if (!ReadHeader(file, h) || file.size() <= 256) return;
  const int rows = h.rows, columns = h.columns;
  if (columns > kRowValues || rows <= 0 || columns <= 0) return;
  const std::int64_t rowBytes = static_cast<std::int64_t>(columns) * 2;
  const double scale = RasterScale(columns, rows, box.width(), box.height());
  if (scale <= 0) return;
  const int drawnW = static_cast<int>(columns * scale);
  if (drawnW <= 0) return;
  std::vector<std::uint8_t> colours(65536);
  BuildHeightColourTable(h.rawMax, h.rawMin, colours.data());
  BoxViewport vp(box);
  std::vector<std::int16_t> row(static_cast<std::size_t>(columns));
  std::vector<int> source(drawnW);
  for (int k = 0; k < drawnW; ++k) source[k] = SourceIndex(k, scale, columns);
  PictureLine line(drawnW);
  const std::int16_t rawMin = h.rawMin;
  for (int i = 0;; ++i) {
    const int r = static_cast<int>(std::nearbyint(i / scale));
    if (r >= rows) break;
    if (!file.read(128 + r * rowBytes, row.data(), rowBytes)) break;
    std::uint8_t* px = line.pixels();
    for (int k = 0; k < drawnW; ++k)
      px[k] = colours[static_cast<std::uint16_t>(row[source[k]] - rawMin)];
    line.draw(0, i);
    if (CheckEscAbortInViewport()) break;
  }
}

void DrawFloatReliefPreview(const std::string& name, const PreviewBox& box) {
  PreviewFile file(name);
  ReliefHeader h;
  if (!ReadHeader(file, h)) return;
  const int rows = h.rows, columns = h.columns;
  if (columns > kFloatRowValues || rows <= 0 || columns <= 0) return;
  const std::int64_t rowBytes = static_cast<std::int64_t>(columns) * 4;
  const double scale = RasterScale(columns, rows, box.width(), box.height());
  if (scale <= 0) return;
  const int drawnW = static_cast<int>(columns * scale) + 1;
  std::uint32_t greys[256];
  FillGreyColourTable(greys);
  const double low = h.zMin, range = static_cast<double>(h.zMax) - h.zMin;
  const int levels = PaletteMaxIndex - 32;
  BoxViewport vp(box);
  std::vector<float> row(static_cast<std::size_t>(columns));
  for (int i = 0;; ++i) {
    const int r = static_cast<int>(std::nearbyint(i / scale));
    if (r >= rows) break;
    if (!file.read(128 + r * rowBytes, row.data(), rowBytes)) break;
    for (int k = 0; k < drawnW; ++k) {
      const double v = row[SourceIndex(k, scale, columns)];
      const double level = range > 0 && std::isfinite(v) ? (v - low) * levels / range : 0;
      // Clamped while still a real: cells of 1e8 over a range of 1 give
      // levels far beyond any integer, a damaged z minimum gives NaN.
      const double clamped = level >= 0 ? std::min(level, 255.0) : 0.0;
      DrawPixelRGB(k, i, greys[static_cast<int>(clamped)]);
    }
    if (CheckEscAbortInViewport()) break;
  }
}

void DrawRlfReliefPreview(const std::string& name, const PreviewBox& box) {
  PreviewFile file(name);
  std::uint8_t header[128];
  if (!file.read(0, header, sizeof header)) return;
  const int rows = Get<std::uint16_t>(header + 9), columns = Get<std::uint16_t>(header + 11);
  const int low = Get<std::int16_t>(header + 29), high = Get<std::int16_t>(header + 31);
  const std::int64_t padded = (columns + 7) / 8 * 8;
  if (rows <= 0 || columns <= 0 || padded > kRowValues) return;
  std::string caption;
  SplitPath(name, 'N', caption);
  ShowMessageLine(1, "LANG Relief " + caption, kColorWhite, kColorBlack);
  const double scale = RasterScale(columns, rows, box.width(), box.height());
  if (scale <= 0) return;
  const int drawnW = static_cast<int>(columns * scale) + 1;
  const int levels = PaletteMaxIndex - 32;
  BoxViewport vp(box);
  std::vector<std::int16_t> row(static_cast<std::size_t>(padded));
  for (int i = 0;; ++i) {
    const int r = static_cast<int>(std::nearbyint(i / scale));
    if (r >= rows) break;
    if (!file.read(128 + r * padded * 2, row.data(), padded * 2)) break;
    for (int k = 0; k < drawnW; ++k) {
      const int v = row[SourceIndex(k, scale, columns)];
      const int level =
          high > low ? static_cast<int>(std::nearbyint((v - low) * levels / double(high - low)))
                     : 0;
      DrawPixelGrey(k, i, static_cast<std::uint8_t>((level + 32) & 0xFF));
    }
    if (CheckEscAbortInViewport()) break;
  }
}

namespace {
constexpr const char* kPackedPreviewScratch = "RELARp.TMR";
}  // namespace

void DrawReliefFilePreview(const std::string& name, const PreviewBox& box) {
  const std::string ext = UpperExtension(name);
  if (ext == ".HRL")
    DrawReliefPreview(name, box);
  else if (ext == ".HRS")
    DrawFloatReliefPreview(name, box);
  else if (ext == ".RLF")
    DrawRlfReliefPreview(name, box);
  else if (ext == ".HRP") {
    // The unpacking writes into the screen strip at the right end; it is
    // saved and put back.
    ScreenBitmap strip = nullptr;
    SaveScreenArea(ScreenMaxX - 175, 0, ScreenMaxX, ScreenMaxY, strip);
    // Unpacked into a scratch file of the preview's own, deleted again: the
    // work files of the program stay as they are.
    if (ReadPackedRelief(name, kPackedPreviewScratch))
      DrawReliefPreview(kPackedPreviewScratch, box);
    if (FileExistsEx(kPackedPreviewScratch)) DeleteFileQuiet(kPackedPreviewScratch);
    RestoreScreenArea(ScreenMaxX - 175, 0, strip);
  }
}

void DrawTiffPreview(const std::string& name, const PreviewBox& box) {
  std::int16_t status = 0;
  ImportTiff(name, "RELARh.TMR", 0, status);
  if (status == 0 && FileExistsEx("RELARh.TMR")) DrawReliefPreview("RELARh.TMR", box);
  if (FileExistsEx("RELARh.TMR")) DeleteFileQuiet("RELARh.TMR");
}

void DrawPcxPreview(const std::string& name, const PreviewBox& box) {
  PreviewFile file(name);
  std::uint8_t header[128];
  if (!file.read(0, header, sizeof header)) return;
  const int bits = header[3], planes = header[65];
  const int width = Get<std::uint16_t>(header + 8) - Get<std::uint16_t>(header + 4) + 1;
  const int height = Get<std::uint16_t>(header + 10) - Get<std::uint16_t>(header + 6) + 1;
  if (planes != 1 || (bits != 1 && bits != 4 && bits != 8) || width <= 0 || height <= 0) return;
  const int rowBytes = bits == 1 ? (width + 7) / 8 : (bits == 4 ? (width + 1) / 2 : width);
  // A decoded row must fit the row buffer.
  if (rowBytes > kRowValues || width > kRowValues) return;
  const double scale = RasterScale(width, height, box.width(), box.height());
  if (scale <= 0) return;
  const int drawnW = static_cast<int>(width * scale) + 1;
  BoxViewport vp(box);
  std::vector<std::uint8_t> encoded(2048), decoded(static_cast<std::size_t>(rowBytes));
  std::int64_t pos = 128, have = 0, at = 0;
  auto next = [&](std::uint8_t& b) {
    if (at == have) {
      have = file.readSome(pos, encoded.data(), 2048);
      pos += have;
      at = 0;
      if (have == 0) return false;
    }
    b = encoded[at++];
    return true;
  };
  int outRow = 0;
  for (int i = 0; i < height; ++i) {
    for (int filled = 0; filled < rowBytes;) {
      std::uint8_t b;
      if (!next(b)) return;
      int count = 1;
      if (b >= 192) {
        count = b & 63;
        if (!next(b)) return;
      }
      for (; count > 0 && filled < rowBytes; --count) decoded[filled++] = b;
    }
    while (outRow <= i * scale) {
      for (int k = 0; k < drawnW; ++k) {
        const int c = SourceIndex(k, scale, width);
        int grey;
        if (bits == 1)
          grey = (decoded[c / 8] >> (7 - c % 8) & 1) * 255;
        else if (bits == 4)
          grey = (c % 2 == 0 ? decoded[c / 2] >> 4 : decoded[c / 2]) & 15;
        else
          grey = decoded[c];
        DrawPixelGrey(k, outRow, static_cast<std::uint8_t>(grey));
      }
      ++outRow;
    }
    if (i % 16 == 15 && CheckEscAbortInViewport()) return;
  }
}

void DrawPicturePreview(const std::string& name, int kind, const PreviewBox& box) {
  std::int32_t width = 0, height = 0;
  GreyRows rows = nullptr;
  if (kind == 0)
    LoadBmpAsGrey(name, 0, width, height, rows);
  else if (kind == 1)
    LoadGifAsGrey(name, 0, width, height, rows);
  else
    LoadJpegAsGrey(name, 0, width, height, rows);
  if (!rows) return;
  const double scale = RasterScale(width, height, box.width(), box.height());
  if (scale > 0) {
    BoxViewport vp(box);
    const int drawnW = static_cast<int>(width * scale) + 1;
    int outRow = 0;
    for (int i = 0; i < height; ++i) {
      while (outRow <= i * scale) {
        for (int k = 0; k < drawnW; ++k) {
          const int g = std::clamp<int>(rows[i][SourceIndex(k, scale, width)], 0, 255);
          DrawPixelRGB(k, outRow, static_cast<std::uint32_t>(g << 16 | g << 8 | g));
        }
        ++outRow;
      }
      if (CheckEscAbortInViewport()) break;
    }
  }
  FreeGreyRows(width, height, rows);
}

void DrawProjectPreview(const std::string& name, const PreviewBox& box) {
  PreviewFile file(name);
  std::uint8_t version[2];
  if (!file.read(0, version, 2) || Get<std::int16_t>(version) != 2) return;
  char note[200];
  const std::int64_t got = file.readSome(80, note, sizeof note);
  const std::uint8_t savedDisplayType = DisplayType;
  DisplayType = 0;
  std::vector<std::string> lines(1);
  for (std::int64_t i = 0; i < got && note[i] != 0; ++i) {
    if (note[i] == '\r') {
      if (lines.size() == 4) break;
      lines.emplace_back();
    } else if (note[i] != '\n' && lines.back().size() < 50) {
      lines.back() += note[i];
    }
  }
  const int w = box.width();
  SetColor(kColorBlack);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string s = lines[i].substr(0, static_cast<std::size_t>(std::max(0, w / 6 - 1)));
    while (!s.empty() && TextWidthStd(s) > w - 8) s.pop_back();
    TextOutStd(box.x1 + 4, box.y1 + 4 + 14 * static_cast<int>(i), s);
  }
  DisplayType = savedDisplayType;
}

void FilePreviewCallback(DeviceContext& dc, const FormRect& rect, const std::string& fileName) {
  if (!ProgramFolder.empty()) ChangeDir(ProgramFolder);
  const std::string shortName = fileName.substr(0, 255);
  if (shortName.empty() || FilePreviewGuard) return;
  FilePreviewGuard = 1;
  std::string folder, base, ext;
  SplitPath(shortName, 'D', folder);
  SplitPath(shortName, 'N', base);
  SplitPath(shortName, 'E', ext);
  UpperCaseDE(ext);
  const std::string name = folder + base + ext;
  const PreviewBox box{static_cast<std::int16_t>(rect.x1), static_cast<std::int16_t>(rect.y1),
                       static_cast<std::int16_t>(rect.x2), static_cast<std::int16_t>(rect.y2)};
  const PreviewBox inner{
      static_cast<std::int16_t>(rect.x1 + 1), static_cast<std::int16_t>(rect.y1 + 1),
      static_cast<std::int16_t>(rect.x2 - 1), static_cast<std::int16_t>(rect.y2 - 1)};
  DeviceContext* savedDc = DrawDC;
  DrawDC = &dc;
  if (ext == ".SLD")
    DrawSldPreview(name, box, kColorWhite, false);
  else if (ext == ".H2R" || ext == ".PLI")
    DrawPathFilePreview(name, box, kColorWhite, false);
  else if (ext == ".LG1")
    DrawLg1Preview(dc, rect, name);
  else if (ext == ".RLF")
    DrawRlfPreview(dc, rect, name);
  else if (ext == ".HRL")
    DrawReliefPreview(name, box);
  else if (ext == ".HRP")
    DrawReliefFilePreview(name, inner);
  else if (ext == ".HRS")
    DrawFloatReliefPreview(name, inner);
  else if (ext == ".PRO")
    DrawProjectPreview(name, box);
  else if (ext == ".SOR")
    DrawSorPreview(name, inner, kColorWhite, false);
  else if (ext == ".PCX")
    DrawPcxPreview(name, box);
  else if (ext == ".BMP" || ext == ".GIF" || ext == ".JPG" || ext == ".JPEG")
    DrawPicturePreview(name, ext == ".BMP" ? 0 : (ext == ".GIF" ? 1 : 2), box);
  else if (ext == ".STL")
    DrawStlPreview(name, box, kColorWhite, false);
  else if (ext == ".TIF" || ext == ".TIFF")
    DrawTiffPreview(name, inner);
  DrawDC = savedDc;
  FilePreviewGuard = 0;
}

bool DrawFramedPreview(const std::string& name, const PreviewBox& box) {
  PumpMessages();
  const PreviewBox inner{
      static_cast<std::int16_t>(box.x1 + 1), static_cast<std::int16_t>(box.y1 + 1),
      static_cast<std::int16_t>(box.x2 - 1), static_cast<std::int16_t>(box.y2 - 1)};
  const std::string ext = UpperExtension(name);
  bool drawn = true;
  if (ext == ".H2R" || ext == ".LG1" || ext == ".PLI")
    DrawPathFilePreview(name, inner, 15, true);
  else if (ext == ".SLD")
    DrawSldPreview(name, inner, 15, true);
  else if (ext == ".PRO")
    DrawProjectPreview(name, inner);
  else if (ext == ".HRL" || ext == ".HRP" || ext == ".HRS" || ext == ".RLF")
    DrawReliefFilePreview(name, inner);
  else if (ext == ".SOR")
    DrawSorPreview(name, inner, 15, true);
  else if (ext == ".PCX")
    DrawPcxPreview(name, inner);
  else if (ext == ".BMP" || ext == ".GIF" || ext == ".JPG" || ext == ".JPEG")
    DrawPicturePreview(name, ext == ".BMP" ? 0 : (ext == ".GIF" ? 1 : 2), inner);
  else if (ext == ".STL")
    DrawStlPreview(name, inner, 15, true);
  else if (ext == ".TIF" || ext == ".TIFF")
    DrawTiffPreview(name, inner);
  else
    drawn = false;
  ViewportFull();
  return drawn;
}

}  // namespace pelo
