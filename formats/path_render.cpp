#include "formats/path_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/file_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_file_ops.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/window_state.h"
#include "platform/world_view.h"
#include "toolpath/tool_table.h"
#include "vector/tool_track.h"

namespace pelo {
namespace {

constexpr std::int32_t kContourBufferRecords = 1000;
constexpr std::int32_t kBandRecordLimit = 5000;
constexpr float kClosedDistance = 0.001f;
constexpr int kFillTooDenseMessage = 3489;

// The colour of a pen or colour record; false for other records.
bool PenRecordColour(const PathRecord& r, ColorCode& code) {
  if (r.type == kPathPen) {
    if (r.x < 0 || r.x > 50) return false;
    int pen = static_cast<int>(r.x);
    pen = std::min(pen, static_cast<int>(PenMaxIndex));
    code = PenColorIndex(pen);
    return true;
  }
  if (r.type == kPathTool151) {
    code = RecordColorIndex(r);
    return true;
  }
  return false;
}

// Writes n records through the shared block buffer; false on a short write.
bool WriteRecords(std::int16_t slot, const PathRecord* records, std::int32_t n) {
  while (n > 0) {
    const std::int32_t chunk = std::min(n, kDatBlockRecords);
    std::copy(records, records + chunk, PathBlockBuffer);
    std::int32_t done = 0;
    DatWrite(slot, chunk, done);
    if (done != chunk) return false;
    records += chunk;
    n -= chunk;
  }
  return true;
}

// Reads the whole file of slot from its start.
void ReadAllRecords(std::int16_t slot, std::vector<PathRecord>& out) {
  out.clear();
  DatSeek(slot, 0);
  ForEachSlotBlock(slot, [&](const PathRecord* records, std::int32_t n) {
    out.insert(out.end(), records, records + n);
    return true;
  });
}

void DrawOpenRecords(const PathRecord* records, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    const PathRecord& r = records[i];
    if (r.type == kPathDraw || r.type == kPathDraw3D)
      WorldLineTo(r.x, r.y);
    else if (r.type == kPathMove)
      WorldMoveTo(r.x, r.y);
  }
}

struct FillRun {
  const ParPrint* settings = nullptr;
  std::int16_t source = 0, fill = 0, spill = 0;
  std::vector<PathRecord> buffer;
  // Closed contours on their way to the fill file, written in whole blocks:
  // a write per contour costs a system call each.
  std::vector<PathRecord> fillPending;
  std::int32_t spilled = 0;
  PathRecord pending{};
  PathRecord first{};
  PathRecord last{};
  bool firstContour = true;
  std::uint8_t abort = kFillAbortNone;
  bool bandsFailed = false;
};

void FillBufferRecord(FillRun& run, const PathRecord& r) {
  if (static_cast<std::int32_t>(run.buffer.size()) >= kContourBufferRecords) {
    if (!WriteRecords(run.spill, run.buffer.data(), static_cast<std::int32_t>(run.buffer.size())))
      run.abort = kFillAbortFiles;
    run.spilled += static_cast<std::int32_t>(run.buffer.size());
    run.buffer.clear();
  }
  run.buffer.push_back(r);
}

void FillWritePending(FillRun& run) {
  if (run.fillPending.empty()) return;
  if (!WriteRecords(run.fill, run.fillPending.data(),
                    static_cast<std::int32_t>(run.fillPending.size())))
    run.abort = kFillAbortFiles;
  run.fillPending.clear();
}

void FillEmitContour(FillRun& run, const PathRecord* records, std::int32_t n, bool closed) {
  if (closed) {
    run.fillPending.insert(run.fillPending.end(), records, records + n);
    if (static_cast<std::int32_t>(run.fillPending.size()) >= kDatBlockRecords)
      FillWritePending(run);
  } else {
    DrawOpenRecords(records, n);
  }
}

void FillCloseContour(FillRun& run) {
  if (run.abort != kFillAbortNone) return;
  const std::int32_t n = run.spilled + static_cast<std::int32_t>(run.buffer.size());
  if (n < 2) return;
  const float d = std::hypot(run.last.x - run.first.x, run.last.y - run.first.y);
  const bool closed = d <= kClosedDistance && n > 2;
  if (run.spilled == 0) {
    FillEmitContour(run, run.buffer.data(), static_cast<std::int32_t>(run.buffer.size()), closed);
  } else {
    if (!WriteRecords(run.spill, run.buffer.data(), static_cast<std::int32_t>(run.buffer.size())))
      run.abort = kFillAbortFiles;
    const std::int32_t total = n;
    DatSeek(run.spill, 0);
    std::vector<PathRecord> chunk;
    for (std::int32_t at = 0; at < total && run.abort == kFillAbortNone;) {
      const std::int32_t want = std::min(kContourBufferRecords, total - at);
      std::int32_t got = 0;
      DatRead(run.spill, want, got);
      if (got <= 0) {
        run.abort = kFillAbortFiles;
        break;
      }
      chunk.assign(PathBlockBuffer, PathBlockBuffer + got);
      FillEmitContour(run, chunk.data(), got, closed);
      at += got;
    }
  }
  if (closed && d > 0) {
    PathRecord closing = run.first;
    closing.type = kPathDraw;
    FillEmitContour(run, &closing, 1, true);
  }
  run.spilled = 0;
  run.buffer.clear();
  DatSeek(run.spill, 0);
}

void FillFlushPen(FillRun& run) {
  if (run.abort != kFillAbortNone) return;
  FillCloseContour(run);
  FillWritePending(run);
  DatClose(run.fill);
  run.fill = 0;
  if (!FillContourFile(kFillFileName, 1.0f / ScaleY)) {
    // The band could not be made small enough: the pen's contours are shown
    // as outlines rather than left out.
    run.bandsFailed = true;
    std::int16_t slot = 0;
    DatOpen(kFillFileName, kDatPathOpen, slot);
    if (slot != 0) {
      std::vector<PathRecord> records;
      ReadAllRecords(slot, records);
      DatClose(slot);
      DrawOpenRecords(records.data(), static_cast<std::int32_t>(records.size()));
    }
  }
  DatOpen(kFillFileName, kDatPathCreate, run.fill);
  if (run.fill == 0) run.abort = kFillAbortFiles;
}

// The intersections of the band's segments with the scan line y; the line
// moves up by nudge (y keeps the moved value) while it runs through a
// vertex or the count is odd, at most six tries.
void FillScanIntersections(const std::vector<PathRecord>& band, float& y, float nudge,
                           std::vector<float>& xs) {
  for (int attempt = 0; attempt < 6; ++attempt) {
    xs.clear();
    bool degenerate = false;
    float px = 0, py = 0;
    for (std::size_t i = 0; i < band.size(); ++i) {
      const PathRecord& r = band[i];
      if (r.y == y) {
        degenerate = true;
        break;
      }
      // Only a segment that y passes strictly between its ends can give a
      // crossing of 0 < t < 1; the division is kept for those.
      if (i > 0 && r.type == kPathDraw && ((py < y && y < r.y) || (r.y < y && y < py))) {
        const float t = (y - py) / (r.y - py);
        if (t > 0 && t < 1) xs.push_back(px + t * (r.x - px));
      }
      px = r.x;
      py = r.y;
    }
    if (!degenerate && xs.size() % 2 == 0) return;
    y += nudge;
  }
  xs.clear();
}

// Scan lines from y down to above bottom; y ends at the first line at or
// below bottom.
void FillScanBand(const std::vector<PathRecord>& band, float& y, float bottom, float step,
                  float nudge, std::uint8_t& abort) {
  std::vector<float> xs;
  while (y > bottom && abort == kFillAbortNone) {
    FillScanIntersections(band, y, nudge, xs);
    std::sort(xs.begin(), xs.end());
    bool haveStart = false;
    float start = 0;
    for (float x : xs) {
      if (x < -9999 || x > 10000) continue;
      if (!haveStart) {
        start = x;
        haveStart = true;
      } else {
        WorldMoveTo(start, y);
        WorldLineTo(x, y);
        haveStart = false;
      }
    }
    y -= step;
    if (CheckEscAbort()) abort = kFillAbortEsc;
  }
}

// The band walk over a fill file. Record i belongs to a band when the
// segment from record i - 1 to it touches the band (record 0 always does);
// a record that does not, but precedes one that does, comes along as the
// segment's start. Bands only move down, so the records are taken in by
// the upper end of their segment and dropped once the band has passed
// their lower end.
class BandSweep {
 public:
  explicit BandSweep(const std::vector<PathRecord>& all) : all_(all) {
    const std::size_t n = all.size();
    lo_.resize(n);
    hi_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const float a = all[i].y, b = i > 0 ? all[i - 1].y : a;
      if (std::isnan(a) || std::isnan(b) || i == 0) {
        lo_[i] = -INFINITY;
        hi_[i] = INFINITY;
      } else {
        lo_[i] = std::min(a, b);
        hi_[i] = std::max(a, b);
      }
    }
    SortByUpperEnd();
  }

  // The records of the band from top down to bottom (at most 5000) and the
  // number it would hold.
  std::int32_t Collect(float top, float bottom, std::vector<PathRecord>& band) {
    // The active records stay in record order: only the newcomers of the
    // band are sorted and merged in.
    const std::size_t old = active_.size();
    while (next_ < byUpperEnd_.size() && hi_[byUpperEnd_[next_]] >= bottom)
      active_.push_back(byUpperEnd_[next_++]);
    SortNewcomers(active_.begin() + static_cast<std::ptrdiff_t>(old), active_.end());
    std::inplace_merge(active_.begin(), active_.begin() + static_cast<std::ptrdiff_t>(old),
                       active_.end());
    std::erase_if(active_, [&](std::int32_t i) { return lo_[i] > top; });
    kept_.clear();
    for (std::int32_t i : active_)
      if (hi_[i] >= bottom) kept_.push_back(i);
    band.clear();
    std::int32_t offered = 0;
    auto append = [&](std::int32_t i) {
      if (static_cast<std::int32_t>(band.size()) < kBandRecordLimit) band.push_back(all_[i]);
      ++offered;
    };
    std::int32_t previous = -1;
    for (std::int32_t i : kept_) {
      if (i > 0 && previous != i - 1) append(i - 1);
      append(i);
      previous = i;
    }
    return offered;
  }

 private:
  // Highest upper end first, equal ends in record order. The records go
  // into buckets of height ranges, highest first, which keep their order;
  // each bucket is then sorted by the exact height, equal ones kept in
  // order: the order of a stable sort by height, without its passes over
  // the whole file.
  void SortByUpperEnd() {
    const std::size_t n = hi_.size();
    byUpperEnd_.resize(n);
    auto higher = [&](std::int32_t p, std::int32_t q) { return hi_[p] > hi_[q]; };
    float low = INFINITY, high = -INFINITY;
    for (const float h : hi_) {
      if (std::isfinite(h)) {
        low = std::min(low, h);
        high = std::max(high, h);
      }
    }
    if (n < 64 || !(high > low)) {
      for (std::size_t i = 0; i < n; ++i) byUpperEnd_[i] = static_cast<std::int32_t>(i);
      std::stable_sort(byUpperEnd_.begin(), byUpperEnd_.end(), higher);
      return;
    }
    // Bucket 0 takes the infinitely high ends, the last one the infinitely
    // low; the finite ends fall between by their distance below the top.
    const std::size_t inner = n / 4;
    const double perUnit = static_cast<double>(inner) / (double(high) - low);
    auto bucketOf = [&](float h) -> std::size_t {
      if (h == INFINITY) return 0;
      if (h == -INFINITY) return inner + 1;
      const auto k = static_cast<std::size_t>((double(high) - h) * perUnit);
      return 1 + std::min(k, inner - 1);
    };
    std::vector<std::int32_t> starts(inner + 3, 0);
    for (const float h : hi_) ++starts[bucketOf(h) + 1];
    for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    std::vector<std::int32_t> fill(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
      byUpperEnd_[static_cast<std::size_t>(fill[bucketOf(hi_[i])]++)] =
          static_cast<std::int32_t>(i);
    for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
      if (starts[b + 1] - starts[b] > 1)
        std::stable_sort(byUpperEnd_.begin() + starts[b], byUpperEnd_.begin() + starts[b + 1],
                         higher);
    }
  }

  // The newcomers of a band are distinct indices close together: marked in
  // a table over their range and read back in order, unless the range is
  // much wider than their number.
  void SortNewcomers(std::vector<std::int32_t>::iterator first,
                     std::vector<std::int32_t>::iterator last) {
    if (last - first < 2) return;
    const auto [lo, hi] = std::minmax_element(first, last);
    const std::int32_t base = *lo;
    const std::size_t range = static_cast<std::size_t>(*hi - base) + 1;
    if (range > 8 * static_cast<std::size_t>(last - first)) {
      std::sort(first, last);
      return;
    }
    marks_.assign(range, 0);
    for (auto it = first; it != last; ++it) marks_[static_cast<std::size_t>(*it - base)] = 1;
    for (std::size_t k = 0; k < range; ++k)
      if (marks_[k]) *first++ = base + static_cast<std::int32_t>(k);
  }

  std::vector<std::uint8_t> marks_;
  const std::vector<PathRecord>& all_;
  std::vector<float> lo_, hi_;
  std::vector<std::int32_t> byUpperEnd_;
  std::size_t next_ = 0;
  std::vector<std::int32_t> active_, kept_;
};

}  // namespace

void FitWorldToDevice(const PathBounds2D& box) {
  const float left = ViewRect.left, top = ViewRect.top;
  const float right = ViewRect.right, bottom = ViewRect.bottom;
  if (right - left <= 0) return;
  const float w = (box.max.x - box.min.x) * (bottom - top) / (right - left);
  const float h = box.max.y - box.min.y;
  const float m = std::max(w, h);
  if (m <= 0.001f) return;
  const float scale = (bottom - top - ViewMargin) / m;
  ScaleX = scale;
  ScaleY = scale;
  WorldMinX = box.min.x;
  WorldMinY = box.min.y;
  WorldMaxX = box.min.x + (right - left) / scale;
  WorldMaxY = box.min.y + (bottom - top) / scale;
  PendingX = 0;
  PendingY = 0;
}

void RenderSetPenColour(ColorCode code, const ParPrint& settings) {
  SetColor(settings.ColourPrint == 'J' ? code : 0);
}

void RenderPathsOutline(const std::string& fileName, const ParPrint& settings) {
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  DatOpen(fileName, kDatPathOpen, slot);
  if (CheckIOResult() != 0 || slot == 0) {
    if (slot != 0) DatClose(slot);
    DatBuffers(kDatPathOpen, false);
    return;
  }
  SetLineStyle(0, 0, settings.LineWidth);
  SetCopyPen();
  SetColor(0);
  WorldMoveTo(0, 0);
  ForEachSlotRecord(slot, [&](const PathRecord& r) {
    ColorCode code = 0;
    if (r.type == kPathDraw || r.type == kPathDraw3D)
      WorldLineTo(r.x, r.y);
    else if (r.type == kPathMove)
      WorldMoveTo(r.x, r.y);
    else if (PenRecordColour(r, code))
      RenderSetPenColour(code, settings);
    return true;
  });
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  SetLineStyle(0, 0, 1);
}

std::uint8_t RenderPathsFilled(const std::string& fileName, const ParPrint& settings) {
  if (DatRecordCount(fileName) <= 1) return kFillAbortNone;
  FillRun run;
  run.settings = &settings;
  SetLineStyle(0, 0, 1);
  SetCopyPen();
  SetColor(0);
  DatBuffers(kDatPathOpen, true);
  DatOpen(fileName, kDatPathOpen, run.source);
  DatOpen(kFillFileName, kDatPathCreate, run.fill);
  DatOpen(kFillSpillFileName, kDatPathCreate, run.spill);
  if (run.source == 0 || run.fill == 0 || run.spill == 0) {
    run.abort = kFillAbortFiles;
  } else {
    std::vector<PathRecord> block;
    for (;;) {
      std::int32_t n = 0;
      DatRead(run.source, kDatBlockRecords, n);
      block.assign(PathBlockBuffer, PathBlockBuffer + n);
      for (std::int32_t i = 0; i < n && run.abort == kFillAbortNone; ++i) {
        const PathRecord& r = block[i];
        ColorCode code = 0;
        if (r.type == kPathDraw || r.type == kPathDraw3D) {
          if (run.pending.type == kPathMove) {
            if (run.firstContour) {
              FillBufferRecord(run, run.pending);
              run.firstContour = false;
            } else {
              FillCloseContour(run);
              FillBufferRecord(run, run.pending);
            }
            run.first = run.pending;
          }
          run.pending.type = kPathDraw;
          FillBufferRecord(run, r);
          run.last = r;
        } else if (r.type == kPathMove) {
          run.pending = r;
        } else if (PenRecordColour(r, code)) {
          FillFlushPen(run);
          RenderSetPenColour(code, settings);
          run.pending.type = kPathMove;
        }
      }
      if (run.abort == kFillAbortNone && CheckEscAbort()) run.abort = kFillAbortEsc;
      if (n < kDatBlockRecords || run.abort != kFillAbortNone) break;
    }
    FillCloseContour(run);
    FillFlushPen(run);
  }
  if (run.source) DatClose(run.source);
  if (run.fill) DatClose(run.fill);
  if (run.spill) DatClose(run.spill);
  DatBuffers(kDatPathOpen, false);
  CreateEmptyFile(kFillFileName);
  if (run.bandsFailed) ShowMessageBox(GetMessageText(kFillTooDenseMessage, -255));
  return run.abort;
}

bool FillContourFile(const std::string& file, float step) {
  const std::int32_t n = DatRecordCount(file);
  if (n == 0) return true;
  PathBounds bounds{};
  PathFileBounds(file, bounds);
  std::int16_t slot = 0;
  DatBuffers(kDatPathOpen, true);
  DatOpen(file, kDatPathOpen, slot);
  if (slot == 0) {
    DatBuffers(kDatPathOpen, false);
    return true;
  }
  std::vector<PathRecord> all;
  ReadAllRecords(slot, all);
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);

  const float ymin = bounds.min.y, ymax = bounds.max.y;
  const float top = std::min(ymax, WorldMaxY);
  const float bottom = std::max(ymin, WorldMinY);
  const float nudge = step / 20;
  std::int32_t target = kContourBufferRecords;
  auto heightFor = [&](std::int32_t t) {
    const std::int32_t bands = n / t;
    return bands > 0 ? (ymax - ymin) / static_cast<float>(bands) : 0.0f;
  };
  float bandHeight = heightFor(target);
  float y = top;
  std::uint8_t abort = kFillAbortNone;
  std::vector<PathRecord> band;
  std::optional<BandSweep> sweep;
  if (n >= 2500) sweep.emplace(all);
  while (y > bottom && abort == kFillAbortNone) {
    float bandBottom = bottom;
    std::int32_t offered = 0;
    if (n >= 2500 && bandHeight > 0) {
      bandBottom = y - bandHeight;
      offered = sweep->Collect(y, bandBottom, band);
    } else {
      band = all;
      offered = static_cast<std::int32_t>(all.size());
      if (offered > kBandRecordLimit - 1 && n < 2500) offered = 0;
    }
    if (offered > kBandRecordLimit - 1) {
      target /= 2;
      if (target < 125) return false;
      bandHeight = heightFor(target);
      continue;
    }
    FillScanBand(band, y, std::max(bandBottom, bottom), step, nudge, abort);
  }
  return true;
}

void RenderPathsToolTrack(const std::string& fileName) {
  ToolRecord tool{};
  GetToolRecord(tool, CurrentLayer);
  DrawPathFileToolTrack(fileName, 0, tool.ToolColor, tool);
}

void RenderPathsByMode(const std::string& fileName, const ParPrint& settings) {
  if (settings.Mode == 'B')
    RenderPathsToolTrack(fileName);
  else if (settings.Mode == 'J')
    RenderPathsFilled(fileName, settings);
  else
    RenderPathsOutline(fileName, settings);
}

}  // namespace pelo
