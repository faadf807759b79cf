#pragma once
// The codes of the key buffer: a plain key is its character code, an
// extended key is a 0 followed by its scan code.
#include <cstdint>

namespace pelo {

// Character codes.
constexpr std::uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;

// Scan codes of the extended keys.
constexpr std::uint8_t kScanShiftTab = 15, kScanAltE = 18, kScanAltR = 19;
constexpr std::uint8_t kScanF1 = 59, kScanF2 = 60, kScanF3 = 61, kScanF4 = 62, kScanF5 = 63,
                       kScanF6 = 64, kScanF7 = 65, kScanF8 = 66, kScanF9 = 67, kScanF10 = 68;
constexpr std::uint8_t kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75,
                       kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPgDn = 81,
                       kScanDel = 83;
// The eight cursor keys of the numeric block: Home, Up, PgUp, Left, Right,
// End, Down and PgDn.
constexpr bool IsCursorKeyScan(std::uint8_t scan) {
  return scan == kScanHome || scan == kScanUp || scan == kScanPgUp || scan == kScanLeft ||
         scan == kScanRight || scan == kScanEnd || scan == kScanDown || scan == kScanPgDn;
}
// The key buffer's own codes for Ctrl+Home and Ctrl+End.
constexpr std::uint8_t kScanCtrlHome = 254, kScanCtrlEnd = 255;

}  // namespace pelo
