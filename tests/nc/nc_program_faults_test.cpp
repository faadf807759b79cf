#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "nc/nc_program_end.h"
#include "nc/nc_program_writer.h"
#include "platform/message_texts.h"
#include "platform/oem_text.h"
#include "tests/nc/nc_path_fixtures.h"
#include "tests/nc/nc_test_support.h"

// Faults of the NC writer found by probing it with hostile paths: each test
// is named for the fault it keeps out.

namespace pelo {
namespace {

using test::Rec;

void StoreDialect(int d) {
  ParNcOutput rec = test::GetNcSettings();
  rec.Dialect = static_cast<std::int16_t>(d);
  test::PutNcSettings(rec);
}

// Writes the path in the dialect; the program text, or "(none)" when no
// file was left.
std::string Program(const std::vector<PathRecord>& path, int d, bool* written = nullptr) {
  test::WritePathFile("job.tmp", path);
  StoreDialect(d);
  std::filesystem::remove("job.nc");
  const bool ok = WriteNcProgram("job.tmp", "job.nc", "job", 1, static_cast<std::uint8_t>(d));
  if (written) *written = ok;
  return std::filesystem::exists("job.nc") ? test::readFileBytes("job.nc") : "(none)";
}

// How the test reads the height of the tool out of a dialect's blocks: the
// letter of the depth axis, its sign (1 when a larger number is higher) and
// millimetres per unit; read is false where the depth is no axis word (the
// lathes and the turned axes, the controllers without Z words and those that
// say up or down in their spindle word).
struct HeightReading {
  bool read = true;
  char depth = 'Z';
  double sign = 1;
  double scale = 1;
};

bool OneOf(int d, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), d) != list.end();
}

HeightReading HeightReadingOf(int d) {
  HeightReading h;
  if (OneOf(d, {32, 38, 74, 75, 93, 100, 102, 103, 107, 111})) h.read = false;
  if (OneOf(d, {25, 31, 45, 81})) h.sign = -1;
  if (d == 9 || d == 106 || d == 87) h.scale = 0.001;
  if (d == 80) h.scale = 25.4;
  if (d == 11) h.depth = 'Y';
  return h;
}

// The words of a block: letters followed by a number ("X", "-1.5"), and bare
// keywords with an empty number ("FMAX", "L"). Comments, block numbers and
// assignments are dropped.
std::vector<std::pair<std::string, std::string>> Words(std::string block) {
  for (const char* open : {"(", ";"}) {
    const std::size_t at = block.find(open);
    if (at != std::string::npos)
      block.erase(at, open[0] == '(' ? block.find(')', at) + 1 - at : std::string::npos);
  }
  std::vector<std::pair<std::string, std::string>> words;
  std::size_t i = 0;
  auto number = [&](std::size_t& k) {
    const std::size_t from = k;
    while (k < block.size() && block[k] == ' ') ++k;
    const std::size_t start = k;
    if (k < block.size() && (block[k] == '-' || block[k] == '+')) ++k;
    while (k < block.size() &&
           (std::isdigit(static_cast<unsigned char>(block[k])) || block[k] == '.'))
      ++k;
    if (k == start || (k == start + 1 && !std::isdigit(static_cast<unsigned char>(block[start])))) {
      k = from;
      return std::string();
    }
    return block.substr(start, k - start);
  };
  while (i < block.size()) {
    const unsigned char c = static_cast<unsigned char>(block[i]);
    if (std::isalpha(c)) {
      std::size_t k = i;
      while (k < block.size() && std::isalpha(static_cast<unsigned char>(block[k]))) ++k;
      std::string letters = block.substr(i, k - i);
      std::string value = number(k);
      if (k < block.size() && block[k] == '=') {  // an assignment, no axis word
        ++k;
        number(k);
        value.clear();
        letters.clear();
      }
      if (!letters.empty()) words.emplace_back(letters, value);
      i = k;
    } else if (c == ':' || std::isdigit(c)) {  // block numbers of the other forms
      ++i;
      while (i < block.size() &&
             (std::isdigit(static_cast<unsigned char>(block[i])) || block[i] == '.'))
        ++i;
    } else {
      ++i;
    }
  }
  if (!words.empty() && words[0].first == "N") words.erase(words.begin());
  return words;
}

struct HeightTrace {
  std::vector<std::string> sidewaysRapidsBelow;  // blocks
  double endHeight = 1e9;
};

bool IsG(const std::pair<std::string, std::string>& w, std::initializer_list<int> codes) {
  if (w.first != "G" || w.second.empty()) return false;
  const int code = std::atoi(w.second.c_str());
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Follows the tool through a program from the machine's top: every rapid
// that moves in X or Y while the tool is below the fly height, and the
// height at the end. A block moves when it names a motion (G0 to G3 and the
// motion words of the other forms) or carries axis words alone (the motion
// stays in effect); reference returns and moves in machine coordinates end
// at the machine's top.
HeightTrace TraceHeights(const std::string& program, int d, double fly) {
  constexpr double kTop = 1e9;
  const HeightReading how = HeightReadingOf(d);
  HeightTrace trace;
  double height = kTop;
  bool rapid = false;
  std::string lastX, lastY;
  const char side[2] = {'X', how.depth == 'Y' ? 'Z' : 'Y'};
  for (const std::string& block : test::SplitBlocks(program)) {
    const auto words = Words(block);
    if (words.empty()) continue;
    const auto& first = words[0];
    bool motion = first.first.size() == 1 &&
                  std::string("XYZ").find(first.first[0]) != std::string::npos &&
                  !first.second.empty();
    bool machine = false;
    for (const auto& w : words) {
      const std::string& k = w.first;
      if (IsG(w, {0, 1, 2, 3})) {
        motion = true;
        rapid = std::atoi(w.second.c_str()) == 0;
      }
      if (IsG(w, {28, 30, 53, 76, 79})) machine = true;
      if (k == "FASTABS" || k == "PTP" || k == "MOV") motion = rapid = true;
      if (k == "MOVEABS" || k == "LIN" || k == "CIR" || k == "CIL" || k == "CIRC") {
        motion = true;
        rapid = false;
      }
      if (&w == &words[0] && k == "L" && w.second.empty()) {
        motion = true;
        rapid = false;
      }
      if (&w == &words[0] && k == "R" && w.second.empty()) motion = rapid = true;
      if (motion && (k == "FMAX" || (k == "MAX" && w.second.empty()))) rapid = true;
    }
    if (machine) {
      height = kTop;
      continue;
    }
    if (!motion) continue;
    std::optional<double> z;
    bool sideways = false;
    for (const auto& [letters, value] : words) {
      if (value.empty() || letters.size() != 1) continue;
      if (letters[0] == how.depth) z = how.sign * std::atof(value.c_str()) * how.scale;
      if (letters[0] == side[0] || letters[0] == side[1]) {
        std::string& last = letters[0] == side[0] ? lastX : lastY;
        if (value != last) sideways = true;
        last = value;
      }
    }
    const double after = z ? *z : height;
    if (rapid && sideways && (height < fly - 0.002 || after < fly - 0.002)) {
      trace.sidewaysRapidsBelow.push_back(block);
    }
    height = after;
  }
  trace.endHeight = height;
  return trace;
}

class NcProgramFaults : public ::testing::Test {
 protected:
  void SetUp() override { test::SetArcTolerance(0); }
  test::NcTestEnvironment env;
};

TEST_F(NcProgramFaults, NanInfAndHugeCoordinatesInNcPrograms) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    PathRecord bad;
    int message;
  };
  const Case cases[] = {
      {Rec(kPathDraw, nan, 20, 0), 4482},
      {Rec(kPathDraw3D, 30, 5, -inf), 4482},
      {Rec(kPathMove, 1e30f, 5, 0), 4483},
      {Rec(kPathDraw, 10, -200000, 0), 4483},
      {Rec(kPathArcMark, inf, 0, 0), 4482},
      {Rec(kPathTool156, 1.5f, nan, 2), 4482},
      // A tool depth of 1e30 and a shank radius that is no number.
      {Rec(kPathTool156, 1.5f, 1e30f, 2), 4483},
      {Rec(kPathTool150, nan, 0.1f, 30), 4482},
  };
  for (const Case& c : cases) {
    std::vector<PathRecord> path = test::FixtureA();
    path.push_back(c.bad);
    path.push_back(Rec(kPathDraw, 70, 6, 0));
    for (int d = 0; d < kNcDialectCount; ++d) {
      SCOPED_TRACE("dialect " + std::to_string(d) + ", record type " + std::to_string(c.bad.type));
      env.boxes.boxes.clear();
      bool written = true;
      EXPECT_EQ(Program(path, d, &written), "(none)");
      EXPECT_FALSE(written);
      ASSERT_EQ(env.boxes.texts().size(), 1u);
      EXPECT_EQ(env.boxes.texts()[0], GetMessageText(c.message, -39));
    }
  }
  // A coordinate at the edge of the number format is still written.
  std::vector<PathRecord> edge = test::FixtureA();
  edge.push_back(Rec(kPathDraw, 99999, 5, 0));
  bool written = false;
  EXPECT_NE(Program(edge, 0, &written).find("X99999"), std::string::npos);
  EXPECT_TRUE(written);
}

TEST_F(NcProgramFaults, EmptyAndMissingPaths) {
  // An older program of the same name is neither replaced nor removed.
  test::writeFileBytes("old.nc", "G0 X1\r\n");
  const std::vector<PathRecord> toolOnly = test::ToolHeader(18000, 1.5f, 0.5f, 1, 2, 0, 1, "V30");
  struct Case {
    const char* what;
    bool exists;
    std::vector<PathRecord> path;
    int message;
  };
  const Case cases[] = {
      {"an empty file", true, {}, 4480},
      {"a tool without moves", true, toolOnly, 4480},
      {"a missing file", false, {}, 4481},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.boxes.boxes.clear();
    std::filesystem::remove("job.tmp");
    if (c.exists) test::WritePathFile("job.tmp", c.path);
    StoreDialect(0);
    EXPECT_FALSE(WriteNcProgram("job.tmp", "old.nc", "old", 1, 0));
    EXPECT_EQ(test::readFileBytes("old.nc"), "G0 X1\r\n");
    EXPECT_FALSE(WriteNcProgram("job.tmp", "new.nc", "new", 1, 0));
    EXPECT_FALSE(std::filesystem::exists("new.nc"));
    ASSERT_EQ(env.boxes.texts().size(), 2u);
    EXPECT_EQ(env.boxes.texts()[0], GetMessageText(c.message, -39));
  }
}

// A rapid through the material: no rapid moves sideways below the fly height
// in any dialect whose heights the test reads, and every program but those
// whose end is left to a calling program ends at the safe height, with the
// park move and without it. (101 moves at its Z0, the work surface, in its
// own set-up and end sequences; no rapid of it runs through the material.)
TEST_F(NcProgramFaults, RapidAtCuttingDepthAndNoRetractAtTheEnd) {
  const ParNcOutput saved = test::GetNcSettings();
  const double safe = saved.SafeZ;
  for (const int variant : {0, 1, 2}) {
    ParNcOutput rec = saved;
    if (variant == 2) rec.ParkX = rec.ParkY = -1;  // no park move
    test::PutNcSettings(rec);
    const std::vector<PathRecord> path = variant == 1 ? test::FixtureB() : test::FixtureA();
    for (int d = 0; d < kNcDialectCount; ++d) {
      if (!HeightReadingOf(d).read || d == 101) continue;
      SCOPED_TRACE("dialect " + std::to_string(d) + ", variant " + std::to_string(variant));
      const std::string program = Program(path, d);
      const HeightTrace trace = TraceHeights(program, d, 2);
      EXPECT_EQ(trace.sidewaysRapidsBelow, std::vector<std::string>{}) << program;
      if (!NcEndIsLeftToTheCaller(d)) {
        EXPECT_GE(trace.endHeight, safe - 0.002) << program;
      }
    }
  }
  test::PutNcSettings(saved);
}

// A comment never holds its own closing bracket: controller and tool names
// with round brackets are written with square ones inside round comments.
TEST_F(NcProgramFaults, NestedComments) {
  std::vector<PathRecord> path = {Rec(kPathBoundsMin, 0, 0, 0), Rec(kPathBoundsMax, 50, 50, 1)};
  test::Append(path, test::ToolHeader(18000, 1.5f, 0.5f, 1, 2, 0, 1, "V(30)"));
  test::Append(path, {Rec(kPathMove, 10, 20, 0), Rec(kPathDraw, 40, 20, 0)});
  int checked = 0;
  for (int d = 0; d < kNcDialectCount; ++d) {
    for (const std::string& line : test::SplitBlocks(Program(path, d))) {
      const std::size_t open = line.find('(');
      if (!(open == 0 || (open == 1 && line[0] == '%'))) continue;
      const std::size_t close = line.rfind(')');
      if (close == std::string::npos || close < open) continue;
      ++checked;
      const std::string inner = line.substr(open + 1, close - open - 1);
      EXPECT_EQ(inner.find_first_of("()"), std::string::npos) << "dialect " << d << ": " << line;
    }
  }
  EXPECT_GT(checked, 100);
}

// One file, one code page: the tool names (held in the DOS code page) are
// written in the ANSI code page of the program's first line.
TEST_F(NcProgramFaults, ToolCommentsInTheCodePageOfTheFirstLine) {
  std::vector<PathRecord> path = {Rec(kPathBoundsMin, 0, 0, 0), Rec(kPathBoundsMax, 50, 50, 1)};
  test::Append(path, test::ToolHeader(18000, 1.5f, 0.5f, 1, 2, 0, 1, "Schaftfr\x84s"));
  test::Append(path, {Rec(kPathMove, 10, 20, 0), Rec(kPathDraw, 40, 20, 0)});
  const std::uint8_t saved = OemConvert;
  OemConvert = 1;
  const std::string program = Program(path, 0);
  EXPECT_NE(program.find("f\xFCr"), std::string::npos);          // the first line, ANSI
  EXPECT_NE(program.find("Schaftfr\xE4s)"), std::string::npos);  // the tool comment
  EXPECT_EQ(program.find('\x84'), std::string::npos);
  OemConvert = saved;
}

}  // namespace
}  // namespace pelo
