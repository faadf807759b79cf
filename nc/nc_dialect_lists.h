#pragma once

#include <initializer_list>

namespace pelo {

// True when the dialect is one of the listed ones: the rows of the word tables
// name their dialects as lists.
inline bool DialectIn(int dialect, std::initializer_list<int> list) {
  for (int d : list) {
    if (d == dialect) return true;
  }
  return false;
}

}  // namespace pelo
