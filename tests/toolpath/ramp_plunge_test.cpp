/*
 * Feeds hand-written path records through RampPlungePath, from SRC.TMP to DST.TMP in a temporary
 * folder, and compares the result record by record. The cases fix how a plunge becomes a ramp that
 * runs out along the cut and back, and when it stays a plain plunge. A second test starts with a
 * filled destination and malformed sources.
 */
#include "toolpath/ramp_plunge.h"

#include <gtest/gtest.h>

#include "tests/toolpath/path_filter_fixtures.h"

namespace pelo {
namespace {

using test::Dr;
using test::Dr3;
using test::Mv;
using test::ReadRecords;
using test::Rec;
using test::WriteRecords;

const std::vector<PathRecord> kSquare = {Mv(0, 0), Dr(10, 0), Dr(10, 10), Dr(0, 10), Dr(0, 0)};

void ExpectRecords(const std::vector<PathRecord>& got, const std::vector<PathRecord>& want) {
  // ASSERT leaves this helper on a size mismatch, so the loop below cannot index past the end of
  // got.
  ASSERT_EQ(got.size(), want.size()) << test::Describe(got);
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(test::SameRecord(got[i], want[i])) << i << ": " << test::Describe(got);
}

struct Case {
  const char* what;
  std::vector<PathRecord> in;
  // Passed to RampPlungePath in this order. Dr points come out at depth, while Dr3 points keep
  // their own z, as the 0.1 in the repeats case shows.
  float top, depth, run;
  std::vector<PathRecord> out;
};

TEST(RampPlungePath, RampsDeepPlungesAlongTheCut) {
  // With depth 1 and run 4 the ramp goes half the run out, 2 units, reaching z 0.5, and is back at
  // the start at z 1. A piece 1 unit long gives only 0.25 out and 0.5 back, so the next draw takes
  // the rest of the drop.
  const Case cases[] = {
      {"contour at depth 1, run 4",
       kSquare,
       0,
       1,
       4,
       {Mv(0, 0, 0), Dr3(0, 0, 0), Dr3(2, 0, 0.5f), Dr3(0, 0, 1), Dr(2, 0, 1), Dr(10, 0, 1),
        Dr(10, 10, 1), Dr(0, 10, 1), Dr(0, 0, 1)}},
      {"step too small for a ramp",
       kSquare,
       0,
       0.04f,
       4,
       {Mv(0, 0), Dr(10, 0, 0.04f), Dr(10, 10, 0.04f), Dr(0, 10, 0.04f), Dr(0, 0, 0.04f)}},
      {"short piece ramps over what there is",
       {Mv(0, 0), Dr(1, 0), Mv(5, 5), Dr(5, 6)},
       0,
       1,
       4,
       {Mv(0, 0, 0), Dr3(0, 0, 0), Dr3(1, 0, 0.25f), Dr3(0, 0, 0.5f), Dr(1, 0, 1), Mv(5, 5, 0),
        Dr3(5, 5, 0), Dr3(5, 6, 0.25f), Dr3(5, 5, 0.5f), Dr(5, 6, 1)}},
      {"half run below 0.01",
       kSquare,
       0,
       1,
       0.01f,
       {Mv(0, 0, 0), Dr(0.005f, 0, 1), Dr(10, 0, 1), Dr(10, 10, 1), Dr(0, 10, 1), Dr(0, 0, 1)}},
      {"a draw before the first move",
       {Dr3(0, 0, 2), Dr3(4, 0, 2), Mv(0, 5), Dr3(4, 5, 2)},
       0,
       2,
       2,
       {Dr3(0, 0, 0), Dr3(1, 0, 1), Dr3(0, 0, 2), Dr3(1, 0, 2), Dr3(4, 0, 2), Dr3(0, 5, 0),
        Dr3(1, 5, 1), Dr3(0, 5, 2), Dr3(1, 5, 2), Dr3(4, 5, 2)}},
      {"headers and pens after the ramp in progress",
       {Mv(0, 0), Dr(0.5f, 0), Rec(kPathPen, 0, 0, 3), Dr(5, 0), Rec(kPathBlockEnd)},
       0,
       1,
       4,
       {Mv(0, 0, 0), Dr3(0, 0, 0), Dr3(0.5f, 0, 0.125f), Dr3(0, 0, 0.25f), Dr(0.5f, 0, 1),
        Rec(kPathPen, 0, 0, 3), Dr(5, 0, 1), Rec(kPathBlockEnd)}},
      {"repeats are written once",
       {Mv(3, 3), Dr3(4, 4, 0.1f), Dr3(4, 4, 0.1f), Dr3(5, 5, 0.1f)},
       0,
       1,
       4,
       {Mv(3, 3), Dr3(4, 4, 0.1f), Dr3(5, 5, 0.1f)}},
      {"a lone shallow plunge is kept",
       {Mv(3, 3), Dr(3, 3), Mv(6, 6), Dr(6, 6)},
       0,
       0.04f,
       4,
       {Mv(3, 3), Dr(3, 3, 0.04f), Mv(6, 6), Dr(6, 6, 0.04f)}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, because records already in DST.TMP are kept and would come
    // before the expected ones.
    test::TempProgramFolder folder;
    WriteRecords("SRC.TMP", c.in);
    RampPlungePath("SRC.TMP", "DST.TMP", c.top, c.depth, c.run);
    SCOPED_TRACE(c.what);
    ExpectRecords(ReadRecords("DST.TMP"), c.out);
  }
}

// Whatever the source holds, the record that was in the destination must still be the first one.
// What follows it is left open.
TEST(RampPlungePath, AppendsAndSurvivesHostileSources) {
  for (int kind = 0; kind < 4; ++kind) {
    test::TempProgramFolder folder;
    WriteRecords("DST.TMP", {Mv(9, 9)});
    test::WriteHostileFile("SRC.TMP", kind);
    RampPlungePath("SRC.TMP", "DST.TMP", 0, 1, 4);
    const auto out = ReadRecords("DST.TMP");
    ASSERT_GE(out.size(), 1u);
    EXPECT_TRUE(test::SameRecord(out[0], Mv(9, 9)));
  }
}

}  // namespace
}  // namespace pelo
