#pragma once

#include <cstddef>
#include <cstdint>
#include "platform/path_record.h"
#include "platform/stored_settings.h"

namespace pelo {

constexpr int kParViewSection = 3;

// The work area of a new image: x and y from 0 to 100.
constexpr PathBounds2D kDefaultWorkArea{{0, 0.0f, 0.0f}, {0, 100.0f, 100.0f}};

#pragma pack(push, 1)
// The print settings kept in section 3: 'J' yes, 'N' no where not noted.
struct ParPrint {
  char FitToPage;  // 'J' the work area fits the page, 'N' 1:1 centred
  char Mode;       // 'N' outlines, 'J' filled contours, 'B' tool track
  char WorkFrame;
  char Caption;               // 'N' no caption line, any other value prints it
  float PageMargin;           // mm
  char ColourPrint;           // 'J' pen colours, 'N' colour 0
  std::int16_t LineWidth;     // pixels
  std::int16_t PictureWidth;  // pixels
  std::int16_t PictureHeight;
  std::int16_t PictureQuality;
};
// Settings section 3: screen, grid and view options, the work area and the
// frame of the work sheet.
struct ParViewSettings {
  float GridStepX;
  float GridStepY;
  std::uint8_t ArcSmoothness;
  std::uint8_t ArcQualityLevel;
  std::uint8_t ViewOptions;
  std::int16_t ReliefGamma;
  std::uint8_t DrawingOption13;
  PathBounds2D WorkArea;
  FrameSettingsRecord Frame;
  std::int16_t PaletteCode;
  std::uint8_t ColourScheme;
  float DrawingOption53;
  std::uint8_t DrawingOption57;
  std::int16_t DrawingLayer58;
  std::int16_t LayerCount;
  std::uint8_t CrosshairPattern;
  std::uint8_t MenuMode;
  ParPrint Print;
  std::uint8_t DepthWarning;
  std::uint8_t Check3DPoints;
  std::uint8_t CheckToolRecords;
  std::uint8_t DrawingOption84;
  std::uint8_t RulersShown;
  std::uint8_t LegendShown;
  std::uint8_t NoExitQuestion;
  std::int16_t ScratchLayerNumber;
  std::uint8_t Byte90;
  char Char91;
  float Real92;
  float Real96;
  std::int16_t HintDelay;
  std::uint8_t DrawingOption102;
  std::int16_t Word103;
  std::uint8_t LogoAnimation;
  std::int16_t VectorFile3DMoves;
  std::int16_t JobKind;
  std::uint8_t Reserved110[6];
  std::int16_t Word116;
  std::uint8_t Reserved118[2];
};
#pragma pack(pop)

static_assert(sizeof(ParPrint) == 17);
static_assert(offsetof(ParPrint, PageMargin) == 4);
static_assert(offsetof(ParPrint, ColourPrint) == 8);
static_assert(offsetof(ParPrint, LineWidth) == 9);
static_assert(offsetof(ParPrint, PictureQuality) == 15);
static_assert(sizeof(ParViewSettings) == 120);
static_assert(offsetof(ParViewSettings, GridStepX) == 0);
static_assert(offsetof(ParViewSettings, GridStepY) == 4);
static_assert(offsetof(ParViewSettings, ArcSmoothness) == 8);
static_assert(offsetof(ParViewSettings, ArcQualityLevel) == 9);
static_assert(offsetof(ParViewSettings, ViewOptions) == 10);
static_assert(offsetof(ParViewSettings, ReliefGamma) == 11);
static_assert(offsetof(ParViewSettings, DrawingOption13) == 13);
static_assert(offsetof(ParViewSettings, WorkArea) == 14);
static_assert(offsetof(ParViewSettings, Frame) == 32);
static_assert(offsetof(ParViewSettings, PaletteCode) == 50);
static_assert(offsetof(ParViewSettings, ColourScheme) == 52);
static_assert(offsetof(ParViewSettings, DrawingOption53) == 53);
static_assert(offsetof(ParViewSettings, DrawingOption57) == 57);
static_assert(offsetof(ParViewSettings, DrawingLayer58) == 58);
static_assert(offsetof(ParViewSettings, LayerCount) == 60);
static_assert(offsetof(ParViewSettings, CrosshairPattern) == 62);
static_assert(offsetof(ParViewSettings, MenuMode) == 63);
static_assert(offsetof(ParViewSettings, Print) == 64);
static_assert(offsetof(ParViewSettings, DepthWarning) == 81);
static_assert(offsetof(ParViewSettings, Check3DPoints) == 82);
static_assert(offsetof(ParViewSettings, CheckToolRecords) == 83);
static_assert(offsetof(ParViewSettings, DrawingOption84) == 84);
static_assert(offsetof(ParViewSettings, RulersShown) == 85);
static_assert(offsetof(ParViewSettings, LegendShown) == 86);
static_assert(offsetof(ParViewSettings, NoExitQuestion) == 87);
static_assert(offsetof(ParViewSettings, ScratchLayerNumber) == 88);
static_assert(offsetof(ParViewSettings, Byte90) == 90);
static_assert(offsetof(ParViewSettings, Char91) == 91);
static_assert(offsetof(ParViewSettings, Real92) == 92);
static_assert(offsetof(ParViewSettings, Real96) == 96);
static_assert(offsetof(ParViewSettings, HintDelay) == 100);
static_assert(offsetof(ParViewSettings, DrawingOption102) == 102);
static_assert(offsetof(ParViewSettings, Word103) == 103);
static_assert(offsetof(ParViewSettings, LogoAnimation) == 105);
static_assert(offsetof(ParViewSettings, VectorFile3DMoves) == 106);
static_assert(offsetof(ParViewSettings, JobKind) == 108);
static_assert(offsetof(ParViewSettings, Word116) == 116);

// The defaults of a new settings image.
void ViewSettingsDefaults(ParViewSettings& s);

}  // namespace pelo
