#pragma once

#include <cstddef>
#include <cstdint>
#include "platform/path_record.h"

namespace pelo {

constexpr int kParReliefProjectionSection = 5;

#pragma pack(push, 1)
// One of the 52 stored view records of the relief view.
struct ParReliefViewRecord {
  std::uint8_t Reserved0[13];
  float Real13;
  float Real17;
  std::uint8_t Reserved21;
  float Real22;
  float Real26;
  std::uint8_t Reserved30[18];
};
// Settings section 5: relief, projection and 3D view parameters, with the
// render settings of the 3D view (defaults for the 0..100 work area).
struct ParReliefProjection {
  float Real0;
  std::uint8_t Reserved4[4];
  float Real8;
  std::uint8_t Reserved12;
  float ReliefDepth;
  float Real17;
  float Real21;
  char Char25;
  PathBounds2D WorkArea;
  char Char44;
  float Real45;
  float Real49;
  float Real53;
  char Char57;
  float CentreX;
  float CentreY;
  std::uint8_t Reserved66[4];
  float CentreMin;
  float Real74;
  std::uint8_t Reserved78[4];
  float MillingLineAngle;
  char Char86;
  float Real87;
  float Real91;
  float LightAngleWX;
  float LightAngleWY;
  float LightDistance;
  float ViewTilt;
  float ViewTurn;
  std::int16_t Word115;
  std::uint8_t ResolutionMode;
  std::uint8_t DrawingMode;
  std::uint8_t ContrastMode;
  std::uint8_t RotationPanelOption;
  float Real121;
  std::int16_t Word125;
  std::int16_t SimulationLimits;      // 0 with the work area, 1 the path alone
  std::int16_t SimulationResolution;  // 0..5 one cell size, 6 all in turn
  ParReliefViewRecord Views[52];
  float Real2627;
  float Real2631;
  float Real2635;
  std::uint8_t Byte2639;
  std::uint8_t Byte2640;
  float Real2641;
  float Real2645;
  float Real2649;
  float Real2653;
  float Real2657;
  float Real2661;
  float Real2665;
  float Real2669;
  float Real2673;
  float Real2677;
  float Real2681;
  float Real2685;
  float Real2689;
  float Real2693;
  float Real2697;
  float Real2701;
  std::uint8_t Byte2705;
  std::uint8_t Reserved2706;
  std::uint8_t Byte2707;
  std::uint8_t Reserved2708;
  float Real2709;
  float Real2713;
  std::uint8_t Reserved2717[4];
  std::uint8_t ReliefParamSet;
  float Real2722;
  float Real2726;
  float Real2730;
  float Real2734;
  float Real2738;
  float Real2742;
  float Real2746;
  float Real2750;
  std::uint8_t Reserved2754[8];
  float Real2762;
  float Real2766;
  std::uint8_t Reserved2770;
  float Real2771;
  std::uint8_t Reserved2775;
  float Real2776;
  float Real2780;
  float Real2784;
  float Real2788;
  std::uint8_t Reserved2792[8];
  float Real2800;
  std::int16_t Word2804;
  std::int16_t Word2806;
  std::uint8_t Reserved2808[4];
  float Real2812;
  float Real2816;
  float Real2820;
  float Real2824;
  float Real2828;
  float Real2832;
  std::uint8_t Reserved2836[4];
  std::int16_t Word2840;
  std::uint8_t Reserved2842[17];
};
#pragma pack(pop)

static_assert(sizeof(ParReliefViewRecord) == 48);
static_assert(offsetof(ParReliefViewRecord, Real13) == 13);
static_assert(offsetof(ParReliefViewRecord, Real17) == 17);
static_assert(offsetof(ParReliefViewRecord, Real22) == 22);
static_assert(offsetof(ParReliefViewRecord, Real26) == 26);
static_assert(sizeof(ParReliefProjection) == 2859);
static_assert(offsetof(ParReliefProjection, Real0) == 0);
static_assert(offsetof(ParReliefProjection, Real8) == 8);
static_assert(offsetof(ParReliefProjection, ReliefDepth) == 13);
static_assert(offsetof(ParReliefProjection, Real17) == 17);
static_assert(offsetof(ParReliefProjection, Real21) == 21);
static_assert(offsetof(ParReliefProjection, Char25) == 25);
static_assert(offsetof(ParReliefProjection, WorkArea) == 26);
static_assert(offsetof(ParReliefProjection, Char44) == 44);
static_assert(offsetof(ParReliefProjection, Real45) == 45);
static_assert(offsetof(ParReliefProjection, Real49) == 49);
static_assert(offsetof(ParReliefProjection, Real53) == 53);
static_assert(offsetof(ParReliefProjection, Char57) == 57);
static_assert(offsetof(ParReliefProjection, CentreX) == 58);
static_assert(offsetof(ParReliefProjection, CentreY) == 62);
static_assert(offsetof(ParReliefProjection, CentreMin) == 70);
static_assert(offsetof(ParReliefProjection, Real74) == 74);
static_assert(offsetof(ParReliefProjection, MillingLineAngle) == 82);
static_assert(offsetof(ParReliefProjection, Char86) == 86);
static_assert(offsetof(ParReliefProjection, Real87) == 87);
static_assert(offsetof(ParReliefProjection, Real91) == 91);
static_assert(offsetof(ParReliefProjection, LightAngleWX) == 95);
static_assert(offsetof(ParReliefProjection, LightAngleWY) == 99);
static_assert(offsetof(ParReliefProjection, LightDistance) == 103);
static_assert(offsetof(ParReliefProjection, ViewTilt) == 107);
static_assert(offsetof(ParReliefProjection, ViewTurn) == 111);
static_assert(offsetof(ParReliefProjection, Word115) == 115);
static_assert(offsetof(ParReliefProjection, ResolutionMode) == 117);
static_assert(offsetof(ParReliefProjection, DrawingMode) == 118);
static_assert(offsetof(ParReliefProjection, ContrastMode) == 119);
static_assert(offsetof(ParReliefProjection, RotationPanelOption) == 120);
static_assert(offsetof(ParReliefProjection, Real121) == 121);
static_assert(offsetof(ParReliefProjection, Word125) == 125);
static_assert(offsetof(ParReliefProjection, SimulationLimits) == 127);
static_assert(offsetof(ParReliefProjection, SimulationResolution) == 129);
static_assert(offsetof(ParReliefProjection, Views) == 131);
static_assert(offsetof(ParReliefProjection, Real2627) == 2627);
static_assert(offsetof(ParReliefProjection, Real2631) == 2631);
static_assert(offsetof(ParReliefProjection, Real2635) == 2635);
static_assert(offsetof(ParReliefProjection, Byte2639) == 2639);
static_assert(offsetof(ParReliefProjection, Byte2640) == 2640);
static_assert(offsetof(ParReliefProjection, Real2641) == 2641);
static_assert(offsetof(ParReliefProjection, Real2645) == 2645);
static_assert(offsetof(ParReliefProjection, Real2649) == 2649);
static_assert(offsetof(ParReliefProjection, Real2653) == 2653);
static_assert(offsetof(ParReliefProjection, Real2657) == 2657);
static_assert(offsetof(ParReliefProjection, Real2661) == 2661);
static_assert(offsetof(ParReliefProjection, Real2665) == 2665);
static_assert(offsetof(ParReliefProjection, Real2669) == 2669);
static_assert(offsetof(ParReliefProjection, Real2673) == 2673);
static_assert(offsetof(ParReliefProjection, Real2677) == 2677);
static_assert(offsetof(ParReliefProjection, Real2681) == 2681);
static_assert(offsetof(ParReliefProjection, Real2685) == 2685);
static_assert(offsetof(ParReliefProjection, Real2689) == 2689);
static_assert(offsetof(ParReliefProjection, Real2693) == 2693);
static_assert(offsetof(ParReliefProjection, Real2697) == 2697);
static_assert(offsetof(ParReliefProjection, Real2701) == 2701);
static_assert(offsetof(ParReliefProjection, Byte2705) == 2705);
static_assert(offsetof(ParReliefProjection, Byte2707) == 2707);
static_assert(offsetof(ParReliefProjection, Real2709) == 2709);
static_assert(offsetof(ParReliefProjection, Real2713) == 2713);
static_assert(offsetof(ParReliefProjection, ReliefParamSet) == 2721);
static_assert(offsetof(ParReliefProjection, Real2722) == 2722);
static_assert(offsetof(ParReliefProjection, Real2726) == 2726);
static_assert(offsetof(ParReliefProjection, Real2730) == 2730);
static_assert(offsetof(ParReliefProjection, Real2734) == 2734);
static_assert(offsetof(ParReliefProjection, Real2738) == 2738);
static_assert(offsetof(ParReliefProjection, Real2742) == 2742);
static_assert(offsetof(ParReliefProjection, Real2746) == 2746);
static_assert(offsetof(ParReliefProjection, Real2750) == 2750);
static_assert(offsetof(ParReliefProjection, Real2762) == 2762);
static_assert(offsetof(ParReliefProjection, Real2766) == 2766);
static_assert(offsetof(ParReliefProjection, Real2771) == 2771);
static_assert(offsetof(ParReliefProjection, Real2776) == 2776);
static_assert(offsetof(ParReliefProjection, Real2780) == 2780);
static_assert(offsetof(ParReliefProjection, Real2784) == 2784);
static_assert(offsetof(ParReliefProjection, Real2788) == 2788);
static_assert(offsetof(ParReliefProjection, Real2800) == 2800);
static_assert(offsetof(ParReliefProjection, Word2804) == 2804);
static_assert(offsetof(ParReliefProjection, Word2806) == 2806);
static_assert(offsetof(ParReliefProjection, Real2812) == 2812);
static_assert(offsetof(ParReliefProjection, Real2816) == 2816);
static_assert(offsetof(ParReliefProjection, Real2820) == 2820);
static_assert(offsetof(ParReliefProjection, Real2824) == 2824);
static_assert(offsetof(ParReliefProjection, Real2828) == 2828);
static_assert(offsetof(ParReliefProjection, Real2832) == 2832);
static_assert(offsetof(ParReliefProjection, Word2840) == 2840);

// The defaults of a new settings image.
void ReliefViewRecordDefaults(ParReliefViewRecord& s);
void ReliefProjectionDefaults(ParReliefProjection& s);

}  // namespace pelo
