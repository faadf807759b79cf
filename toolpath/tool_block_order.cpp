/*
 * Decides on tool records in memory, without touching a file, in which order their blocks are to
 * be written and which stations are claimed by differing tools. The order is a list of indexes
 * into the tools array, found by repeated selection; the conflicts are station numbers from
 * comparing each pair.
 */
#include <algorithm>
#include <cstring>

#include "toolpath/tool_blocks.h"

namespace pelo {

namespace {

float ToolValueForKey(const ToolRecord& t, int key) {
  switch (key) {
    case kSortByStation:
    case kSortByStationDescending:
      return static_cast<float>(t.ChangeStation);
    case kSortByShankRadius:
      return t.ShankRadius;
    case kSortByTipRadius:
      return t.TipRadius;
    case kSortByBallRadius:
      return t.BallRadius;
    case kSortByFlankAngle:
      return t.FlankAngle;
    case kSortByFlyHeight:
      return t.FlyHeight;
    case kSortByPlungeDepth:
      return t.PlungeDepth;
    case kSortByFeedXY:
      return t.FeedXY;
    case kSortByPlungeFeed:
      return t.PlungeFeed;
    case kSortBySpindleSpeed:
      return t.SpindleSpeed;
    case kSortByToolLife:
      return t.ToolLife;
    default:
      // An unlisted key makes all blocks equal, and since the later of equals wins, the order
      // comes out reversed.
      return 0.0f;
  }
}

// Byte order of the names, a shorter name before a longer one it begins.
int CompareNames(const ToolRecord& a, const ToolRecord& b) {
  std::string_view x = a.Name.view(), y = b.Name.view();
  std::size_t n = std::min(x.size(), y.size());
  // Bytes are compared, not numbers: "T10" comes before "T2", and "T1" before "T10".
  int c = std::memcmp(x.data(), y.data(), n);
  if (c != 0) return c;
  return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

// True when candidate should be written before the best so far; on equal
// values the later block wins. A value that is not a number never wins, so
// every block is still picked once.
bool Precedes(const ToolRecord& candidate, const ToolRecord& best, int key) {
  if (key == kSortByName) return CompareNames(candidate, best) <= 0;
  float c = ToolValueForKey(candidate, key), b = ToolValueForKey(best, key);
  return key == kSortByStationDescending ? c >= b : c <= b;
}

}  // namespace

std::vector<int> ToolBlockWriteOrder(const ToolRecord* tools, int count, int key) {
  std::vector<int> order;
  if (count <= 0) return order;
  order.reserve(count);
  if (key == kSortReversed) {
    for (int k = count - 1; k >= 0; --k) order.push_back(k);
    return order;
  }
  std::vector<bool> written(count, false);
  // Each round takes the best block not yet written. Values 3, 1, 3, 1 in ascending order give the
  // indexes 3, 1, 2, 0. The first unwritten block is taken without a comparison, so best is a
  // valid index after the loop.
  for (int round = 0; round < count; ++round) {
    int best = -1;
    for (int k = 0; k < count; ++k) {
      if (written[k]) continue;
      if (best < 0 || Precedes(tools[k], tools[best], key)) best = k;
    }
    written[best] = true;
    order.push_back(best);
  }
  return order;
}

std::vector<std::uint16_t> ToolStationConflicts(const ToolRecord* tools, int count) {
  std::vector<std::uint16_t> warnings;
  bool warned = false;
  std::uint16_t last = 0;
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      const ToolRecord& a = tools[i];
      const ToolRecord& b = tools[j];
      if (a.ChangeStation != b.ChangeStation) continue;
      if (a.TipRadius == b.TipRadius && a.FlankAngle == b.FlankAngle &&
          a.BallRadius == b.BallRadius)
        continue;
      // Holds back only a repeat of the station reported last. warned is needed because last
      // starts at 0, which could also be a station number.
      if (warned && last == a.ChangeStation) continue;
      warnings.push_back(a.ChangeStation);
      warned = true;
      last = a.ChangeStation;
    }
  }
  return warnings;
}

}  // namespace pelo
