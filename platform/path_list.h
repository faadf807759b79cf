#pragma once

#include <cstddef>  // path_record.h uses offsetof without it
#include <cstdint>
#include <memory>

#include "platform/path_record.h"

namespace pelo {

// A whole path file held in memory: items, records in use, records
// allocated. The array is released by FreePathList or with the list.
struct PathList {
  std::unique_ptr<PathRecord[]> items;
  std::int32_t count = 0;
  std::int32_t capacity = 0;
};

}  // namespace pelo
