#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pstring.h"

namespace pelo {

// Controller numbers 0..111 select the dialect of a written NC program.
using NcDialect = std::uint8_t;
constexpr int kNcDialectCount = 112;
// The record keeps one name and one settings entry more than there are
// controllers; the last entry is no controller.
constexpr int kNcDialectSlots = 113;

constexpr int kNcOutputSection = 14;

// The tool-change code of a controller's settings entry: M6, M66, the third
// choice of its form, M00.
inline constexpr std::uint8_t kToolChangeM6 = 1, kToolChangeM66 = 2, kToolChangeThird = 3,
                              kToolChangeM00 = 4;
// The KM2060's tool-measuring device and the work offset it measures in.
inline constexpr std::int16_t kKm2060Laser = 1, kKm2060Cell = 2, kKm2060NoMeasuring = 3;
inline constexpr std::uint8_t kKm2060OffsetG59 = 1, kKm2060OffsetG54 = 3;

#pragma pack(push, 1)
// Per-controller options, 25 bytes, one entry per controller in the NC
// output record. Booleans 1 yes, 2 no where noted.
struct NcDialectSettings {
  std::uint8_t ToolChangeCode;  // kToolChangeM6 ... kToolChangeM00
  std::uint8_t RotaryAxis;      // 1 A, 2 B, 3 C, 4 none
  std::uint8_t WrappedAxis;     // 1 X, 2 Y, any other value neither
  std::uint8_t MultiAxis;       // 1 = multi-axis controller
  std::uint8_t RadiusComp;      // 1 none, 2 G41, 3 G42
  float Reserved5;              // never read; kept with its default
  float BAxisSign;
  float CAxisSign;
  float DwellTime;  // seconds; "G04 X" when above 0
  std::uint8_t ExtraCoolant1;
  std::uint8_t ExtraCoolant2;
  std::uint8_t HeaderComments;  // 1 yes, 2 no
  std::uint8_t ToolVariables;   // 1 yes, 2 no
};

// Settings section 14: everything the NC output keeps, 7463 bytes. The
// offsets are part of the settings file.
struct ParNcOutput {
  float ToolChangeX;
  float ToolChangeY;
  float WrapDiameter;
  float ParkX;
  float ParkY;
  float SafeZ;
  float RapidSpeed;  // m/min
  float IselRotaryScale;
  float KuhlmannZOffset;
  std::uint8_t CoolantOn;
  std::int16_t Dialect;  // -1 none chosen
  std::int16_t ReplacementToolOffset;
  std::int16_t BlockNumbering;
  std::int32_t Reserved43;
  std::uint8_t NcMindOption47;
  PString<255> LastNcFile;
  PString<255> Mach3DataFile;
  PString<255> EdiTascPath;
  PString<255> ControlProgram2;
  PString<255> ControlProgram3;
  PString<255> WinPcNcPath;
  PString<255> ControlProgram6;
  std::int16_t LatheToolChanger;
  std::int16_t OutputMode;
  std::int16_t ProgramNumber;
  std::uint8_t CoolantCode;
  std::uint8_t ArcCentreMode;
  std::int16_t NcMindPieceMode;
  std::int16_t Km2060Head;    // kKm2060Laser, kKm2060Cell or kKm2060NoMeasuring
  std::uint8_t Km2060Offset;  // kKm2060OffsetG59, kKm2060OffsetG54, else G59 commented out
  std::uint8_t Km2060EndCode;
  PString<255> Reserved1854;
  PString<3> DinIsoExtension;
  PString<16> DinIsoStartCodes;
  PString<16> DinIsoEndMark;
  PString<21> DialectNames[kNcDialectSlots];
  NcDialectSettings DialectSettings[kNcDialectSlots];
  float AndronicCycleValue;  // m/min
};
#pragma pack(pop)

static_assert(sizeof(NcDialectSettings) == 25);
static_assert(offsetof(NcDialectSettings, Reserved5) == 5);
static_assert(offsetof(NcDialectSettings, BAxisSign) == 9);
static_assert(offsetof(NcDialectSettings, CAxisSign) == 13);
static_assert(offsetof(NcDialectSettings, DwellTime) == 17);
static_assert(offsetof(NcDialectSettings, ExtraCoolant1) == 21);
static_assert(offsetof(NcDialectSettings, ToolVariables) == 24);

static_assert(sizeof(ParNcOutput) == 7463);
static_assert(offsetof(ParNcOutput, SafeZ) == 20);
static_assert(offsetof(ParNcOutput, KuhlmannZOffset) == 32);
static_assert(offsetof(ParNcOutput, CoolantOn) == 36);
static_assert(offsetof(ParNcOutput, Dialect) == 37);
static_assert(offsetof(ParNcOutput, ReplacementToolOffset) == 39);
static_assert(offsetof(ParNcOutput, BlockNumbering) == 41);
static_assert(offsetof(ParNcOutput, Reserved43) == 43);
static_assert(offsetof(ParNcOutput, NcMindOption47) == 47);
static_assert(offsetof(ParNcOutput, LastNcFile) == 48);
static_assert(offsetof(ParNcOutput, Mach3DataFile) == 304);
static_assert(offsetof(ParNcOutput, EdiTascPath) == 560);
static_assert(offsetof(ParNcOutput, ControlProgram2) == 816);
static_assert(offsetof(ParNcOutput, ControlProgram3) == 1072);
static_assert(offsetof(ParNcOutput, WinPcNcPath) == 1328);
static_assert(offsetof(ParNcOutput, ControlProgram6) == 1584);
static_assert(offsetof(ParNcOutput, LatheToolChanger) == 1840);
static_assert(offsetof(ParNcOutput, OutputMode) == 1842);
static_assert(offsetof(ParNcOutput, ProgramNumber) == 1844);
static_assert(offsetof(ParNcOutput, CoolantCode) == 1846);
static_assert(offsetof(ParNcOutput, ArcCentreMode) == 1847);
static_assert(offsetof(ParNcOutput, NcMindPieceMode) == 1848);
static_assert(offsetof(ParNcOutput, Km2060Head) == 1850);
static_assert(offsetof(ParNcOutput, Km2060Offset) == 1852);
static_assert(offsetof(ParNcOutput, Km2060EndCode) == 1853);
static_assert(offsetof(ParNcOutput, Reserved1854) == 1854);
static_assert(offsetof(ParNcOutput, DinIsoExtension) == 2110);
static_assert(offsetof(ParNcOutput, DinIsoStartCodes) == 2114);
static_assert(offsetof(ParNcOutput, DinIsoEndMark) == 2131);
static_assert(offsetof(ParNcOutput, DialectNames) == 2148);
static_assert(offsetof(ParNcOutput, DialectSettings) == 4634);
static_assert(offsetof(ParNcOutput, AndronicCycleValue) == 7459);

}  // namespace pelo
