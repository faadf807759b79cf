/*
 * Sets a packed parameter record to its defaults and turns some of its fields into two short text
 * lines for the event log.
 */
#include "toolpath/clearing_params.h"

#include <cstring>

#include "platform/tool_record.h"

namespace pelo {

void InitParamDefaults(ClearingParameters& p) {
  // Clears the whole record first, so fields not set below, such as TrackFlags and LayerOrder,
  // start at 0.
  std::memset(&p, 0, sizeof p);
  p.A2 = 25.0f;
  p.A3 = 25.0f;
  p.AngleUeZ = 30.0f;
  p.AngleUeO = 10.0f;
  p.Value16 = 1.0f;
  p.GL = 0;
  p.PN = 1;
  p.DC = 1;
  p.BL = 2;
  p.SI = 2;
  p.AZ = 1;
  p.AV = 1;
  p.AN = 0;
  p.Switch28 = 0;
  p.Switch29 = 1;
  p.Value30 = 0.2f;
  p.Value34 = 0;
  p.Value38 = 3;
  p.Value42 = 1.0f;
  const std::uint8_t b46[6] = {1, 20, 1, 30, 1, 50};
  std::memcpy(p.Bytes46, b46, sizeof b46);
  std::memset(p.LayerShown, 1, sizeof p.LayerShown);
  p.Value70 = 0.5f;
  p.Byte74 = 1;
  p.Word75 = 0;
  p.Value77 = 10.0f;
  p.Value81 = 10.0f;
  p.Value85 = 2.5f;
  p.Word89 = 4;
  p.Value91 = 1.0f;
  p.Value95 = 0;
  p.Value99 = 90.0f;
  const std::uint8_t b103[4] = {90, 2, 1, 'V'};
  std::memcpy(p.Bytes103, b103, sizeof b103);
}

void FormatClearingLogLines(const ClearingParameters& p, std::string& line1, std::string& line2) {
  // Any nonzero flag prints as 1, so 255 and 1 look the same.
  auto yes = [](std::uint8_t b) { return b != 0 ? std::string("1") : std::string("0"); };
  // "\x9A" is the capital U umlaut of the DOS code page.
  line1 = "AKor A2=" + ToolRealText(p.A2) + " A3=" + ToolRealText(p.A3) + " GL=" + yes(p.GL) +
          " \x9AZ=" + ToolRealText(p.AngleUeZ) + " \x9AO=" + ToolRealText(p.AngleUeO);
  line2 = "AKor DC=" + yes(p.DC) + " AZ=" + yes(p.AZ) + " AV=" + yes(p.AV) + " AN=" + yes(p.AN) +
          " PN=" + std::to_string(p.PN) + " BL=" + std::to_string(p.BL) +
          " SI=" + std::to_string(p.SI);
  // The size check matters: resize on a shorter line would pad it with zero characters up to 80.
  if (line1.size() > 80) line1.resize(80);
  if (line2.size() > 80) line2.resize(80);
}

}  // namespace pelo
