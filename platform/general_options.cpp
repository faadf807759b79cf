#include "platform/general_options.h"

namespace pelo {

void GeneralOptionsDefaults(ParGeneralOptions& s) {
  s.Real4 = 1.0f;
  s.Word8 = 3;
  s.Real10 = 0.5f;
  s.Real14 = 1.0f;
  s.Byte18 = 2;
  s.Real19 = 0.1f;
  s.Real23 = 0.1f;
  s.ExportArcTolerance = 0.01f;
  s.DinIsoImportFlags = 5;
  s.Byte56 = 2;
  s.Real61 = 1.0f;
  s.Word65 = 2;
  s.MillingRampAngle = 30.0f;
  s.Real71 = 90.0f;
  s.Real75 = 2.0f;
  s.ReliefLayerResolution = 3;
  s.Real81 = 1.0f;
  s.MillingAllowance = 0.1f;
  s.MillingTolerance = 0.001f;
  s.Char93 = 'N';
  s.Char94 = 'J';
  s.FastDrawLimit = 16000;
  s.ViewDrawFlags = 8;
  s.MillingFeatureFlags = 12;
  s.SelectionFlags = 2;
  s.WorkResetOptions = 1;
  s.Char104 = 'J';
  s.Real105 = 0.01f;
  s.Word109 = 800;
  s.Real111 = 0.5f;
  s.Byte115 = 1;
  s.Real124 = 1.0f;
  s.Real128 = 0.2f;
  s.Word133 = 1;
  s.Word135 = 1;
  s.Byte137 = 2;
  s.Real138 = 10.0f;
  s.Real142 = 10.0f;
  s.EpsPathStyle = 2;
  s.EpsCurveMode = 2;
  s.Word148 = 4;
}

}  // namespace pelo
