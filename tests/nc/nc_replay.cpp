#include "tests/nc/nc_replay.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string_view>

namespace pelo::test {

namespace {

constexpr double kTop = 1000.0;  // machine z of the top the program starts at
constexpr double kArcStep = 0.01;
constexpr double kSampleStep = 0.01;
constexpr double kEps = 1e-6;
constexpr double kPi = std::numbers::pi;

struct Point {
  double x, y, z;
};

double Dist(const Point& a, const Point& b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

double DistXY(const Point& a, const Point& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

std::string ReadAll(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---------------------------------------------------------------- rs274

// The interpreter starts at machine zero; a first block puts it at the top
// (after a leading "%" line, which must stay first). Reference returns go
// to the top as well.
std::string Rs274PrePass(const std::string& program, double top) {
  const std::string lift = "G0 Z" + std::to_string(static_cast<long>(top)) + "\n";
  std::size_t first = program.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && program[first] == '%') {
    std::size_t eol = program.find('\n', first);
    if (eol == std::string::npos) return program + "\n" + lift;
    return program.substr(0, eol + 1) + lift + program.substr(eol + 1);
  }
  return lift + program;
}

// ---------------------------------------------------------------- pre-pass

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// A comment of the controller as an rs274 comment: no brackets inside.
std::string AsComment(std::string text) {
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  return "(" + text + ")";
}

bool StartsWith(const std::string& s, std::string_view p) {
  return s.compare(0, p.size(), p) == 0;
}

bool HasCode(const std::string& block, char letter, const std::vector<double>& codes) {
  std::string code;
  for (std::size_t i = 0; i < block.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(block[i])) != letter) continue;
    if (i > 0 && std::isalnum(static_cast<unsigned char>(block[i - 1]))) continue;
    char* end = nullptr;
    const double v = std::strtod(block.c_str() + i + 1, &end);
    if (end == block.c_str() + i + 1) continue;
    for (double c : codes) {
      if (std::fabs(v - c) < 1e-9) return true;
    }
  }
  return false;
}

// Codes of the set-up blocks that move nothing the check looks at (blank
// definitions, measuring cycles, machine functions rs274 does not know);
// their blocks are left out.
const std::vector<double> kSilentG = {15, 22, 60, 75, 76, 79, 98, 188, 383};
const std::vector<double> kSilentM = {10, 11, 12, 21, 22, 25, 36,  37,
                                      41, 62, 66, 70, 90, 98, 100, 101};

// Removes the words of a letter (with the given codes; any value when the
// list is empty) from a block in capitals.
void StripWords(std::string& block, char letter, const std::vector<double>& codes) {
  for (std::size_t i = 0; i < block.size(); ++i) {
    if (block[i] != letter) continue;
    if (i > 0 && std::isalnum(static_cast<unsigned char>(block[i - 1]))) continue;
    char* end = nullptr;
    const double v = std::strtod(block.c_str() + i + 1, &end);
    const std::size_t n = static_cast<std::size_t>(end - (block.c_str() + i));
    if (n <= 1) continue;
    bool match = codes.empty();
    for (double c : codes) match = match || std::fabs(v - c) < 1e-9;
    if (!match) continue;
    block.erase(i, n);
    --i;
  }
  block = Trimmed(block);
}

// The words of a block as letter and number text.
std::vector<std::pair<char, std::string>> WordsOf(const std::string& block) {
  std::vector<std::pair<char, std::string>> words;
  std::size_t i = 0;
  while (i < block.size()) {
    if (!std::isalpha(static_cast<unsigned char>(block[i]))) {
      ++i;
      continue;
    }
    const char letter = block[i++];
    const std::size_t start = i;
    while (i < block.size() && (std::isdigit(static_cast<unsigned char>(block[i])) ||
                                block[i] == '.' || block[i] == '-' || block[i] == '+')) {
      ++i;
    }
    words.emplace_back(letter, block.substr(start, i - start));
  }
  return words;
}

std::string Negated(const std::string& number) {
  if (number.empty()) return number;
  if (number[0] == '-') return number.substr(1);
  if (number[0] == '+') return "-" + number.substr(1);
  return "-" + number;
}

// A lathe-like program in the ZX plane (path x as -X, path y as Z, height
// as Y) turned back into the XY plane.
void TurnPlane(std::string& block) {
  std::string out;
  for (auto [letter, number] : WordsOf(block)) {
    switch (letter) {
      case 'X':
      case 'I':
        number = Negated(number);
        break;
      case 'Y':
        letter = 'Z';
        break;
      case 'Z':
        letter = 'Y';
        break;
      case 'K':
        letter = 'J';
        break;
      case 'G':
        if (number == "18") number = "17";
        break;
      default:
        break;
    }
    if (!out.empty()) out += ' ';
    out += letter + number;
  }
  block = out;
}

// A lathe block in the XY plane: a rapid keeps only its X (its Z is the lift,
// its Y the start position's), a feed move takes its Z as the path's y.
void LatheToPlane(std::string& block, bool rapid) {
  std::string out;
  for (auto [letter, number] : WordsOf(block)) {
    if (rapid && (letter == 'Z' || letter == 'Y')) continue;
    if (!rapid && letter == 'Z') letter = 'Y';
    if (!out.empty()) out += ' ';
    out += letter + number;
  }
  block = out;
}

bool HasWord(const std::string& block, char letter) {
  for (const auto& [l, number] : WordsOf(block)) {
    if (l == letter && !number.empty()) return true;
  }
  return false;
}

// Turns the sign of every word of the letter.
void NegateWords(std::string& block, char letter) {
  for (std::size_t i = 0; i < block.size(); ++i) {
    if (block[i] != letter) continue;
    char* end = nullptr;
    const double v = std::strtod(block.c_str() + i + 1, &end);
    const std::size_t n = static_cast<std::size_t>(end - (block.c_str() + i + 1));
    if (n == 0) continue;
    char text[40];
    std::snprintf(text, sizeof text, "%.4f", -v);
    block.replace(i + 1, n, text);
  }
}

// The top in the program's own length unit (the pre-pass writes it).
double TopOf(const NcReadingRules& rules);

std::string PrePass(const std::string& program, const NcReadingRules& rules) {
  std::string out;
  if (rules.inches) out += "G20\n";
  if (rules.absoluteCentres) out += "G90.1\n";
  std::istringstream lines(program);
  std::string raw;
  bool ended = false;
  bool down = false;  // xy-only programs: the tool at its depth
  int motion = 0;     // the lathe: the modal motion code
  bool afterRapid = true;
  while (std::getline(lines, raw)) {
    std::erase_if(raw, [](char c) { return c == '\r' || c == '\x02' || c == '\x12'; });
    std::string line = Trimmed(raw);
    if (line.empty()) continue;
    // Comment forms.
    if (StartsWith(line, "/*")) {
      line = AsComment(line.substr(2, line.rfind("*/") - 2));
    } else if (StartsWith(line, "//") || line[0] == ';' || line[0] == '/') {
      const std::size_t text = line.find_first_not_of("/;");
      line = AsComment(text == std::string::npos ? "" : line.substr(text));
    } else if (line[0] == '[') {
      line = AsComment(line.substr(1, line.find(']') - 1));
    } else if (line[0] == '(') {
      line = AsComment(line.substr(1, line.size() - (line.back() == ')' ? 2 : 1)));
    } else if (const std::size_t cut = line.find("//"); cut != std::string::npos) {
      line = Trimmed(line.substr(0, cut));
    }
    if (line.empty()) continue;
    // Program start lines: program numbers, names, file marks.
    const unsigned char first = static_cast<unsigned char>(line[0]);
    if (line[0] == '%' || !(std::isalpha(first) || line[0] == '(') ||
        (std::toupper(first) == 'O' && line.size() > 1 &&
         std::isdigit(static_cast<unsigned char>(line[1]))) ||
        line == "Tarvex") {
      continue;
    }
    if (line[0] != '(') {
      std::string upper = line;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Control lines and variables of the controller's own language.
      if (upper.find('$') != std::string::npos || upper.find('=') != std::string::npos ||
          StartsWith(upper, "IF ") || upper == "ENDIF" || upper == "SH" ||
          StartsWith(upper, "XCALL")) {
        continue;
      }
      if (rules.xyOnly) {
        // The depth is one state: the S word of the controllers that carry
        // it there, and the motion code of those without any.
        bool lower = down;
        if (rules.lathe) {
          if (HasCode(upper, 'G', {0})) {
            motion = 0;
          } else if (HasCode(upper, 'G', {1, 2, 3})) {
            motion = 1;
          }
          if (HasWord(upper, 'X') || HasWord(upper, 'Y') || HasWord(upper, 'Z')) {
            // A rapid leaves the tool up at y 0; the feed move in Z alone
            // that follows it goes to the piece start, still up.
            const bool approach =
                motion != 0 && afterRapid && HasWord(upper, 'Z') && !HasWord(upper, 'X');
            lower = motion != 0 && !approach;
            LatheToPlane(upper, motion == 0);
            if (approach) {
              StripWords(upper, 'G', {1});
              upper = "G0 " + upper;
            }
            afterRapid = motion == 0;
          }
        } else if (rules.zInSpindle) {
          const std::size_t at = upper.find('S');
          if (at != std::string::npos) {
            lower = std::strtod(upper.c_str() + at + 1, nullptr) > 0;
            StripWords(upper, 'S', {});
          }
        } else if (HasCode(upper, 'G', {0})) {
          lower = false;
        } else if (HasCode(upper, 'G', {1, 2, 3})) {
          lower = true;
        }
        if (lower != down) {
          out += lower ? std::string("G1 Z-1 F1000\n")
                       : "G0 Z" + std::to_string(static_cast<long>(TopOf(rules))) + "\n";
        }
        down = lower;
        if (upper.empty()) continue;
      }
      if (HasCode(upper, 'G', kSilentG) || HasCode(upper, 'M', kSilentM)) {
        continue;
      }
      // Dialect 79 switches its machining modes with "G67 P3" and "G68 P3",
      // which rs274 does not know or reads as a rotation without an angle.
      if (rules.dialect == 79 && HasCode(upper, 'G', {67, 68})) continue;
      // Moves to the machine's reference point go to the top.
      if (HasCode(upper, 'G', {28, 30, 53})) {
        line = "G0 Z" + std::to_string(static_cast<long>(TopOf(rules)));
      } else {
        // Words of the controller that rs274 knows by other names.
        auto replace = [&](const std::string& from, const std::string& to) {
          for (std::size_t at = upper.find(from); at != std::string::npos;
               at = upper.find(from, at + to.size())) {
            const std::size_t endAt = at + from.size();
            if (std::isdigit(static_cast<unsigned char>(from.back())) && endAt < upper.size() &&
                std::isdigit(static_cast<unsigned char>(upper[endAt]))) {
              continue;
            }
            upper.replace(at, from.size(), to);
          }
        };
        replace("G71", "G21");
        replace("G04 Q", "G4 P");
        replace("M13", "M3 M8");
        replace(" G4 F", " G4 P");
        if (rules.dialect == 4) {
          // The rapid prefix of the controller.
          if (StartsWith(upper, "R ")) upper = "G0 " + upper.substr(2);
          replace(" R ", " G0 ");
          if (upper.size() > 2 && upper.compare(upper.size() - 2, 2, " R") == 0) {
            upper.erase(upper.size() - 2);
          }
          StripWords(upper, 'G', {48});
        }
        replace(" L31", "");
        if (StartsWith(upper, "E1 ")) upper.erase(0, 3);
        if (upper[0] == 'H') upper = "G0 G43 " + upper;
        // Modal codes and offset numbers of the controller that change
        // nothing the check looks at.
        // The controller compensates with its own tool table; the check
        // follows the written centre path.
        StripWords(upper, 'G', {27, 41, 42, 44, 50, 51, 52, 74});
        if (rules.turnedPlane) TurnPlane(upper);
        if (rules.zDown) NegateWords(upper, 'Z');
        StripWords(upper, 'D', {});
        if (HasCode(upper, 'G', {54, 55, 56, 57, 58, 59})) StripWords(upper, 'P', {});
        // A compensation block left with no words of its own.
        if (upper == "G01" || upper == "G1") continue;
        if (rules.feedless && (StartsWith(upper, "G1 ") || StartsWith(upper, "G01 "))) {
          upper += " F1000";
        }
        line = upper;
        if (line.empty()) continue;
      }
      if (HasCode(line, 'M', {2, 30})) ended = true;
    }
    out += line + "\n";
  }
  if (!ended) out += "M2\n";
  return out;
}

// The top in the program's own length unit.
double TopOf(const NcReadingRules& rules) {
  return kTop / rules.unitScale;
}

bool RunRs274(const std::string& program, const NcReadingRules& rules, std::string& canon,
              std::string& error) {
  const std::string in = "replay-in.ngc", out = "replay-out.txt", log = "replay-log.txt";
  const std::string var = "replay.var", table = "replay.tbl";
  {
    std::ofstream f(in, std::ios::binary);
    f << Rs274PrePass(program, TopOf(rules));
    std::ofstream v(var, std::ios::binary);
    const std::string z = std::to_string(TopOf(rules));
    v << "5161\t0\n5162\t0\n5163\t" << z << "\n5181\t0\n5182\t0\n5183\t" << z << "\n";
    // Replacement tools of the tool-life check have high numbers: every
    // number a program may call is in the table, with no length offset, so
    // that G43 leaves the heights as they are.
    std::ofstream t(table, std::ios::binary);
    for (int n = 1; n <= 999; ++n) t << "T" << n << " P" << n << " D3 Z0 ;\n";
  }
  std::remove(out.c_str());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> args = {"rs274", "-t", table, "-v", var, "-g", in, out};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // rs274 keeps its tool table in a file under HOME, which runs at the same
  // time would share: each run gets the test's folder as its home.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
  }
  env.push_back("HOME=" + std::filesystem::current_path().string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "rs274", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = "rs274 could not be started";
    return false;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  canon = ReadAll(out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "rs274 rejects the program: " + ReadAll(log);
    return false;
  }
  return true;
}

std::vector<double> Arguments(const std::string& line, std::size_t open) {
  std::vector<double> values;
  std::size_t close = line.find(')', open);
  std::string inner = line.substr(open + 1, close - open - 1);
  std::replace(inner.begin(), inner.end(), ',', ' ');
  std::istringstream s(inner);
  double v;
  while (s >> v) values.push_back(v);
  return values;
}

void AddLine(std::vector<ReplayMove>& moves, bool rapid, const Point& a, const Point& b) {
  // Machine z upward, path z downward.
  moves.push_back({rapid, a.x, a.y, -a.z, b.x, b.y, -b.z});
}

void AddArc(std::vector<ReplayMove>& moves, const Point& a, const Point& e, double cx, double cy,
            int rotation) {
  const double r0 = std::hypot(a.x - cx, a.y - cy), r1 = std::hypot(e.x - cx, e.y - cy);
  const double a0 = std::atan2(a.y - cy, a.x - cx), a1 = std::atan2(e.y - cy, e.x - cx);
  double sweep = a1 - a0;
  const int turns = std::abs(rotation);
  if (rotation > 0) {
    while (sweep <= kEps) sweep += 2 * kPi;
    sweep += 2 * kPi * (turns - 1);
  } else {
    while (sweep >= -kEps) sweep -= 2 * kPi;
    sweep -= 2 * kPi * (turns - 1);
  }
  const double length = std::max(r0, r1) * std::fabs(sweep);
  const int n = std::max(1, static_cast<int>(std::ceil(length / kArcStep)));
  Point p = a;
  for (int i = 1; i <= n; ++i) {
    const double f = static_cast<double>(i) / n;
    const double r = r0 + (r1 - r0) * f, ang = a0 + sweep * f;
    Point q{cx + r * std::cos(ang), cy + r * std::sin(ang), a.z + (e.z - a.z) * f};
    if (i == n) q = e;
    AddLine(moves, false, p, q);
    p = q;
  }
}

bool ParseCanon(const std::string& canon, double scale, std::vector<ReplayMove>& moves,
                std::string& error) {
  Point at{0, 0, kTop};
  double unit = scale;
  std::istringstream lines(canon);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t k;
    if (line.find("USE_LENGTH_UNITS(CANON_UNITS_INCHES)") != std::string::npos) {
      unit = 25.4 * scale;
    } else if (line.find("USE_LENGTH_UNITS(CANON_UNITS_MM)") != std::string::npos) {
      unit = scale;
    } else if ((k = line.find("SELECT_PLANE(")) != std::string::npos &&
               line.find("CANON_PLANE_XY") == std::string::npos) {
      error = "arcs outside the XY plane are not read: " + line;
      return false;
    } else if ((k = line.find("STRAIGHT_TRAVERSE(")) != std::string::npos ||
               (k = line.find("STRAIGHT_FEED(")) != std::string::npos) {
      const std::vector<double> v = Arguments(line, line.find('(', k));
      if (v.size() < 3) continue;
      const Point to{v[0] * unit, v[1] * unit, v[2] * unit};
      AddLine(moves, line.find("TRAVERSE") != std::string::npos, at, to);
      at = to;
    } else if ((k = line.find("ARC_FEED(")) != std::string::npos) {
      const std::vector<double> v = Arguments(line, line.find('(', k));
      if (v.size() < 6) continue;
      const Point to{v[0] * unit, v[1] * unit, v[5] * unit};
      AddArc(moves, at, to, v[2] * unit, v[3] * unit, static_cast<int>(std::lround(v[4])));
      at = to;
    }
  }
  return true;
}

// ---------------------------------------------------------------- the input

struct Segment {
  Point a, b;
  double s0, length;
  Point at(double t) const {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
};

struct Trace {
  std::vector<Segment> segments;
  double total = 0;
  double smallestFlyHeight = 1e30;
};

void AddSegment(Trace& trace, const Point& a, const Point& b) {
  const double length = Dist(a, b);
  if (length < kEps) return;
  trace.segments.push_back({a, b, trace.total, length});
  trace.total += length;
}

// The cuts of a path file as a machine must follow them: a piece starts at
// its move, 2D cuts run at the tool's cutting depth, 3D cuts at their own
// depth from the surface, an arc mark bends the cut that follows it.
Trace TraceOfPath(const std::vector<PathRecord>& path) {
  Trace trace;
  double depth = 0;
  Point at{0, 0, 0};
  bool pieceStart = false;
  Point start{0, 0, 0};
  bool arc = false;
  double cx = 0, cy = 0;
  bool clockwise = true;
  for (const PathRecord& r : path) {
    const double x = r.x, y = r.y, z = r.z;
    switch (r.type) {
      case kPathMove:
      case kPathRapid3D:
        pieceStart = true;
        start = {x, y, 0};
        break;
      case kPathDraw:
      case kPathDraw3D: {
        const Point end{x, y, r.type == kPathDraw ? depth : z};
        if (pieceStart) at = {start.x, start.y, r.type == kPathDraw ? depth : 0.0};
        pieceStart = false;
        if (arc) {
          std::vector<ReplayMove> pieces;
          const Point a{at.x, at.y, -at.z}, e{end.x, end.y, -end.z};
          AddArc(pieces, a, e, cx, cy, clockwise ? -1 : 1);
          for (const ReplayMove& m : pieces) {
            AddSegment(trace, {m.x0, m.y0, m.z0}, {m.x1, m.y1, m.z1});
          }
          arc = false;
        } else {
          AddSegment(trace, at, end);
        }
        at = end;
        break;
      }
      case kPathArcMark:
        arc = true;
        cx = x;
        cy = y;
        clockwise = z == 0;
        break;
      case kPathPen:
        if (std::lround(x) == -1 || std::lround(x) == 999) pieceStart = false;
        break;
      case kPathTool156:
        depth = y;
        trace.smallestFlyHeight = std::min(trace.smallestFlyHeight, z);
        break;
      default:
        break;
    }
  }
  return trace;
}

// A program that knows only the tool up and the tool down is checked in X
// and Y: every cut at one depth, every move below the surface at it.
void Flatten(Trace& trace, std::vector<ReplayMove>& moves) {
  constexpr double kDepth = 1;
  Trace flat;
  flat.smallestFlyHeight = trace.smallestFlyHeight;
  for (const Segment& g : trace.segments) {
    AddSegment(flat, {g.a.x, g.a.y, kDepth}, {g.b.x, g.b.y, kDepth});
  }
  trace = flat;
  for (ReplayMove& m : moves) {
    if (m.z0 > kEps) m.z0 = kDepth;
    if (m.z1 > kEps) m.z1 = kDepth;
  }
}

// ---------------------------------------------------------------- the checks

double Project(const Point& p, const Segment& g, bool xyOnly) {
  const double dx = g.b.x - g.a.x, dy = g.b.y - g.a.y, dz = xyOnly ? 0 : g.b.z - g.a.z;
  const double l2 = dx * dx + dy * dy + dz * dz;
  if (l2 < kEps * kEps) return 0;
  const double t =
      ((p.x - g.a.x) * dx + (p.y - g.a.y) * dy + (xyOnly ? 0 : (p.z - g.a.z) * dz)) / l2;
  return std::clamp(t, 0.0, 1.0);
}

struct Cursor {
  std::size_t segment = 0;
  double t = 0;
};

double PositionOf(const Trace& trace, const Cursor& c) {
  if (trace.segments.empty()) return 0;
  const Segment& g = trace.segments[std::min(c.segment, trace.segments.size() - 1)];
  return g.s0 + c.t * g.length;
}

// Finds the sample on the input cuts at or after the cursor, no further on
// than the budget; a vertical move may also stand anywhere between the
// surface and the cut below it.
bool Follow(const Trace& trace, Cursor& c, const Point& p, bool vertical, double budget,
            double tolerance) {
  const double s = PositionOf(trace, c);
  for (std::size_t k = c.segment; k < trace.segments.size(); ++k) {
    const Segment& g = trace.segments[k];
    if (g.s0 - s > budget) break;
    const double tMin = k == c.segment ? c.t : 0;
    double t = std::max(Project(p, g, false), tMin);
    Point q = g.at(t);
    if (Dist(p, q) <= tolerance && g.s0 + t * g.length - s <= budget) {
      c = {k, t};
      return true;
    }
    if (vertical) {
      t = std::max(Project(p, g, true), tMin);
      q = g.at(t);
      if (DistXY(p, q) <= tolerance && p.z <= q.z + tolerance &&
          g.s0 + t * g.length - s <= budget) {
        c = {k, t};
        return true;
      }
    }
  }
  return false;
}

std::string Where(const Point& p) {
  char text[120];
  std::snprintf(text, sizeof text, "(%.4f, %.4f, depth %.4f)", p.x, p.y, p.z);
  return text;
}

void CheckRapids(const std::vector<ReplayMove>& moves, const Trace& trace, double resolution,
                 std::vector<std::string>& faults) {
  const double fly = -trace.smallestFlyHeight + resolution + kEps;
  for (const ReplayMove& m : moves) {
    if (!m.rapid) continue;
    const Point a{m.x0, m.y0, m.z0}, b{m.x1, m.y1, m.z1};
    if (b.z > kEps) faults.push_back("a rapid ends below the surface at " + Where(b));
    if (DistXY(a, b) > kEps && (a.z > fly || b.z > fly)) {
      faults.push_back("a rapid moves sideways below the fly height from " + Where(a) + " to " +
                       Where(b));
    }
  }
}

void CheckTrace(const std::vector<ReplayMove>& moves, const Trace& trace, double tolerance,
                std::vector<std::string>& faults) {
  Cursor c;
  bool started = false;
  Point last{0, 0, 0};  // the sample before, above or below the surface
  for (const ReplayMove& m : moves) {
    const Point a{m.x0, m.y0, m.z0}, b{m.x1, m.y1, m.z1};
    const bool vertical = DistXY(a, b) < kEps;
    const int n = std::max(1, static_cast<int>(std::ceil(Dist(a, b) / kSampleStep)));
    for (int i = 1; i <= n; ++i) {
      const double f = static_cast<double>(i) / n;
      const Point p{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
      const double step = started ? Dist(p, last) : 0;
      started = true;
      last = p;
      if (p.z <= kEps) continue;
      // The cursor moves on no further than the tool moved.
      if (!Follow(trace, c, p, vertical, step + 2 * tolerance, tolerance)) {
        faults.push_back("below the surface off the input cuts at " + Where(p) +
                         ", on the move from " + Where(a) + " to " + Where(b));
        return;
      }
    }
  }
  if (PositionOf(trace, c) < trace.total - 2 * tolerance) {
    const Segment& g = trace.segments[std::min(c.segment, trace.segments.size() - 1)];
    faults.push_back("the input cuts are not traced beyond " + Where(g.at(c.t)));
  }
}

void CheckCoordinates(const std::string& program, std::vector<std::string>& faults) {
  for (std::size_t i = program.find('-'); i != std::string::npos; i = program.find('-', i + 1)) {
    if (i + 1 >= program.size() ||
        !(std::isdigit(static_cast<unsigned char>(program[i + 1])) || program[i + 1] == '.')) {
      continue;
    }
    const double v = std::strtod(program.c_str() + i, nullptr);
    if (v <= -9999) {
      const std::size_t end = program.find_first_of("\r\n", i);
      faults.push_back("a coordinate of -9999 or less: " + program.substr(i, end - i));
    }
  }
}

}  // namespace

bool ReadingRulesOf(int dialect, NcReadingRules& rules) {
  rules = NcReadingRules{};
  rules.dialect = dialect;
  // The G-code controllers that rs274 reads, after the pre-pass where
  // their text needs one.
  static const std::vector<int> kAsTheyStand = {0, 24, 26, 27, 28, 57, 60, 65, 85, 89, 94, 95, 96};
  static const std::vector<int> kWithPrePass = {
      3,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21,  23,  25,  29,  30,
      33, 37, 38, 40, 41, 42, 43, 45, 46, 48, 49, 50, 52, 53, 56,  58,  61,  62,  63,
      67, 76, 77, 79, 80, 81, 82, 84, 86, 87, 90, 92, 97, 98, 100, 104, 107, 110, 111};
  static const std::vector<int> kAbsoluteCentres = {3,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16,
                                                    17, 19, 23, 25, 29, 30, 33, 40, 42, 45, 46,
                                                    50, 53, 63, 67, 77, 79, 80, 81, 92, 97, 100};
  auto in = [&](const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), dialect) != list.end();
  };
  rules.rs274 = in(kAsTheyStand) || in(kWithPrePass);
  rules.prePass = in(kWithPrePass);
  rules.absoluteCentres = in(kAbsoluteCentres);
  rules.inches = dialect == 80;
  rules.feedless = dialect == 29;
  rules.zDown = dialect == 25 || dialect == 45 || dialect == 81;
  rules.turnedPlane = dialect == 11;
  rules.xyOnly = dialect == 38 || dialect == 107 || dialect == 111 || dialect == 100;
  rules.zInSpindle = dialect == 107 || dialect == 111;
  rules.quarterTurned = dialect == 46;
  rules.lathe = dialect == 100;
  if (dialect == 87) rules.unitScale = 0.001;
  if (dialect == 80) rules.resolution = 0.0001 * 25.4;
  return rules.rs274;
}

bool Rs274Available() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && access((dir + "/rs274").c_str(), X_OK) == 0) return true;
  }
  return false;
}

bool ReplayProgram(const std::string& program, const NcReadingRules& rules,
                   std::vector<ReplayMove>& moves, std::string& error) {
  moves.clear();
  if (!rules.rs274) {
    error = "no reader for dialect " + std::to_string(rules.dialect);
    return false;
  }
  std::string canon;
  if (!RunRs274(rules.prePass ? PrePass(program, rules) : program, rules, canon, error)) {
    return false;
  }
  if (!ParseCanon(canon, rules.unitScale, moves, error)) return false;
  if (rules.quarterTurned) {
    // Turned back by -90 degrees into the path's own axes.
    for (ReplayMove& m : moves) {
      m = {m.rapid, m.y0, -m.x0, m.z0, m.y1, -m.x1, m.z1};
    }
  }
  return true;
}

std::vector<std::string> CheckReplay(const std::string& program,
                                     const std::vector<PathRecord>& path,
                                     const NcReadingRules& rules) {
  std::vector<std::string> faults;
  std::vector<ReplayMove> moves;
  std::string error;
  if (!ReplayProgram(program, rules, moves, error)) {
    faults.push_back(error);
    return faults;
  }
  Trace trace = TraceOfPath(path);
  if (rules.xyOnly) Flatten(trace, moves);
  CheckRapids(moves, trace, rules.resolution, faults);
  CheckTrace(moves, trace, rules.resolution + 0.001, faults);
  CheckCoordinates(program, faults);
  return faults;
}

}  // namespace pelo::test
