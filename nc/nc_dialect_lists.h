#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace pelo {

// A set of dialect numbers (0 to 127), built while compiling from the
// literal list of a row: testing a number is one bit test, not a scan.
class DialectSet {
 public:
  consteval DialectSet(std::initializer_list<int> list) {
    for (const int d : list) bits_[d / 64] |= std::uint64_t{1} << (d % 64);
  }
  constexpr bool Has(int d) const {
    return d >= 0 && d < 128 && ((bits_[d / 64] >> (d % 64)) & 1) != 0;
  }

 private:
  std::uint64_t bits_[2] = {0, 0};
};

// True when the dialect is one of the listed ones: the rows of the word tables
// name their dialects as lists.
inline bool DialectIn(int dialect, DialectSet set) {
  return set.Has(dialect);
}

// The row of a dialect in a table of rows that name their Dialect, nullptr
// when the table has none for it.
template <typename Row, std::size_t N>
const Row* NcRowOf(const Row (&table)[N], int dialect) {
  for (const Row& row : table) {
    if (row.Dialect == dialect) return &row;
  }
  return nullptr;
}

}  // namespace pelo
