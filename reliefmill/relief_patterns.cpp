/*
 * Fills the regions enclosed by a contour file with a path pattern cut to their shape. The
 * contours are classified and grouped into regions, each an outer contour with the contours inside
 * it; then a pattern is drawn for one region after another, cut at the region's boundary and added
 * to the destination. The steps pass data through temporary files with fixed names that are
 * overwritten for each region, so two runs in the same folder must not overlap. In a list of
 * regions a pen record separates one region from the next.
 */
#include "reliefmill/relief_patterns.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/plane_geometry.h"
#include "platform/quiet_files.h"
#include "platform/record_block_extents.h"
#include "reliefmill/elliptic_spiral.h"
#include "reliefmill/outline_writer.h"
#include "toolpath/path_clip.h"
#include "toolpath/path_piece_order.h"
#include "toolpath/path_record_stream.h"
#include "vector/contour_files.h"

namespace pelo {

namespace {

constexpr const char* kContourWork = "VekAR6.TMP";
constexpr const char* kClassified = "VekAR7.TMP";
constexpr const char* kRegionPattern = "VekAR9.TMP";
constexpr const char* kSplitPattern = "VekAR10.TMP";
constexpr std::int16_t kKeptColour = 7;
constexpr std::uint16_t kContourTooLong = 1101;

bool IsContourRecord(std::uint8_t type) {
  return type == kPathDraw || type == kPathMove || type == kPathDraw3D;
}

// The list only borrows the vector's memory, and the const_cast relies on the save call leaving
// the records unchanged. False means that not all records were written.
bool SaveRecords(std::string_view name, const std::vector<PathRecord>& records) {
  PathList list;
  list.records = const_cast<PathRecord*>(records.data());
  list.count = list.capacity = static_cast<std::int32_t>(records.size());
  std::int32_t written = 0;
  SavePathListQuiet(name, list, written);
  return written == list.count;
}

bool AppendRecords(std::string_view name, const std::vector<PathRecord>& records) {
  if (records.empty()) return true;
  PathList list;
  list.records = const_cast<PathRecord*>(records.data());
  list.count = list.capacity = static_cast<std::int32_t>(records.size());
  std::int32_t written = 0;
  AppendPathListQuiet(name, list, written);
  return written == list.count;
}

// Parity of the crossings of a horizontal ray to the left of (px, py) with
// the draws of records [from, to]; a ray through a vertex is moved up.
bool PointInsideContour(const std::vector<PathRecord>& r, std::size_t from, std::size_t to,
                        double px, double py) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    bool onVertex = false;
    for (std::size_t k = from; k <= to && !onVertex; ++k)
      onVertex = IsContourRecord(r[k].type) && double(r[k].y) == py;
    if (!onVertex) break;
    py += 0.0002;
  }
  bool inside = false;
  const PathRecord* last = nullptr;
  for (std::size_t k = from; k <= to; ++k) {
    const PathRecord& b = r[k];
    if (!IsContourRecord(b.type)) continue;
    // A move starts a new contour, so no edge leads to it. The gap from the last point back to the
    // first is not tested either, so a contour must repeat its first point to count as closed.
    if (last && b.type != kPathMove && (double(last->y) > py) != (double(b.y) > py)) {
      const double x = last->x + (py - last->y) / (double(b.y) - last->y) * (double(b.x) - last->x);
      // For a square from 0 to 10 the point (5, 5) has one crossing to its left, at x 0, and is
      // inside; (15, 5) has two and is outside.
      if (x < px) inside = !inside;
    }
    last = &b;
  }
  return inside;
}

// --- patterns over a region's box, written to an outline writer ---

void ZigzagPattern(OutlineWriter& out, PathBounds2D box, double t) {
  // The box grows by 0.01 so that the rows reach past the contour; the clipping takes off the
  // excess. With y from 0 to 10 and t 4 the rows lie at 10.01, 6.01 and 2.01, and -1.99 ends the
  // loop.
  const double x1 = box.min.x - 0.01, x2 = box.max.x + 0.01;
  const double y1 = box.min.y - 0.01, y2 = box.max.y + 0.01;
  out.add(x1, y2);
  out.add(x2, y2);
  for (int k = 1;; ++k) {
    const double y = y2 - k * t;
    if (y < y1) break;
    const bool leftward = k % 2 == 1;
    out.add(leftward ? x2 : x1, y);
    out.add(leftward ? x1 : x2, y);
  }
}

// The rings form one connected line. Inward, they shrink by t on each side until a side is below a
// tenth of t: a 10 by 10 box with t 3 gives sides of 10.02 and 4.02.
void RingPattern(OutlineWriter& out, PathBounds2D box, double t, bool inward) {
  double x1 = box.min.x - 0.01, x2 = box.max.x + 0.01;
  double y1 = box.min.y - 0.01, y2 = box.max.y + 0.01;
  if (inward) {
    out.add(x1, y1);
    do {
      out.add(x1, y2);
      out.add(x2, y2);
      out.add(x2, y1);
      out.add(x1, y1);
      x1 += t, y1 += t, x2 -= t, y2 -= t;
    } while (x2 - x1 >= 0.1 * t && y2 - y1 >= 0.1 * t);
    return;
  }
  // Outward, the innermost ring is t wide across the box's shorter side, and a box whose grown
  // width or height is t or less gives no rings. For a 10 by 10 box with t 3 the sides are 3, 9
  // and, from the closing ring on the box itself, 10.02.
  double b = (x2 - x1 - t) / 2;
  const double c = (y2 - y1 - t) / 2;
  if (b <= 0 || c <= 0) return;
  b = std::min(b, c);
  double l = x1 + b, bo = y1 + b, r = x2 - b, to = y2 - b;
  out.add(l, bo);
  do {
    out.add(r, bo);
    out.add(r, to);
    out.add(l, to);
    out.add(l, bo);
    l -= t, bo -= t, r += t, to += t;
  } while (l >= x1 + 0.1 * t);
  out.add(x2, y1);
  out.add(x2, y2);
  out.add(x1, y2);
  out.add(x1, y1);
  out.add(x2, y1);
}

void SpiralPattern(OutlineWriter& out, PathBounds2D box, double t, double e, bool inward) {
  const double w = double(box.max.x) - box.min.x, h = double(box.max.y) - box.min.y;
  if (w <= 0.01 && h <= 0.01) return;
  EllipticSpiral s;
  s.cx = (double(box.min.x) + box.max.x) / 2;
  s.cy = (double(box.min.y) + box.max.y) / 2;
  // Half the diagonal makes the circle cover the box's corners: 25 for a box of 30 by 40.
  s.rx = s.ry = std::hypot(w, h) / 2;
  s.pitch = t;
  s.angleStep = e;
  s.chord = SpiralChord(t, w, h);
  s.inward = inward;
  s.outerRing = true;
  TraceEllipticSpiral(s, [&](double x, double y) { out.add(x, y); });
}

struct Pt {
  double x, y;
};

// The point of the seed nearest to c: the foot of the perpendicular on a
// segment when it falls within it, else the segment's end point.
Pt NearestSeedPoint(const std::vector<Pt>& seed, const Pt& c) {
  Pt best = seed[0];
  double bestD = (c.x - best.x) * (c.x - best.x) + (c.y - best.y) * (c.y - best.y);
  for (std::size_t k = 1; k < seed.size(); ++k) {
    const Pt a = seed[k - 1], b = seed[k];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // A segment of no length gets 2.0, outside 0 to 1, so its end point is used and nothing is
    // divided by zero. For a seed from (0, 0) to (10, 0) and c at (4, 3), u is 0.4 and the foot is
    // (4, 0).
    const double u = len2 > 0 ? ((c.x - a.x) * dx + (c.y - a.y) * dy) / len2 : 2.0;
    const Pt cand = (u >= 0 && u <= 1) ? Pt{a.x + u * dx, a.y + u * dy} : b;
    const double dd = (c.x - cand.x) * (c.x - cand.x) + (c.y - cand.y) * (c.y - cand.y);
    if (dd < bestD) best = cand, bestD = dd;
  }
  return best;
}

// The region's outer contour: the one that crosses the horizontal middle
// line furthest to the left. False when there is none.
bool OuterContour(const std::vector<PathRecord>& region, std::vector<Pt>& contour) {
  double lo = 1e30, hi = -1e30;
  for (const PathRecord& r : region)
    if (IsContourRecord(r.type)) lo = std::min(lo, double(r.y)), hi = std::max(hi, double(r.y));
  double ym = (lo + hi) / 2;
  for (int attempt = 0; attempt < 64; ++attempt) {
    bool onVertex = false;
    for (const PathRecord& r : region)
      onVertex = onVertex || (IsContourRecord(r.type) && r.y == ym);
    if (!onVertex) break;
    ym += 0.00002;
  }
  double bestX = 1e30;
  std::size_t bestStart = region.size();
  std::size_t start = 0;
  for (std::size_t k = 0; k < region.size(); ++k) {
    const PathRecord& b = region[k];
    if (b.type == kPathMove) {
      start = k;
      continue;
    }
    if (k == 0 || !IsContourRecord(b.type)) continue;
    // The record before is taken as a point unchecked, so the region must hold contour records
    // only, as GroupContoursIntoRegions sees to.
    const PathRecord& a = region[k - 1];
    // Skips edges with both ends on one side of the line, horizontal ones too, so the division
    // below has no zero divisor.
    if ((double(a.y) - ym) * (double(b.y) - ym) >= 0) continue;
    const double x = a.x + (ym - a.y) / (double(b.y) - a.y) * (double(b.x) - a.x);
    if (x < bestX) bestX = x, bestStart = start;
  }
  if (bestStart == region.size()) return false;
  contour.clear();
  for (std::size_t k = bestStart; k < region.size(); ++k) {
    if (k > bestStart && region[k].type == kPathMove) break;
    if (IsContourRecord(region[k].type)) contour.push_back({region[k].x, region[k].y});
  }
  return contour.size() >= 2;
}

// Draws one continuous spiral from a seed in the middle of the outer contour's box out to the
// contour. Each contour point is tied to a seed point, and the path lies between the two at a
// share that grows with the length travelled.
void SeedRingPattern(OutlineWriter& out, const std::vector<PathRecord>& region, double t,
                     bool segmentSeed) {
  std::vector<Pt> c;
  if (region.size() < 4 || !OuterContour(region, c)) return;
  double x1 = 1e30, y1 = 1e30, x2 = -1e30, y2 = -1e30;
  for (const Pt& p : c)
    x1 = std::min(x1, +p.x), y1 = std::min(y1, +p.y), x2 = std::max(x2, +p.x),
    y2 = std::max(y2, +p.y);
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, w = x2 - x1, h = y2 - y1;
  std::vector<Pt> seed{{cx, cy}};
  // For a box of 30 by 10 centred on (15, 5) the seed runs from (5, 5) to (25, 5), 5 away from
  // every side.
  if (segmentSeed && w > h) seed = {{cx - (w - h) / 2, cy}, {cx + (w - h) / 2, cy}};
  if (segmentSeed && h > w) seed = {{cx, cy - (h - w) / 2}, {cx, cy + (h - w) / 2}};
  const bool pointSeed =
      seed.size() == 1 || std::hypot(seed[1].x - seed[0].x, seed[1].y - seed[0].y) < 0.001;
  std::vector<Pt> n(c.size());
  for (std::size_t i = 0; i < c.size(); ++i)
    n[i] = pointSeed ? seed[0] : NearestSeedPoint(seed, c[i]);
  // With a closed contour this makes the end of one turn fall on the start of the next.
  n.front() = n.back();

  double reach = 0;
  for (std::size_t i = 0; i < c.size(); ++i)
    reach = std::max(reach, std::hypot(c[i].x - n[i].x, c[i].y - n[i].y));
  // The turns are rounded up so that the step between them is no wider than t, apart from a
  // tolerance of 0.001 turns: a reach of 10 with t 4 gives 2.5 and so 3 turns.
  const double q = reach / t;
  double whole = std::floor(q);
  if (q - whole > 0.001) whole += 1;
  const long rings = std::max(1L, static_cast<long>(whole));
  std::vector<double> s(c.size(), 0.0);
  for (std::size_t i = 1; i < c.size(); ++i)
    s[i] = s[i - 1] + std::hypot(c[i].x - c[i - 1].x, c[i].y - c[i - 1].y);
  const double length = s.back();
  if (!(length > 0)) return;

  bool any = false;
  Pt last{};
  for (long k = 0; k < rings; ++k) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      // With 3 turns, halfway along the contour in turn k = 1, f is 1/3 + 1/6 = 0.5. The limit of
      // 1 keeps rounding from pushing points beyond the contour.
      const double f = std::min(1.0, double(k) / rings + s[i] / (length * rings));
      const Pt p{n[i].x + (c[i].x - n[i].x) * f, n[i].y + (c[i].y - n[i].y) * f};
      if (any && std::hypot(p.x - last.x, p.y - last.y) <= 0.1) continue;
      out.add(p.x, p.y);
      last = p;
      any = true;
    }
  }
}

}  // namespace

void WriteRegionPattern(std::vector<PathRecord>& region, char letter, char subLetter, float t,
                        float e, std::string_view patternFile) {
  PathBounds2D box;
  RecordBlockExtents2D(region.data(), region.size(), box);
  {
    // The scope ends the writer before the reversal below works on the same file.
    OutlineWriter out(patternFile);
    // The patterns advance by t, so with 0 or less the row loop would not end; this form of the
    // test also turns away NaN.
    if (!(t > 0)) return;
    switch (letter) {
      case 'G':
        ZigzagPattern(out, box, t);
        break;
      case 'Q':
        RingPattern(out, box, t, subLetter == 'A');
        break;
      case 'q':
        SpiralPattern(out, box, t, e, subLetter == 'A');
        break;
      case 'U':
      case 'u':
        SeedRingPattern(out, region, t, letter == 'U');
        break;
      default:
        break;
    }
  }
  // U and u are drawn from the seed outward, so side A needs them reversed; Q and q take their
  // direction while being drawn.
  if ((letter == 'U' || letter == 'u') && subLetter == 'A') ReverseContoursInFile(patternFile);
}

namespace {

void ClipAndAppendRegion(const std::vector<PathRecord>& region, char letter, double link,
                         std::string_view destFile) {
  const std::int32_t count = static_cast<std::int32_t>(region.size());
  // When the split reports false, the pattern is used as drawn. Otherwise the pieces sit in the
  // split file, so the region file can be emptied to take those that are kept.
  if (SplitPathAtBoundary(region.data(), count, kRegionPattern, kSplitPattern, false)) {
    CreateEmptyFileQuiet(kRegionPattern);
    KeepPiecesInsideBoundary(kSplitPattern, kRegionPattern, region.data(), count, kKeptColour, -1);
  }
  if (letter != 'G') {
    CopyOrAppendFile(kRegionPattern, destFile, true);
    return;
  }
  std::vector<PathRecord> pattern;
  ReadAllPathRecords(kRegionPattern, pattern);
  // Rows cut apart by the clipping are joined again across short gaps.
  for (std::size_t i = 1; i < pattern.size(); ++i)
    if (pattern[i].type == kPathMove && PointDistance4(pattern[i - 1], pattern[i]) <= link)
      pattern[i].type = kPathDraw;
  AppendRecords(destFile, pattern);
}

}  // namespace

void GroupContoursIntoRegions(const std::vector<PathRecord>& contours,
                              std::vector<PathRecord>& regions) {
  regions.clear();
  auto table = std::make_unique<PieceTable>();
  PieceTableInit(*table);
  std::int32_t highest = -1;
  PieceTableBuildRecords(contours.data(), contours.size(), highest, *table, 0.0f);
  const bool full = OperationState == kPieceTableFull;
  std::vector<PathPiece> pieces;
  for (std::int32_t n = 0; n <= highest; ++n) {
    PieceTableSelect(*table, n);
    if (table->status == -2) break;
    pieces.push_back(table->piece);
  }
  const PathBounds2D all = table->bounds;
  // A missing piece would leave its contour out of the regions, so a full table or a short count
  // gives an error and no regions. With no contours highest stays -1, the count of 0 matches and
  // the result is empty without an error.
  const bool failed = full || pieces.size() != static_cast<std::size_t>(highest + 1);
  PieceTableFree(*table);
  if (failed) {
    ErrorState = 1;
    return;
  }
  if (pieces.empty()) return;

  auto copyPiece = [&](const PathPiece& p) {
    for (std::int32_t k = p.startRecord; k <= p.endRecord; ++k)
      if (IsContourRecord(contours[static_cast<std::size_t>(k)].type))
        regions.push_back(contours[static_cast<std::size_t>(k)]);
  };
  std::vector<bool> taken(pieces.size(), false);
  const double minX = all.min.x, minY = all.min.y, maxX = all.max.x, maxY = all.max.y;
  // The minimum of 2 keeps the scan finite when the contours have no width or height. An extent of
  // 100 gives cells of 5, an extent of 10 cells of 2.
  const double cellW = std::max((maxX - minX) / 20, 2.0);
  const double cellH = std::max((maxY - minY) / 20, 2.0);
  for (int row = 0; maxY - row * cellH >= minY; ++row) {
    const double y = maxY - row * cellH;
    for (int col = 0; minX + col * cellW <= maxX; ++col) {
      const double x = minX + col * cellW;
      for (;;) {
        if (CheckEscAbort()) return;
        std::size_t best = pieces.size();
        double bestD = 1e20;
        for (std::size_t j = 0; j < pieces.size(); ++j) {
          const PathPiece& p = pieces[j];
          // Drops pieces wholly below or to the right of the cell. Those above or to the left
          // still count, so a piece passed by earlier can be picked up later.
          if (taken[j] || p.maxY < y - cellH || p.minX > x + cellW) continue;
          const double dist = std::hypot(double(p.minX) - x, double(p.maxY) - y);
          if (dist < bestD) best = j, bestD = dist;
        }
        if (best == pieces.size()) break;
        taken[best] = true;
        const PathPiece& lead = pieces[best];
        for (std::size_t j = 0; j < pieces.size(); ++j) {
          const PathPiece& p = pieces[j];
          if (taken[j] || p.minX < lead.minX || p.maxX > lead.maxX || p.minY < lead.minY ||
              p.maxY > lead.maxY)
            continue;
          // One point decides for the whole contour, which holds as long as the contours do not
          // cross.
          const PathRecord& first = contours[static_cast<std::size_t>(p.startRecord)];
          if (!PointInsideContour(contours, static_cast<std::size_t>(lead.startRecord),
                                  static_cast<std::size_t>(lead.endRecord), first.x, first.y))
            continue;
          // Inner contours go in ahead of the one around them, so a region's first contour need
          // not be the outer one; OuterContour has to search for it.
          copyPiece(p);
          taken[j] = true;
        }
        copyPiece(lead);
        regions.push_back(PathRecord{kPathPen, 0.0f, 0.0f, 0.0f});
      }
    }
  }
  // Pieces the scan did not reach follow without a pen record and so form one last region
  // together.
  for (std::size_t j = 0; j < pieces.size(); ++j)
    if (!taken[j]) copyPiece(pieces[j]);
}

void GenerateReliefPattern(std::string_view contourFile, char letter, char subLetter, float t,
                           float e, float linkDistance, std::string_view destFile) {
  // The whole file, however large: a fixed buffer would cut the last
  // contours off.
  std::vector<PathRecord> contours;
  if (!ReadAllPathRecords(contourFile, contours) || contours.size() < 4) {
    OperationState = 2;
    return;
  }
  OperationState = 0;
  CreateEmptyFileQuiet(destFile);
  if (!(t > 0)) return;
  // The floor of 1.05 t lets a step of one t between neighbouring rows be bridged even when
  // linkDistance is smaller.
  const double link = std::max(double(linkDistance), 1.05 * t);

  SaveRecords(kContourWork, contours);
  contours.clear();
  CreateEmptyFileQuiet(kClassified);
  ClassifyContoursInOut(kContourWork, kClassified, true, true, false);
  if (OperationState == 0) ReverseVectorFile(kClassified, -1);
  // A contour too long for the classification would be cut: no pattern is
  // better than one over the wrong region, and the code stays for the caller.
  if (OperationState == kContourTooLong) return;

  std::vector<PathRecord> classified, regions;
  ReadAllPathRecords(kClassified, classified);
  GroupContoursIntoRegions(classified, regions);
  SaveRecords(kContourWork, regions);

  std::size_t at = 0;
  std::vector<PathRecord> region;
  // An error from the grouping stops the loop before the first region. One left from before the
  // call would do the same, so the caller must clear ErrorState first, as BuildOutline does.
  while (at < regions.size() && ErrorState <= 0) {
    const auto end = std::find_if(regions.begin() + static_cast<std::ptrdiff_t>(at), regions.end(),
                                  [](const PathRecord& r) { return r.type == kPathPen; });
    region.assign(regions.begin() + static_cast<std::ptrdiff_t>(at), end);
    at = static_cast<std::size_t>(end - regions.begin()) + 1;
    const bool drawn = std::any_of(region.begin(), region.end(), [](const PathRecord& r) {
      return r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D;
    });
    if (!drawn) continue;
    WriteRegionPattern(region, letter, subLetter, t, e, kRegionPattern);
    ClipAndAppendRegion(region, letter, link, destFile);
  }
}

}  // namespace pelo
