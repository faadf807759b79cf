#pragma once

#include <cstddef>
#include <cstdint>
#include "platform/pstring.h"

namespace pelo {

constexpr int kParPlotterSection = 2;

#pragma pack(push, 1)
// One of the 16 laser parameter sets of the plotter output. The fractions
// are of the laser model's top speed; CA, LC, LP and TC are sent times 100;
// a flag byte is true when not 0.
struct ParLaserParameterSet {
  float VlFraction;
  float VsFraction;
  std::int16_t Av;
  std::int16_t Ac;
  float Ca;
  std::uint8_t Cm;  // CM when true, CO when false
  float Lc;
  std::int16_t Lf;
  float Lp;
  std::int16_t Ta;
  std::int16_t Tb;
  float Tc;
  std::uint8_t Ed3;  // ED3 when true, EO3 when false
  std::uint8_t Ed4;
  std::uint8_t Ed13;  // the Professional only
  std::uint8_t Ed14;
};
// Settings section 2: the plotter output: serial line, resolution, output
// channel ('J' file, 'N' serial port, 'D' printer queue), device options,
// the last HP-GL family device, the printer name and the laser parameter
// sets.
struct ParPlotter {
  std::uint8_t Port;
  std::int32_t BaudRate;
  char Parity;
  std::uint8_t StopBits;
  std::uint8_t DataBits;
  std::uint8_t Handshake;  // 1 RTS/CTS, 2 DTR/DSR, 3 XON/XOFF, 4 none
  std::uint8_t CharDelay;  // ms before every byte sent
  float Resolution;        // mm per device unit
  float PenSpeed;
  std::int16_t OffsetX;  // device units, plain HP-GL export
  std::int16_t OffsetY;
  std::uint8_t Separator;  // written between coordinates
  PString<3> FileExtension;
  float ParkX;  // mm
  float ParkY;
  float SafeHeight;
  char Channel;
  char OptionA;
  char OptionB;
  char OptionC;
  std::int16_t ValueD;
  std::int16_t ValueE;
  std::int16_t NeedleChoice;
  std::uint8_t ToolChangeMode;
  char MultiCamOption;
  char ZuendMLineOption;
  std::int16_t Device;
  PString<127> PrinterName;
  std::int16_t LaserModel;
  float LaserOffsetX;  // mm
  float LaserOffsetY;
  std::int16_t LaserSet;
  ParLaserParameterSet LaserSets[16];
};
#pragma pack(pop)

static_assert(sizeof(ParLaserParameterSet) == 39);
static_assert(offsetof(ParLaserParameterSet, VlFraction) == 0);
static_assert(offsetof(ParLaserParameterSet, VsFraction) == 4);
static_assert(offsetof(ParLaserParameterSet, Av) == 8);
static_assert(offsetof(ParLaserParameterSet, Ac) == 10);
static_assert(offsetof(ParLaserParameterSet, Ca) == 12);
static_assert(offsetof(ParLaserParameterSet, Cm) == 16);
static_assert(offsetof(ParLaserParameterSet, Lc) == 17);
static_assert(offsetof(ParLaserParameterSet, Lf) == 21);
static_assert(offsetof(ParLaserParameterSet, Lp) == 23);
static_assert(offsetof(ParLaserParameterSet, Ta) == 27);
static_assert(offsetof(ParLaserParameterSet, Tb) == 29);
static_assert(offsetof(ParLaserParameterSet, Tc) == 31);
static_assert(offsetof(ParLaserParameterSet, Ed3) == 35);
static_assert(offsetof(ParLaserParameterSet, Ed4) == 36);
static_assert(offsetof(ParLaserParameterSet, Ed13) == 37);
static_assert(offsetof(ParLaserParameterSet, Ed14) == 38);
static_assert(sizeof(ParPlotter) == 818);
static_assert(offsetof(ParPlotter, Port) == 0);
static_assert(offsetof(ParPlotter, BaudRate) == 1);
static_assert(offsetof(ParPlotter, Parity) == 5);
static_assert(offsetof(ParPlotter, StopBits) == 6);
static_assert(offsetof(ParPlotter, DataBits) == 7);
static_assert(offsetof(ParPlotter, Handshake) == 8);
static_assert(offsetof(ParPlotter, CharDelay) == 9);
static_assert(offsetof(ParPlotter, Resolution) == 10);
static_assert(offsetof(ParPlotter, PenSpeed) == 14);
static_assert(offsetof(ParPlotter, OffsetX) == 18);
static_assert(offsetof(ParPlotter, OffsetY) == 20);
static_assert(offsetof(ParPlotter, Separator) == 22);
static_assert(offsetof(ParPlotter, FileExtension) == 23);
static_assert(offsetof(ParPlotter, ParkX) == 27);
static_assert(offsetof(ParPlotter, ParkY) == 31);
static_assert(offsetof(ParPlotter, SafeHeight) == 35);
static_assert(offsetof(ParPlotter, Channel) == 39);
static_assert(offsetof(ParPlotter, OptionA) == 40);
static_assert(offsetof(ParPlotter, OptionB) == 41);
static_assert(offsetof(ParPlotter, OptionC) == 42);
static_assert(offsetof(ParPlotter, ValueD) == 43);
static_assert(offsetof(ParPlotter, ValueE) == 45);
static_assert(offsetof(ParPlotter, NeedleChoice) == 47);
static_assert(offsetof(ParPlotter, ToolChangeMode) == 49);
static_assert(offsetof(ParPlotter, MultiCamOption) == 50);
static_assert(offsetof(ParPlotter, ZuendMLineOption) == 51);
static_assert(offsetof(ParPlotter, Device) == 52);
static_assert(offsetof(ParPlotter, PrinterName) == 54);
static_assert(offsetof(ParPlotter, LaserModel) == 182);
static_assert(offsetof(ParPlotter, LaserOffsetX) == 184);
static_assert(offsetof(ParPlotter, LaserOffsetY) == 188);
static_assert(offsetof(ParPlotter, LaserSet) == 192);
static_assert(offsetof(ParPlotter, LaserSets) == 194);

// The defaults of a new settings image.
void LaserParameterSetDefaults(ParLaserParameterSet& s);
void PlotterDefaults(ParPlotter& s);

}  // namespace pelo
