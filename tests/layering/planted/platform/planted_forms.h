#pragma once
// Program-wide state outside a state header in every form a declaration
// takes: check_state.py must name each of these variables.
#include <functional>

namespace pelo {

inline std::function<void(const int&)> PlantedHook;
inline const char* PlantedText = "x";
static int PlantedCopyPerFile = 0;
inline int PlantedFirst = 0, PlantedSecond = 1;
inline int PlantedPlain = 2;

inline int PlantedCalls() {
  static int calls = 0;
  return ++calls;
}

struct PlantedCounter {
  static inline int Count = 0;
  static constexpr int kLimit = 3;
};

inline constexpr int kPlantedConstant = 4;
inline const char* const kPlantedName = "y";

}  // namespace pelo
