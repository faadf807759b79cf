#pragma once

#include <cstddef>
#include <cstdint>

namespace pelo {

constexpr int kParGeneralSection = 0;

#pragma pack(push, 1)
// Settings section 0: general program options, the run-time counters and the
// language number.
struct ParGeneralOptions {
  std::uint8_t Reserved0[4];
  float Real4;
  std::int16_t Word8;
  float Real10;
  float Real14;
  std::uint8_t Byte18;
  float Real19;
  float Real23;
  float ExportArcTolerance;
  std::uint8_t DinIsoImportFlags;
  std::uint8_t Reserved32[16];
  std::uint32_t RunMilliseconds;
  std::uint32_t EarlierRunSeconds;
  std::uint8_t Byte56;
  std::uint8_t Reserved57[4];
  float Real61;
  std::int16_t Word65;
  float MillingRampAngle;
  float Real71;
  float Real75;
  std::int16_t ReliefLayerResolution;
  float Real81;
  float MillingAllowance;
  float MillingTolerance;
  char Char93;
  char Char94;
  std::int32_t FastDrawLimit;
  std::uint8_t ViewDrawFlags;
  std::uint8_t MillingFeatureFlags;
  std::uint8_t Reserved101;
  std::uint8_t SelectionFlags;
  std::uint8_t WorkResetOptions;
  char Char104;
  float Real105;
  std::int16_t Word109;
  float Real111;
  std::uint8_t Byte115;
  std::uint8_t Reserved116[8];
  float Real124;
  float Real128;
  std::uint8_t Reserved132;
  std::int16_t Word133;
  std::int16_t Word135;
  std::uint8_t Byte137;
  float Real138;
  float Real142;
  std::uint8_t EpsPathStyle;
  std::uint8_t EpsCurveMode;
  std::int16_t Word148;
  std::int16_t LanguageNumber;
};
#pragma pack(pop)

static_assert(sizeof(ParGeneralOptions) == 152);
static_assert(offsetof(ParGeneralOptions, Real4) == 4);
static_assert(offsetof(ParGeneralOptions, Word8) == 8);
static_assert(offsetof(ParGeneralOptions, Real10) == 10);
static_assert(offsetof(ParGeneralOptions, Real14) == 14);
static_assert(offsetof(ParGeneralOptions, Byte18) == 18);
static_assert(offsetof(ParGeneralOptions, Real19) == 19);
static_assert(offsetof(ParGeneralOptions, Real23) == 23);
static_assert(offsetof(ParGeneralOptions, ExportArcTolerance) == 27);
static_assert(offsetof(ParGeneralOptions, DinIsoImportFlags) == 31);
static_assert(offsetof(ParGeneralOptions, RunMilliseconds) == 48);
static_assert(offsetof(ParGeneralOptions, EarlierRunSeconds) == 52);
static_assert(offsetof(ParGeneralOptions, Byte56) == 56);
static_assert(offsetof(ParGeneralOptions, Real61) == 61);
static_assert(offsetof(ParGeneralOptions, Word65) == 65);
static_assert(offsetof(ParGeneralOptions, MillingRampAngle) == 67);
static_assert(offsetof(ParGeneralOptions, Real71) == 71);
static_assert(offsetof(ParGeneralOptions, Real75) == 75);
static_assert(offsetof(ParGeneralOptions, ReliefLayerResolution) == 79);
static_assert(offsetof(ParGeneralOptions, Real81) == 81);
static_assert(offsetof(ParGeneralOptions, MillingAllowance) == 85);
static_assert(offsetof(ParGeneralOptions, MillingTolerance) == 89);
static_assert(offsetof(ParGeneralOptions, Char93) == 93);
static_assert(offsetof(ParGeneralOptions, Char94) == 94);
static_assert(offsetof(ParGeneralOptions, FastDrawLimit) == 95);
static_assert(offsetof(ParGeneralOptions, ViewDrawFlags) == 99);
static_assert(offsetof(ParGeneralOptions, MillingFeatureFlags) == 100);
static_assert(offsetof(ParGeneralOptions, SelectionFlags) == 102);
static_assert(offsetof(ParGeneralOptions, WorkResetOptions) == 103);
static_assert(offsetof(ParGeneralOptions, Char104) == 104);
static_assert(offsetof(ParGeneralOptions, Real105) == 105);
static_assert(offsetof(ParGeneralOptions, Word109) == 109);
static_assert(offsetof(ParGeneralOptions, Real111) == 111);
static_assert(offsetof(ParGeneralOptions, Byte115) == 115);
static_assert(offsetof(ParGeneralOptions, Real124) == 124);
static_assert(offsetof(ParGeneralOptions, Real128) == 128);
static_assert(offsetof(ParGeneralOptions, Word133) == 133);
static_assert(offsetof(ParGeneralOptions, Word135) == 135);
static_assert(offsetof(ParGeneralOptions, Byte137) == 137);
static_assert(offsetof(ParGeneralOptions, Real138) == 138);
static_assert(offsetof(ParGeneralOptions, Real142) == 142);
static_assert(offsetof(ParGeneralOptions, EpsPathStyle) == 146);
static_assert(offsetof(ParGeneralOptions, EpsCurveMode) == 147);
static_assert(offsetof(ParGeneralOptions, Word148) == 148);
static_assert(offsetof(ParGeneralOptions, LanguageNumber) == 150);

// The defaults of a new settings image.
void GeneralOptionsDefaults(ParGeneralOptions& s);

}  // namespace pelo
