/*
 * Computes how high a cutter's tip must stand at each cell of a height grid so that its surface
 * clears the sampled heights around it. The cutter's profile becomes a table of height offsets by
 * cell distance, a sweep mode picks the entries that take part, and an output cell is the maximum
 * of its own height and its neighbours' heights less their entries. A plain loop states this rule
 * directly, while the threaded sweep uses shifted unsigned cells, grouped sample rows and running
 * maxima. Both take the same samples and need the grid's lowest present height as a floor.
 */
#include "reliefmill/tool_centre_surface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <numbers>
#include <thread>

namespace pelo {

namespace {

constexpr double kPi = std::numbers::pi;

double Radians(double degrees) {
  return degrees * kPi / 180.0;
}

}  // namespace

// The arc ends where its slope meets the cone's, 90 - FWi degrees, or earlier where it reaches
// Snr. FrK must be above 0, which both callers test first.
double CutterArcEndAngle(const CutterShape& c) {
  double q = (static_cast<double>(c.Snr) - c.FrS) / c.FrK;
  double d = Radians(90.0 - c.FWi);
  if (q >= 1.0) return d;
  if (q < 0.0) q = 0.0;
  return std::min(std::atan(q / std::sqrt(1.0 - q * q)), d);
}

// Height of the cutter's surface above its tip at distance r from the axis; -1 means no cutter
// there, which BuildToolKernel turns into kKernelOutside.
double CutterProfileHeight(const CutterShape& c, double r) {
  if (r <= c.FrS) return 0.0;
  if (r > c.Snr) return -1.0;
  if (c.FrK > 0) {
    const double k = c.FrK;
    double a = CutterArcEndAngle(c);
    double w = c.FrS + k * std::sin(a);
    double t = r - c.FrS;
    if (r <= w) return k - std::sqrt(std::max(0.0, k * k - t * t));
    // The tangent that continues the arc without a step. With k 2 and an end angle of 45 degrees,
    // arc and line both give 0.59 at t 1.41, and the line gives 2.17 at t 3.
    return k + std::tan(a) * t - k / std::cos(a);
  }
  if (c.FWi > 0) return (r - c.FrS) / std::tan(Radians(c.FWi));
  return 0.0;
}

double CutterReach(const CutterShape& c, double L) {
  double x = c.FrS;
  double b = 0.0;
  if (c.FrK > 0) {
    const double k = c.FrK;
    double a = CutterArcEndAngle(c);
    b = (1.0 - std::cos(a)) * k;
    if (b > L) {
      // The arc is higher than L at its end, so the circle is solved for height L: FrK 5 and L 1
      // give sqrt(25 - 16) = 3 beyond FrS.
      x = c.FrS + std::sqrt(std::max(0.0, k * k - (k - L) * (k - L)));
      return std::min<double>(x, c.Snr);
    }
    x = c.FrS + k * std::sin(a);
  }
  if (c.FWi > 0) x += std::tan(Radians(c.FWi)) * (L - b);
  return std::min<double>(x, c.Snr);
}

namespace {

// Kernel count for a width, odd, with the radius a relief can use.
int KernelCount(double snr, double step) {
  // The count ends odd so that the tip has a centre cell: Snr 3 with step 0.25 gives 24, then 25.
  // The negated test below also catches NaN.
  double n = std::trunc(2.0 * snr / step);
  if (!(n >= 1.0)) n = 1.0;
  if (n > 1 << 29) n = 1 << 29;  // far beyond any relief; keeps the ints sound
  int count = static_cast<int>(n);
  if (count % 2 == 0) ++count;
  return count;
}

}  // namespace

bool BuildToolKernel(const CutterShape& cutter, double xStep, double yStep, double zStep, int rows,
                     int columns, ToolKernel& kernel, const std::function<bool()>& abort) {
  kernel = ToolKernel{};
  // True only says that no abort happened; unusable steps leave the default kernel.
  if (!(xStep > 0) || !(yStep > 0) || !std::isfinite(xStep) || !std::isfinite(yStep)) return true;
  kernel.countX = KernelCount(cutter.Snr, xStep);
  kernel.countY = KernelCount(cutter.Snr, yStep);
  // Offsets larger than the relief never hit a cell, so the table stops there. countX and countY
  // keep the full width, which SweepSamples needs for its spacing.
  kernel.radiusX = std::min(kernel.countX / 2, std::max(columns - 1, 0));
  kernel.radiusY = std::min(kernel.countY / 2, std::max(rows - 1, 0));
  const int width = 2 * kernel.radiusX + 1;
  kernel.entries.assign(static_cast<std::size_t>(width) * (2 * kernel.radiusY + 1), kKernelOutside);
  const bool checkEsc = kernel.countX > 1000 && abort;
  for (int dx = -kernel.radiusX; dx <= kernel.radiusX; ++dx) {
    for (int dy = -kernel.radiusY; dy <= kernel.radiusY; ++dy) {
      double ex = std::abs(dx) * xStep;
      double ey = std::abs(dy) * yStep;
      double p = CutterProfileHeight(cutter, std::sqrt(ey * ey + ex * ex));
      std::int32_t entry = kKernelOutside;
      if (p >= 0) {
        // Entries are in the relief's height units. A zStep of 0 gives infinity or NaN, which
        // fails the test below and leaves the entry outside.
        double v = std::nearbyint(p / zStep);
        // A value that is not below the mark could never take part anyway.
        if (v >= 0 && v < kKernelOutside) entry = static_cast<std::int32_t>(v);
      }
      kernel
          .entries[static_cast<std::size_t>(dy + kernel.radiusY) * width + (dx + kernel.radiusX)] =
          entry;
    }
    if (checkEsc && abort()) return false;
  }
  return true;
}

// Only a plain ball is split, since lifts over smaller balls add up to the large one. FrK 3 with
// xStep 0.1 spans 30 cells, and 30 / 15 gives 2 passes.
int ToolCentrePassCount(int mode, const CutterShape& c, double xStep) {
  if (mode > 3 || c.FWi != 0 || c.FrS != 0) return 1;
  double n = std::nearbyint(static_cast<double>(c.FrK) / xStep / 15.0);
  if (!(n >= 1.0)) return 1;
  return n > 4.0 ? 4 : static_cast<int>(n);
}

std::vector<KernelSample> SweepSamples(int mode, const ToolKernel& kernel) {
  std::vector<KernelSample> out;
  auto add = [&](int dy, int dx) {
    if (std::abs(dy) > kernel.radiusY || std::abs(dx) > kernel.radiusX) return;  // never inside
    // The centre is left out because a sweep starts from the cell's own height.
    if (dy == 0 && dx == 0) return;
    std::int32_t k = kernel.at(std::abs(dy), std::abs(dx));
    if (k < kKernelOutside) out.push_back({dy, dx, k});
  };
  if (mode == 0 || mode == 1) {
    if (kernel.countX == 1 && kernel.countY == 1) return out;
    const int steps = kernel.countX < kernel.countY ? kernel.halfY() - 1 : kernel.halfX() - 1;
    if (steps <= 0) return out;
    const float fx = static_cast<float>(static_cast<double>(kernel.halfX() - 1) / steps);
    const float fy = static_cast<float>(static_cast<double>(kernel.halfY() - 1) / steps);
    for (int k = 1; k <= steps; ++k) {
      // The longer axis advances one cell a step and the shorter one in proportion, so offsets can
      // repeat: with halfX() 6 and halfY() 11, steps 3, 4 and 5 all give dx 2. Repeats do not
      // change a maximum.
      int dx = static_cast<int>(std::nearbyint(k * static_cast<double>(fx)));
      int dy = static_cast<int>(std::nearbyint(k * static_cast<double>(fy)));
      add(0, -dx);
      add(-dy, 0);
      add(0, dx);
      add(dy, 0);
      if (mode == 1) {
        add(-dy, -dx);
        add(-dy, dx);
        add(dy, -dx);
        add(dy, dx);
      }
    }
  } else if (mode == 2 || mode == 3) {
    for (int dy = -kernel.radiusY; dy <= kernel.radiusY; ++dy)
      for (int dx = -kernel.radiusX; dx <= kernel.radiusX; ++dx) add(dy, dx);
  }
  return out;
}

// The cutter is k higher at a sample's offset, so the tip must stand at h - k or above: a
// neighbour of 160 with entry 40 lifts a cell of 100 to 120, while one of 130 asks only for 90.
// src and dst need separate rows, or raised cells would be read as source.
void SweepToolKernelReference(int mode, const ToolKernel& kernel, const HeightRows& src,
                              HeightRows& dst, std::int16_t lowestHeight) {
  const std::vector<KernelSample> samples = SweepSamples(mode, kernel);
  for (int i = 0; i < src.rows; ++i) {
    for (int j = 0; j < src.columns; ++j) {
      int best = src.row[i][j];
      for (const KernelSample& s : samples) {
        int ii = i + s.dy, jj = j + s.dx;
        if (ii < 0 || ii >= src.rows || jj < 0 || jj >= src.columns) continue;
        int h = src.row[ii][jj];
        if (h == kReliefMissing) continue;
        int c = std::max(h - s.k, static_cast<int>(lowestHeight));
        if (c > best) best = c;
      }
      dst.row[i][j] = static_cast<std::int16_t>(best);
    }
  }
}

namespace {

// The fast sweep works on heights shifted so that the lowest present height
// is 1 and a missing cell is 0, in unsigned 16-bit cells. A neighbour's
// candidate max(h - k, lowest) is then min(u, max(u -sat k, 1)): the
// saturating subtraction does the clamp, and a missing neighbour (0) stays
// 0, which never wins.
using Cell = std::uint16_t;

// Offsets of one kernel row.
struct SampleRow {
  int dy = 0;
  bool constant = false;  // one entry over a contiguous run of offsets
  int lo = 0, hi = 0;     // the run, when constant
  Cell k = 0;
  std::vector<std::pair<int, Cell>> offsets;  // (dx, k), when not constant
};

// A row with one entry over a gapless run of offsets needs a single running maximum instead of one
// pass per offset. A repeated offset breaks the run and sends the row to the list.
std::vector<SampleRow> GroupSamples(const std::vector<KernelSample>& samples) {
  std::map<int, std::vector<std::pair<int, Cell>>> byRow;
  for (const KernelSample& s : samples) byRow[s.dy].push_back({s.dx, static_cast<Cell>(s.k)});
  std::vector<SampleRow> rows;
  for (auto& [dy, list] : byRow) {
    SampleRow r;
    r.dy = dy;
    std::sort(list.begin(), list.end());
    // Captured by value: clang before version 16 cannot capture a
    // structured binding.
    const Cell first = list[0].second;
    bool same =
        std::all_of(list.begin(), list.end(), [first](const auto& e) { return e.second == first; });
    // The centre itself with entry 0 changes nothing, so it may close the
    // gap of the centre row.
    if (dy == 0 && same && list[0].second == 0) {
      list.push_back({0, 0});
      std::sort(list.begin(), list.end());
    }
    bool contiguous = true;
    for (std::size_t n = 1; n < list.size(); ++n)
      contiguous = contiguous && list[n].first == list[n - 1].first + 1;
    if (same && contiguous && list.size() >= 4) {
      r.constant = true;
      r.lo = list.front().first;
      r.hi = list.back().first;
      r.k = list[0].second;
    } else {
      r.offsets = std::move(list);
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

// With k 9, u 5 becomes 1, the lowest height, while u 0 stays 0.
inline Cell Candidate(Cell u, Cell k) {
  Cell t = u > k ? static_cast<Cell>(u - k) : 0;
  t = t > 1 ? t : 1;
  return t < u ? t : u;
}

__attribute__((target_clones("avx2", "default"))) void MaxShifted(Cell* __restrict d,
                                                                  const Cell* __restrict u, int n,
                                                                  Cell k) {
  for (int j = 0; j < n; ++j) {
    Cell t = Candidate(u[j], k);
    d[j] = d[j] > t ? d[j] : t;
  }
}

// Running maximum over windows of w cells (van Herk / Gil-Werman): m[j] is
// the highest of p[j .. j + w - 1]; p holds n + w - 1 cells.
__attribute__((target_clones("avx2", "default"))) void RunningMax(const Cell* p, int n, int w,
                                                                  Cell* g, Cell* h, Cell* m) {
  const int len = n + w - 1;
  for (int start = 0; start < len; start += w) {
    int end = std::min(start + w, len);
    Cell run = 0;
    for (int t = start; t < end; ++t) g[t] = run = std::max(run, p[t]);
    run = 0;
    for (int t = end - 1; t >= start; --t) h[t] = run = std::max(run, p[t]);
  }
  // g holds maxima from each block's start, h maxima to its end. A window of w cells touches at
  // most two blocks, so h at its first cell and g at its last cover it, at a cost per cell that
  // does not grow with w. For p = 4 1 7 2 5 and w 3, m[1] = max(7, 2) = 7.
  for (int j = 0; j < n; ++j) m[j] = std::max(h[j], g[j + w - 1]);
}

struct Scratch {
  std::vector<Cell> d, p, g, h, m;
};

void SweepRow(int i, const std::vector<SampleRow>& groups, const std::vector<Cell>& shifted,
              int rows, int cols, std::int16_t lowest, std::int16_t* out, Scratch& s) {
  const Cell* centre = shifted.data() + static_cast<std::size_t>(i) * cols;
  s.d.assign(centre, centre + cols);
  for (const SampleRow& g : groups) {
    int si = i + g.dy;
    if (si < 0 || si >= rows) continue;
    const Cell* u = shifted.data() + static_cast<std::size_t>(si) * cols;
    if (g.constant) {
      // Cells outside the relief count as missing (0).
      const int w = g.hi - g.lo + 1;
      // p[0] stands for column lo, so m[j] covers columns j + lo to j + hi; the zero padding lets
      // windows run past the edges.
      s.p.assign(static_cast<std::size_t>(cols) + w - 1, 0);
      for (int t = 0; t < cols + w - 1; ++t) {
        int j = t + g.lo;
        if (j >= 0 && j < cols) s.p[t] = u[j];
      }
      s.g.resize(s.p.size());
      s.h.resize(s.p.size());
      s.m.resize(cols);
      RunningMax(s.p.data(), cols, w, s.g.data(), s.h.data(), s.m.data());
      MaxShifted(s.d.data(), s.m.data(), cols, g.k);
    } else {
      for (auto [dx, k] : g.offsets) {
        // Keeps j + dx inside the row: with 10 columns, dx 3 allows j 0 to 6 and dx -3 allows 3 to
        // 9.
        int first = std::max(0, -dx);
        int end = std::min(cols, cols - dx);
        if (first < end) MaxShifted(s.d.data() + first, u + first + dx, end - first, k);
      }
    }
  }
  // A cell ends as missing only when neither it nor a sampled neighbour had a height; a missing
  // cell with a present sample is filled.
  for (int j = 0; j < cols; ++j)
    out[j] = s.d[j] == 0 ? kReliefMissing : static_cast<std::int16_t>(s.d[j] - 1 + lowest);
}

bool SweepBySamples(const std::vector<KernelSample>& samples, const HeightRows& src,
                    HeightRows& dst, std::int16_t lowestHeight, unsigned threads,
                    const std::function<bool(int rowsDone)>& poll) {
  const int rows = src.rows, cols = src.columns;
  if (rows <= 0 || cols <= 0) return true;
  const std::vector<SampleRow> groups = GroupSamples(samples);

  // The sweep reads only this copy. lowestHeight must be the true lowest of src, because anything
  // below it is taken as equal to it.
  std::vector<Cell> shifted(static_cast<std::size_t>(rows) * cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      int h = src.row[i][j];
      shifted[static_cast<std::size_t>(i) * cols + j] =
          h == kReliefMissing ? 0 : static_cast<Cell>(std::max(h - lowestHeight + 1, 1));
    }

  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(rows));
  constexpr int kChunk = 4;
  std::atomic<int> next{0}, done{0};
  std::atomic<bool> stop{false};
  auto work = [&](bool polling) {
    Scratch scratch;
    for (;;) {
      if (stop.load(std::memory_order_relaxed)) return;
      int first = next.fetch_add(kChunk);
      if (first >= rows) return;
      int end = std::min(rows, first + kChunk);
      for (int i = first; i < end; ++i)
        SweepRow(i, groups, shifted, rows, cols, lowestHeight, dst.row[i], scratch);
      int total = done.fetch_add(end - first) + (end - first);
      // Only the calling thread polls, so poll needs no locking. Another thread may finish the
      // last rows, so poll may not see the full count.
      if (polling && poll && poll(total)) stop = true;
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, false);
  work(true);
  // The threads use local variables by reference, so they must end before this returns. After a
  // stop dst is only partly written.
  for (auto& t : pool) t.join();
  return !stop;
}

}  // namespace

bool SweepToolKernel(int mode, const ToolKernel& kernel, const HeightRows& src, HeightRows& dst,
                     std::int16_t lowestHeight, unsigned threads,
                     const std::function<bool(int rowsDone)>& poll) {
  return SweepBySamples(SweepSamples(mode, kernel), src, dst, lowestHeight, threads, poll);
}

// Two sweeps charge an offset with the sum of its axis entries, not the kernel's own diagonal one:
// for a 5 mm ball, 3 mm along both axes costs 1 + 1 = 2 mm, against 2.35 mm directly.
std::vector<KernelSample> SeparableSamples(const ToolKernel& kernel, bool vertical) {
  std::vector<KernelSample> out;
  const int reach = vertical ? std::min(kernel.halfY() - 1, kernel.radiusY)
                             : std::min(kernel.halfX() - 1, kernel.radiusX);
  for (int d = 1; d <= reach; ++d) {
    std::int32_t k = vertical ? kernel.at(d, 0) : kernel.at(0, d);
    if (k >= kKernelOutside) continue;
    if (vertical) {
      out.push_back({-d, 0, k});
      out.push_back({d, 0, k});
    } else {
      out.push_back({0, -d, k});
      out.push_back({0, d, k});
    }
  }
  return out;
}

bool SweepToolKernelSeparable(const ToolKernel& kernel, const HeightRows& src, HeightRows& dst,
                              std::int16_t lowestHeight, unsigned threads,
                              const std::function<bool(int rowsDone)>& poll) {
  std::vector<std::int16_t> cells(static_cast<std::size_t>(src.rows) * src.columns);
  HeightRows mid;
  mid.rows = src.rows;
  mid.columns = src.columns;
  for (int i = 0; i < src.rows; ++i)
    mid.row.push_back(cells.data() + static_cast<std::size_t>(i) * src.columns);
  auto second = [&](int done) { return poll && poll(src.rows + done); };
  // The horizontal sweep reads what the vertical one wrote, and starts only if that one ran to its
  // end.
  return SweepBySamples(SeparableSamples(kernel, true), src, mid, lowestHeight, threads, poll) &&
         SweepBySamples(SeparableSamples(kernel, false), mid, dst, lowestHeight, threads, second);
}

}  // namespace pelo
