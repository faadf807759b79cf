#include "toolpath/contour_joining.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/path_record.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

using Records = std::vector<PathRecord>;

PathRecord M(float x, float y, float z = 0) {
  return PathRecord{kPathMove, x, y, z};
}
PathRecord D(float x, float y, float z = 0) {
  return PathRecord{kPathDraw, x, y, z};
}

Records Cat(std::initializer_list<Records> parts) {
  Records all;
  for (const Records& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::string Bytes(const Records& r) {
  return std::string(reinterpret_cast<const char*>(r.data()), r.size() * sizeof(PathRecord));
}
void Write(const std::string& name, const Records& r) {
  test::writeFileBytes(name, Bytes(r));
}
Records Read(const std::string& name) {
  const std::string bytes = test::readFileBytes(name);
  Records out(bytes.size() / sizeof(PathRecord));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(PathRecord));
  return out;
}

// One record a line, so that a failing comparison shows where it differs.
std::string Show(const Records& records) {
  std::ostringstream s;
  for (const PathRecord& r : records)
    s << int(r.type) << ' ' << r.x << ' ' << r.y << ' ' << r.z << '\n';
  return s.str();
}

// For long record lists: the first record that differs.
void ExpectSame(const Records& got, const Records& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k)
    ASSERT_EQ(Show({got[k]}), Show({want[k]})) << "record " << k;
}

std::size_t CountMoves(const Records& records) {
  std::size_t n = 0;
  for (const PathRecord& r : records) n += r.type == kPathMove;
  return n;
}

constexpr float kTieStep = 1.0f / 256;  // exactly representable, so distances tie exactly

class ContourJoiningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    OperationState = 0;
  }
  test::TempProgramFolder folder_;
};

struct PassCase {
  const char* what;
  Records source;
  Records result;
  std::int32_t open;
};

TEST_F(ContourJoiningTest, OnePassChainsThePiecesByTheNearestEnd) {
  const PassCase cases[] = {
      {"touching start: the piece's move is left out",
       Cat({{M(0, 0, 1), D(10, 0, 2)}, {M(10, 0, 3), D(20, 0, 4)}}),
       {M(0, 0, 1), D(10, 0, 2), D(20, 0, 4)},
       1},
      {"start within the tolerance: the move becomes a draw",
       Cat({{M(0, 0, 1), D(10, 0, 2)}, {M(10.005f, 0, 3), D(20, 0, 4)}}),
       {M(0, 0, 1), D(10, 0, 2), D(10.005f, 0, 3), D(20, 0, 4)},
       1},
      {"touching end: the piece is appended reversed without its last record",
       Cat({{M(0, 0, 1), D(10, 0, 2)},
            {M(20, 0, 3), PathRecord{kPathDraw3D, 15, 1, 5}, D(10, 0, 4)}}),
       {M(0, 0, 1), D(10, 0, 2), D(15, 1, 5), D(20, 0, 3)},
       1},
      {"end within the tolerance: reversed whole, every record a draw",
       Cat({{M(0, 0, 1), D(10, 0, 2)}, {M(20, 0, 3), D(10.005f, 0, 4)}}),
       {M(0, 0, 1), D(10, 0, 2), D(10.005f, 0, 4), D(20, 0, 3)},
       1},
      {"back near its start: closed with a draw at z 0",
       Cat({{M(0, 0, 1), D(10, 0, 2)}, {M(10, 0, 3), D(10, 10, 4)}, {M(10, 10), D(0.005f, 0, 5)}}),
       {M(0, 0, 1), D(10, 0, 2), D(10, 10, 4), D(0.005f, 0, 5), D(0, 0, 0)},
       0},
      {"the own start wins a tie",
       Cat({{M(0, 0), D(5, 5), D(kTieStep, 0)}, {M(2 * kTieStep, 0), D(3, -3)}}),
       {M(0, 0), D(5, 5), D(kTieStep, 0), D(0, 0), M(2 * kTieStep, 0), D(3, -3)},
       1},
      {"an earlier piece's end wins a tie against a later piece's start",
       Cat({{M(0, 0), D(10, 0)}, {M(20, -5), D(10, -kTieStep)}, {M(10, kTieStep), D(20, 5)}}),
       {M(0, 0), D(10, 0), D(10, -kTieStep), D(20, -5), M(10, kTieStep), D(20, 5)},
       2},
      {"closed contours come first, unchanged; lone moves vanish",
       Cat({{M(50, 50), D(60, 50)},
            {M(1, 1), M(0, 0, -4), D(1, 0), D(1, 1), D(0, 0)},
            {M(60, 50.5f), D(70, 50)}}),
       {M(0, 0, -4), D(1, 0), D(1, 1), D(0, 0), M(50, 50), D(60, 50), M(60, 50.5f), D(70, 50)},
       2},
  };
  for (bool indexed : {true, false})
    for (const PassCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (indexed ? " (grid)" : " (plain)"));
      ErrorState = 0;
      Write("IN.TMP", c.source);
      EXPECT_EQ(JoinContoursPass("IN.TMP", "OUT.TMP", 0.01, {.indexed = indexed}), c.open);
      EXPECT_EQ(ErrorState, 0);
      EXPECT_EQ(Show(Read("OUT.TMP")), Show(c.result));
    }
}

TEST_F(ContourJoiningTest, PiecesJoinOnceTheToleranceReachesTheirGap) {
  // Passes run at 0.01, 0.04, 0.16 and 0.64, every second one on the
  // contours turned round. A chain grows only at its end, so the gap after
  // a piece that points at the next one closes in passes 1 and 3, the gap
  // between two pieces that point away from each other in passes 2 and 4.
  struct {
    Records pieces;
    bool joined;
  } const cases[] = {
      {{M(0, 0), D(10, 0), M(10, 0), D(20, 0)}, true},
      {{M(0, 0), D(10, 0), M(10.005f, 0), D(20, 0)}, true},
      {{M(0, 0), D(10, 0), M(10.1f, 0), D(20, 0)}, true},
      {{M(0, 0), D(10, 0), M(11, 0), D(20, 0)}, false},
      {{M(10, 0), D(0, 0), M(10.03f, 0), D(20, 0)}, true},
      {{M(10, 0), D(0, 0), M(10.5f, 0), D(20, 0)}, true},
      {{M(10, 0), D(0, 0), M(11, 0), D(20, 0)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.pieces));
    Write("P.TMP", c.pieces);
    JoinPictureContours("P.TMP");
    EXPECT_EQ(ErrorState, 0);
    EXPECT_EQ(CountMoves(Read("P.TMP")), c.joined ? 1u : 2u);
  }

  // A gap of 0.1 takes the third pass.
  Write("P.TMP", {M(0, 0), D(10, 0), M(10.1f, 0), D(20, 0)});
  EXPECT_EQ(JoinContoursPass("P.TMP", "OUT.TMP", 0.04), 2);
  EXPECT_EQ(JoinContoursPass("P.TMP", "OUT.TMP", 0.16), 1);
}

TEST_F(ContourJoiningTest, OpenChainsComeFirstAndClosedOnesAreClassified) {
  // An outer square from three loose pieces that fall 0.005 short of their
  // start, a closed inner square, and a line far away from both.
  const Records outer =
      Cat({{M(0, 0), D(10, 0)}, {M(10, 10), D(10, 0)}, {M(10, 10), D(0, 10), D(0.005f, 0)}});
  const Records inner = {M(3, 3), D(7, 3), D(7, 7), D(3, 7), D(3, 3)};
  const Records line = {M(50, 0), D(60, 0), D(60, 5)};
  Write("P.TMP", Cat({inner, outer, line}));
  JoinPictureContours("P.TMP");
  EXPECT_EQ(ErrorState, 0);
  const Records got = Read("P.TMP");

  // The line stayed open through four passes, each turning it round.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(Show(Records(got.begin(), got.begin() + 3)), Show({M(60, 5), D(60, 0), D(50, 0)}));

  // Then the two closed contours, each move marked, the outer one closed by
  // the short draw.
  std::vector<Records> closed;
  for (std::size_t k = 3; k < got.size(); ++k) {
    if (got[k].type == kPathMove) closed.emplace_back();
    ASSERT_FALSE(closed.empty());
    closed.back().push_back(got[k]);
  }
  ASSERT_EQ(closed.size(), 2u);
  for (const Records& c : closed) {
    EXPECT_EQ(float(c.front().x), float(c.back().x));
    EXPECT_EQ(float(c.front().y), float(c.back().y));
  }
  const bool innerFirst = closed[0].size() == inner.size();
  const Records& gotInner = closed[innerFirst ? 0 : 1];
  const Records& gotOuter = closed[innerFirst ? 1 : 0];
  EXPECT_EQ(gotOuter.size(), 6u);  // move, four corners, the point 0.005 off
  EXPECT_EQ(float(gotOuter.front().z), -4.0f);
  ASSERT_EQ(gotInner.size(), inner.size());
  EXPECT_EQ(float(gotInner.front().z), -5.0f);
  for (const PathRecord& p : inner) {
    bool found = false;
    for (const PathRecord& q : gotInner) found = found || (q.x == p.x && q.y == p.y);
    EXPECT_TRUE(found) << p.x << ' ' << p.y;
  }
  for (const char* scratch : {"VekAR2.TMP", "VekAR3.TMP"})
    EXPECT_TRUE(std::filesystem::exists(scratch));
  EXPECT_FALSE(std::filesystem::exists("P.TMP.$$$"));
}

TEST_F(ContourJoiningTest, HostileFilesNeitherCrashNorLoseData) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Records twoPieces = {M(0, 0), D(10, 0), M(10, 0), D(20, 0)};
  // Files too short or without a contour stay as they are. Otherwise the two
  // touching pieces become one chain of 3 records, and pieces that are not
  // finite stay open pieces of their own.
  struct Case {
    const char* what;
    std::string bytes;
    bool unchanged;
    std::size_t records, notFinite;
  } const cases[] = {
      {"empty", "", true, 0, 0},
      {"one record", Bytes({M(1, 2)}), true, 0, 0},
      {"three records", Bytes({M(0, 0), D(1, 0), D(1, 1)}), true, 0, 0},
      {"no contour",
       Bytes({{kPathBoundsMin, 0, 0, 0},
              {kPathBoundsMax, 9, 9, 0},
              {128, 1, 0, 0},
              {kPathBlockEnd, 0, 0, 0}}),
       true, 0, 0},
      {"not a number and infinite",
       Bytes(Cat({twoPieces, {M(nan, 0), D(nan, nan)}, {M(inf, 0), D(-inf, inf)}})), false, 7, 4},
      {"truncated last record", Bytes(twoPieces) + std::string(7, '\x0b'), false, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::writeFileBytes("P.TMP", c.bytes);
    ErrorState = 0;
    JoinPictureContours("P.TMP");
    EXPECT_EQ(ErrorState, 0);
    const std::string after = test::readFileBytes("P.TMP");
    if (c.unchanged) {
      EXPECT_EQ(after, c.bytes);
      continue;
    }
    EXPECT_EQ(after.size(), c.records * sizeof(PathRecord));
    std::size_t notFinite = 0;
    for (const PathRecord& r : Read("P.TMP"))
      notFinite += !std::isfinite(r.x) || !std::isfinite(r.y);
    EXPECT_EQ(notFinite, c.notFinite);
  }

  JoinPictureContours("NONE.TMP");
  EXPECT_EQ(ErrorState, 0);
  EXPECT_FALSE(std::filesystem::exists("NONE.TMP"));

  // A pass alone reports the short source, and a source without contours.
  Write("S.TMP", {M(0, 0), D(1, 0), D(1, 1)});
  JoinContoursPass("S.TMP", "OUT.TMP", 0.01);
  EXPECT_EQ(ErrorState, kJoinTooShort);
  EXPECT_FALSE(std::filesystem::exists("OUT.TMP"));
  ErrorState = 0;
  Write("S.TMP", {{128, 0, 0, 0}, {128, 0, 0, 0}, {128, 0, 0, 0}, {128, 0, 0, 0}});
  JoinContoursPass("S.TMP", "OUT.TMP", 0.01);
  EXPECT_EQ(ErrorState, kJoinTooShort);
}

TEST_F(ContourJoiningTest, AFailedWorkFileLeavesTheFileAsItWas) {
  Records longLine;
  for (int k = 0; k < 1500; ++k) longLine.push_back(k == 0 ? M(0, 0) : D(float(k), 0));
  const Records closesInOnePass = {M(0, 0), D(10, 0), M(10, 0), D(10, 10), M(10, 10), D(0, 0)};
  struct {
    const char* blocked;
    Records input;
  } const cases[] = {
      {"VekAR3.TMP", closesInOnePass},  // the result of a pass
      {"VekAR2.TMP", closesInOnePass},  // the closed contours of the split
      {"VekAR5.TMP", longLine},         // the overflow of a long contour
      {"P.TMP.$$$", closesInOnePass},   // the new file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blocked);
    std::filesystem::create_directory(c.blocked);
    Write("P.TMP", c.input);
    JoinPictureContours("P.TMP");
    EXPECT_EQ(ErrorState, 0);
    EXPECT_EQ(test::readFileBytes("P.TMP"), Bytes(c.input));
    std::filesystem::remove(c.blocked);
  }
}

TEST_F(ContourJoiningTest, LongContoursCrossTheBlocksWhole) {
  // A piece of 12 000 records is copied over three blocks, forwards and
  // backwards.
  Records piece;
  for (int k = 0; k < 12000; ++k)
    piece.push_back(PathRecord{k == 0 ? kPathMove : kPathDraw, 20.0f + k, 0, float(k)});
  Write("IN.TMP", Cat({{M(0, 0), D(19.995f, 0)}, piece}));
  EXPECT_EQ(JoinContoursPass("IN.TMP", "OUT.TMP", 0.01), 1);
  Records want = {M(0, 0), D(19.995f, 0)};
  want.insert(want.end(), piece.begin(), piece.end());
  want[2].type = kPathDraw;
  ExpectSame(Read("OUT.TMP"), want);

  // Backwards: a short piece ending where the long one ends.
  Write("IN.TMP", Cat({{M(40000, 0), D(20.0f + 11999, 0)}, piece}));
  EXPECT_EQ(JoinContoursPass("IN.TMP", "OUT.TMP", 0.01), 1);
  want = {M(40000, 0), D(20.0f + 11999, 0)};
  for (int k = 11998; k >= 0; --k) want.push_back(D(20.0f + k, 0, float(k)));
  ExpectSame(Read("OUT.TMP"), want);

  // Through the whole command, open and closed contours longer than the
  // split's buffer come out whole.
  Records open, ring;
  for (int k = 0; k < 2500; ++k) open.push_back(k == 0 ? M(0, float(k)) : D(0, float(k)));
  for (int k = 0; k <= 2500; ++k) {
    const double a = 6.283185307179586 * (k % 2500) / 2500;
    ring.push_back(PathRecord{k == 0 ? kPathMove : kPathDraw, float(100 + 10 * std::cos(a)),
                              float(10 * std::sin(a)), 0});
  }
  Write("P.TMP", Cat({open, ring}));
  JoinPictureContours("P.TMP");
  EXPECT_EQ(ErrorState, 0);
  const Records got = Read("P.TMP");
  ASSERT_EQ(got.size(), open.size() + ring.size());
  for (std::size_t k = 0; k < open.size(); ++k)
    EXPECT_EQ(float(got[k].y), float(open[open.size() - 1 - k].y));
  EXPECT_EQ(got[open.size()].type, kPathMove);
  EXPECT_EQ(float(got[open.size()].z), -4.0f);
  EXPECT_EQ(test::readFileBytes("VekAR5.TMP"), "");
}

TEST_F(ContourJoiningTest, MoreThan65535PiecesAreAllJoined) {
  Records pieces;
  for (int k = 0; k < 70000; ++k) {
    pieces.push_back(M(float(k), 0));
    pieces.push_back(D(float(k + 1), 0));
  }
  Write("P.TMP", pieces);
  JoinPictureContours("P.TMP");
  EXPECT_EQ(ErrorState, 0);
  const Records got = Read("P.TMP");
  ASSERT_EQ(got.size(), 70001u);
  EXPECT_EQ(CountMoves(got), 1u);
  // Turned round by the four passes.
  EXPECT_EQ(Show({got.front(), got.back()}), Show({M(70000, 0), D(0, 0)}));
}

// Pieces on a coarse lattice in a small box, so that ends coincide and
// distances tie often; now and then a lone move, a record of another type,
// or a coordinate that is not a number.
Records RandomPieces(std::mt19937& rng) {
  std::uniform_int_distribution<int> lattice(0, 12), pieces(2, 30), length(1, 4), odd(0, 40);
  auto coordinate = [&] { return lattice(rng) * 0.125f; };
  Records r;
  const int n = pieces(rng);
  for (int p = 0; p < n; ++p) {
    if (odd(rng) == 0) r.push_back(M(coordinate(), coordinate()));
    r.push_back(M(coordinate(), coordinate(), float(p)));
    const int m = length(rng);
    for (int k = 0; k < m; ++k) {
      PathRecord d = D(coordinate(), coordinate(), float(k));
      switch (odd(rng)) {
        case 0:
          d.type = kPathDraw3D;
          break;
        case 1:
          d.type = kPathArc;
          break;
        case 2:
          d.x = std::numeric_limits<float>::quiet_NaN();
          break;
        default:
          break;
      }
      r.push_back(d);
    }
  }
  return r;
}

TEST_F(ContourJoiningTest, TheGridFindsWhatThePlainSearchFinds) {
  std::mt19937 rng(1234);
  const double tolerances[] = {0.01, 0.125, 0.16, 0.25, 0.64, 1.0};
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    const Records source = RandomPieces(rng);
    Write("IN.TMP", source);
    const double t = tolerances[trial % 6];
    ErrorState = 0;
    const std::int32_t gridOpen = JoinContoursPass("IN.TMP", "GRID.TMP", t, {.indexed = true});
    const std::int32_t plainOpen = JoinContoursPass("IN.TMP", "PLAIN.TMP", t, {.indexed = false});
    EXPECT_EQ(gridOpen, plainOpen);
    ASSERT_EQ(test::readFileBytes("GRID.TMP"), test::readFileBytes("PLAIN.TMP"));

    // And so the whole command, on every fifth input.
    if (trial % 5 != 0) continue;
    Write("G.TMP", source);
    Write("Q.TMP", source);
    JoinPictureContours("G.TMP", {.indexed = true});
    JoinPictureContours("Q.TMP", {.indexed = false});
    ASSERT_EQ(test::readFileBytes("G.TMP"), test::readFileBytes("Q.TMP"));
  }
}

}  // namespace
}  // namespace pelo
