/*
 * Turns DXF entities into path and text records, taking them through a block's base, scale,
 * rotation and insertion point. transformEntity normalises and maps one entity; expandInsert has
 * the result written at once, while copyBlockInto stores it in the last block. Writing goes from
 * emitEntity, which puts layer and line type records before the geometry, to writeRecord, which
 * drops repeated points and buffers the rest until flushRecords; texts go straight to out_. The
 * last layer, line type and point are remembered between entities, so what one call writes depends
 * on the calls before it.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "formats/dxf_reader.h"
#include "platform/cancel.h"
#include "platform/plane_geometry.h"

namespace pelo {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A negative sweep turns clockwise; the sweeps emitEntity works out for arcs are counter-clockwise
// and positive.
constexpr float kFullTurnCw = -6.2831855f;

// Angle 0..2pi of a point around a centre.
double AngleAround(double cx, double cy, double r, double px, double py) {
  float a;
  AngleOnCircle(a, static_cast<float>(px), static_cast<float>(py), static_cast<float>(cx),
                static_cast<float>(r), static_cast<float>(cy));
  return a;
}

// Takes off one turn at most, which is enough for the sum of two angles within 0 .. 2 pi: 6 + 1 =
// 7 becomes about 0.717. Negative angles pass unchanged.
float ReduceOnce(float a) {
  return a > kTwoPi ? static_cast<float>(a - kTwoPi) : a;
}

// Replaces a line from (X1, Y1) to (X2, Y2) with bulge X4 by the arc through both ends. The bulge
// is the tangent of a quarter of the arc's angle, so 1 is a half circle: (0, 0) to (2, 0) gives
// theta = pi, t = 1, centre (1, 0), start pi and end 0. The bulge must not be 0, as t divides by
// the sine. With coinciding ends the entity stays a line.
void BulgeToArc(DxfEntity& e) {
  double x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
  double h = std::hypot(x2 - x1, y2 - y1);
  if (h == 0) return;
  double theta = 4.0 * std::atan(static_cast<double>(e.X4));
  double t = h / (2.0 * std::sin(theta / 2.0));
  double phi = std::atan2(y2 - y1, x2 - x1);
  double psi = phi + (std::numbers::pi - theta) / 2.0;
  double cx = x1 + t * std::cos(psi), cy = y1 + t * std::sin(psi);
  double r = std::fabs(t), start, end;
  // Arcs run counter-clockwise from start to end. A negative bulge makes t negative and runs
  // clockwise, so its ends change places.
  if (t >= 0) {
    start = AngleAround(cx, cy, r, x1, y1);
    end = AngleAround(cx, cy, r, x2, y2);
  } else {
    start = AngleAround(cx, cy, r, x2, y2);
    end = AngleAround(cx, cy, r, x1, y1);
  }
  e.kind = kDxfArc;
  e.X1 = static_cast<float>(cx);
  e.Y1 = static_cast<float>(cy);
  e.X2 = static_cast<float>(r);
  // A second radius of 0 means the same as the first; transformEntity fills it in.
  e.Y2 = 0;
  e.X4 = static_cast<float>(start);
  e.Y4 = static_cast<float>(end);
}

// The angles of an arc mirrored in X (about the Y axis), in Y, or both: a
// mirror in one axis turns the arc the other way, so its start and end
// change places; both at once turn it by half a turn. Kept in 0 .. 2 pi.
void MirrorArcAngles(DxfEntity& e, bool inX, bool inY) {
  if (!inX && !inY) return;
  double a0 = e.X4, a1 = e.Y4;
  if (inX && inY) {
    a0 += std::numbers::pi;
    a1 += std::numbers::pi;
  } else if (inX) {
    // Both new angles need the old ones, hence the temporary: 0 .. pi/2 becomes pi/2 .. pi.
    const double s = std::numbers::pi - a1;
    a1 = std::numbers::pi - a0;
    a0 = s;
  } else {
    const double s = -a1;
    a1 = -a0;
    a0 = s;
  }
  const auto turn = [](double v) {
    v = std::fmod(v, kTwoPi);
    return static_cast<float>(v < 0 ? v + kTwoPi : v);
  };
  e.X4 = turn(a0);
  e.Y4 = turn(a1);
}

// Base, scale, rotation, insertion, in that order. With base (1, 0), scale 2, a quarter turn and
// insertion (10, 0), the point (2, 0) goes to (2, 0), then (0, 2), then (10, 2).
void MapPoint(const DxfTransform& t, float& x, float& y) {
  double px = t.scaleX * (static_cast<double>(x) - t.baseX);
  double py = t.scaleY * (static_cast<double>(y) - t.baseY);
  if (t.rotation != 0) {
    double c = std::cos(t.rotation), s = std::sin(t.rotation);
    double rx = c * px - s * py, ry = s * px + c * py;
    px = rx;
    py = ry;
  }
  x = static_cast<float>(px + t.insertX);
  y = static_cast<float>(py + t.insertY);
}

// The layer name in the two name records: characters 1 to 10 and a zero
// byte as a string of length 11, then characters 11 to 20 and a zero byte.
void LayerNameRecords(const std::string& name, PathRecord& first, PathRecord& second) {
  std::memset(&first, 0, sizeof first);
  std::memset(&second, 0, sizeof second);
  first.type = kPathToolName1;
  second.type = kPathToolName2;
  auto* a = reinterpret_cast<std::uint8_t*>(&first);
  auto* b = reinterpret_cast<std::uint8_t*>(&second);
  // The first part is filled up with blanks, the second is not: "ABC" gives ABC and seven blanks,
  // then a string of length 1 holding just the zero byte that memset left.
  std::string padded = name.substr(0, 11);
  padded.resize(11, ' ');
  a[1] = 11;
  std::memcpy(a + 2, padded.data(), 10);
  a[12] = 0;
  std::string rest = name.size() > 10 ? name.substr(10, 10) : std::string();
  b[1] = static_cast<std::uint8_t>(rest.size() + 1);
  std::memcpy(b + 2, rest.data(), rest.size());
}

// A style name becomes a font file name only when it is a plain base name.
bool PlainFontName(const std::string& name) {
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find(':') == std::string::npos && name.find("..") == std::string::npos;
}

// Windows-1252 bytes of the DOS code page 850 characters 128..255 ('-' where
// Windows-1252 has no such character).
const std::uint8_t kCp850ToWin1252[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, '-',
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    '-',  '-',  '-',  '-',  '-',  0xC1, 0xC2, 0xC0, 0xA9, '-',  '-',  '-',  '-',  0xA2, 0xA5, '-',
    '-',  '-',  '-',  '-',  '-',  '-',  0xE3, 0xC3, '-',  '-',  '-',  '-',  '-',  '-',  '-',  0xA4,
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, '-',  0xCD, 0xCE, 0xCF, '-',  '-',  '-',  '-',  0xA6, 0xCC, '-',
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
    0xAD, 0xB1, '-',  0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, '-',  0xA0,
};

// Class 1 turns DOS bytes into Windows-1252; any other class turns a few Windows-1252 bytes back,
// such as 0xE4 into 0x84, and leaves the rest. One byte replaces one byte, so the length stays as
// it was.
void ConvertCodePage(std::string& text, std::uint8_t codePageClass) {
  for (char& ch : text) {
    auto c = static_cast<std::uint8_t>(ch);
    if (codePageClass == 1) {
      if (c == 0)
        c = 255;
      else if (c >= 128)
        c = kCp850ToWin1252[c - 128];
    } else {
      switch (c) {
        case 0xB0:
          c = 0xF8;
          break;
        case 0xB1:
          c = 0xF1;
          break;
        case 0xB2:
          c = 0xFD;
          break;
        case 0xB6:
          c = 0xE3;
          break;
        case 0xC4:
          c = 0x8E;
          break;
        case 0xD6:
          c = 0x99;
          break;
        case 0xDC:
          c = 0x9A;
          break;
        case 0xDF:
          c = 0xE1;
          break;
        case 0xE4:
          c = 0x84;
          break;
        case 0xF6:
          c = 0x94;
          break;
        case 0xFC:
          c = 0x81;
          break;
        default:
          break;
      }
    }
    ch = static_cast<char>(c);
  }
}

}  // namespace

// Angles are in radians. What X4 holds depends on the kind: a bulge for a vertex, an angle for an
// arc or text, a coordinate for a solid. With write set, the mapped entity is emitted and e gets
// back its values from entry, so that a block's entity can be inserted again; otherwise e keeps
// the result.
void DxfReader::transformEntity(DxfEntity& e, bool write, const DxfTransform& t) {
  DxfEntity saved;
  if (write) saved = e;
  if (e.kind == kDxfArc || e.kind == kDxfInsert || e.kind == kDxfText) {
    if (std::fabs(e.X4) > kTwoPi) {
      // Keeps the fraction of a turn with its sign: 2.5 turns become half a turn, -2.5 become
      // minus half a turn.
      double turns = e.X4 / kTwoPi;
      e.X4 = static_cast<float>((turns - std::trunc(turns)) * kTwoPi);
    }
  }
  if (e.kind == kDxfVertex) {
    e.kind = kDxfLine;
    if (e.X4 != 0) BulgeToArc(e);
  }
  const float a = t.rotation;
  switch (e.kind) {
    case kDxfPoint:
      MapPoint(t, e.X1, e.Y1);
      break;
    case kDxfLine:
      MapPoint(t, e.X1, e.Y1);
      MapPoint(t, e.X2, e.Y2);
      break;
    case kDxfCircle:
    case kDxfArc: {
      // An extrusion towards -Z is the plane seen from below: X and the
      // turning sense of the angles are mirrored, as CAD programs mean it.
      if (e.extrusionZ < 0) {
        // Mirrored before the mapping, as the transform applies to the unmirrored plane. Setting
        // extrusionZ to 1 keeps an entity stored by copyBlockInto from being mirrored again when
        // it is next transformed.
        e.X1 = -e.X1;
        MirrorArcAngles(e, true, false);
        e.extrusionZ = 1;
      }
      MapPoint(t, e.X1, e.Y1);
      // A negative scale mirrors the arc; the radii are the scales' sizes.
      e.Y2 = std::fabs(t.scaleY) * (e.Y2 != 0 ? e.Y2 : e.X2);
      // Must follow the line for Y2, which falls back on the unscaled X2: radius 5 with scales 2
      // and 3 gives 10 and 15.
      e.X2 = std::fabs(t.scaleX) * e.X2;
      if (e.kind == kDxfArc) {
        // Mirror first, then rotate, as MapPoint scales before it rotates.
        MirrorArcAngles(e, t.scaleX < 0, t.scaleY < 0);
        if (a != 0) {
          e.X4 = ReduceOnce(e.X4 + a);
          e.Y4 = ReduceOnce(e.Y4 + a);
        }
      }
      break;
    }
    case kDxfSolid:
      MapPoint(t, e.X1, e.Y1);
      MapPoint(t, e.X2, e.Y2);
      MapPoint(t, e.X3, e.Y3);
      MapPoint(t, e.X4, e.Y4);
      break;
    case kDxfText:
      // Y3 and Z3 are the alignment point; a coordinate that is 0 is taken from the insertion
      // point. This has to happen before X1 and Y1 are mapped, or the copy would be mapped twice.
      if (e.Y3 == 0) e.Y3 = e.X1;
      if (e.Z3 == 0) e.Z3 = e.Y1;
      MapPoint(t, e.X1, e.Y1);
      MapPoint(t, e.Y3, e.Z3);
      e.X4 = ReduceOnce(e.X4 + a);
      break;
    default:
      break;
  }
  if (write) {
    emitEntity(e);
    e = saved;
  }
}

void DxfReader::expandInsert(int block, std::uint8_t insertLineType, const DxfTransform& t) {
  if (block < 0) return;
  auto& list = blocks_[block].entities;
  for (std::size_t i = 0; i < list.size() && result == kDxfOk; ++i) {
    if (insertRecords_ >= kDxfInsertRecordLimit) {
      flags |= kDxfInsertRefused;
      return;
    }
    // Compared with a threshold rather than a multiple, because the count can grow by several
    // records per entity and step over an exact value.
    if (insertRecords_ >= nextEscPoll_) {
      nextEscPoll_ = insertRecords_ + kDxfEscPollRecords;
      if (CheckEscAbort()) {
        result = kDxfStopped;
        return;
      }
    }
    const std::uint64_t before = written_;
    DxfEntity& e = list[i];
    if (e.lineType == 255) {
      if (e.layer != 0)
        e.lineType = e.layer < layers_.size() ? layers_[e.layer].lineType : 255;
      else
        e.lineType = insertLineType;
    }
    transformEntity(e, true, t);
    // An entity that writes nothing still costs its turn.
    insertRecords_ += std::max<std::uint64_t>(1, written_ - before);
  }
}

void DxfReader::copyBlockInto(int block, const DxfTransform& t) {
  if (block < 0 || blocks_.empty()) return;
  std::size_t target = blocks_.size() - 1;
  // A block that inserts itself would copy its own list without end.
  if (static_cast<std::size_t>(block) == target) {
    flags |= kDxfInsertRefused;
    return;
  }
  // Copies are transformed one by one, so the source block stays as it is. On reaching the limit,
  // those already added remain, and curBlock_ and curEntity_ point at the last of them.
  const std::size_t count = blocks_[block].entities.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (blockEntities_ >= kDxfBlockEntityLimit) {
      flags |= kDxfInsertRefused;
      break;
    }
    DxfEntity copy = blocks_[block].entities[i];
    transformEntity(copy, false, t);
    blocks_[target].entities.push_back(std::move(copy));
    ++blockEntities_;
    curBlock_ = static_cast<int>(target);
    curEntity_ = static_cast<int>(blocks_[target].entities.size()) - 1;
  }
}

void DxfReader::writeBounds() {
  // Bounds without extent in x or in y, as of a single vertical line, are not written.
  if (extMin_[0] != extMax_[0] && extMin_[1] != extMax_[1]) {
    writeRecord(PathRecord{kPathBoundsMin, extMin_[0], extMin_[1], extMin_[2]});
    writeRecord(PathRecord{kPathBoundsMax, extMax_[0], extMax_[1], extMax_[2]});
  }
}

void DxfReader::emitEntity(const DxfEntity& e) {
  if (e.layer != lastLayer_) {
    writeRecord(PathRecord{kPathPen, static_cast<float>(e.layer), 0, 0});
    PathRecord first, second;
    LayerNameRecords(e.layerName, first, second);
    writeRecord(first);
    writeRecord(second);
    lastLayer_ = e.layer;
  }
  std::uint8_t lt = e.lineType;
  if (lt == 255 && e.layer < layers_.size()) lt = layers_[e.layer].lineType;
  // Neither the entity nor its layer names a line type: CONTINUOUS is used, or index 0 if the
  // table has none.
  if (lt == 255) {
    flags |= kDxfUnknownLineType;
    lt = 0;
    for (std::size_t i = 0; i < lineTypes.size(); ++i)
      if (lineTypes[i].name == "CONTINUOUS") {
        lt = static_cast<std::uint8_t>(i);
        break;
      }
  }
  if (lt != lastLineType_) {
    writeRecord(PathRecord{kPathLineType, static_cast<float>(lt), 0, 0});
    lastLineType_ = lt;
  }
  // Radii for circles and arcs only. Y2 must have been filled in by transformEntity, since a 0
  // here would select the ellipse records.
  const float r = e.X2, r2 = e.Y2;
  switch (e.kind) {
    case kDxfPoint:
      writeRecord(PathRecord{kPathMove, e.X1, e.Y1, 0});
      writeRecord(PathRecord{kPathDraw, e.X1, e.Y1, e.Z1});
      break;
    case kDxfLine:
      writeRecord(PathRecord{kPathMove, e.X1, e.Y1, 0});
      // The move carries no height, so a line with z starts with a 3D draw at its own first point.
      if (e.Z1 != 0 || e.Z2 != 0) {
        writeRecord(PathRecord{kPathDraw3D, e.X1, e.Y1, e.Z1});
        writeRecord(PathRecord{kPathDraw3D, e.X2, e.Y2, e.Z2});
      } else {
        writeRecord(PathRecord{kPathDraw, e.X2, e.Y2, 0});
      }
      break;
    case kDxfCircle:
      writeRecord(PathRecord{kPathMove, e.X1 + r, e.Y1, 0});
      if (r != r2) {
        writeRecord(PathRecord{kPathEllipseRadii, r, r2, 0});
        writeRecord(PathRecord{kPathEllipseArc, 0, kFullTurnCw, 0});
      } else {
        writeRecord(PathRecord{kPathArc, r, 0, kFullTurnCw});
      }
      break;
    case kDxfArc: {
      const float a0 = e.X4;
      writeRecord(PathRecord{kPathMove, static_cast<float>(e.X1 + r * std::cos(a0)),
                             static_cast<float>(e.Y1 + r2 * std::sin(a0)), 0});
      // An arc across angle 0 ends at a smaller angle than it starts: from 5.5 to 0.5 gives -5,
      // plus one turn about 1.283.
      double s = static_cast<double>(e.Y4) - e.X4;
      if (s < 0) s += kTwoPi;
      if (r != r2) {
        writeRecord(PathRecord{kPathEllipseRadii, r, r2, 0});
        writeRecord(PathRecord{kPathEllipseArc, a0, static_cast<float>(s), 0});
      } else {
        writeRecord(PathRecord{kPathArc, r, a0, static_cast<float>(s)});
      }
      break;
    }
    case kDxfSolid:
      // DXF stores the last two corners crosswise, so 4 comes before 3; in stored order a square
      // would become a bow tie.
      writeRecord(PathRecord{kPathMove, e.X1, e.Y1, 0});
      writeRecord(PathRecord{kPathDraw, e.X2, e.Y2, 0});
      writeRecord(PathRecord{kPathDraw, e.X4, e.Y4, 0});
      writeRecord(PathRecord{kPathDraw, e.X3, e.Y3, 0});
      writeRecord(PathRecord{kPathDraw, e.X1, e.Y1, 0});
      break;
    case kDxfText:
      emitText(e);
      break;
    default:
      break;
  }
}

void DxfReader::emitText(const DxfEntity& e) {
  DxfTextRecord t;
  std::memset(&t, 0, sizeof t);
  const int h = static_cast<int>(e.Z1), v = static_cast<int>(e.Z2);
  t.x = h == 3 ? e.X1 : e.Y3;
  t.y = e.Z3;
  static const std::uint8_t kHorizontal[] = {12, 26, 18, 12};
  static const std::uint8_t kVertical[] = {64, 128, 192};
  // The sum of a horizontal and a vertical code: h 1 and v 2 give 26 + 192 = 218. Values outside
  // the tables count as 12 and 64.
  t.alignment = static_cast<std::uint8_t>((h >= 0 && h <= 3 ? kHorizontal[h] : 12) +
                                          (v >= 0 && v <= 2 ? kVertical[v] : 64));
  std::string font;
  if (e.Y2 >= 0 && e.Y2 < styles_.size())
    font = styles_[static_cast<std::size_t>(e.Y2)].name.substr(0, 12);
  else
    flags |= kDxfUnknownStyle;
  if (!PlainFontName(font)) font.clear();
  t.font.set(font);
  t.tagK = 'K';
  t.height = e.X2;
  t.tagV = 'V';
  t.widthFactor = e.X3 == 0 ? 1.0f : e.X3;
  t.totalWidth = 0;
  t.oblique = static_cast<float>(e.Y4 * 180.0 / std::numbers::pi);
  t.spacing = 2.5f;
  t.radius = 0;
  t.rotation = static_cast<float>(e.X4 * 180.0 / std::numbers::pi);
  t.tagP = 'P';
  t.angle = 0;
  // Cut to 100 bytes before the conversion, which keeps the length, so textLen and the copy below
  // agree.
  std::string text = e.text.substr(0, 100);
  ConvertCodePage(text, codePageClass);
  t.textLen = static_cast<std::uint8_t>(text.size());
  std::memcpy(t.text, text.data(), text.size());
  t.layer = e.layer;
  if (text.empty()) return;
  ++written_;
  ++geometryRecords;
  if (!out_.writeTextRecord(t)) result = kDxfWriteError;
}

// Only a move after a move, or a draw after a draw, at a coinciding point is dropped; a point
// entity's move and draw differ in type and both stay. Any record other than a move or draw clears
// last_, so the next point is kept. Fewer than 1000 records stay in the buffer until flushRecords
// is called.
void DxfReader::writeRecord(const PathRecord& r) {
  if ((r.type == kPathDraw || r.type == kPathMove) && last_.type == r.type &&
      PointsCoincide2(r, last_))
    return;
  if (r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D)
    last_ = r;
  else
    last_.type = 0;
  buffer_.push_back(r);
  ++written_;
  switch (r.type) {
    case kPathMove:
    case kPathDraw:
    case kPathDraw3D:
    case kPathArc:
    case kPathEllipseRadii:
    case kPathEllipseArc:
      ++geometryRecords;
      break;
    default:
      break;
  }
  if (buffer_.size() >= 1000) flushRecords();
}

void DxfReader::flushRecords() {
  if (buffer_.empty()) return;
  // The buffer is emptied even after a failed write; expandInsert stops on the changed result.
  if (!out_.writePathRecords(buffer_.data(), buffer_.size())) result = kDxfWriteError;
  buffer_.clear();
}

}  // namespace pelo
