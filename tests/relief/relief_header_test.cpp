#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/error_state.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_work_files.h"
#include "tests/relief/relief_fixtures.h"

namespace pelo {
namespace {

using test::ServiceRecorder;
using test::TempProgramFolder;

TEST(ReliefHeader, FileSizeIsHeaderPlusTwoBytesPerCell) {
  TempProgramFolder folder;
  test::WriteRelief("A.HRL", {{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(ReliefFileSizeByName("A.HRL"), 128u + 2u * 2u * 3u);
  test::writeFileBytes("E128.HRL", std::string(128, '\0'));
  test::writeFileBytes("E130.HRL", std::string(130, '\0'));
  EXPECT_FALSE(ReliefFileHasData("E128.HRL"));
  EXPECT_TRUE(ReliefFileHasData("E130.HRL"));
  EXPECT_FALSE(ReliefFileHasData("MISSING.HRL"));
}

TEST(ReliefHeader, ZStepFollowsTheRangeTable) {
  const struct {
    float range, step;
  } cases[] = {{3.0f, 0.0001f}, {3.001f, 0.0002f}, {30.0f, 0.001f}, {30.5f, 0.0015f},
               {3000.0f, 0.1f}, {6000.0f, 0.2f},   {0.0f, 0.0001f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ReliefZStepForRange(c.range), c.step) << c.range;
  }
}

TEST(ReliefHeader, InitKeepsTheWidthOfA65535ColumnRelief) {
  ReliefHeader header;
  ReliefHeaderInit(header, 10, 65535, -5, 20, 0.5f, 0.25f, 0.01f, 1, 2, 3, std::string(70, 'n'));
  EXPECT_EQ(header.columns, 65534);
  EXPECT_FLOAT_EQ(header.xStep, 0.5f / 65534.0f * 65535.0f);
  EXPECT_EQ(header.kind, 2);
  EXPECT_EQ(header.rowFormat, 0);
  EXPECT_FLOAT_EQ(header.zMin, -0.05f);
  EXPECT_FLOAT_EQ(header.zMax, 0.2f);
  EXPECT_EQ(header.name.len, 63);
  EXPECT_EQ(header.shortText.len, 0);
}

// A header on the stack holds whatever was there; what Init leaves of it
// goes into the file, so every byte but the ones it sets is zero.
TEST(ReliefHeader, InitLeavesNoByteAsItWas) {
  ReliefHeader header;
  std::memset(&header, 0xA5, sizeof header);
  ReliefHeaderInit(header, 3, 4, 0, 100, 0.1f, 0.1f, 0.001f, 0, 0, 0, "Test");
  ReliefHeader expected;
  std::memset(&expected, 0, sizeof expected);
  ReliefHeaderInit(expected, 3, 4, 0, 100, 0.1f, 0.1f, 0.001f, 0, 0, 0, "Test");
  EXPECT_EQ(std::memcmp(&header, &expected, sizeof header), 0);
}

TEST(ReliefHeader, SanitizeAndValidateRepairInMemoryOnly) {
  ServiceRecorder recorder;
  ReliefHeader h = test::HeaderFor(2, 2);
  h.xOrigin = 10001;
  h.yOrigin = 5;
  h.zOrigin = 1;
  h.zStep = 0;
  SanitizeReliefHeader(h);
  EXPECT_FLOAT_EQ(h.xOrigin, 0.0f);
  EXPECT_FLOAT_EQ(h.yOrigin, 0.0f);
  EXPECT_FLOAT_EQ(h.zOrigin, 0.0f);
  EXPECT_FLOAT_EQ(h.zStep, 1.0f);

  ReliefHeader flat = test::HeaderFor(2, 2);
  flat.zMin = flat.zMax = 0.5f;
  SanitizeReliefHeader(flat);
  EXPECT_FLOAT_EQ(flat.zMin, -1000.0f);
  EXPECT_FLOAT_EQ(flat.zMax, 1000.0f);
  EXPECT_EQ(flat.rowFormat, kReliefRangeRepaired);
  ReliefHeader flatFloat = test::HeaderFor(2, 2);
  flatFloat.rowFormat = kReliefFloatRows;
  flatFloat.zMin = flatFloat.zMax = 0.5f;
  SanitizeReliefHeader(flatFloat);
  EXPECT_EQ(flatFloat.rowFormat, kReliefFloatRows);  // still read as float rows

  ReliefHeader equal = test::HeaderFor(2, 2);
  equal.rawMin = equal.rawMax = 7;
  ValidateReliefHeader(equal);
  EXPECT_TRUE(ServiceRecorder::messages.empty());

  ReliefHeader swapped = test::HeaderFor(2, 2);
  swapped.rawMin = 5;
  swapped.rawMax = 4;
  ValidateReliefHeader(swapped);
  EXPECT_EQ(swapped.rawMin, -32767);
  EXPECT_EQ(swapped.rawMax, 32767);
  EXPECT_EQ(swapped.rowFormat, kReliefRangeRepaired);
  ASSERT_EQ(ServiceRecorder::messages.size(), 1u);
  EXPECT_EQ(ServiceRecorder::messages[0], "M697 - M58");
}

// NaN, inf and huge coordinates: a header whose steps make the far corner
// of its grid or its largest height infinite is refused like one whose rows
// are missing; a large step whose box is still finite is kept (the NC writer
// refuses its coordinates).
TEST(ReliefHeader, NanInfAndHugeCoordinatesRefuseTheHeader) {
  const std::uint64_t ample = 1u << 20;
  ReliefHeader wide = test::HeaderFor(2, 3);
  ASSERT_TRUE(ReliefDataFits(wide, ample));
  wide.xStep = 3e38f;
  EXPECT_FALSE(ReliefDataFits(wide, ample));

  ReliefHeader deep = test::HeaderFor(2, 2);
  deep.rawMax = 30000;
  deep.zStep = 1e35f;
  EXPECT_FALSE(ReliefDataFits(deep, ample));

  ReliefHeader two = test::HeaderFor(2, 2);
  two.yStep = 3e38f;
  EXPECT_TRUE(ReliefDataFits(two, ample));

  // A work relief of that kind is put aside at start-up.
  test::TempProgramFolder folder;
  ServiceRecorder recorder;
  test::WriteRelief(GetReliefWorkFileName(), {{1, 2, 3}, {4, 5, 6}}, 3e38f);
  ValidateWorkRelief();
  EXPECT_EQ(ReliefFileSizeByName(GetReliefWorkFileName()), 0u);
}

TEST(ReliefHeader, BoxesWidenShortSides) {
  ReliefHeader h = test::HeaderFor(3, 1, 0.2f, 0.01f);
  h.rawMin = 10;
  h.rawMax = 20;
  h.zOrigin = 2;
  ReliefBox box;
  ReliefHeaderToBox(h, box, false);
  EXPECT_EQ(box.flag, 0);
  EXPECT_FLOAT_EQ(box.maxX - box.minX, 0.1f);
  EXPECT_FLOAT_EQ(box.maxY, 0.4f);
  EXPECT_FLOAT_EQ(box.minZ, 0.1f);
  ReliefHeaderToBox(h, box, true);
  EXPECT_FLOAT_EQ(box.minZ, 2.1f);
  ReliefHeaderToExtents(h, box);
  EXPECT_FLOAT_EQ(box.maxX - box.minX, 0.5f);
  EXPECT_FLOAT_EQ(box.maxZ, 2.2f);

  ReliefHeader wide = test::HeaderFor(3, 3, 1.0f, 0.01f);
  wide.rawMax = 100;
  ReliefHeaderToBox(wide, box, false);
  EXPECT_EQ(box.flag, 10);
}

TEST(ReliefHeader, HeadersAreReadAndWrittenByName) {
  TempProgramFolder folder;
  test::WriteRelief("A.HRL", {{1, 2}, {3, 4}});
  ReliefHeader h;
  ReadReliefHeader("A.HRL", h);
  EXPECT_EQ(h.rows, 2);
  h.xOrigin = 12.5f;
  WriteReliefHeader("A.HRL", h);
  ReliefHeader back;
  ReadReliefFileHeader("A.HRL", back);
  EXPECT_FLOAT_EQ(back.xOrigin, 12.5f);
  EXPECT_EQ(test::ReadRows("A.HRL"), (test::Rows16{{1, 2}, {3, 4}}));

  ReadReliefHeader("MISSING.HRL", h);
  EXPECT_EQ(h.rows, 0);
  EXPECT_FLOAT_EQ(h.xStep, 0.0f);  // left unvalidated
  OperationState = 0;
  ReadReliefFileHeader("MISSING.HRL", h);
  EXPECT_EQ(OperationState, kIoOpenExisting);
  EXPECT_FLOAT_EQ(h.xStep, 1.0f);
  EXPECT_EQ(h.rowFormat, kReliefRangeRepaired);
}

TEST(ValidateWorkRelief, MissingReliefIsCreatedEmptyAndLogged) {
  TempProgramFolder folder;
  ServiceRecorder recorder;
  ValidateWorkRelief();
  EXPECT_TRUE(ReliefFileExists("RELAR0.TMR"));
  EXPECT_EQ(ReliefFileSizeByName("RELAR0.TMR"), 0u);
  EXPECT_EQ(ServiceRecorder::logNumbers, std::vector<int>{9944});
  // An empty working relief passes and still holds no relief.
  ServiceRecorder::logNumbers.clear();
  ValidateWorkRelief();
  EXPECT_TRUE(ServiceRecorder::logNumbers.empty());
  EXPECT_FALSE(WorkReliefHasData());
}

TEST(ValidateWorkRelief, InvalidReliefIsKeptAsideWithAMessage) {
  const auto make = [](auto change) {
    ReliefHeader h = test::HeaderFor(2, 2);
    change(h);
    test::writeFileBytes("RELAR0.TMR", test::FileBytesOf(h, {{1, 2}, {3, 4}}));
  };
  struct Case {
    const char* what;
    void (*change)(ReliefHeader&);
  };
  const Case cases[] = {
      {"z origin", [](ReliefHeader& h) { h.zOrigin = 1500; }},
      {"negative step", [](ReliefHeader& h) { h.xStep = -1; }},
      {"too wide", [](ReliefHeader& h) { h.xStep = 20000; }},
      {"more rows than the file", [](ReliefHeader& h) { h.rows = 3; }},
  };
  for (const Case& c : cases) {
    TempProgramFolder folder;
    ServiceRecorder recorder;
    make(c.change);
    const std::string before = test::readFileBytes("RELAR0.TMR");
    ValidateWorkRelief();
    EXPECT_EQ(test::readFileBytes("RELAR0.BAD"), before) << c.what;
    EXPECT_EQ(ReliefFileSizeByName("RELAR0.TMR"), 0u) << c.what;
    EXPECT_EQ(ServiceRecorder::messages.size(), 1u) << c.what;
    EXPECT_EQ(ServiceRecorder::logNumbers, std::vector<int>{9944}) << c.what;
  }
  TempProgramFolder folder;
  make([](ReliefHeader&) {});
  ValidateWorkRelief();
  EXPECT_TRUE(WorkReliefHasData());
  EXPECT_FALSE(ReliefFileExists("RELAR0.BAD"));
}

TEST(ReliefHeader, RawHeightsSaturateInsteadOfWrapping) {
  EXPECT_EQ(ReliefRoundRaw(40000.0), 32767);
  EXPECT_EQ(ReliefRoundRaw(-40000.0), -32766);  // never the missing mark
  EXPECT_EQ(ReliefRoundRaw(2.5), 2);
  EXPECT_EQ(ReliefRoundRaw(3.5), 4);
  EXPECT_EQ(ReliefRoundRaw(std::nan("")), -32766);
}

}  // namespace
}  // namespace pelo
