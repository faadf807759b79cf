#pragma once
// Scripted input for the dialogs of the toolkit: keys go straight into the
// key buffer, as the window procedure would put them there.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/input.h"

namespace pelo::test {

inline void TypeText(std::string_view text) {
  for (char c : text) KeyBufferPut(static_cast<std::uint8_t>(c));
}
inline void TypeKeys(std::initializer_list<int> codes) {
  for (int c : codes) KeyBufferPut(static_cast<std::uint8_t>(c));
}
// An extended key: 0 and its scan code.
inline void TypeExtended(std::uint8_t scan) {
  KeyBufferPut(0);
  KeyBufferPut(scan);
}

constexpr int kEnter = 13, kEsc = 27, kTab = 9, kBackspace = 8;
constexpr std::uint8_t kScanF1 = 59, kScanF2 = 60, kScanF3 = 61, kScanUp = 72, kScanDown = 80,
                       kScanPgUp = 73, kScanPgDn = 81, kScanHome = 71;

}  // namespace pelo::test
