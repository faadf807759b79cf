/*
 * Tests the ordering and conflict logic for tool blocks on tool records in memory, without path
 * files. ToolBlockWriteOrder returns block indices in the order in which they are to be written,
 * and ToolStationConflicts returns the stations to warn about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "toolpath/tool_blocks.h"

namespace pelo {
namespace {

std::vector<ToolRecord> ToolsWithStations(std::initializer_list<int> stations) {
  std::vector<ToolRecord> tools;
  for (int s : stations) {
    ToolRecord t;
    // Clears the whole record, padding included, before the defaults go in.
    std::memset(&t, 0, sizeof t);
    InitToolRecord(t, 0);
    t.ChangeStation = static_cast<std::uint16_t>(s);
    tools.push_back(t);
  }
  return tools;
}

TEST(ToolBlockOrder, ByStation) {
  struct Case {
    std::initializer_list<int> stations;
    int key;
    std::vector<int> order;
  };
  // Ties put the later block first in descending order too: stations 1, 7, 7, 3 give 2, 1, 3, 0.
  // kSortReversed ignores the stations and just turns the block order round.
  const Case cases[] = {
      {{5, 5, 2}, kSortByStation, {2, 1, 0}},  // equal values: the later block first
      {{250, 3}, kSortByStation, {1, 0}},
      {{1, 7, 7, 3}, kSortByStationDescending, {2, 1, 3, 0}},
      {{1, 7, 7, 3}, kSortReversed, {3, 2, 1, 0}},
      {{4}, kSortByStation, {0}},
  };
  for (const Case& c : cases) {
    auto tools = ToolsWithStations(c.stations);
    EXPECT_EQ(ToolBlockWriteOrder(tools.data(), static_cast<int>(tools.size()), c.key), c.order);
  }
}

TEST(ToolBlockOrder, ByNameAndByValueWritesEveryBlockOnce) {
  auto tools = ToolsWithStations({1, 2, 3, 4});
  tools[0].Name.set("Kugel");
  tools[1].Name.set("Bohrer");
  tools[2].Name.set("Kug");
  tools[3].Name.set(
      "\x81"
      "ber");  // a DOS code page letter sorts after ASCII
  // A name that is the beginning of another sorts before it, so Kug comes before Kugel.
  EXPECT_EQ(ToolBlockWriteOrder(tools.data(), 4, kSortByName), (std::vector<int>{1, 2, 0, 3}));

  tools[0].TipRadius = 0.5f;
  // NaN compares false with every number, so it has no defined place. The test asks only that
  // block 1 appears once and that the others stay ordered by radius, 0.1, 0.3, 0.5.
  tools[1].TipRadius = std::nanf("");
  tools[2].TipRadius = 0.1f;
  tools[3].TipRadius = 0.3f;
  auto order = ToolBlockWriteOrder(tools.data(), 4, kSortByTipRadius);
  ASSERT_EQ(order.size(), 4u);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
  std::vector<int> finite;
  for (int k : order)
    if (k != 1) finite.push_back(k);
  EXPECT_EQ(finite, (std::vector<int>{2, 3, 0}));
}

TEST(ToolBlockOrder, StationConflictsWarnOncePerRun) {
  auto tools = ToolsWithStations({5, 5, 5, 2, 2});
  tools[1].TipRadius = 0.5f;  // differs from blocks 0 and 2
  tools[4].BallRadius = 1.0f;
  // Pairs (0,1), (1,2) on station 5 and (3,4) on station 2; (1,2) repeats the
  // station warned about last.
  EXPECT_EQ(ToolStationConflicts(tools.data(), 5), (std::vector<std::uint16_t>{5, 2}));
  // Sharing a station is no conflict when the tools are equal.
  auto same = ToolsWithStations({3, 3});
  EXPECT_TRUE(ToolStationConflicts(same.data(), 2).empty());
}

}  // namespace
}  // namespace pelo
