/*
 * Sends a 10 by 10 square through the in-memory steps of building cells, extracting a level and
 * chaining its pieces, for three distances. The rings are only printed for reading; the one
 * assertion concerns the build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/error_state.h"
#include "toolpath/offset_engine.h"

namespace pelo {
namespace {

TEST(OffsetSmoke, Square) {
  std::vector<PathRecord> in;
  const float pts[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int i = 0; i < 5; ++i) in.push_back(PathRecord{std::uint8_t(i ? 10 : 11), pts[i][0], pts[i][1], 0});
  ErrorState = 0;
  OffsetEngine e;
  BuildOffsetCellData(e, in, 0, 3.15f, 25 * 3.14159265f / 180, 3.14159265f);
  // Only positive values fail, so a negative ErrorState passes as well.
  ASSERT_LE(ErrorState, 0);
  for (float d : {1.0f, 2.0f, 3.0f}) {
    std::vector<PathRecord> pieces, out;
    ExtractOffsetLevelData(e.out, 0, 3.15f, d, pieces);
    ChainOffsetPiecesData(pieces, d, out);
    std::printf("d=%g err=%d pieces=%zu out=%zu\n", d, ErrorState, pieces.size(), out.size());
    for (auto& r : out) std::printf("  %d %.4f %.4f\n", r.type, r.x, r.y);
  }
}

}  // namespace
}  // namespace pelo
