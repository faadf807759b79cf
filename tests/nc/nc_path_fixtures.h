#pragma once
// The two tool paths that the whole-program tests write: fixture A with one
// tool, fixture B with a tool life that runs out and a second tool.

#include <cstring>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "tests/nc/nc_test_support.h"

namespace pelo::test {

// A tool-name record: a length byte and the characters behind the type.
inline PathRecord NameRecord(std::uint8_t type, const std::string& name) {
  PathRecord r{type, 0, 0, 0};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&r);
  bytes[1] = static_cast<std::uint8_t>(name.size());
  std::memcpy(bytes + 2, name.data(), name.size());
  return r;
}

inline std::vector<PathRecord> ToolHeader(float spindle, float feed, float plungeFeed, float depth,
                                          float fly, float life, float station,
                                          const std::string& name) {
  return {Rec(kPathTool150, 3, 0.1f, 30),      NameRecord(kPathToolName1, name),
          NameRecord(kPathToolName2, ""),      Rec(kPathTool155, 0, 0, plungeFeed),
          Rec(kPathTool156, feed, depth, fly), Rec(kPathTool157, spindle, life, station),
          Rec(kPathBlockEnd, 0, 0, 0)};
}

inline void Append(std::vector<PathRecord>& to, const std::vector<PathRecord>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Fixture A: one tool, a rectangle, a piece with an arc, a separator and a
// 3D ramp, all within x 0..100, y 0..50.
inline std::vector<PathRecord> FixtureA(float toolLife = 0) {
  std::vector<PathRecord> path = {Rec(kPathBoundsMin, 0, 0, 0), Rec(kPathBoundsMax, 100, 50, 3)};
  Append(path, ToolHeader(18000, 1.5f, 0.5f, 1, 2, toolLife, 1, "V30"));
  Append(path, {
                   Rec(kPathMove, 10, 20, 0),
                   Rec(kPathDraw, 40, 20, 0),
                   Rec(kPathDraw, 40, 40, 0),
                   Rec(kPathDraw, 10, 40, 0),
                   Rec(kPathDraw, 10, 20, 0),
                   Rec(kPathMove, 60, 10, 0),
                   Rec(kPathDraw, 90, 10, 0),
                   Rec(kPathArcMark, 90, 25, 0),  // clockwise about (90, 25)
                   Rec(kPathDraw, 90, 40, 0),
                   Rec(kPathDraw, 60, 40, 0),
                   Rec(kPathPen, 1, 0, 0),
                   Rec(kPathMove, 20, 5, 0),
                   Rec(kPathDraw3D, 30, 5, 1),
                   Rec(kPathDraw3D, 40, 5, 2),
                   Rec(kPathDraw3D, 50, 5, 3),
                   Rec(kPathDraw3D, 70, 5, 3),
               });
  return path;
}

// Fixture B: A with a tool life that runs out in the rectangle, and a second
// tool for the ramp.
inline std::vector<PathRecord> FixtureB() {
  std::vector<PathRecord> path = FixtureA(45);
  std::size_t ramp = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i].type == kPathMove && path[i].x == 20) ramp = i;
  }
  const std::vector<PathRecord> second = ToolHeader(12000, 1.2f, 0.4f, 1.5f, 5, 0, 2, "K2");
  path.insert(path.begin() + static_cast<std::ptrdiff_t>(ramp), second.begin(), second.end());
  return path;
}

}  // namespace pelo::test
