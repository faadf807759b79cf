#include "tests/nc/nc_replay.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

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
std::string Rs274PrePass(const std::string& program) {
  const std::string top = "G0 Z" + std::to_string(static_cast<int>(kTop)) + "\n";
  std::size_t first = program.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && program[first] == '%') {
    std::size_t eol = program.find('\n', first);
    if (eol == std::string::npos) return program + "\n" + top;
    return program.substr(0, eol + 1) + top + program.substr(eol + 1);
  }
  return top + program;
}

bool RunRs274(const std::string& program, std::string& canon, std::string& error) {
  const std::string in = "replay-in.ngc", out = "replay-out.txt", log = "replay-log.txt";
  const std::string var = "replay.var";
  {
    std::ofstream f(in, std::ios::binary);
    f << Rs274PrePass(program);
    std::ofstream v(var, std::ios::binary);
    const std::string z = std::to_string(kTop);
    v << "5161\t0\n5162\t0\n5163\t" << z << "\n5181\t0\n5182\t0\n5183\t" << z << "\n";
  }
  std::remove(out.c_str());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> args = {"rs274", "-v", var, "-g", in, out};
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

bool ParseCanon(const std::string& canon, std::vector<ReplayMove>& moves, std::string& error) {
  Point at{0, 0, kTop};
  double unit = 1;
  std::istringstream lines(canon);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t k;
    if (line.find("USE_LENGTH_UNITS(CANON_UNITS_INCHES)") != std::string::npos) {
      unit = 25.4;
    } else if (line.find("USE_LENGTH_UNITS(CANON_UNITS_MM)") != std::string::npos) {
      unit = 1;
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

void CheckRapids(const std::vector<ReplayMove>& moves, const Trace& trace,
                 std::vector<std::string>& faults) {
  const double fly = -trace.smallestFlyHeight + kEps;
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
  switch (dialect) {
    case 0:
      rules.rs274 = true;
      rules.resolution = 0.001;
      return true;
    default:
      return false;
  }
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
  if (!RunRs274(program, canon, error)) return false;
  return ParseCanon(canon, moves, error);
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
  const Trace trace = TraceOfPath(path);
  CheckRapids(moves, trace, faults);
  CheckTrace(moves, trace, rules.resolution + 0.001, faults);
  CheckCoordinates(program, faults);
  return faults;
}

}  // namespace pelo::test
