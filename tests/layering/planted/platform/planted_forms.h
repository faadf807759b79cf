/*
 * Lists mutable variables at namespace, function and class scope, followed by constants, functions
 * and types that look much like them.
 */
#pragma once
// Program-wide state outside a state header in every form a declaration
// takes: check_state.py must name each of these variables.
#include <functional>
#include <memory>
#include <vector>

namespace pelo {

// The const belongs to the parameter type; the hook itself can be reassigned.
inline std::function<void(const int&)> PlantedHook;
inline const char* PlantedText = "x";
static int PlantedCopyPerFile = 0;
// Two variables in one declaration, and both count.
inline int PlantedFirst = 0, PlantedSecond = 1;
inline int PlantedPlain = 2;
inline std::vector<int> PlantedBuilt(100);
[[maybe_unused]] inline int PlantedAttributed = 0;
alignas(16) inline float PlantedAligned[4]{};
inline struct { int a; } PlantedAfterBody;
template <class T>
inline T PlantedTemplate{};
// Only the pointer is const here; the ints it points to can change, unlike those of kPlantedTable.
inline int* const PlantedHeap = new int[8];
inline const std::unique_ptr<int[]> PlantedOwned = std::make_unique<int[]>(8);

inline int PlantedCalls() {
  // Statics inside a function keep their values between calls, so they are state too.
  static int calls = 0;
  static std::vector<int> builtLocal(10);
  [[maybe_unused]] static int attributedLocal = 0;
  static struct { int a; } afterBodyLocal;
  static int* const heapLocal = new int[4];
  return ++calls + builtLocal[0] + attributedLocal + afterBodyLocal.a + heapLocal[0];
}

struct PlantedCounter {
  static inline int Count = 0;
  static constexpr int kLimit = 3;
};

// None of these is state.
inline constexpr int kPlantedConstant = 4;
// The second const fixes the pointer itself, which PlantedText leaves open.
inline const char* const kPlantedName = "y";
inline const std::vector<int> kPlantedSizes(3);
int PlantedFunction(int count, const char* name = nullptr);
std::vector<int> PlantedMaker(std::size_t n);
struct PlantedRecord {
  int a;
};
template <class T>
T PlantedIdentity(T value);
inline const int* const kPlantedTable = new const int[2]{1, 2};

}  // namespace pelo
