#include "reliefmill/milling_simulation.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>
#include <utility>

#include "platform/ascii_text.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_file_ops.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/stored_settings.h"
#include "relief/relief_work_files.h"
#include "reliefmill/path_block_reader.h"
#include "reliefmill/tool_centre_surface.h"
#include "toolpath/tool_header_records.h"
#include "toolpath/tool_table.h"
#include "vector/drawing_view.h"
#include "vector/element_extents.h"

namespace pelo {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMaxProfilePoints = 2000;
constexpr std::size_t kBufferLimit = 100000;
constexpr std::size_t kReadBlock = 5000;
// Only cuts deeper than this reach the grid.
constexpr float kStampThreshold = 0.0005f;

bool IsSkippedProfileType(std::uint8_t type) {
  return type >= 135 && type <= 139;
}

void SampleProfile(const std::vector<std::pair<float, float>>& points, ToolProfileTable& table) {
  table = ToolProfileTable{};
  if (points.empty()) return;
  table.maxRadius = points.back().first;
  table.radiusStep = table.maxRadius / static_cast<float>(kProfileEntries - 1);
  table.maxDepth = std::max(points.back().second, 0.001f);
  std::size_t seg = 0;
  for (int k = 1; k < kProfileEntries; ++k) {
    const double r =
        k == kProfileEntries - 1 ? table.maxRadius : static_cast<double>(k) * table.radiusStep;
    if (r > table.maxRadius) {
      table.entries[k] = table.maxDepth;
      continue;
    }
    while (seg + 1 < points.size() && points[seg + 1].first < r) ++seg;
    if (seg + 1 >= points.size()) {
      table.entries[k] = points.back().second;
      continue;
    }
    const double r0 = points[seg].first, r1 = points[seg + 1].first;
    const double v0 = points[seg].second, v1 = points[seg + 1].second;
    const double t = r1 > r0 ? std::clamp((r - r0) / (r1 - r0), 0.0, 1.0) : 1.0;
    table.entries[k] = static_cast<float>(v0 + (v1 - v0) * t);
  }
  table.entries[0] = table.entries[1];
}

}  // namespace

bool LoadProfileCurve(const std::string& fileName, ToolProfileTable& table) {
  const std::string ext = UpperExtension(fileName);
  std::vector<std::pair<float, float>> points;
  if (ext == ".LG1" || ext == ".TMP") {
    PathBlockReader reader(fileName);
    if (reader.open()) {
      for (const PathRecord& r : reader.next(kMaxProfilePoints)) {
        if (IsSkippedProfileType(r.type)) continue;
        points.emplace_back(+r.x, +r.y);
      }
    }
  } else if (ext == ".H2R" || ext == ".PLI") {
    FileRec file;
    SysAssign(file, fileName);
    ResetQuiet(file, sizeof(PathRecord2D), 0);
    if (OperationState == 0) {
      std::vector<PathRecord2D> records(kMaxProfilePoints);
      std::int32_t got = 0;
      BlockReadQuiet(file, records.data(), kMaxProfilePoints, got);
      CloseQuiet(file);
      bool leading = true;
      for (std::int32_t i = 0; i < got; ++i) {
        const PathRecord2D& r = records[static_cast<std::size_t>(i)];
        if (leading && IsSkippedProfileType(r.type)) continue;
        leading = false;
        points.emplace_back(+r.x, +r.y);
      }
    }
  }
  // A point that is no number or lies beyond any cutter makes the file no
  // profile: it samples as none rather than as a shape nobody drew.
  const bool sound =
      std::none_of(points.begin(), points.end(), [](const std::pair<float, float>& p) {
        return !FileCoordinateSound(p.first) || !FileCoordinateSound(p.second);
      });
  if (!sound) points.clear();
  SampleProfile(points, table);
  return sound;
}

float ProfileCurveMax(const ToolProfileTable& table) {
  return *std::max_element(table.entries.begin(), table.entries.end());
}

std::vector<PathRecord> ToolProfilePolyline(const ToolRecord& tool) {
  const float s = tool.ShankRadius, angle = tool.FlankAngle, ball = tool.BallRadius;
  float tip = tool.TipRadius;
  std::vector<PathRecord> points;
  if (!(s > 0) || (!(angle > 0) && !(tip > 0) && !(ball > 0))) return points;
  points.push_back(PathRecord{kPathMove, 0, 0, 0});
  tip = std::min(tip, s);
  if (tip > 0) points.push_back(PathRecord{kPathDraw, tip, 0, 0});
  if (points.back().x < s && ball > 0) {
    CutterShape shape;
    shape.FrS = tip;
    shape.FWi = angle;
    shape.FrK = ball;
    shape.Snr = s;
    const double sweep = CutterArcEndAngle(shape);
    std::vector<PathRecord> arc(kMaxCurveRecords + 1);
    std::int16_t count = 0;
    const std::int16_t keep = ArcSmoothness;
    ArcSmoothness = 50;
    const PathRecord last = points.back();
    ArcToPathRecords(arc.data(), count, last.x, last.y, 0, ball, ball, static_cast<float>(kPi / 2),
                     static_cast<float>(-sweep));
    ArcSmoothness = keep;
    points.insert(points.end(), arc.begin(), arc.begin() + count);
  }
  if (points.back().x < s && angle > 0) {
    const PathRecord last = points.back();
    const float lowered =
        static_cast<float>((s - last.x) / std::tan(static_cast<double>(angle) * kPi / 180.0));
    points.push_back(PathRecord{kPathDraw, s, last.y - lowered, 0});
  }
  const float shift = points.back().y;
  for (PathRecord& p : points) p.y = p.y - shift;
  return points;
}

void BuildToolProfileTable(const ToolRecord& tool, ToolProfileTable& table, float& reference) {
  const std::vector<PathRecord> polyline = ToolProfilePolyline(tool);
  if (polyline.empty()) {
    table = ToolProfileTable{};
    reference = 0;
    return;
  }
  WritePathFile("VekAR2.TMP", polyline);
  PathFileCopy("VekAR2.TMP", "SPVERL.TMP", kCopyCreate, 0);
  LoadProfileCurve("SPVERL.TMP", table);
  if (table.maxRadius != 0 && table.radiusStep != 0) reference = ProfileCurveMax(table);
}

// ---------------------------------------------------------------- stamping

namespace {

// One stamp of the cutter: a disc at (x0, y0, z0), or a segment to
// (x1, y1, z1) with its end caps left to the discs around it.
struct StampOp {
  float x0, y0, z0, x1, y1, z1;
  bool disc;
};

bool Coincide(float ax, float ay, float bx, float by) {
  return std::fabs(ax - bx) < 0.001f && std::fabs(ay - by) < 0.001f;
}

std::vector<StampOp> StampOps(const PathRecord* records, std::size_t count) {
  std::vector<StampOp> ops;
  ops.reserve(count * 2);
  bool havePosition = false, afterMove = false;
  float px = 0, py = 0, pz = 0;
  auto disc = [&ops](float x, float y, float z) { ops.push_back({x, y, z, x, y, z, true}); };
  for (std::size_t i = 0; i < count; ++i) {
    const PathRecord& r = records[i];
    const float x = r.x, y = r.y;
    switch (r.type) {
      case kPathDraw:
      case kPathDraw3D: {
        const float z = r.type == kPathDraw ? 0.0f : static_cast<float>(r.z);
        if (!havePosition) {
          // A block that starts inside a polyline: its first point only
          // marks where the cutter stands.
          disc(x, y, z);
        } else if (Coincide(px, py, x, y)) {
          // A plunge or a lift where the cutter stands: the deeper end.
          disc(x, y, std::max(pz, z));
        } else {
          // However short, a step is swept from its start to its end, and
          // its end is stamped: a path of many small pieces cuts what the
          // same path in one piece cuts.
          if (afterMove) disc(px, py, pz);
          ops.push_back({px, py, pz, x, y, z, false});
          disc(x, y, z);
        }
        px = x, py = y, pz = z;
        havePosition = true;
        afterMove = false;
        break;
      }
      case kPathMove:
      case kPathArc:
      case kPathRapid3D:
        px = x, py = y;
        pz = r.type == kPathMove ? 0.0f : static_cast<float>(r.z);
        havePosition = true;
        afterMove = true;
        break;
      default:
        break;
    }
  }
  return ops;
}

// Rounds to the nearest integer, halves to the even one, as nearbyint does
// in the default rounding mode, without a library call per cell; exact for
// the positive values below 2^51 that reach it.
inline double RoundHalfEven(double x) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
  return (x + kShift) - kShift;
}

// Writes the stamps into the rows lo..hi of the grid.
class Stamper {
 public:
  Stamper(ReliefGrid& grid, const StampTool& tool, int lo, int hi)
      : grid_(grid), table_(*tool.table), m_(tool.reference), lo_(lo), hi_(hi) {
    const ReliefHeader& h = grid.header;
    xo_ = h.xOrigin, yo_ = h.yOrigin, xs_ = h.xStep, ys_ = h.yStep, zs_ = h.zStep;
    columns_ = h.columns;
    rp_ = table_.maxRadius;
    step_ = table_.radiusStep;
    const float top = *std::max_element(table_.entries.begin(), table_.entries.end());
    // Below this height no part of the cutter reaches the threshold.
    minZ_ = m_ - std::max(top, table_.maxDepth) + kStampThreshold;
  }

  void run(const StampOp& op) {
    if (op.disc)
      disc(op.x0, op.y0, op.z0);
    else
      segment(op);
  }

 private:
  bool rowRange(float yMin, float yMax, int& r0, int& r1) const {
    r0 = std::max(lo_, static_cast<int>(std::ceil((yMin - yo_) / ys_ - 1e-4f)));
    r1 = std::min(hi_, static_cast<int>(std::floor((yMax - yo_) / ys_ + 1e-4f)));
    return r0 <= r1;
  }
  bool columnRange(float xMin, float xMax, int& c0, int& c1) const {
    c0 = std::max(0, static_cast<int>(std::ceil((xMin - xo_) / xs_ - 1e-4f)));
    c1 = std::min(columns_ - 1, static_cast<int>(std::floor((xMax - xo_) / xs_ + 1e-4f)));
    return c0 <= c1;
  }
  void put(std::int16_t& cell, float v) const {
    if (!(v > kStampThreshold)) return;
    const double raw = std::min(RoundHalfEven(static_cast<double>(v) / zs_), 32767.0);
    const auto value = static_cast<std::int16_t>(raw);
    if (value > cell) cell = value;
  }
  float sampled(float d) const {
    if (d >= rp_) return table_.maxDepth;
    const float f = d / step_;
    const int k = static_cast<int>(f);
    if (k >= kProfileEntries - 1) return table_.entries[kProfileEntries - 1];
    return table_.entries[k] + (table_.entries[k + 1] - table_.entries[k]) * (f - k);
  }

  void disc(float x, float y, float z) {
    if (!(rp_ > 0) || z < minZ_) return;
    int r0, r1;
    if (!rowRange(y - rp_, y + rp_, r0, r1)) return;
    const float cut = m_ - z;
    for (int r = r1; r >= r0; --r) {
      const float dy = yo_ + r * ys_ - y;
      const float half = std::sqrt(std::max(0.0f, rp_ * rp_ - dy * dy));
      int c0, c1;
      if (!columnRange(x - half, x + half, c0, c1)) continue;
      std::int16_t* row = grid_.rows[static_cast<std::size_t>(r)].data();
      for (int c = c0; c <= c1; ++c) {
        const float dx = xo_ + c * xs_ - x;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > rp_) continue;
        const int k = std::min(static_cast<int>(d / step_), kProfileEntries - 1);
        put(row[c], table_.entries[k] - cut);
      }
    }
  }

  void segment(const StampOp& s) {
    if (!(rp_ > 0) || std::max(s.z0, s.z1) < minZ_) return;
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / len, uy = dy / len;
    const float nx = -uy * rp_, ny = ux * rp_;
    // A sloped segment reaches beyond its ends too: a cell behind the end
    // it rises to is cut deeper by a position a little way along than by
    // that end's disc, by at most the segment's rise. So that cap is
    // scanned as well, where the rise is more than a height step.
    const float rise = s.z1 - s.z0;
    const bool cap = std::fabs(rise) > zs_;
    const float back = cap && rise > 0 ? rp_ : 0.0f, ahead = cap && rise < 0 ? rp_ : 0.0f;
    const float bx = s.x0 - ux * back, by = s.y0 - uy * back;
    const float fx = s.x1 + ux * ahead, fy = s.y1 + uy * ahead;
    const float cx[4] = {bx + nx, fx + nx, fx - nx, bx - nx};
    const float cy[4] = {by + ny, fy + ny, fy - ny, by - ny};
    int r0, r1;
    if (!rowRange(*std::min_element(cy, cy + 4), *std::max_element(cy, cy + 4), r0, r1)) return;
    for (int r = r1; r >= r0; --r) {
      const float ry = yo_ + r * ys_;
      float xl = 1e30f, xr = -1e30f;
      for (int e = 0; e < 4; ++e) {
        const float ax = cx[e], ay = cy[e], bx = cx[(e + 1) % 4], by = cy[(e + 1) % 4];
        if ((ay - ry) * (by - ry) > 0) continue;
        if (ay == by) {
          xl = std::min({xl, ax, bx});
          xr = std::max({xr, ax, bx});
        } else {
          const float x = ax + (ry - ay) * (bx - ax) / (by - ay);
          xl = std::min(xl, x);
          xr = std::max(xr, x);
        }
      }
      int c0, c1;
      if (xl > xr || !columnRange(xl, xr, c0, c1)) continue;
      std::int16_t* row = grid_.rows[static_cast<std::size_t>(r)].data();
      const float wy = ry - s.y0;
      if (s.z0 != s.z1) {
        for (int c = c0; c <= c1; ++c) sloped(row[c], s, xo_ + c * xs_ - s.x0, wy, ux, uy, len);
        continue;
      }
      for (int c = c0; c <= c1; ++c) {
        const float wx = xo_ + c * xs_ - s.x0;
        const float t = wx * ux + wy * uy;
        float d, z;
        if (t >= 0 && t <= len) {
          d = std::fabs(wx * uy - wy * ux);
          z = s.z0 + (s.z1 - s.z0) * (t / len);
        } else if (t < 0) {
          d = std::sqrt(wx * wx + wy * wy);
          z = s.z0;
        } else {
          const float ex = wx - dx, ey = wy - dy;
          d = std::sqrt(ex * ex + ey * ey);
          z = s.z1;
        }
        put(row[c], sampled(d) - (m_ - z));
      }
    }
  }

  // A cell beside a segment whose height changes: the cutter moving along
  // it cuts deepest not always at the foot of the perpendicular (a ramp
  // cuts with the cutter's front). The depth at a cell is the most over the
  // positions t along the segment where the cutter reaches the cell; the
  // cutter is convex, so that depth is a concave function of t and a golden
  // section search finds its maximum, the interval's ends included.
  void sloped(std::int16_t& cell, const StampOp& s, float wx, float wy, float ux, float uy,
              float len) const {
    const double foot = static_cast<double>(wx) * ux + static_cast<double>(wy) * uy;
    const double perp = std::fabs(static_cast<double>(wx) * uy - static_cast<double>(wy) * ux);
    const double reach2 = static_cast<double>(rp_) * rp_ - perp * perp;
    if (reach2 < 0) return;
    const double reach = std::sqrt(reach2);
    double a = std::max(0.0, foot - reach), b = std::min(static_cast<double>(len), foot + reach);
    if (a > b) return;
    const double dz = static_cast<double>(s.z1) - s.z0;
    const auto depth = [&](double t) {
      const double along = t - foot;
      // The interval's ends lie on the rim: the profile's last entry, not
      // the depth beyond the cutter.
      const double d = std::min(std::sqrt(perp * perp + along * along), rp_ * (1 - 1e-6));
      return static_cast<double>(sampled(static_cast<float>(d))) + s.z0 + dz * (t / len) - m_;
    };
    // Closer than a quarter of a height step along the segment: the depth
    // changes no faster than the slope and the cutter's flank together.
    const double tolerance = std::max(1e-6, 0.25 * static_cast<double>(zs_));
    if (b - a <= tolerance) {
      put(cell, static_cast<float>(std::max(depth(a), depth(b))));
      return;
    }
    // Concave: falling just after a, the maximum is at a; rising just
    // before b, it is at b. Most cells beside a short segment end here,
    // at the end the segment descends to, which is asked first.
    const bool deeperAtB = dz > 0;
    const double first = deeperAtB ? b : a, inward = deeperAtB ? -tolerance : tolerance;
    const double f1 = depth(first);
    if (depth(first + inward) <= f1) {
      put(cell, static_cast<float>(f1));
      return;
    }
    const double other = deeperAtB ? a : b;
    const double f2 = depth(other);
    if (depth(other - inward) <= f2) {
      put(cell, static_cast<float>(f2));
      return;
    }
    const double fa = deeperAtB ? f2 : f1, fb = deeperAtB ? f1 : f2;
    double best = std::max(fa, fb);
    constexpr double kGolden = 0.6180339887498949;
    double p = b - kGolden * (b - a), q = a + kGolden * (b - a);
    double fp = depth(p), fq = depth(q);
    while (b - a > tolerance) {
      if (fp < fq) {
        a = p;
        p = q;
        fp = fq;
        q = a + kGolden * (b - a);
        fq = depth(q);
      } else {
        b = q;
        q = p;
        fq = fp;
        p = b - kGolden * (b - a);
        fp = depth(p);
      }
    }
    best = std::max({best, fp, fq});
    put(cell, static_cast<float>(best));
  }

  ReliefGrid& grid_;
  const ToolProfileTable& table_;
  float m_;
  int lo_, hi_;
  float xo_ = 0, yo_ = 0, xs_ = 1, ys_ = 1, zs_ = 1;
  int columns_ = 0;
  float rp_ = 0, step_ = 1, minZ_ = 0;
};

// Stamps between two Esc checks.
constexpr std::size_t kOpsPerCheck = 4096;

}  // namespace

void StampToolAlongPaths(ReliefGrid& grid, const StampTool& tool, const PathRecord* records,
                         std::size_t count, unsigned threads) {
  const int rows = grid.header.rows;
  if (!tool.table || rows <= 0 || grid.rows.size() != static_cast<std::size_t>(rows) ||
      !(grid.header.xStep > 0) || !(grid.header.yStep > 0) || !(grid.header.zStep > 0))
    return;
  const std::vector<StampOp> ops = StampOps(records, count);
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // A band of fewer than 8 rows costs more in threads than it saves.
  threads = std::clamp<unsigned>(threads, 1u, std::max(1, rows / 8));
  threads = std::min(threads, 16u);

  std::vector<Stamper> bands;
  bands.reserve(threads);
  for (unsigned b = 0; b < threads; ++b) {
    const int lo = static_cast<int>(static_cast<long>(rows) * b / threads);
    const int hi = static_cast<int>(static_cast<long>(rows) * (b + 1) / threads) - 1;
    bands.emplace_back(grid, tool, lo, hi);
  }
  if (threads == 1) {
    for (std::size_t first = 0; first < ops.size(); first += kOpsPerCheck) {
      const std::size_t last = std::min(ops.size(), first + kOpsPerCheck);
      for (std::size_t i = first; i < last; ++i) bands[0].run(ops[i]);
      if (CheckEscAbort()) return;
    }
    return;
  }
  // Every band walks the whole path on its own; the calling thread asks
  // for Esc meanwhile and tells the bands to stop.
  std::atomic<bool> stop{false};
  std::atomic<unsigned> finished{0};
  std::vector<std::thread> workers;
  for (unsigned b = 0; b < threads; ++b)
    workers.emplace_back([&, b] {
      for (std::size_t i = 0; i < ops.size(); ++i) {
        if (i % kOpsPerCheck == 0 && stop.load(std::memory_order_relaxed)) break;
        bands[b].run(ops[i]);
      }
      finished.fetch_add(1);
    });
  while (finished.load() < threads) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!stop.load() && CheckEscAbort()) stop = true;
  }
  for (std::thread& w : workers) w.join();
  // The one-thread stamp asks once more after its last block, so do the bands.
  if (!stop.load() && CheckEscAbort()) stop = true;
  if (stop.load()) ErrorState = 1;
}

// ---------------------------------------------------------------- reading

bool SimulationToolValid(const ToolRecord& tool) {
  return tool.PlungeDepth >= 0 && (tool.TipRadius > 0 || tool.BallRadius > 0) &&
         tool.ChangeStation != 0;
}

namespace {

// The name characters of a tool name record: a length byte and the text
// in the bytes behind the type.
class PathStamper {
 public:
  PathStamper(SimulationState& s, std::int32_t total) : s_(s), total_(total) {}

  void flush() {
    ProgressStep(static_cast<std::int32_t>(std::min<std::int64_t>(s_.recordsRead, INT32_MAX)));
    if (s_.toolValid) {
      StampToolAlongPaths(s_.grid, StampTool{&s_.table, s_.reference}, s_.buffer.data(),
                          s_.buffer.size(), s_.threads);
      if (ErrorState != 0) s_.aborted = true;
    } else if (s_.buffer.size() > 1) {
      ShowErrorBox(GetMessageText(508, 39));
      s_.aborted = true;
    }
    s_.buffer.clear();
  }

  void add(PathRecord r) {
    if (r.type == kPathDraw3D) r.z = r.z + s_.zOffset;
    if (s_.buffer.size() > kBufferLimit - 1) {
      // The polyline goes on in the next block from the last point.
      const PathRecord last = s_.buffer.back();
      flush();
      if (s_.aborted) return;
      if (last.type == kPathDraw3D) s_.buffer.push_back(last);
    }
    s_.buffer.push_back(r);
  }

  // False when reading stops.
  bool take(PathRecord r) {
    const PathRecord original = r;
    const bool afterMove = s_.previous.type == kPathMove;
    switch (r.type) {
      case kPathBlockEnd:
        flush();
        s_.toolValid = false;
        s_.depth = 0;
        break;
      case kPathDraw:
      case kPathDraw3D: {
        if (afterMove) {
          if (s_.buffer.size() > 10) flush();
          add(s_.previous);
          if (r.type == kPathDraw)
            add(PathRecord{kPathDraw3D, s_.previous.x, s_.previous.y, s_.depth});
        }
        if (r.type == kPathDraw) r = PathRecord{kPathDraw3D, r.x, r.y, s_.depth};
        add(r);
        if (CheckEscAbort()) s_.aborted = true;
        break;
      }
      case kPathArc:
      case kPathRapid3D:
        r.type = kPathDraw3D;
        add(r);
        break;
      default:
        if (!IsToolHeaderRecord(r.type)) break;
        HeaderRecordToTool(r, s_.tool);
        if (r.type == kPathTool156) s_.depth = r.y;
        if (r.type == kPathTool157) {
          s_.toolValid = true;
          BuildToolProfileTable(s_.tool, s_.table, s_.reference);
          ProgressStart(total_);
        }
        break;
    }
    s_.previous = original;
    return !s_.aborted;
  }

 private:
  SimulationState& s_;
  std::int32_t total_;
};

}  // namespace

void ReadAndStampPathFile(SimulationState& state, const std::string& pathFileName) {
  ErrorState = 0;
  state.aborted = false;
  state.buffer.clear();
  state.buffer.reserve(kBufferLimit + 1);
  state.previous = PathRecord{};
  state.recordsRead = 0;
  if (SimulationToolValid(state.tool)) {
    state.toolValid = true;
    BuildToolProfileTable(state.tool, state.table, state.reference);
    state.depth = state.tool.PlungeDepth;
  }
  PathBlockReader reader(pathFileName);
  if (!reader.open()) return;
  const std::int64_t records =
      FileSizeByName(pathFileName) / static_cast<std::int64_t>(sizeof(PathRecord));
  const std::int32_t total = static_cast<std::int32_t>(std::min<std::int64_t>(records, INT32_MAX));
  ProgressStart(total);
  PathStamper stamper(state, total);
  for (;;) {
    const std::vector<PathRecord>& block = reader.next(kReadBlock);
    for (const PathRecord& r : block) {
      ++state.recordsRead;
      if (!stamper.take(r)) break;
    }
    if (state.aborted || block.size() < kReadBlock) break;
  }
  if (!state.aborted) stamper.flush();
  // Done or stopped, the bar does not stand at its last value.
  ProgressClear();
}

// ---------------------------------------------------------------- runs

bool PrepareSimulation(SimulationState& state, const std::string& pathFileName,
                       std::int16_t toolNumber, int limitsMode) {
  if (FileSizeByName(pathFileName) <= static_cast<std::int64_t>(sizeof(PathRecord))) return false;
  state.aborted = false;
  PathBounds box;
  GetElementFileBox(pathFileName, true, box);
  state.zOffset = box.min.z < 0 ? -box.min.z : 0.0f;
  GetToolRecord(state.tool, toolNumber);
  if (box.max.z < state.tool.PlungeDepth) box.max.z = state.tool.PlungeDepth;
  if (limitsMode == 0) {
    PathBounds area;
    area.min = PathRecord{kPathBoundsMin, WorkArea.min.x, WorkArea.min.y, 0};
    area.max = PathRecord{kPathBoundsMax, WorkArea.max.x, WorkArea.max.y, 0};
    UnionExtents3D(box, area, box);
  }
  const float width = box.max.x - box.min.x, height = box.max.y - box.min.y;
  if (!(width >= 0.1f) || !(height >= 0.1f)) {
    state.aborted = true;
    return false;
  }
  state.box = ReliefBox{10, box.min.x, box.min.y, box.min.z, 0, box.max.x, box.max.y, box.max.z};
  return true;
}

float SimulationFactor(int index) {
  static constexpr float kFactors[6] = {0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f};
  return kFactors[std::clamp(index, 0, 5)];
}

void SimulateAtFactor(SimulationState& state, const std::string& pathFileName, float factor,
                      bool moveToBackup) {
  if (moveToBackup) BackupRelar0File();
  CreateFlatReliefForBox(state.box, factor);
  int counter = 0;
  ReliefGridAlloc(state.grid, counter);
  if (ErrorState != 0) {
    state.aborted = true;
    ReliefGridFree(state.grid);
    return;
  }
  ReadAndStampPathFile(state, pathFileName);
  if (!state.aborted) {
    ReliefGridCommit(state.grid, -1, 5);
    RedrawCurrentView("", 7);
  } else {
    ReliefGridFree(state.grid);
    if (ErrorState == 1) ReliefRestoreFromBackup();
  }
}

}  // namespace pelo
