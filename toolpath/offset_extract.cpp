// Level extraction: the pieces of the offset at one distance, segment by
// segment where its cell boundary crosses the fraction distance / reach.

#include <cmath>

#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/path_drawing.h"
#include "toolpath/offset_engine.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

// Collects the output points and drops a point that lies within 0.001 of the last emitted one on
// both axes. A move dropped this way leaves the run open, so pieces that meet end to end become
// one run. The first segment of a contour is exempt, which keeps contours apart.
struct Emitter {
  std::vector<PathRecord>& out;
  bool draw = false;
  bool any = false;
  double lastX = 0, lastY = 0;

  void Emit(std::uint8_t type, double x, double y, bool firstOfContour) {
    if (any && !firstOfContour && std::fabs(x - lastX) <= 0.001 && std::fabs(y - lastY) <= 0.001)
      return;
    out.push_back(PathRecord{type, static_cast<float>(x), static_cast<float>(y), 1.0f});
    if (draw) DrawPathRecord(out.back());
    any = true;
    lastX = x;
    lastY = y;
  }
};

// Where the line from (x0, y0) to (x1, y1) meets the level line.
void MeetLevel(const OffsetSegment& level, double x0, double y0, double x1, double y1, double& x,
               double& y) {
  // Only the position and direction are filled in, because the intersection reads nothing else and
  // treats both segments as endless lines.
  OffsetSegment a{};
  a.x = x0;
  a.y = y0;
  a.dx = x1 - x0;
  a.dy = y1 - y0;
  OffsetLineIntersection(a, level, x, y);
}

}  // namespace

void ExtractOffsetLevelData(const OffsetCellData& data, std::uint8_t gl, float reach,
                            float distance, std::vector<PathRecord>& pieces, std::int16_t colour) {
  pieces.clear();
  const std::vector<CellPointRecord>& v = data.vertices;
  const std::vector<CellPointRecord>& cells = data.cells;
  const std::vector<std::int32_t>& index = data.index;
  // The negated comparison also turns away a NaN reach, before the division below.
  if (v.empty() || index.empty() || !(reach > 0)) return;
  const double f = double(distance) / reach;
  const std::uint8_t side = gl == 0 ? 1 : 0;
  Emitter emit{pieces};
  emit.draw = (colour & 0x8000) == 0 && ErrorState >= -1;
  if (emit.draw) SetDrawMode(kRopCopyPen, colour);

  CellPointRecord contourFirst = v[0], prev = v[0];
  bool firstOfContour = true;
  std::size_t segment = 0;
  std::vector<CellPointRecord> pts;
  for (std::size_t r = 1; r < v.size(); ++r) {
    const CellPointRecord& rec = v[r];
    // A move record ends the contour before it: vertices a, b, c followed by a move give the
    // segments a-b, b-c and c-a.
    const CellPointRecord end = rec.type == kPathMove ? contourFirst : rec;
    OffsetSegment s{};
    OffsetSegmentFromPoints(s, prev.x, prev.y, end.x, end.y);
    // Read before the flag is updated, so it is true just for the segment that leaves the first
    // vertex of a contour.
    const bool first = firstOfContour;
    firstOfContour = rec.type == kPathMove;
    if (rec.type == kPathMove) contourFirst = rec;
    prev = rec;
    if (segment + 1 >= index.size()) break;
    const std::int64_t a = index[segment], b = index[segment + 1];
    ++segment;
    // The segment number has already advanced, so skipping an empty or invalid range keeps index
    // and vertices in step.
    if (a < 0 || b <= a || b > static_cast<std::int64_t>(cells.size())) continue;
    pts.assign(cells.begin() + a, cells.begin() + b);
    // A lone point gets a twin 0.001 further along the larger axis: dx 4, dy 2 gives a shift of
    // (0.001, 0.0005). Both have the same fraction, so no crossing arises between them.
    if (pts.size() == 1) {
      CellPointRecord extra = pts[0];
      const double div = 1000 * (s.steep ? s.dy : s.dx);
      if (div != 0) {
        extra.x += s.dx / div;
        extra.y += s.dy / div;
      }
      pts.push_back(extra);
    }
    OffsetSegment level = s;
    double nx, ny;
    OffsetNormal(s, side, distance, nx, ny);
    level.x += nx;
    level.y += ny;

    bool above = false;
    double x, y;
    // The boundary already starts beyond the level, so the piece opens on the level line itself.
    if (pts[0].fraction > f) {
      MeetLevel(level, s.x, s.y, pts[0].x, pts[0].y, x, y);
      emit.Emit(kPathMove, x, y, first);
      above = true;
    }
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
      const double fk = pts[k].fraction, fk1 = pts[k + 1].fraction;
      // Rising through f opens a piece and falling closes it. The strict side of each test keeps
      // the divisor from being zero. Fractions 0.2 and 0.6 with f = 0.3 give u = 0.25.
      if (above ? (fk > f && f >= fk1) : (fk <= f && f < fk1)) {
        const double u = (fk - f) / (fk - fk1);
        x = pts[k].x + u * (pts[k + 1].x - pts[k].x);
        y = pts[k].y + u * (pts[k + 1].y - pts[k].y);
        emit.Emit(above ? kPathDraw : kPathMove, x, y, first);
        above = !above;
      }
    }
    const CellPointRecord& last = pts.back();
    const double ex = s.x + s.dx, ey = s.y + s.dy;
    // A piece still open at the end is closed on the level line, unless the last point coincides
    // with the segment end and gives no direction.
    if (above && (std::fabs(ex - last.x) > 0.0008 || std::fabs(ey - last.y) > 0.0008)) {
      MeetLevel(level, ex, ey, last.x, last.y, x, y);
      emit.Emit(kPathDraw, x, y, first);
    }
  }
}

void ExtractOffsetLevel(const std::string& targetName, std::uint8_t gl, float reach, float distance,
                        std::int16_t colour) {
  OffsetCellData data;
  OffsetReadRecords(kOffsetVerticesFile, data.vertices);
  OffsetReadRecords(kOffsetCellsFile, data.cells);
  OffsetReadRecords(kOffsetCellIndexFile, data.index);
  std::vector<PathRecord> pieces;
  ExtractOffsetLevelData(data, gl, reach, distance, pieces, colour);
  OffsetWriteRecords(targetName, pieces);
}

}  // namespace pelo
