#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/error_state.h"
#include "relief/relief_filters.h"
#include "relief/relief_geometry_ops.h"
#include "relief/relief_grid.h"
#include "relief/relief_io.h"
#include "relief/relief_reduce.h"
#include "relief/relief_work_files.h"
#include "tests/relief/relief_fixtures.h"

// Every reader of relief files, fed files that lie about their size. None may
// crash, read or write out of bounds (the suite also runs under
// AddressSanitizer) or allocate what the header claims without the file
// holding it; each must refuse and leave its destination unwritten.
namespace pelo {
namespace {

using test::TempProgramFolder;

struct Hostile {
  const char* what;
  std::string bytes;
};

std::vector<Hostile> HostileFiles() {
  const test::Rows16 rows = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  const std::string good = test::FileBytesOf(test::HeaderFor(6, 3), rows);
  ReliefHeader header = test::HeaderFor(6, 3);
  std::vector<Hostile> files;
  files.push_back({"empty", ""});
  files.push_back({"half a header", good.substr(0, 60)});
  files.push_back({"truncated rows", good.substr(0, good.size() - 5)});
  header.rows = 0;
  files.push_back({"zero rows", test::FileBytesOf(header, rows)});
  header = test::HeaderFor(6, 3);
  header.columns = 0;
  files.push_back({"zero columns", test::FileBytesOf(header, rows)});
  header = test::HeaderFor(6, 3);
  header.rows = 65535;
  header.columns = 65535;
  files.push_back({"absurd size", test::FileBytesOf(header, rows)});
  header = test::HeaderFor(6, 3);
  header.rows = 7;
  files.push_back({"one row more than the file", test::FileBytesOf(header, rows)});
  header = test::HeaderFor(6, 3);
  header.rowFormat = kReliefFloatRows;
  files.push_back({"float rows claimed in a 16-bit file", test::FileBytesOf(header, rows)});
  return files;
}

using Reader = std::function<bool()>;  // true when it left a destination

TEST(HostileReliefFiles, AreRefusedByEveryReader) {
  const std::pair<const char*, Reader> readers[] = {
      {"LoadRelief16",
       [] {
         ReliefRaster r;
         LoadRelief16("SRC.HRL", r);
         return r.hasRows() && r.header.rows > 0;
       }},
      {"LoadReliefSingle",
       [] {
         ReliefRaster r;
         LoadReliefSingle("SRC.HRL", r);
         return r.hasRows() && r.header.rows > 0;
       }},
      {"LoadReliefRaster",
       [] {
         ReliefRaster r;
         LoadReliefRaster("SRC.HRL", r);
         return r.hasRows() && r.header.rows > 0;
       }},
      {"ReliefGridLoad",
       [] {
         ReliefGrid g;
         ReliefGridLoad("SRC.HRL", g);
         return g.hasRows() && g.header.rows > 0;
       }},
      {"mirror", [] { return ReliefMirrorOrInvertFile("SRC.HRL", "DST.HRL", kReliefInvertZ); }},
      {"rotate", [] { return ReliefRotateFile("SRC.HRL", "DST.HRL", true); }},
      {"smooth", [] { return ReliefSmoothFile("SRC.HRL", "DST.HRL", 5); }},
      {"refine", [] { return ReliefDoubleResolution("SRC.HRL", "DST.HRL"); }},
      {"spikes",
       [] {
         std::int32_t n;
         return ReliefRemoveSpikes("SRC.HRL", "DST.HRL", n, 0.1f);
       }},
      {"median",
       [] {
         std::int32_t n;
         return ReliefMedianFilter("SRC.HRL", "DST.HRL", n);
       }},
      {"ball", [] { return ReliefBallFilter("SRC.HRL", "DST.HRL", 1.0f); }},
      {"reduce", [] { return ReliefReduceFile("SRC.HRL", "DST.HRL", 0.5f); }},
      {"border",
       [] {
         ReliefPadBorder("SRC.HRL", "DST.HRL", 'J', 0, 1);
         return ReliefFileExists("DST.HRL");
       }},
      {"clamp",
       [] {
         ReliefZClampCopy("SRC.HRL", "DST.HRL", 0, 100, false);
         return ReliefFileExists("DST.HRL");
       }},
  };
  for (const Hostile& file : HostileFiles()) {
    for (const auto& [name, read] : readers) {
      TempProgramFolder folder;
      test::writeFileBytes("SRC.HRL", file.bytes);
      EXPECT_FALSE(read()) << name << " on " << file.what;
      EXPECT_FALSE(ReliefFileHasData("DST.HRL")) << name << " on " << file.what;
      ReliefRecountMinMax("SRC.HRL");
      EXPECT_EQ(test::readFileBytes("SRC.HRL").size(), file.bytes.size()) << file.what;
    }
  }
  ErrorState = 0;
  OperationState = 0;
}

TEST(HostileReliefFiles, WorkReliefClaimingTooMuchGivesNoGrid) {
  TempProgramFolder folder;
  ReliefHeader header = test::HeaderFor(6, 3);
  header.rows = 60000;
  header.columns = 60000;
  test::writeFileBytes("RELAR0.TMR", test::FileBytesOf(header, {{1, 2, 3}}));
  ReliefGrid grid;
  int counter = 0;
  ReliefGridAlloc(grid, counter);
  EXPECT_TRUE(grid.rows.empty());
  EXPECT_EQ(ErrorState, kIoBlockReadWrite);
  ReliefGridCommit(grid, counter, 0);
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR").size(), 128u + 6u);
  ErrorState = 0;
}

}  // namespace
}  // namespace pelo
