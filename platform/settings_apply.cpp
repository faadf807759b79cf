#include <algorithm>
#include <cstring>

#include "platform/layer_files.h"
#include "platform/plane_geometry.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"

namespace pelo {

namespace {

template <typename T>
T Field(const std::uint8_t* section, std::size_t at) {
  T v;
  std::memcpy(&v, section + at, sizeof v);
  return v;
}

}  // namespace

void ApplyStoredSettings() {
  std::uint8_t s3[120];
  ParGet(3, s3, sizeof s3);
  GridStepX = Field<float>(s3, 0);
  GridStepY = Field<float>(s3, 4);
  GridShown = 0;
  ArcSmoothness = s3[8];
  SetArcResolution(s3[9]);
  ViewOptions = s3[10] & 0xCF;
  ReliefGamma = Field<std::int16_t>(s3, 11);
  HeightsWithZOrigin = s3[81];
  std::memcpy(&WorkArea, s3 + 14, sizeof WorkArea);
  std::memcpy(&FrameSettings, s3 + 32, sizeof FrameSettings);
  // Byte 60 is the number of layers. Layer loops index tables of 50 layers by
  // the highest number, so a stored count outside 1..50 is brought into it.
  PenMaxIndex = static_cast<std::uint8_t>(std::clamp<int>(s3[60], 1, 50) - 1);
  ScratchLayerNumber = Field<std::int16_t>(s3, 88);
  LogoAnimation = s3[105];

  std::uint8_t s1[443];
  ParGet(1, s1, sizeof s1);
  GuideSnapActive = s1[440] != 0 && s1[441] != 0;

  std::uint8_t s0[152];
  ParGet(0, s0, sizeof s0);
  FastDrawLimit = Field<std::int32_t>(s0, 95);
  LanguageCode = Field<std::int16_t>(s0, 150);

  std::uint8_t s14[12];
  ParGet(14, s14, sizeof s14);
  EvaluatorAngleDiameter = Field<float>(s14, 8);
}

}  // namespace pelo
