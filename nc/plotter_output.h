#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pstring.h"

namespace pelo {

constexpr int kParPlotterSection = 2;

#pragma pack(push, 1)
// One pen of the plotter output.
struct ParPlotterPen {
  float Real0;
  float Real4;
  std::int16_t Word8;
  std::int16_t Word10;
  float Real12;
  std::uint8_t Byte16;
  std::uint8_t Reserved17[4];
  std::int16_t Word21;
  float Real23;
  std::int16_t Word27;
  std::int16_t Word29;
  float Real31;
  std::uint8_t Byte35;
  std::uint8_t Byte36;
  std::uint8_t Reserved37[2];
};
// Settings section 2: plotter and serial output of the HP-GL family: port,
// line settings, device name and the settings of each of 16 pens.
struct ParPlotterOutput {
  std::uint8_t Port;
  std::int32_t BaudRate;
  char Char5;
  std::uint8_t Byte6;
  std::uint8_t Byte7;
  std::uint8_t Byte8;
  std::uint8_t Reserved9;
  float Real10;
  float Real14;
  std::uint8_t Reserved18[4];
  std::uint8_t Byte22;
  PString<3> FileExtension;
  std::uint8_t Reserved27[12];
  char Char39;
  char Char40;
  char Char41;
  char Char42;
  std::uint8_t Reserved43[2];
  std::int16_t Word45;
  std::int16_t Word47;
  std::uint8_t Byte49;
  char Char50;
  char Char51;
  std::int16_t Word52;
  PString<14> DeviceName;
  std::uint8_t Reserved69[113];
  std::int16_t Word182;
  std::uint8_t Reserved184[8];
  std::int16_t Word192;
  ParPlotterPen Pens[16];
};
#pragma pack(pop)

static_assert(sizeof(ParPlotterPen) == 39);
static_assert(offsetof(ParPlotterPen, Real0) == 0);
static_assert(offsetof(ParPlotterPen, Real4) == 4);
static_assert(offsetof(ParPlotterPen, Word8) == 8);
static_assert(offsetof(ParPlotterPen, Word10) == 10);
static_assert(offsetof(ParPlotterPen, Real12) == 12);
static_assert(offsetof(ParPlotterPen, Byte16) == 16);
static_assert(offsetof(ParPlotterPen, Word21) == 21);
static_assert(offsetof(ParPlotterPen, Real23) == 23);
static_assert(offsetof(ParPlotterPen, Word27) == 27);
static_assert(offsetof(ParPlotterPen, Word29) == 29);
static_assert(offsetof(ParPlotterPen, Real31) == 31);
static_assert(offsetof(ParPlotterPen, Byte35) == 35);
static_assert(offsetof(ParPlotterPen, Byte36) == 36);
static_assert(sizeof(ParPlotterOutput) == 818);
static_assert(offsetof(ParPlotterOutput, Port) == 0);
static_assert(offsetof(ParPlotterOutput, BaudRate) == 1);
static_assert(offsetof(ParPlotterOutput, Char5) == 5);
static_assert(offsetof(ParPlotterOutput, Byte6) == 6);
static_assert(offsetof(ParPlotterOutput, Byte7) == 7);
static_assert(offsetof(ParPlotterOutput, Byte8) == 8);
static_assert(offsetof(ParPlotterOutput, Real10) == 10);
static_assert(offsetof(ParPlotterOutput, Real14) == 14);
static_assert(offsetof(ParPlotterOutput, Byte22) == 22);
static_assert(offsetof(ParPlotterOutput, FileExtension) == 23);
static_assert(offsetof(ParPlotterOutput, Char39) == 39);
static_assert(offsetof(ParPlotterOutput, Char40) == 40);
static_assert(offsetof(ParPlotterOutput, Char41) == 41);
static_assert(offsetof(ParPlotterOutput, Char42) == 42);
static_assert(offsetof(ParPlotterOutput, Word45) == 45);
static_assert(offsetof(ParPlotterOutput, Word47) == 47);
static_assert(offsetof(ParPlotterOutput, Byte49) == 49);
static_assert(offsetof(ParPlotterOutput, Char50) == 50);
static_assert(offsetof(ParPlotterOutput, Char51) == 51);
static_assert(offsetof(ParPlotterOutput, Word52) == 52);
static_assert(offsetof(ParPlotterOutput, DeviceName) == 54);
static_assert(offsetof(ParPlotterOutput, Word182) == 182);
static_assert(offsetof(ParPlotterOutput, Word192) == 192);
static_assert(offsetof(ParPlotterOutput, Pens) == 194);

// The defaults of a new settings image.
void PlotterPenDefaults(ParPlotterPen& s);
void PlotterOutputDefaults(ParPlotterOutput& s);

}  // namespace pelo
