#include <algorithm>

#include "platform/general_options.h"
#include "platform/guide_lines.h"
#include "platform/layer_files.h"
#include "platform/nc_output_record.h"
#include "platform/plane_geometry.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"

namespace pelo {

void ApplyStoredSettings() {
  const auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  GridStepX = view.GridStepX;
  GridStepY = view.GridStepY;
  GridShown = 0;
  ArcSmoothness = view.ArcSmoothness;
  SetArcResolution(view.ArcQualityLevel);
  ViewOptions = view.ViewOptions & 0xCF;
  ReliefGamma = view.ReliefGamma;
  HeightsWithZOrigin = view.DepthWarning;
  WorkArea = view.WorkArea;
  FrameSettings = view.Frame;
  // The number of layers counts by its low byte. Layer loops index tables of
  // 50 layers by the highest number, so a stored count outside 1..50 is
  // brought into it.
  const int layers = view.LayerCount & 0xFF;
  PenMaxIndex = static_cast<std::uint8_t>(std::clamp(layers, 1, 50) - 1);
  ScratchLayerNumber = view.ScratchLayerNumber;
  LogoAnimation = view.LogoAnimation;

  const auto guides = ParGetRecord<ParGuideLines>(kParGuideLinesSection);
  GuideSnapActive = guides.Shown != 0 && guides.SnapSwitch != 0;

  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  FastDrawLimit = general.FastDrawLimit;
  LanguageCode = general.LanguageNumber;

  EvaluatorAngleDiameter = ParGetRecord<ParNcOutput>(kNcOutputSection).WrapDiameter;
}

}  // namespace pelo
