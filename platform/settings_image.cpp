/*
 * Holds the stored settings as one block of bytes and hands out pieces of it by section number.
 * The size table fixes where each section lies, and the offsets are summed from it at compile
 * time. ParImageAllocate must run before ParPut can store anything; until then reads give zeros
 * and writes are dropped. Fillers for section defaults are only kept and looked up here, not
 * called. The arc routines do not touch the image: they turn a quality level into the two
 * point-density globals.
 */
#include "platform/settings_image.h"

#include <array>
#include <cassert>
#include <cstring>
#include <memory>

#include "platform/plane_geometry.h"
#include "platform/settings_image_state.h"

namespace pelo {

namespace {

// The order is the layout of the file: changing one size moves every later section, so files saved
// before would be read at the wrong places.
constexpr std::array<std::int32_t, kParSectionCount> kSectionSizes = {
    152, 443, 818,  120, 193,  2859,  12,  107,  31,  256,  // 0..9
    256, 256, 256,  256, 7463, 28000, 60,  49,   217, 51,   // 10..19
    256, 560, 4075, 28,  34,   87,    256, 341,  287, 23,   // 20..29
    22,  7,   71,   206, 256,  67,    12,  4002, 160, 256,  // 30..39
    512, 512, 117,  81,  443,  420,   262, 11,   21,  256,  // 40..49
    256, 256, 517,  261, 10,   8,     204, 42,   99,  25,   // 50..59
    18,  256, 15,   17,  2560, 470,   26,  256,  162, 1,    // 60..69
    160, 6,   4,    256, 200,  1659,  18,  344,  10,  150,  // 70..79
};

constexpr std::array<std::int32_t, kParSectionCount + 1> MakeOffsets() {
  std::array<std::int32_t, kParSectionCount + 1> offsets{};
  std::int32_t at = kParHeaderSize;
  for (int n = 0; n < kParSectionCount; ++n) {
    offsets[n] = at;
    at += kSectionSizes[n];
  }
  // The extra last entry is the end of the image. Section 0 starts at 151, section 1 at 151 + 152
  // = 303, and entry 80 is 63763 + 150 = 63913.
  offsets[kParSectionCount] = at;
  return offsets;
}

constexpr auto kSectionOffsets = MakeOffsets();
static_assert(kSectionOffsets[kParSectionCount] == kParTotalSize);
// The total alone would miss two size changes that cancel out; these offsets pin places in
// between.
static_assert(kSectionOffsets[0] == 151 && kSectionOffsets[15] == 13629 &&
              kSectionOffsets[22] == 42822 && kSectionOffsets[69] == 61105 &&
              kSectionOffsets[79] == 63763);

constexpr int kPathExportSection = 69;

}  // namespace

std::int32_t ParSectionSize(int n) {
  if (n < 0 || n >= kParSectionCount) return 0;
  return kSectionSizes[n];
}

std::int32_t ParSectionOffset(std::int16_t n) {
  if (n < 0) return 0;
  if (n >= kParSectionCount) return kParTotalSize;
  return kSectionOffsets[n];
}

bool ParImageLoaded() {
  return SettingsImage != nullptr;
}

std::uint8_t* ParImageBytes() {
  return SettingsImage.get();
}

// Used by the file side of the store (load, save, defaults).
void ParImageAllocate() {
  // The previous image is released here, so pointers taken from ParImageBytes before this call
  // must not be used afterwards.
  SettingsImage = std::make_unique<std::uint8_t[]>(kParTotalSize);
  std::memset(SettingsImage.get(), 0, kParTotalSize);
}

void ParImageFree() {
  SettingsImage.reset();
}

void ParGet(int n, void* buffer, std::uint16_t count) {
  // Without an image (or for a section that does not exist) the caller gets
  // zeros, never the bytes its buffer happened to hold.
  if (!SettingsImage || n < 0 || n >= kParSectionCount) {
    std::memset(buffer, 0, count);
    return;
  }
  assert(count <= kSectionSizes[n]);
  // Buffer bytes past the cut are not written: asking section 69 for 4 bytes fills one.
  // ParGetRecord starts from a zeroed record for this reason.
  std::size_t size = std::min<std::size_t>(count, kSectionSizes[n]);
  std::memcpy(buffer, SettingsImage.get() + kSectionOffsets[n], size);
}

void ParPut(int n, const void* buffer, std::uint16_t count) {
  if (!SettingsImage || n < 0 || n >= kParSectionCount) return;
  assert(count <= kSectionSizes[n]);
  std::size_t size = std::min<std::size_t>(count, kSectionSizes[n]);
  std::memcpy(SettingsImage.get() + kSectionOffsets[n], buffer, size);
}

void ParRegisterDefaults(int section, ParDefaultsFiller fill) {
  if (section < 0 || section >= kParSectionCount) return;
  SettingsDefaultFillers[section] = fill;
}

ParDefaultsFiller ParRegisteredDefaults(int section) {
  if (section < 0 || section >= kParSectionCount) return nullptr;
  return SettingsDefaultFillers[section];
}

// Dividing 57.29578 by a value gives the step in degrees: level 3 means a point every 45 degrees,
// 8 for a full circle, and the default one every 15 degrees, 24 for a circle. Levels below 3 get
// the default too.
float ArcResolutionMinimum(int level) {
  switch (level) {
    case 3:
      return 1.2732395f;
    case 4:
      return 1.4323945f;
    case 5:
      return 1.6370223f;
    case 6:
      return 1.9098593f;
    case 7:
      return 2.6043537f;
    default:
      return 3.8197186f;
  }
}

float ArcResolutionMaximum(int level) {
  struct Band {
    int from, to;
    float value;
  };
  static constexpr Band kBands[] = {
      {3, 4, 5.7295780f},    {5, 6, 6.3661976f},    {7, 8, 7.1619725f},    {9, 9, 8.1851110f},
      {10, 10, 8.8147354f},  {11, 11, 9.5492964f},  {12, 12, 11.4591560f}, {13, 14, 12.7323952f},
      {15, 15, 14.3239450f}, {16, 16, 16.3702221f}, {17, 17, 19.0985928f}, {18, 19, 22.9183121f},
      {20, 24, 28.6478901f}, {25, 29, 38.1971855f}, {30, 39, 45.8366241f}, {40, 49, 57.2957802f},
      {50, 59, 63.6619759f}, {60, 69, 71.6197281f}, {70, 80, 81.8511124f},
  };
  for (const Band& b : kBands) {
    if (level >= b.from && level <= b.to) return b.value;
  }
  // The bands cover 3 to 80 without gaps, so this serves only levels outside that range.
  return 80.0f;
}

void SetArcResolution(int level) {
  ArcPointsMin = ArcResolutionMinimum(level);
  ArcPointsMax = ArcResolutionMaximum(level);
}

std::uint8_t ParGetPathExportMode() {
  // Without an image this gives 0, which is neither of the two modes.
  return ParGetRecord<ParPathExport>(kPathExportSection).Mode;
}

void ParSetPathExportMode(std::uint8_t value) {
  ParPutRecord(kPathExportSection, ParPathExport{value});
}

void ParResetPathExportMode() {
  ParSetPathExportMode(1);
}

}  // namespace pelo
