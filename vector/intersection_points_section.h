#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kStoredIntersectionPoints = 500;
constexpr int kIntersectionSection = 37;

#pragma pack(push, 1)
// Settings section 37: the first points found, for later display; entries
// past count are undefined.
struct IntersectionSectionRecord {
  std::int16_t count;
  float x[kStoredIntersectionPoints];
  float y[kStoredIntersectionPoints];
};
#pragma pack(pop)
static_assert(sizeof(IntersectionSectionRecord) == 4002);
static_assert(offsetof(IntersectionSectionRecord, x) == 2);
static_assert(offsetof(IntersectionSectionRecord, y) == 2002);

}  // namespace pelo
