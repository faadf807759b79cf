#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelo {

constexpr int kParClearingSection = 7;

#pragma pack(push, 1)
// The clearing parameters of settings section 7: the offset engine, pocket
// clearing and relief milling read them. Fields without a name here are kept
// for the engines that give them a meaning.
struct ClearingParameters {
  float A2;  // rounding angle of offset corners, degrees
  float A3;
  float AngleUeZ;
  float AngleUeO;
  float Value16;
  std::uint8_t GL;  // direction flag of offsetting, 1 yes 0 no
  std::uint8_t PN;  // reduction of contour points, choice 1..6
  std::uint8_t DC;
  std::uint8_t BL;  // choice 1..3
  std::uint8_t SI;  // choice 1..3
  std::uint8_t AZ;
  std::uint8_t AV;
  std::uint8_t AN;
  std::uint8_t Switch28;
  std::uint8_t Switch29;
  float Value30;
  std::int32_t Value34;
  std::int32_t Value38;
  float Value42;
  std::uint8_t Bytes46[6];
  std::uint8_t TrackFlags;      // track drawing flags of the tool-path layers
  std::uint8_t LayerOrder;      // not 0: tool-path layers drawn 15 down to 0
  std::uint8_t LayerShown[16];  // show flag of tool-path layer 0..15
  float Value70;
  std::uint8_t Byte74;
  std::int16_t Word75;
  float Value77;
  float Value81;
  float Value85;
  std::int16_t Word89;
  float Value91;
  std::int32_t Value95;
  float Value99;
  std::uint8_t Bytes103[4];
};
#pragma pack(pop)

static_assert(sizeof(ClearingParameters) == 107);
static_assert(offsetof(ClearingParameters, AngleUeO) == 12);
static_assert(offsetof(ClearingParameters, GL) == 20);
static_assert(offsetof(ClearingParameters, Switch29) == 29);
static_assert(offsetof(ClearingParameters, Value30) == 30);
static_assert(offsetof(ClearingParameters, Bytes46) == 46);
static_assert(offsetof(ClearingParameters, TrackFlags) == 52);
static_assert(offsetof(ClearingParameters, LayerShown) == 54);
static_assert(offsetof(ClearingParameters, Value70) == 70);
static_assert(offsetof(ClearingParameters, Word75) == 75);
static_assert(offsetof(ClearingParameters, Word89) == 89);
static_assert(offsetof(ClearingParameters, Value99) == 99);
static_assert(offsetof(ClearingParameters, Bytes103) == 103);

// Fills the record with the defaults of a new settings image.
void InitParamDefaults(ClearingParameters& params);

// The two event-log lines of the record (log numbers 9803 and 9804), each cut
// to 80 characters; labels in the DOS code page.
void FormatClearingLogLines(const ClearingParameters& params, std::string& line1,
                            std::string& line2);

// Writes the two lines of settings section 7 to the event log.
void LogClearingParameters();

}  // namespace pelo
