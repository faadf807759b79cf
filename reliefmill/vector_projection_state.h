#pragma once
// What the projection of drawings onto the relief reaches above itself: the
// export menu of the formats and the side menu of the shell, filled by the
// shell at start-up.
#include <string>

namespace pelo {

// An empty slot does nothing: no export menu opens, the side menu stays.
struct ProjectionExportSlots {
  void (*exportMenu)(const std::string& fileName) = nullptr;
  void (*menuSwitchTo)(int block) = nullptr;
};

inline ProjectionExportSlots ProjectionExportHooks;

}  // namespace pelo
