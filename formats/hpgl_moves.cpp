/*
 * Turns path moves and arcs into plotter command text, with one routine per dialect, chosen by
 * device number. HpglMoveTo packs a move into a Target and hands it to the device's routine, which
 * weighs it against the last point kept in HpglJob, writes a line if one is due and stores the new
 * point. Skipped repeats, relative steps and shortened prefixes rest on that stored state, so
 * moves have to arrive in path order. HpglArc consumes a centre and sweep left in arcMark
 * beforehand and starts from the same stored point. The parking moves go through HpglMoveTo as
 * well.
 */
#include <cmath>
#include <numbers>

#include "formats/hpgl_dialects.h"
#include "platform/plane_geometry.h"

namespace pelo {
namespace {

// HpglMoveTo folds kPathDraw3D into kCut, so the dialect routines only have to tell these three
// kinds apart.
constexpr std::uint8_t kCut = kPathDraw;
constexpr std::uint8_t kTravel = kPathMove;
constexpr std::uint8_t kRapid = kPathRapid3D;

// The target as the dialect tables name it.
struct Target {
  std::uint8_t kind;
  float x, y, z;
};

// The limit is inclusive and taken per axis: with res 0.025 a step from 10.0 to 10.02 counts as no
// move. A change of kind never does, so a pen-up or pen-down on the spot still gets through.
bool WithinXY(const HpglJob& j, const Target& t) {
  return t.kind == j.lastKind && std::fabs(t.x - j.lastX) <= j.res &&
         std::fabs(t.y - j.lastY) <= j.res;
}

bool WithinXYZ(const HpglJob& j, const Target& t) {
  return WithinXY(j, t) && std::fabs(t.z - j.lastZ) <= j.res;
}

// Exact comparison without tolerance: the smallest difference counts as a move.
bool EqualXY(const HpglJob& j, const Target& t) {
  return t.kind == j.lastKind && t.x == j.lastX && t.y == j.lastY;
}

bool EqualXYZ(const HpglJob& j, const Target& t) {
  return EqualXY(j, t) && t.z == j.lastZ;
}

// Leaves lastZ alone, for lines that send no height: the stored Z stays what it was before the
// move.
void RememberXY(HpglJob& j, const Target& t) {
  j.lastKind = t.kind;
  j.lastX = t.x;
  j.lastY = t.y;
}

void RememberXYZ(HpglJob& j, const Target& t) {
  RememberXY(j, t);
  j.lastZ = t.z;
}

// prefix X s Y [s Z] ";" with the given Z sign; the devices without ";"
// pass end = false.
HpglText PointLine(const HpglJob& j, std::string_view prefix, const Target& t, int zSign,
                   bool end = true) {
  HpglText line(prefix);
  line.units(t.x, j.res).add(j.sep).units(t.y, j.res);
  // A sign of 0 drops the Z field and -1 turns the height round: z 2 with res 0.025 goes out as
  // -80.
  if (zSign != 0) line.add(j.sep).units(double(zSign) * t.z, j.res);
  if (end) line.add(';');
  return line;
}

// The relative step of device 0 and 2: the rounded unit counts.
double Steps(float to, float from, float res) {
  // Widened to double before the subtraction so that the rounding works on the exact difference.
  // From 0 to 0.06 with res 0.025 is 2.4 units, which gives 2.
  return static_cast<double>(RoundedInt32((double(to) - from) / res));
}

void PlainPen(HpglJob& j, const Target& t) {
  // Devices -1 and 12.
  if (WithinXY(j, t)) return;
  if (t.kind == kCut) HpglWriteLine(j, PointLine(j, "PD", t, 0));
  if (t.kind == kTravel) HpglWriteLine(j, PointLine(j, "PU", t, 0));
  // A rapid writes nothing but is stored, so a cut at the same point afterwards differs in kind
  // and is written. A step skipped above is not stored: the distance goes on being measured from
  // the last stored point.
  RememberXY(j, t);
}

void Relative3D(HpglJob& j, const Target& t) {
  // Device 0: relative steps on every call; the last point follows the
  // rounded steps, so rounding never piles up along a path.
  const double dx = Steps(t.x, j.lastX, j.res), dy = Steps(t.y, j.lastY, j.res),
               dz = Steps(t.z, j.lastZ, j.res);
  // The kind of move has no place in this line, and a zero step is sent like any other.
  HpglText line("MR");
  line.rounded(dx).add(j.sep).rounded(dy).add(j.sep).rounded(dz).add(';');
  HpglWriteLine(j, line);
  j.lastKind = t.kind;
  // With res 0.025, going 0, 0.06, 0.12 sends 2 steps and stores 0.05, then sends 0.07 / 0.025 =
  // 2.8, so 3. The sum of 5 units is 0.125; storing the target itself would give 2 + 2 units, only
  // 0.1.
  j.lastX = static_cast<float>(j.lastX + dx * j.res);
  j.lastY = static_cast<float>(j.lastY + dy * j.res);
  j.lastZ = static_cast<float>(j.lastZ + dz * j.res);
}

void Relative2D(HpglJob& j, const Target& t) {
  // Device 2.
  const double dx = Steps(t.x, j.lastX, j.res), dy = Steps(t.y, j.lastY, j.res);
  // Returns without storing anything, so steps under half a unit add up until they round to one. A
  // new kind passes even with zero steps, because the pen command has to go out.
  if (t.kind == j.lastKind && dx == 0 && dy == 0) return;
  std::string_view prefix = "PR ";
  if (t.kind != j.lastKind) {
    if (t.kind == kCut) prefix = "PD; PR ";
    if (t.kind == kTravel) prefix = "PU; PR ";
    if (t.kind == kRapid) prefix = "";
  }
  HpglText line(prefix);
  line.rounded(dx).add(j.sep).rounded(dy).add(';');
  HpglWriteLine(j, line);
  j.lastKind = t.kind;
  j.lastX = static_cast<float>(j.lastX + dx * j.res);
  j.lastY = static_cast<float>(j.lastY + dy * j.res);
}

// Skips repeats by a fixed 0.001 instead of the resolution. A skipped move leaves speedChanged
// set, so the next line that is written still reacts to it.
void Portatec(HpglJob& j, const Target& t) {
  // Device 4.
  if (t.kind == j.lastKind && std::fabs(t.x - j.lastX) <= 0.001f &&
      std::fabs(t.y - j.lastY) <= 0.001f && std::fabs(t.z - j.lastZ) <= 0.001f)
    return;
  std::string_view prefix;
  // The bare PA is enough only while neither kind nor speed has changed. After a speed change even
  // a cut following a cut starts with PD again.
  if (t.kind == j.lastKind && !j.speedChanged)
    prefix = "PA";
  else if (t.kind == kCut)
    prefix = "PD;PA";
  else if (t.kind == kTravel)
    prefix = j.speedChanged ? "PD;PU;PA" : "PU;PA";
  j.speedChanged = false;
  HpglWriteLine(j, PointLine(j, prefix, t, 1));
  RememberXYZ(j, t);
}

void Morva(HpglJob& j, const Target& t) {
  // Device 5: comma-separated fields with no line ends. Its cuts are
  // relative steps, so the last point is where the written steps have
  // brought the device: rounding never piles up along a path, and a run of
  // steps each shorter than a unit is written once their sum is one.
  if (t.kind == kCut) {
    const double dx = Steps(t.x, j.lastX, j.res), dy = Steps(t.y, j.lastY, j.res),
                 dz = Steps(t.z, j.lastZ, j.res);
    // The first cut after a travel is written even if all three steps are 0.
    if (t.kind != j.lastKind || dx != 0 || dy != 0 || dz != 0) {
      HpglText line("V");
      line.rounded(dx).add(',').rounded(dy).add(',').rounded(dz).add(',');
      HpglEmit(j, line.view());
      j.lastX = static_cast<float>(j.lastX + dx * j.res);
      j.lastY = static_cast<float>(j.lastY + dy * j.res);
      j.lastZ = static_cast<float>(j.lastZ + dz * j.res);
    }
    j.lastKind = t.kind;
    return;
  }
  if (t.kind == kTravel) {
    // An absolute move: the device stands on the rounded point, and its Z
    // is the travel height again.
    if (t.kind != j.lastKind || std::fabs(t.x - j.lastX) > j.res ||
        std::fabs(t.y - j.lastY) > j.res) {
      HpglEmit(j, "W0,");
      HpglText line("R");
      line.units(t.x, j.res).add(',').units(t.y, j.res).add(',');
      HpglEmit(j, line.view());
      // With res 0.025 an x of 10.01 is 400.4 units, sent as 400 and stored as 10.0. The next
      // relative cut then counts from where the device really stands.
      j.lastX = static_cast<float>(RoundedInt32(double(t.x) / j.res) * double(j.res));
      j.lastY = static_cast<float>(RoundedInt32(double(t.y) / j.res) * double(j.res));
    }
    j.lastKind = t.kind;
    j.lastZ = t.z;
  }
}

// Takes the target by value because the first move changes its Z, and the changed height is also
// what gets stored.
void Roland3D(HpglJob& j, Target t) {
  // Device 8.
  if (t.kind == kTravel) HpglSetSpeed(j, 6.0f);
  // The line below inverts Z, so a safeHeight of 5 with res 0.025 is sent as 200.
  // WriteHpglFamily's walk clears firstMove after its first travel, not this routine.
  if (j.firstMove) t.z = -j.safeHeight;
  HpglWriteLine(j, PointLine(j, "Z ", t, -1, false));
  RememberXYZ(j, t);
}

void MultiCam(HpglJob& j, const Target& t) {
  // Device 9.
  if (EqualXYZ(j, t)) return;
  if (t.kind == kCut) HpglWriteLine(j, PointLine(j, "PD", t, 1));
  if (t.kind == kRapid) HpglWriteLine(j, PointLine(j, "", t, 1));
  if (t.kind == kTravel) {
    // The path walk hides this flag during the very first travel and sets it again afterwards.
    // That approach therefore goes out as PU, and the following move to travel height takes this
    // branch.
    if (j.toolChangePending) {
      HpglWriteLine(j, "SF100;");
      HpglWriteLine(j, PointLine(j, "PD", t, 1));
      j.toolChangePending = false;
      // The SF line is written directly and not through HpglSetSpeed, so the sent speed has to be
      // noted by hand.
      j.speedSent = 6.0f;
    } else {
      HpglWriteLine(j, PointLine(j, "PU", t, 1));
    }
  }
  RememberXYZ(j, t);
}

// The spindle switched on after a tool change of devices 10 and 17.
void SpindleOn(HpglJob& j) {
  HpglText line("RVS");
  line.rounded(j.spindleSpeed).add(';');
  HpglWriteLine(j, line);
  j.spindleSpeedSent = j.spindleSpeed;
}

void Vhf(HpglJob& j, const Target& t) {
  // Device 10: Y runs the other way.
  const std::string_view prefix = t.kind == kCut ? "PA" : "GA";
  // Only the written text is mirrored. The comparison and the stored point keep the path's own Y;
  // otherwise HpglParkMoves, which feeds lastY back in, would have it mirrored twice.
  Target mirrored = t;
  mirrored.y = -t.y;
  // The order matters: first to the point without a Z field, then the spindle on, and only then
  // the same point with its height.
  if (j.toolChangePending) {
    HpglWriteLine(j, PointLine(j, prefix, mirrored, 0));
    SpindleOn(j);
    HpglWriteLine(j, PointLine(j, prefix, mirrored, 1));
    if (j.settings.OptionB == 'J') HpglWriteLine(j, "OS2,1;");
    if (j.settings.OptionA == 'J') HpglWriteLine(j, "OS3,1;");
    j.toolChangePending = false;
  } else if (t.x != j.lastX || t.y != j.lastY || t.z != j.lastZ) {
    // Only the position decides here. PA or GA heads each line, so a new kind at the same point
    // needs no line of its own.
    HpglWriteLine(j, PointLine(j, prefix, mirrored, 1));
  }
  RememberXYZ(j, t);
}

void MorvaMimaki(HpglJob& j, const Target& t) {
  // Device 11.
  if (t.kind == kCut) {
    // Sent once per run of cuts: the next cut finds lastKind already at kCut.
    if (j.lastKind == kTravel) HpglWriteLine(j, "PD;");
    HpglWriteLine(j, PointLine(j, "ZM", t, 1));
  }
  // EqualXY includes the kind, so a travel straight after a cut is written even on the spot, which
  // brings the PU. Further travels need only PA.
  if (t.kind == kTravel && !EqualXY(j, t))
    HpglWriteLine(j, PointLine(j, j.lastKind == kTravel ? "PA" : "PU;PA", t, 0));
  RememberXYZ(j, t);
}

void Gravograph3D(HpglJob& j, const Target& t) {
  // Device 13.
  if (WithinXYZ(j, t)) return;
  // Cuts send the inverted height, while the travel line below has no Z field although its Z is
  // stored too.
  if (t.kind == kCut) HpglWriteLine(j, PointLine(j, "Z ", t, -1, false));
  if (t.kind == kTravel) {
    HpglSetSpeed(j, 2.3f);
    HpglWriteLine(j, PointLine(j, "PU ", t, 0, false));
  }
  RememberXYZ(j, t);
}

void Vision(HpglJob& j, const Target& t) {
  // Device 14.
  if (t.kind == kCut && !WithinXYZ(j, t)) {
    HpglWriteLine(j, PointLine(j, "PZ", t, 1, false));
    RememberXYZ(j, t);
  }
  // Travel is judged and stored in X and Y only, so lastZ keeps the depth of the last cut. The
  // next cut is written regardless, because its kind differs.
  if (t.kind == kTravel && !WithinXY(j, t)) {
    HpglSetSpeed(j, 5.0f);
    HpglWriteLine(j, PointLine(j, "PU", t, 0, false));
    RememberXY(j, t);
  }
}

void Zuend2D(HpglJob& j, const Target& t) {
  // Device 15.
  if (!WithinXY(j, t)) {
    // The pen command is needed only when the kind changes: a cut, a second cut and a travel after
    // a travel give PD, PA and PU.
    const bool afterTravel = j.lastKind == kTravel;
    if (t.kind == kCut) HpglWriteLine(j, PointLine(j, afterTravel ? "PD" : "PA", t, 0));
    if (t.kind == kTravel) HpglWriteLine(j, PointLine(j, afterTravel ? "PA" : "PU", t, 0));
  }
  RememberXY(j, t);
}

void Roland2D(HpglJob& j, const Target& t) {
  // Device 16.
  if (j.firstMove) HpglWriteLine(j, "!PZ-100,200;");
  if (WithinXY(j, t)) return;
  if (t.kind == kCut) HpglWriteLine(j, PointLine(j, "^PD", t, 0));
  if (t.kind == kTravel) HpglWriteLine(j, PointLine(j, "^PU", t, 0));
  RememberXY(j, t);
}

void Compressed(HpglJob& j, const Target& t) {
  // Device 17: an axis that stays on its device unit is left out.
  const std::string_view prefix = t.kind == kCut ? "PA" : "GA";
  // Compares whole device units, not distances: with res 0.025, 1.00 and 1.01 are both 40, while
  // 1.02 is 41.
  const auto same = [&](float a, float b) {
    return RoundedInt32(double(a) / j.res) == RoundedInt32(double(b) / j.res);
  };
  const bool xSame = same(j.lastX, t.x), ySame = same(j.lastY, t.y), zSame = same(j.lastZ, t.z);
  HpglText xPart;
  if (!xSame) xPart.units(t.x, j.res);
  HpglText full(prefix);
  bool something = true;
  // Separators hold the place of a left-out axis and trailing ones are dropped. With ',' and res
  // 0.025, a change to 2 gives "PA80;" for X alone, "PA,80;" for Y alone and "PA,,80;" for Z
  // alone.
  if (zSame && ySame) {
    if (xSame)
      something = false;
    else
      full.add(xPart.view()).add(';');
  } else {
    full.add(xPart.view()).add(j.sep);
    if (ySame)
      full.add(j.sep);
    else
      full.units(t.y, j.res).add(zSame ? ';' : j.sep);
    if (!zSame) full.units(t.z, j.res).add(';');
  }
  if (j.toolChangePending) {
    // This line has no Z, so a change of height waits for the full line after the spindle command.
    HpglText first(prefix);
    first.add(xPart.view()).add(j.sep).units(t.y, j.res).add(';');
    HpglWriteLine(j, first);
    HpglWriteLine(j, "OS2,1;");
    SpindleOn(j);
    HpglWriteLine(j, full);
    j.toolChangePending = false;
    RememberXYZ(j, t);
    return;
  }
  // The stored point stays too, so a slow drift is still noticed once it reaches another unit.
  if (!something) return;
  HpglWriteLine(j, full);
  RememberXYZ(j, t);
}

}  // namespace

void HpglMoveTo(HpglJob& j, std::uint8_t kind, float x, float y, float z) {
  if (kind == kPathDraw3D) kind = kCut;
  const Target t{kind, x, y, z};
  switch (j.device) {
    case -1:
    case 12:
      PlainPen(j, t);
      break;
    case 0:
      Relative3D(j, t);
      break;
    case 1:
    case 3:
      // Travel sends no height and leaves lastZ as it is; other kinds send all three axes with Z
      // inverted. Repeated points are not filtered.
      if (kind == kTravel) {
        HpglWriteLine(j, PointLine(j, "PU", t, 0));
        RememberXY(j, t);
      } else {
        HpglWriteLine(j, PointLine(j, "Z", t, -1));
        RememberXYZ(j, t);
      }
      break;
    case 2:
      Relative2D(j, t);
      break;
    case 4:
      Portatec(j, t);
      break;
    case 5:
      // Devices 5, 11, 13 and 15 drop rapids entirely. The stored point stays as well, which keeps
      // it in step with a device that was told nothing.
      if (kind != kRapid) Morva(j, t);
      break;
    case 6:
      HpglWriteLine(j, PointLine(j, kind == kTravel ? "MF" : "MW", t, 1));
      RememberXYZ(j, t);
      break;
    case 7:
      HpglWriteLine(j, PointLine(j, "ZM", t, 1));
      RememberXYZ(j, t);
      break;
    case 8:
      Roland3D(j, t);
      break;
    case 9:
      MultiCam(j, t);
      break;
    case 10:
      Vhf(j, t);
      break;
    case 11:
      if (kind != kRapid) MorvaMimaki(j, t);
      break;
    case 13:
      if (kind != kRapid) Gravograph3D(j, t);
      break;
    case 14:
      Vision(j, t);
      break;
    case 15:
      if (kind != kRapid) Zuend2D(j, t);
      break;
    case 16:
      if (kind == kRapid) {
        if (j.firstMove) HpglWriteLine(j, "!PZ-100,200;");
        // The rapid is stored without a PU or PD line. Its kind then makes the next cut or travel
        // count as new.
        if (!WithinXY(j, t)) RememberXY(j, t);
      } else {
        Roland2D(j, t);
      }
      break;
    case 17:
      Compressed(j, t);
      break;
    default:
      break;
  }
}

void HpglArc(HpglJob& j) {
  const PathRecord mark = j.arcMark;
  // Cleared before the device check, so a mark is used up on devices without arcs too. Left
  // standing, it would call for an arc again at each later draw.
  j.arcMark = PathRecord{};
  if (j.device != 4 && j.device != 9 && j.device != 14) return;
  const std::string_view prefix = j.speedChanged ? "PD;AA" : "AA";
  j.speedChanged = false;
  const std::int32_t cx = RoundedInt32(double(mark.x) / j.res);
  const std::int32_t cy = RoundedInt32(double(mark.y) / j.res);
  // The sweep is kept in radians: 1.5708 becomes about 90 degrees.
  const double degrees = double(mark.z) * 180.0 / std::numbers::pi;
  HpglText line(prefix);
  line.rounded(cx).add(j.sep).rounded(cy).add(j.sep).add(FormatTrimmedReal(degrees)).add(';');
  HpglWriteLine(j, line);
  // The device turns about the rounded centre; the last point follows it.
  const float centreX = static_cast<float>(cx * double(j.res));
  const float centreY = static_cast<float>(cy * double(j.res));
  const float r =
      static_cast<float>(std::hypot(double(j.lastX) - centreX, double(j.lastY) - centreY));
  // A start on the centre itself has no angle, so the stored point then stays where it is.
  if (r > 0) {
    float a0 = 0;
    AngleOnCircle(a0, j.lastX, j.lastY, centreX, r, centreY);
    float ex = j.lastX, ey = j.lastY;
    ArcStepPoint(ex, ey, j.lastX, j.lastY, r, a0, mark.z);
    j.lastX = ex;
    j.lastY = ey;
  }
  // The path walk follows the arc with a cut to its nominal end. With the arc's end and kind
  // stored, that cut adds a line only if rounding left a gap the device's repeat check notices.
  j.lastKind = kCut;
}

void HpglFourthAxis(HpglJob& j, float value) {
  if (j.device != 17 || value == j.fourthAxisSent) return;
  HpglWriteLine(j, "GV,,0;");
  HpglText line("GA,,,");
  // The three empty fields leave X, Y and Z out. The value goes in hundredths: 90 is sent as 9000.
  line.rounded(double(value) / 0.01).add(';');
  HpglWriteLine(j, line);
  j.fourthAxisSent = value;
}

void HpglParkMoves(HpglJob& j) {
  // Height first, at the present X and Y, then across to the park position. In the other order,
  // dialects that send Z could cross the work before lifting.
  HpglMoveTo(j, kTravel, j.lastX, j.lastY, -j.safeHeight);
  HpglMoveTo(j, kTravel, j.settings.ParkX, j.settings.ParkY, -j.safeHeight);
}

}  // namespace pelo
