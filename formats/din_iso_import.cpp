#include "formats/din_iso_import.h"

#include "formats/import_buffer_state.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "formats/slot_block_writer.h"
#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_file_ops.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "vector/drawing_view.h"
#include "vector/element_copy.h"
#include "vector/element_repair.h"

namespace pelo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kUnknown = -10000.0f;

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAddressLetter(char c) {
  switch (c) {
    case 'A':
    case 'B':
    case 'C':
    case 'F':
    case 'G':
    case 'I':
    case 'J':
    case 'K':
    case 'R':
    case 'S':
    case 'T':
    case 'X':
    case 'Y':
    case 'Z':
      return true;
    default:
      return false;
  }
}

// Angle of (x, y) around the centre, 0 .. 2 pi.
double AngleAround(double x, double y, double cx, double cy, double r) {
  const double t = (x - cx) / r;
  double a = std::fabs(t) >= 1 ? (t > 0 ? 0.0 : kPi) : std::acos(t);
  if (y < cy) a = 2 * kPi - a;
  return a;
}

}  // namespace

DinIsoReader::DinIsoReader(std::uint8_t flags, std::string toolName, DinIsoSink& sink)
    : flags_(flags),
      toolName_(std::move(toolName)),
      sink_(sink),
      unit_((flags & kDinIsoInch) ? 25.4f : 1.0f) {}

void DinIsoReader::emit(const PathRecord& r) {
  if (stop == kDinIsoStopNone && !sink_.put(r)) stop = kDinIsoStopWrite;
}

// The number of a word: the first run of digits, signs, commas and points
// after pos, commas read as points. A length that is "nan" or "inf", has an
// exponent or lies beyond any drawing refuses its line; a run that is no
// number stops the import.
bool DinIsoReader::number(std::string_view text, std::size_t& pos, float& value, char letter) {
  const bool length = std::string_view("XYZIJKR").find(letter) != std::string_view::npos;
  if (length) {
    // "nan" or "inf" where a length stands is no length: the number after
    // it belongs to another word.
    std::size_t k = pos;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
    std::string word;
    while (k < text.size() && word.size() < 3 && std::isalpha(static_cast<unsigned char>(text[k])))
      word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[k++]))));
    if (word == "nan" || word == "inf") {
      pos = k;
      refuseLine(letter);
      return false;
    }
  }
  while (pos < text.size() && !IsNumberChar(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && IsNumberChar(text[pos])) ++pos;
  // An exponent is no part of a program's number.
  if (pos + 1 < text.size() && (text[pos] == 'e' || text[pos] == 'E') &&
      (IsDigit(text[pos + 1]) || text[pos + 1] == '+' || text[pos + 1] == '-')) {
    refuseLine(letter);
    return false;
  }
  std::string run(text.substr(start, pos - start));
  std::replace(run.begin(), run.end(), ',', '.');
  const char* first = run.data();
  const char* last = first + run.size();
  if (first != last && *first == '+') ++first;
  double v = 0;
  const auto res = std::from_chars(first, last, v, std::chars_format::fixed);
  if (first == last || res.ec == std::errc::invalid_argument || res.ptr != last) {
    stop = kDinIsoStopBadNumber;
    execute_ = false;
    return false;
  }
  if (res.ec != std::errc() || !std::isfinite(v) ||
      (length && !FileCoordinateSound(static_cast<float>(v * unit_)))) {
    refuseLine(letter);
    return false;
  }
  value = static_cast<float>(v);
  execute_ = true;
  return true;
}

void DinIsoReader::refuseLine(char letter) {
  if (!refused_) warn(std::string(1, letter) + " ohne g\xFCltige Zahl, Zeile nicht gelesen");
  refused_ = true;
  execute_ = false;
}

void DinIsoReader::gWord(std::string_view text, std::size_t& pos, bool& dropRest) {
  const std::size_t n = text.size();
  const auto at = [&](std::size_t k) { return k < n ? text[k] : '\0'; };
  const std::size_t j = pos;
  if (j >= n) {
    mode_ = 0;
    return;
  }
  const char c1 = text[j], c2 = at(j + 1);
  if (c1 == '0') {
    if (j + 1 >= n || !IsDigit(c2) || c2 == '0')
      mode_ = 1;
    else if (c2 >= '1' && c2 <= '3')
      mode_ = 2 + (c2 - '1');
  } else if (c1 >= '1' && c1 <= '3') {
    if (j + 1 >= n || !IsNumberChar(c2))
      mode_ = 2 + (c1 - '1');
    else if (c1 == '3' && (c2 == '0' || c2 == '1'))
      mode_ = 0;
  } else if (c1 == '9' && c2 == '8') {
    dropRest = true;
  }
  // The whole G number, for the words that change how the others read.
  std::size_t k = j;
  while (k < n && (IsDigit(text[k]) || text[k] == '.')) ++k;
  double g = 0;
  const auto parsed = std::from_chars(text.data() + j, text.data() + k, g);
  if (k == j || parsed.ec != std::errc()) return;
  switch (const int g10 = static_cast<int>(std::lround(g * 10))) {
    case 900:
    case 910:
      incremental_ = g10 == 910;
      break;
    case 901:
    case 911:
      // The centre words of arcs: absolute or from the start point.
      ijReading_ = g10 == 901 ? kDinIsoIjAbsolute : kDinIsoIjIncremental;
      break;
    case 170:
    case 180:
    case 190:
      plane_ = g10 / 10;
      break;
    case 200:
      setUnit(25.4f);
      break;
    case 210:
      setUnit(1.0f);
      break;
    // Dwell, data setting, reference returns, offsets, rotation, scaling
    // and mirroring: their X, Y and Z are parameters, not a target.
    case 40:
    case 100:
    case 280:
    case 290:
    case 300:
    case 501:
    case 510:
    case 511:
    case 520:
    case 680:
    case 920:
      lineGeometryWords_.push_back(g10);
      break;
    default:
      break;
  }
}

void DinIsoReader::setUnit(float unit) {
  if (unit == unit_) return;
  // Everything held in program units follows into the new ones.
  const float k = unit_ / unit;
  for (float* v : {&x_, &y_, &z_})
    if (*v > kUnknown) *v *= k;
  current_.x = current_.x * k;
  current_.y = current_.y * k;
  current_.z = current_.z * k;
  i_ *= k;
  j_ *= k;
  r_ *= k;
  highestZ *= k;
  unit_ = unit;
}

void DinIsoReader::warn(const std::string& what) {
  warnings.push_back("Zeile " + std::to_string(lineNumber_) + ": " + what);
}

bool DinIsoReader::line(std::string_view text) {
  ++lineNumber_;
  std::size_t p = 0;
  while (p < text.size() &&
         (static_cast<unsigned char>(text[p]) < 33 || static_cast<unsigned char>(text[p]) > 125))
    ++p;
  text.remove_prefix(p);
  if (text.empty()) return false;
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (first < 'A' || first > 'Z') return false;

  execute_ = false;
  refused_ = false;
  lineGeometryWords_.clear();
  const float lineX = x_, lineY = y_, lineZ = z_;
  const float lineI = i_, lineJ = j_, lineK = k_, lineR = r_;
  const bool lineRadiusForm = radiusForm_;
  bool iGiven = false, jGiven = false, kGiven = false;
  // The letters of the line before its comment, for the words whose
  // effect depends on what else the line holds.
  std::uint32_t letters = 0;
  for (const char c : text) {
    if (c == '(' || c == ';' || c == '[' || c == '{') break;
    if (c >= 'A' && c <= 'Z') letters |= 1u << (c - 'A');
  }
  const auto has = [letters](std::string_view any) {
    for (const char c : any)
      if (letters & (1u << (c - 'A'))) return true;
    return false;
  };
  // A coordinate word: under G91 a step from the coordinate before.
  const auto coordinate = [this](float& axis, float v) {
    axis = incremental_ ? (axis > kUnknown ? axis : 0.0f) + v : v;
  };
  std::size_t pos = 0;
  while (pos < text.size() && stop == kDinIsoStopNone) {
    const char c = text[pos];
    if (c == '(' || c == ';' || c == '[' || c == '{') break;
    ++pos;
    if (!IsAddressLetter(c)) continue;
    float v = 0;
    switch (c) {
      case 'G': {
        bool dropRest = false;
        gWord(text, pos, dropRest);
        if (dropRest) pos = text.size();
        break;
      }
      case 'A':
      case 'B':
      case 'C':
        number(text, pos, v, c);
        break;
      case 'F':
        if (number(text, pos, v, c)) f_ = v > 30 ? v / 1000 : v;
        break;
      case 'I':
      case 'J':
        if (number(text, pos, v, c)) {
          (c == 'I' ? i_ : j_) = v;
          (c == 'I' ? iGiven : jGiven) = true;
          radiusForm_ = false;
        }
        break;
      case 'K':
        // In the XZ and YZ planes the centre offset in Z.
        if (plane_ != 17) {
          if (number(text, pos, v, c)) {
            k_ = v;
            kGiven = true;
            radiusForm_ = false;
          }
          break;
        }
        number(text, pos, v, c);
        if (stop != kDinIsoStopNone) break;
        execute_ = false;
        if (!kAsked_) {
          kAsked_ = true;
          bool yes = false;
          AskYesNoTwoLines(GetMessageText(2323, -39), GetMessageText(15, -39), yes);
          if (!yes) {
            stop = kDinIsoStopAtK;
            pos = text.size();
          }
        }
        break;
      case 'R':
        if (number(text, pos, v, c)) {
          r_ = v;
          radiusForm_ = true;
        }
        break;
      case 'S':
        if (number(text, pos, v, c)) s_ = v;
        break;
      case 'T':
        if (number(text, pos, v, c)) {
          // Below 1 there is no tool number (nor colour) to give it.
          t_ = v < 1 ? 1 : v;
          toolPending_ = true;
        }
        break;
      case 'X':
        if (number(text, pos, v, c)) coordinate(x_, v);
        break;
      case 'Y':
        if (number(text, pos, v, c)) coordinate(y_, v);
        break;
      case 'Z':
        if (number(text, pos, v, c)) coordinate(z_, v);
        break;
      default:
        break;
    }
  }
  if (refused_) {
    // Nothing of a refused line counts, its good words neither.
    x_ = lineX, y_ = lineY, z_ = lineZ;
    i_ = lineI, j_ = lineJ, k_ = lineK, r_ = lineR;
    radiusForm_ = lineRadiusForm;
    return true;
  }
  // The centre words are not modal: one given alone leaves the other at 0.
  if (iGiven || jGiven || kGiven) {
    if (!iGiven) i_ = 0;
    if (!jGiven) j_ = 0;
    if (!kGiven) k_ = 0;
  }
  if (!lineGeometryWords_.empty()) {
    for (const int g10 : lineGeometryWords_) {
      // Words the reader cannot follow, where they change what is milled:
      // an offset set after the first move, a rotation, scaling or mirror.
      if (g10 == 680 && has("R")) warn("G68 (Drehung) nicht ausgewertet");
      if (g10 == 510 && has("XYZIJKP")) warn("G51 (Skalierung) nicht ausgewertet");
      if ((g10 == 501 || g10 == 511) && has("XYZ")) warn("Spiegelung nicht ausgewertet");
      if (g10 == 520 && has("XYZ")) warn("G52 (Nullpunktverschiebung) nicht ausgewertet");
      if (g10 == 920 && has("XYZ") && current_.type != 0)
        warn("G92 (Nullpunktverschiebung) nicht ausgewertet");
    }
    x_ = lineX;
    y_ = lineY;
    z_ = lineZ;
    return true;
  }
  if (execute_ && stop == kDinIsoStopNone) execute();
  if (z_ > kUnknown) lastZ_ = z_;
  return true;
}

void DinIsoReader::execute() {
  const bool is3D = flags_ & kDinIso3D;
  // A 2D import needs no Z for its points.
  const bool known = x_ > kUnknown && y_ > kUnknown && (!is3D || z_ > kUnknown);
  switch (mode_) {
    case 1:
      writeTool();
      if (known) writePoint(is3D ? kPathRapid3D : kPathMove, x_, y_, is3D ? -z_ : 0.0f);
      break;
    case 2:
      if (!known) break;
      highestZ = std::max(highestZ, z_);
      writeTool();
      writePoint(is3D ? kPathDraw3D : kPathDraw, x_, y_, is3D ? -z_ : 0.0f);
      drawn = true;
      break;
    case 3:
    case 4:
      if (plane_ != 17) {
        arcInPlane(mode_ == 3);
      } else if (radiusForm_) {
        arcByRadius(mode_ == 3);
      } else {
        const int reading = ijReading_ != 0 ? ijReading_ : flags_ & kDinIsoIjMask;
        if (reading == kDinIsoIjIncremental)
          arcByCentre(mode_ == 3, current_.x + i_, current_.y + j_, false);
        else
          arcByCentre(mode_ == 3, i_, j_, reading == kDinIsoIjAuto);
      }
      drawn = true;
      break;
    default:
      break;
  }
}

void DinIsoReader::writeTool() {
  if (!toolPending_) return;
  toolPending_ = false;
  if (!(flags_ & kDinIso3D)) return;
  if (blockOpen_) emit(PathRecord{kPathBlockEnd, 0, 0, 0});
  // Tool numbers beyond a change station's range are held at its end.
  const int n = static_cast<int>(std::lround(std::min(t_, 65535.0f)));
  ToolRecord tool;
  std::memset(&tool, 0, sizeof tool);
  tool.Version = kToolRecordVersion;
  tool.Name.set(toolName_.substr(0, 40));
  tool.ShankRadius = 3.0f;
  tool.FeedXY = tool.PlungeFeed = f_;
  tool.SpindleSpeed = s_;
  tool.ChangeStation = static_cast<std::uint16_t>(n);
  tool.ToolColor = PenColorIndex((n - 1) % 50);
  PathHeaderBlock block;
  ToolToHeaderRecords(n, tool, block, 80.0f);
  for (int k = 0; k < kPathHeaderRecords; ++k) emit(block.records[k]);
  blockOpen_ = true;
}

void DinIsoReader::writePoint(std::uint8_t kind, float x, float y, float z) {
  if (kind == current_.type && x == current_.x && y == current_.y && z == current_.z) return;
  const float limit = std::numeric_limits<float>::max() / unit_;
  if (std::fabs(x) > limit || std::fabs(y) > limit || std::fabs(z) > limit) {
    // An inch value that is no float once in millimetres.
    stop = kDinIsoStopBadNumber;
    return;
  }
  emit(PathRecord{kind, x * unit_, y * unit_, z * unit_});
  current_ = PathRecord{kind, x, y, z};
}

void DinIsoReader::arcByCentre(bool clockwise, double cxIn, double cyIn, bool detect) {
  const double px = current_.x, py = current_.y, ex = x_, ey = y_;
  double cx = cxIn, cy = cyIn;
  // A reading fits when the end lies on the circle through the start, to
  // 0.003 or, for programs in fine units (micrometres), to the rounding of
  // the words.
  const double h = std::hypot(px - ex, py - ey) / 2;
  const auto fits = [&](double x, double y) {
    const double r0 = std::hypot(px - x, py - y), r1 = std::hypot(ex - x, ey - y);
    const double fit = std::max(0.003, 2e-4 * r0);
    return std::fabs(r0 - r1) < fit && h <= r0 + fit;
  };
  if (detect) {
    // A full circle fits either reading: it decides nothing and follows
    // what the program's other arcs decide.
    const bool full = h < 0.0005;
    const bool absoluteFits = fits(i_, j_);
    const bool incrementalFits = fits(px + i_, py + j_);
    bool incremental = false;
    if (full) {
      const int decided = detection_ != 0 ? detection_ : presetDetection_;
      if (decided == 0)
        warn("Vollkreis: I/J weder absolut noch inkrementell bestimmbar, inkrementell gelesen");
      incremental = decided != 1;
    } else {
      if (detection_ == 0) {
        if (absoluteFits) {
          ++absoluteArcs;
          detection_ = 1;
        } else if (incrementalFits) {
          ++incrementalArcs;
          detection_ = 2;
        }
      } else {
        const bool decidedFits = detection_ == 1 ? absoluteFits : incrementalFits;
        const bool otherFits = detection_ == 1 ? incrementalFits : absoluteFits;
        if (decidedFits)
          ++(detection_ == 1 ? absoluteArcs : incrementalArcs);
        else if (otherFits)
          ++(detection_ == 1 ? incrementalArcs : absoluteArcs);
      }
      // Each arc is read as the reading it fits, the decided one first.
      incremental =
          detection_ == 2 ? (incrementalFits || !absoluteFits) : (!absoluteFits && incrementalFits);
    }
    if (incremental) {
      cx = px + i_;
      cy = py + j_;
    }
  }
  if (!fits(cx, cy)) warn("Kreismittelpunkt passt nicht zum Bogen");
  const double r = std::hypot(px - cx, py - cy);
  if (!(r >= 0.001)) return;
  if (!(r * unit_ <= std::numeric_limits<float>::max())) {
    // Centre and points at both ends of the float range: no radius to write.
    stop = kDinIsoStopBadNumber;
    return;
  }
  const double a0 = AngleAround(px, py, cx, cy, r);
  const double a1 = AngleAround(ex, ey, cx, cy, r);
  double s = clockwise ? a1 - a0 - 2 * kPi : a1 - a0 + 2 * kPi;
  while (s > 2 * kPi) s -= 2 * kPi;
  while (s < -2 * kPi) s += 2 * kPi;
  // A helix: its depth runs evenly along the arc, which goes out as points.
  const bool is3D = flags_ & kDinIso3D;
  if (is3D && z_ > kUnknown && -z_ != current_.z) {
    sampledArc(cx, cy, r, a0, s, current_.z, -z_);
    return;
  }
  emit(PathRecord{kPathArc, static_cast<float>(r * unit_), static_cast<float>(a0),
                  static_cast<float>(s)});
  current_.type = kPathArc;
  current_.x = x_;
  current_.y = y_;
}

// The points of an arc about (cx, cy) from the angle a0 through the sweep,
// within 0.001 mm of it, their depth running from z0 to z1; the last point
// is the end of the line.
void DinIsoReader::sampledArc(double cx, double cy, double r, double a0, double sweep, double z0,
                              double z1) {
  const double step = 2 * std::acos(std::max(-1.0, 1 - 0.001 / (r * unit_)));
  const int n = static_cast<int>(std::clamp(std::ceil(std::fabs(sweep) / step), 1.0, 100000.0));
  const bool is3D = flags_ & kDinIso3D;
  for (int k = 1; k < n; ++k) {
    const double a = a0 + sweep * k / n;
    const double z = is3D ? z0 + (z1 - z0) * k / n : 0.0;
    writePoint(is3D ? kPathDraw3D : kPathDraw, static_cast<float>(cx + r * std::cos(a)),
               static_cast<float>(cy + r * std::sin(a)), static_cast<float>(z));
  }
  writePoint(is3D ? kPathDraw3D : kPathDraw, x_, y_, is3D ? static_cast<float>(z1) : 0.0f);
}

// An arc in the XZ (G18) or YZ (G19) plane: its points with their true
// depth in 3D, its projection into XY (a line) in 2D; named either way, as
// the drawing holds arcs in XY only.
void DinIsoReader::arcInPlane(bool clockwise) {
  const bool xz = plane_ == 18;
  warn(std::string(xz ? "G18" : "G19") + "-Bogen als Projektion in XY gelesen");
  const bool is3D = flags_ & kDinIso3D;
  if (!(x_ > kUnknown && y_ > kUnknown && z_ > kUnknown)) return;
  // The plane's axes (u, v) with its normal along +Y (Z, X) or +X (Y, Z),
  // so that clockwise reads as it does seen from that normal.
  const double pz = lastZ_;
  const double pu = xz ? pz : current_.y, pv = xz ? current_.x : pz;
  const double eu = xz ? z_ : y_, ev = xz ? x_ : z_;
  double cu = 0, cv = 0;
  if (radiusForm_) {
    const double mu = (pu + eu) / 2, mv = (pv + ev) / 2;
    const double du = eu - mu, dv = ev - mv;
    const double q = du * du + dv * dv, rr = static_cast<double>(r_) * r_;
    if (q > rr) return;
    double w = std::sqrt(rr - q);
    if (clockwise == (r_ >= 0)) w = -w;
    const double len = std::sqrt(q);
    cu = mu + (len > 0 ? w * -dv / len : 0);
    cv = mv + (len > 0 ? w * du / len : 0);
  } else {
    const double ou = xz ? k_ : j_, ov = xz ? i_ : k_;
    const int reading = ijReading_ != 0 ? ijReading_ : flags_ & kDinIsoIjMask;
    const bool absolute = reading == kDinIsoIjAbsolute || reading == 0 ||
                          (reading == kDinIsoIjAuto && detection_ == 1);
    cu = absolute ? ou : pu + ou;
    cv = absolute ? ov : pv + ov;
  }
  const double r = std::hypot(pu - cu, pv - cv);
  if (!(r >= 0.001)) return;
  const double a0 = std::atan2(pv - cv, pu - cu);
  double sweep = std::atan2(ev - cv, eu - cu) - a0;
  if (clockwise) {
    while (sweep >= -1e-12) sweep -= 2 * kPi;
  } else {
    while (sweep <= 1e-12) sweep += 2 * kPi;
  }
  const double step = 2 * std::acos(std::max(-1.0, 1 - 0.001 / (r * unit_)));
  const int n = static_cast<int>(std::clamp(std::ceil(std::fabs(sweep) / step), 1.0, 100000.0));
  for (int k = 1; k <= n; ++k) {
    const double a = a0 + sweep * k / n;
    const double u = k == n ? eu : cu + r * std::cos(a), v = k == n ? ev : cv + r * std::sin(a);
    const double x = xz ? v : x_, y = xz ? y_ : u, z = xz ? u : v;
    if (is3D) {
      writePoint(kPathDraw3D, static_cast<float>(x), static_cast<float>(y), static_cast<float>(-z));
    } else if (k == n) {
      writePoint(kPathDraw, static_cast<float>(x), static_cast<float>(y), 0.0f);
    }
  }
  lastZ_ = z_;
}

void DinIsoReader::arcByRadius(bool clockwise) {
  const double px = current_.x, py = current_.y, ex = x_, ey = y_;
  const double mx = (px + ex) / 2, my = (py + ey) / 2;
  const double dx = ex - mx, dy = ey - my;
  const double q = dx * dx + dy * dy;
  const double rr = static_cast<double>(r_) * r_;
  if (q > rr) return;
  double u = std::sqrt(rr - q);
  // Side codes 2 (clockwise, R >= 0) and 4 (counter-clockwise, R < 0) put the
  // centre on the other side of the chord.
  if (clockwise == (r_ >= 0)) u = -u;
  double cx = mx, cy = my;
  const double len = std::sqrt(q);
  if (len > 0) {
    cx += u * -dy / len;
    cy += u * dx / len;
  }
  arcByCentre(clockwise, cx, cy, false);
}

void DinIsoReader::finish() {
  if (stop != kDinIsoStopNone) return;
  if ((flags_ & kDinIso3D) && blockOpen_) emit(PathRecord{kPathBlockEnd, 0, 0, 0});
  blockOpen_ = false;
}

std::vector<PathRecord> MergeDinIsoMoves(const std::vector<PathRecord>& records) {
  std::vector<PathRecord> out;
  out.reserve(records.size());
  bool haveMove = false, haveDraw = false;
  PathRecord move{}, draw{};
  // A held draw goes out unless it lies on the held move.
  const auto releaseDraw = [&] {
    if (haveDraw && !(haveMove && PointsCoincide(draw, move))) out.push_back(draw);
    haveDraw = false;
    haveMove = false;
  };
  for (const PathRecord& r : records) {
    if (r.type == kPathPen) continue;
    if (r.type == kPathMove) {
      if (haveDraw) {
        releaseDraw();
      }
      move = r;
      haveMove = true;
    } else if (r.type == kPathDraw) {
      if (haveDraw) {
        releaseDraw();
        out.push_back(r);
      } else if (haveMove) {
        out.push_back(move);
        draw = r;
        haveDraw = true;
      } else {
        out.push_back(r);
      }
    } else {
      if (haveDraw) {
        releaseDraw();
      } else if (haveMove) {
        out.push_back(move);
        haveMove = false;
      }
      out.push_back(r);
    }
  }
  if (haveDraw) releaseDraw();
  return out;
}

namespace {

constexpr char kScratch[] = "VekAR2.TMP";
constexpr char kCleaned[] = "VekAR3.TMP";

// The block buffer of the scratch file.
class ScratchSink : public DinIsoSink {
 public:
  explicit ScratchSink(std::int16_t slot) : out_(slot) {}
  bool put(const PathRecord& r) override { return out_.put(r); }
  bool flush() { return out_.flush(); }

 private:
  SlotBlockWriter out_;
};

bool LoadRecords(const std::string& name, std::vector<PathRecord>& records) {
  std::int16_t slot = 0;
  DatOpen(name, kDatPathOpen, slot);
  if (slot == 0) return false;
  ForEachSlotBlock(slot, [&](const PathRecord* block, std::int32_t done) {
    records.insert(records.end(), block, block + std::max(0, done));
    return true;
  });
  DatClose(slot);
  return true;
}

bool SaveRecords(const std::string& name, const std::vector<PathRecord>& records) {
  std::int16_t slot = 0;
  DatOpen(name, kDatPathCreate, slot);
  if (slot == 0) return false;
  bool ok = true;
  for (std::size_t at = 0; at < records.size() && ok; at += kDatBlockRecords) {
    const auto n =
        static_cast<std::int32_t>(std::min<std::size_t>(kDatBlockRecords, records.size() - at));
    std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(at), n, PathBlockBuffer);
    std::int32_t written = 0;
    DatWrite(slot, n, written);
    ok = written == n;
  }
  DatClose(slot);
  return ok;
}

// The 2D merge of the scratch file in place; the old file is kept as .BAK
// until the new one is whole.
void ReplaceScratch(const std::vector<PathRecord>& records) {
  const std::string backup = BakFileName(kScratch);
  DeleteFileIfExists(backup);
  RenameFileEx(kScratch, backup);
  if (SaveRecords(kScratch, MergeDinIsoMoves(records))) {
    DeleteFileIfExists(backup);
  } else {
    DeleteFileIfExists(kScratch);
    RenameFileEx(backup, kScratch);
  }
}

void MergeScratchMoves() {
  DatBuffers(kDatPathOpen, true);
  std::vector<PathRecord> records;
  if (LoadRecords(kScratch, records)) ReplaceScratch(records);
  DatBuffers(kDatPathOpen, false);
}

std::string ToolNameFor(const std::string& source) {
  const std::size_t slash = source.find_last_of("\\/:");
  std::string name = "DIN/ISO " + (slash == std::string::npos ? source : source.substr(slash + 1));
  if (name.size() > 40) name.resize(40);
  return name;
}

}  // namespace

DinIsoImportResult ReadDinIsoProgram(const std::string& source, const std::string& target) {
  DinIsoImportResult result;
  const std::uint8_t flags = ParGetRecord<ParGeneralOptions>(kParGeneralSection).DinIsoImportFlags;
  const bool is3D = flags & kDinIso3D;
  std::int16_t slot = 0;
  DatOpen(kScratch, kDatPathCreate, slot);
  if (slot == 0) return result;
  FileRec in;
  FileAssign(in, source);
  FileReset(in, 1, 0);
  if (!in.isOpen()) {
    DatClose(slot);
    return result;
  }
  result.ran = true;
  DatBuffers(kDatPathCreate, true);
  ScratchSink sink(slot);
  DinIsoReader reader(flags, ToolNameFor(source), sink);

  MessageAreaShowLine(1, GetMessageText(663, -39), 15, 0);
  const std::int64_t size = FileSizeByName(source);

  // Lines end at LF and CR is passed over; of a longer line the first 255
  // characters are read and the rest is dropped. The progress bar runs
  // over the reading that writes.
  std::vector<char> block(65535);
  const auto readAll = [&](DinIsoReader& lines, bool shown) {
    constexpr std::size_t kLineMax = 255;
    std::string lineText;
    lineText.reserve(kLineMax);
    std::int64_t progress = 0;
    std::uint32_t linesRead = 0;
    bool stopped = false;
    bool atEnd = false;
    if (shown)
      ProgressStart(static_cast<std::int32_t>(std::clamp<std::int64_t>(size, 1, INT32_MAX)));
    const auto endLine = [&] {
      progress += static_cast<std::int64_t>(lineText.size()) + 2;
      const bool accepted = lines.line(lineText);
      lineText.clear();
      if (shown && (++linesRead & 1023) == 0)
        ProgressStep(static_cast<std::int32_t>(std::min<std::int64_t>(progress, INT32_MAX)));
      if (lines.stop != kDinIsoStopNone || (accepted && CheckEscAbort())) stopped = true;
    };
    while (!stopped && !atEnd) {
      std::uint16_t got = 0;
      FileBlockRead(in, block.data(), static_cast<std::uint16_t>(block.size()), got);
      atEnd = got < block.size();
      for (std::uint16_t k = 0; k < got && !stopped; ++k) {
        const char c = block[k];
        if (c == '\n')
          endLine();
        else if (c != '\r' && lineText.size() < kLineMax)
          lineText.push_back(c);
      }
    }
    if (!stopped && !lineText.empty()) endLine();
  };
  // With the automatic reading of I and J a full circle follows what the
  // program's other arcs decide, wherever in the program they stand: a
  // first reading that writes nothing finds it.
  if ((flags & kDinIsoIjMask) == kDinIsoIjAuto) {
    struct NoSink final : DinIsoSink {
      bool put(const PathRecord&) override { return true; }
    } none;
    DinIsoReader look(flags, ToolNameFor(source), none);
    look.quiet();
    readAll(look, false);
    reader.presetDetection(look.detection());
    FileClose(in);
    FileReset(in, 1, 0);
  }
  if (in.isOpen()) readAll(reader, true);

  reader.finish();
  if (reader.stop == kDinIsoStopNone && !sink.flush()) reader.stop = kDinIsoStopWrite;
  if (reader.stop == kDinIsoStopBadNumber) ShowErrorNo(58);
  if (reader.stop == kDinIsoStopWrite) ShowErrorNo(8);
  FileClose(in);
  DatClose(slot);
  DatBuffers(kDatPathCreate, false);
  MessageAreaClear();
  ProgressClear();
  result.stop = reader.stop;
  result.drawn = reader.drawn;

  const std::int32_t lo = std::min(reader.absoluteArcs, reader.incrementalArcs);
  const std::int32_t hi = std::max(reader.absoluteArcs, reader.incrementalArcs);
  if (lo > 0 && hi < 1000.0 * lo) {
    result.mixedArcs = true;
    ShowMessageBox(GetMessageText(2694, -39) + "\r\n" + GetMessageText(2695, -39) + "\r\n" +
                   GetMessageText(2696, -39) + "\r\n" + GetMessageText(2697, -39));
  }
  result.warnings = reader.warnings;
  if (!reader.warnings.empty()) {
    // What was read differently from how a controller would mill it.
    constexpr std::size_t kShown = 8;
    std::string text = "Die Geometrie kann vom NC-Programm abweichen:";
    for (std::size_t k = 0; k < std::min(kShown, reader.warnings.size()); ++k)
      text += "\r\n" + reader.warnings[k];
    if (reader.warnings.size() > kShown)
      text += "\r\n... (" + std::to_string(reader.warnings.size() - kShown) + " weitere)";
    ShowMessageBox(text);
  }
  if (reader.stop != kDinIsoStopNone) return result;
  if (!reader.drawn) {
    // The target is the current layer: a program of rapid moves only must
    // not wipe what the user drew there.
    ShowMessageBox(GetMessageText(1451, -39) + "\r\n" + GetMessageText(1452, -39));
    return result;
  }
  // The scratch file holds millimetres, so the offset is scaled as its
  // depths were (in the units the program ended in).
  const float unit = reader.unit();
  if (reader.highestZ > 0.01f)
    ConfirmShiftPathDepths(kScratch, CurrentLayer, -reader.highestZ * unit);
  if (!is3D) MergeScratchMoves();
  const ColorCode colour = CurrentLayerColor();
  CopyElementFileTransformed(kScratch, kCleaned, colour, is3D ? kCopyCurvesAs3D : 0);
  const bool keepTools = is3D && (flags & kDinIsoKeepTools);
  PathFileCopy(kCleaned, target, keepTools ? 0 : kCopyDropHeaders, colour);
  result.appended = true;
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents(target, 2);
  return result;
}

void FreeImportBuffer() {
  ImportBuffer.reset();
}

}  // namespace pelo
