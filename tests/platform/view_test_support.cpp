/*
 * Packs path records into one string as their raw memory bytes; an empty list gives an empty
 * string.
 */
#include "tests/platform/view_test_support.h"

#include <cstring>

namespace pelo::test {

std::string PathFileBytes(const std::vector<PathRecord>& records) {
  std::string bytes(records.size() * sizeof(PathRecord), '\0');
  if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
  return bytes;
}

}  // namespace pelo::test
