#pragma once
// State variables in every form a declaration takes: the reset-test
// generator must see each of them.
#include <vector>

namespace pelo {

inline int PlantedPlain = 0;
inline std::vector<int> PlantedBuilt(3);
[[maybe_unused]] inline int PlantedAttributed = 1;
alignas(8) inline double PlantedAligned = 0;
inline struct { int a; } PlantedAfterBody{};
template <class T>
inline T PlantedTemplate{};
inline constexpr int kPlantedConstant = 2;

}  // namespace pelo
