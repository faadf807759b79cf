#include "vector/relief_projection.h"

#include "platform/view_settings.h"

namespace pelo {

void ReliefViewRecordDefaults(ParReliefViewRecord& s) {
  s.Real17 = 100.0f;
  s.Real22 = 100.0f;
  s.Real26 = 100.0f;
}

void ReliefProjectionDefaults(ParReliefProjection& s) {
  s.Real0 = 0.5f;
  s.Real8 = 2.0f;
  s.Real17 = 0.1f;
  s.Real21 = 0.1f;
  s.Char25 = 'W';
  s.WorkArea = kDefaultWorkArea;
  s.Char44 = 'H';
  s.Real45 = 0.5f;
  s.Real49 = 1.0f;
  s.Real53 = 5.0f;
  s.Char57 = 'N';
  s.CentreX = 50.0f;
  s.CentreY = 50.0f;
  s.CentreMin = 50.0f;
  s.Real74 = 1.0f;
  s.MillingLineAngle = 1.0f;
  s.Char86 = 'N';
  s.Real87 = 30.0f;
  s.Real91 = 30.0f;
  s.LightAngleWX = 30.0f;
  s.LightAngleWY = -30.0f;
  s.LightDistance = 9999.0f;
  s.Word115 = 1;
  s.ResolutionMode = 1;
  s.DrawingMode = 1;
  s.ContrastMode = 2;
  s.RotationPanelOption = 1;
  s.Real121 = 10000.0f;
  s.Word125 = 1;
  s.SimulationLimits = 1;
  s.SimulationResolution = 6;
  for (ParReliefViewRecord& view : s.Views) ReliefViewRecordDefaults(view);
  s.Real2627 = 50.0f;
  s.Real2631 = 25.0f;
  s.Real2635 = 50.0f;
  s.Byte2639 = 1;
  s.Byte2640 = 1;
  s.Real2641 = 50.0f;
  s.Real2645 = 50.0f;
  s.Real2649 = 25.0f;
  s.Real2653 = 25.0f;
  s.Real2657 = 50.0f;
  s.Real2661 = 50.0f;
  s.Real2665 = 50.0f;
  s.Real2669 = 50.0f;
  s.Real2673 = 25.0f;
  s.Real2677 = 50.0f;
  s.Real2681 = 50.0f;
  s.Real2685 = 50.0f;
  s.Real2689 = 25.0f;
  s.Real2693 = 16.666666f;
  s.Real2697 = 50.0f;
  s.Real2701 = 33.333332f;
  s.Byte2705 = 1;
  s.Byte2707 = 1;
  s.Real2709 = 50.0f;
  s.Real2713 = 50.0f;
  s.Real2722 = 1.0f;
  s.Real2726 = 5.0f;
  s.Real2730 = 30.0f;
  s.Real2734 = 2.3094013f;
  s.Real2738 = 10.0f;
  s.Real2742 = 5.0f;
  s.Real2746 = 2.0f;
  s.Real2750 = 8.0f;
  s.Real2762 = 90.0f;
  s.Real2766 = 0.1f;
  s.Real2771 = 0.5f;
  s.Real2776 = 1.5707964f;
  s.Real2780 = -1.5707964f;
  s.Real2784 = 1.5707964f;
  s.Real2788 = -1.5707964f;
  s.Real2800 = 1.0f;
  s.Word2804 = 1;
  s.Word2806 = 1;
  s.Real2812 = 100.0f;
  s.Real2816 = 1.0f;
  s.Real2820 = 1.5707964f;
  s.Real2824 = -1.5707964f;
  s.Real2828 = 1.5707964f;
  s.Real2832 = -1.5707964f;
  s.Word2840 = 1;
}

}  // namespace pelo
