/*
 * Reads a vector file of 13-byte or 9-byte records and distributes its records over the drawing's
 * layer files. LoadVectorFile first checks the whole file, then works out from the leading records
 * where reading starts, and passes block after block to VectorLoad. That class keeps the state
 * between records: the last stored point, the pending curve controls, the bounds and the open
 * layer. Type 128 records switch the layer, while arcs and Bezier curves are broken into plain or
 * 3D draws. For a new drawing the collected bounds become the work area at the end.
 */
#include "vector/vector_loader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/plane_geometry.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "vector/drawing_view.h"
#include "vector/layer_appender.h"
#include "vector/layer_sets.h"

namespace pelo {

// Layer indexes run from 0 to n - 1, so n = 51 gives the highest index, 50. With PenMaxIndex 9 and
// n = 12 the files of layers 10 and 11 are created; a file that already exists keeps its contents.
void SetLayerCount(std::int16_t n) {
  if (n - 1 <= PenMaxIndex || n > 51) return;
  const int old = PenMaxIndex;
  PenMaxIndex = static_cast<std::uint8_t>(n - 1);
  for (int layer = old + 1; layer <= PenMaxIndex; ++layer) {
    const std::string name = LayerFileName(layer);
    if (!FileExistsEx(name)) CreateEmptyFile(name);
  }
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.LayerCount = n;
  ParPutRecord(kParViewSection, view);
}

namespace {

// Up to count records of a file of 13-byte or 9-byte records from record
// first on, as 13-byte records (z = 0 for the short ones).
std::int32_t ReadRecords(FileRec& f, bool shortRecords, std::int64_t first, std::int32_t count,
                         PathRecord* out) {
  // The position first counts records, not bytes, because OpenSource opens the file with the
  // matching record size. A failed seek returns 0, which the callers take as the end of the file.
  const std::uint32_t size = shortRecords ? sizeof(PathRecord2D) : sizeof(PathRecord);
  SysSeek(f, first);
  if (IOResult() != 0) return 0;
  std::int32_t got = 0;
  if (!shortRecords) {
    FileBlockReadL(f, out, count, got);
    return std::max(got, 0);
  }
  std::vector<PathRecord2D> in(static_cast<std::size_t>(count));
  FileBlockReadL(f, in.data(), count, got);
  for (std::int32_t i = 0; i < got; ++i) {
    out[i].type = in[i].type;
    out[i].x = in[i].x;
    out[i].y = in[i].y;
    out[i].z = 0;
  }
  (void)size;
  return std::max(got, 0);
}

bool OpenSource(FileRec& f, const std::string& name, bool shortRecords) {
  FileAssign(f, name);
  // The record size given here is the unit of every later seek and block read, so shortRecords
  // must be the same in OpenSource and ReadRecords.
  FileReset(f, shortRecords ? sizeof(PathRecord2D) : sizeof(PathRecord), 0);
  return f.isOpen();
}

// Fields of the packed bounds are read and written by value.
void Widen(PathBounds2D& b, float x, float y) {
  const float minX = b.min.x, minY = b.min.y, maxX = b.max.x, maxY = b.max.y;
  b.min.x = x < minX ? x : minX;
  b.min.y = y < minY ? y : minY;
  b.max.x = x > maxX ? x : maxX;
  b.max.y = y > maxY ? y : maxY;
}

// The record step of the loader: one input record at a time into the
// layer files.
class VectorLoad {
 public:
  VectorLoad(int startLayer, bool draw, bool arcAsMove) : draw_(draw), arcAsMove_(arcAsMove) {
    // The bounds start reversed, so a minimum still above the maximum means that no point has been
    // counted. LoadVectorFile tests for this before it takes them as the work area.
    bounds_ = PathBounds2D{{1, 10000, 10000}, {5, -10000, -10000}};
    out_.Open(startLayer);
  }

  void Step(PathRecord r) {
    const std::uint8_t t = r.type;
    // Runs at most once per load: the flag is cleared here or by the first type 128 record,
    // whichever comes first. A drawing record before any pen record goes to the start layer and is
    // remembered for the closing message.
    if (waitingForPen_ && ((t >= 10 && t <= 14) || t == 17 || t == 18)) {
      MessageAreaClear();
      MessageAreaShowPrompt(GetMessageText(200, -60));
      drawingBeforePen_ = true;
      waitingForPen_ = false;
    }
    std::uint8_t previous = t;
    switch (t) {
      case 1:
      case 5:
        Widen(bounds_, r.x, r.y);
        Store(r);
        break;
      case 6:
      case 7:
      case 150:
      case 151:
      case 154:
      case 156:
      case 157:
      case 158:
        Store(r);
        break;
      case 9:
        // Of several type 9 records in a row only the first is stored. A record of another type in
        // between, even one that is dropped, lets the next type 9 through again.
        if (previousType_ != 9) Store(r);
        break;
      case 10:
      case 12:
      case 17:
      case 18:
        Store(r);
        Draw(r);
        Widen(bounds_, r.x, r.y);
        break;
      case 11:
        Store(r);
        // Moves do not widen the bounds, so an empty run to a far point does not enlarge the work
        // area. From here on type 13 records may be read as arcs.
        moveSeen_ = true;
        Draw(r);
        break;
      case 13:
        // Before the first move there is no start point for an arc, so the record is taken as a 3D
        // rapid move; the setting VectorFile3DMoves = 1 forces that reading for the whole file.
        if (!moveSeen_ || arcAsMove_) {
          r.type = kPathRapid3D;
          Store(r);
          Draw(r);
        } else {
          Arc(r);
        }
        break;
      case 14:
        // The two control points are only held back. Nothing is stored until type 16 brings the
        // end point, so last_ is still the start of the curve by then.
        control1_ = r;
        previous = 10;
        break;
      case 15:
        control2_ = r;
        previous = 10;
        break;
      case 16:
        Bezier(r);
        previous = 10;
        break;
      case 128:
        Pen(r);
        break;
      case 152:
      case 153: {
        std::uint8_t bytes[12];
        std::memcpy(bytes, &r.x, 12);
        // The 12 bytes of x, y and z hold a text with its length in byte 0. The length is
        // recomputed from the first zero byte: with text in bytes 1 to 4 and a zero in byte 5 it
        // becomes 4. Without a zero the stored length stays.
        for (int p = 1; p < 12; ++p) {
          if (bytes[p] == 0) {
            bytes[0] = static_cast<std::uint8_t>(p - 1);
            break;
          }
        }
        std::memcpy(&r.x, bytes, 12);
        Store(r);
        break;
      }
      case 155:
        // A zero is replaced by 0.5 and only noted here, so that one message after the load covers
        // all such records.
        if (r.z == 0.0f) {
          r.z = 0.5f;
          zeroFeedReplaced_ = true;
        }
        Store(r);
        break;
      default:
        break;
    }
    previousType_ = previous;
  }

  void Finish() { out_.Close(); }
  bool failed() const { return out_.failed(); }
  bool zeroFeedReplaced() const { return zeroFeedReplaced_; }
  bool drawingBeforePen() const { return drawingBeforePen_; }
  const PathBounds2D& bounds() const { return bounds_; }
  void SetBounds(const PathRecord& min, const PathRecord& max) {
    bounds_.min.x = min.x;
    bounds_.min.y = min.y;
    bounds_.max.x = max.x;
    bounds_.max.y = max.y;
  }

 private:
  void Store(const PathRecord& r) {
    out_.Add(r);
    // Arcs and curves start from this record. A type 128 record is not stored, so the start point
    // survives a change of layer.
    last_ = r;
  }
  void Draw(const PathRecord& r) {
    if (draw_) DrawPathRecord(r);
  }
  // A stored curve point: a 3D draw after a 3D draw, else a plain draw.
  void StorePoint(PathRecord p, std::uint8_t type) {
    p.type = type;
    // Store then makes this point the new last_, which carries the height of the start point
    // unchanged along the whole curve.
    p.z = last_.z;
    Store(p);
    Draw(p);
    Widen(bounds_, p.x, p.y);
  }
  void Arc(const PathRecord& r) {
    std::vector<PathRecord> points(kMaxCurveRecords + 1);
    std::int16_t n = 0;
    ArcToPathRecords(points.data(), n, last_.x, last_.y, last_.z, r.x, r.x, r.y, r.z);
    // The record before the arc decides the type for all its points: after a 3D draw they are 3D
    // draws, otherwise plain ones.
    const std::uint8_t type = last_.type == kPathDraw3D ? kPathDraw3D : kPathDraw;
    const float z = last_.z;
    for (int i = 0; i < n; ++i) {
      points[i].z = z;
      StorePoint(points[i], type);
    }
  }
  void Bezier(const PathRecord& end) {
    std::vector<PathRecord> points(kMaxCurveRecords + 1);
    std::int16_t n = 0;
    CubicBezierToPathRecords(last_, control1_, control2_, end, CurveSegments, points.data(), n);
    const std::uint8_t type = last_.type == kPathDraw3D ? kPathDraw3D : kPathDraw;
    for (int i = 0; i < n; ++i) StorePoint(points[i], type);
  }
  void Pen(const PathRecord& r) {
    waitingForPen_ = false;
    const int layer = PenRecordLayer(r.x);
    // The layer count is raised before the layer is opened, so that the file of a new layer
    // exists. Pen records that name the layer already open leave the appender as it is.
    RaiseLayerCountFor(layer, layerMessageShown_);
    if (layer != out_.layer()) out_.Open(layer);
  }

  LayerAppender out_;
  bool draw_;
  bool arcAsMove_;
  PathBounds2D bounds_{};
  PathRecord last_{};
  PathRecord control1_{};
  PathRecord control2_{};
  std::uint8_t previousType_ = 0;
  bool moveSeen_ = false;
  bool waitingForPen_ = true;
  bool layerMessageShown_ = false;
  bool zeroFeedReplaced_ = false;
  bool drawingBeforePen_ = false;
};

}  // namespace

bool IsPathFileWithHeader(const std::string& name) {
  FileRec f;
  if (!OpenSource(f, name, false)) return false;
  // Twelve records are just enough: one optional leading record, a latest start four records
  // further on, and the run of seven (1 + 4 + 7).
  PathRecord r[12] = {};
  const std::int32_t n = ReadRecords(f, false, 0, 12, r);
  FileClose(f);
  static constexpr std::uint8_t kRun[7] = {1, 5, 6, 7, 150, 151, 152};
  const int skip = (n > 0 && r[0].type == kPathNcApproach) ? 1 : 0;
  for (int start = skip; start < skip + 5; ++start) {
    // A later start would need even more records, so the search can end here for a short file.
    if (start + 7 > n) return false;
    bool match = true;
    for (int k = 0; k < 7 && match; ++k) match = r[start + k].type == kRun[k];
    if (match) return true;
  }
  return false;
}

namespace {

// Whether every record of the file holds a sound coordinate; read before
// anything of the drawing is cleared, so that a damaged file leaves it.
bool VectorFileSound(FileRec& f, bool shortRecords) {
  std::vector<PathRecord> block(kDatBlockRecords);
  for (std::int64_t position = 0;;) {
    // A block that comes back short marks the end. A file whose length is an exact multiple of the
    // block size takes one more read, which returns 0.
    const std::int32_t got = ReadRecords(f, shortRecords, position, kDatBlockRecords, block.data());
    for (std::int32_t i = 0; i < got; ++i)
      if (!PathRecordSound(block[static_cast<std::size_t>(i)])) return false;
    position += got;
    if (got < kDatBlockRecords) return true;
  }
}

}  // namespace

bool LoadVectorFile(const std::string& name, std::uint8_t flags) {
  const auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  const bool arcAsMove = view.VectorFile3DMoves == 1;
  const int kind = FileKindByExt(name);
  if (kind != 1 && kind != 3) return false;
  const bool shortRecords = kind == 3;
  {
    // A folder of the name opens but is no file.
    FileRec f;
    if (!FileExistsPlain(name) || !OpenSource(f, name, shortRecords)) return false;
    const bool sound = VectorFileSound(f, shortRecords);
    FileClose(f);
    if (!sound) {
      ShowMessageBox(DamagedFileMessage("Vektordatei", kUnsoundCoordinateReason));
      return false;
    }
  }
  if (flags & kLoadNewDrawing) DeleteWorkTempFiles(0x3fff);
  // Without the new drawing flag the records are added from the current layer on, and the existing
  // drawing stays.
  const int startLayer = (flags & kLoadNewDrawing) ? 0 : CurrentLayer;

  const bool pathHeader = !shortRecords && IsPathFileWithHeader(name);
  if (pathHeader) MessageAreaShowPrompt(GetMessageText(1081, -60));

  FileRec f;
  if (!OpenSource(f, name, shortRecords)) return false;
  VectorLoad load(startLayer, (flags & kLoadDrawRecords) != 0, arcAsMove);

  std::int64_t first = 0;
  bool fileHeader = false;
  PathRecord head[5] = {};
  if (pathHeader) {
    const std::int32_t n = ReadRecords(f, false, 0, 5, head);
    auto starts = [&](std::initializer_list<std::uint8_t> types) {
      int i = 0;
      for (const auto t : types) {
        if (i >= n || head[i].type != t) return false;
        ++i;
      }
      return true;
    };
    // Reading starts at the fifth record here, a second type 1 whose values Step counts into the
    // bounds. In the other form it starts at the type 128 record, so that the pen is still set. If
    // neither form fits, reading starts at record 0.
    if (starts({1, 5, 6, 7, 1})) {
      fileHeader = true;
      first = 4;
    } else if (starts({1, 5, 128, 1, 5})) {
      first = 2;
    }
  } else if (!shortRecords) {
    const std::int32_t n = ReadRecords(f, false, 0, 3, head);
    if (n >= 2 && head[0].type == 1 && head[1].type == 5) {
      load.SetBounds(head[0], head[1]);
      // The leading pair has already supplied the bounds and is normally skipped. When a type 6
      // record follows, the pair belongs to a header block, and reading from 0 stores it along
      // with the rest.
      first = (n >= 3 && head[2].type == 6) ? 0 : 2;
    }
  } else {
    const std::int32_t n = ReadRecords(f, true, 0, 2, head);
    if (n >= 2 && head[0].type == 1 && head[1].type == 5) {
      load.SetBounds(head[0], head[1]);
      first = 2;
    }
  }

  std::vector<PathRecord> block(kDatBlockRecords);
  std::int64_t position = first;
  for (;;) {
    const std::int32_t got = ReadRecords(f, shortRecords, position, kDatBlockRecords, block.data());
    for (std::int32_t i = 0; i < got; ++i) load.Step(block[i]);
    position += got;
    // Esc is asked once per block. It ends the loop like the end of the file does, so the records
    // read so far stay in the layers and the load still counts as done.
    if (got < kDatBlockRecords || load.failed() || CheckEscAbort()) break;
  }
  load.Finish();
  FileClose(f);

  if (load.failed()) {
    ShowErrorNo(8);
    return false;
  }
  if (load.zeroFeedReplaced()) {
    std::string text = GetMessageText(3279, -60);
    if (fileHeader) text = GetMessageText(3278, -60) + "\n" + text;
    ShowMessageBox(text);
  }
  if (flags & kLoadNewDrawing) {
    // A file without points keeps the work area it had.
    const PathBounds2D& b = load.bounds();
    if (b.min.x <= b.max.x && b.min.y <= b.max.y) {
      WorkArea = b;
      // The bounds carry type 1 in min from the constructor. In WorkArea a type of 1 switches the
      // frame file option on in ApplyWorkAreaLimits, so it has to be reset after the copy.
      WorkArea.min.type = 0;
    }
    SaveViewSettings();
  }
  MessageAreaClearIdle();
  if (!(flags & kLoadNoClosingMessage) && pathHeader && load.drawingBeforePen()) {
    MessageAreaShowPrompt(GetMessageText(1081, -60));
    MessageAreaShowPrompt(GetMessageText(200, -60));
    WaitKeyOrTimeout(4000);
  }
  return true;
}

}  // namespace pelo
