#include "vector/ui/projection_view.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/settings_image.h"
#include "vector/relief_projection.h"

namespace pelo {

void BuildProjectionViewList(std::int16_t projectionType, SelectionList& list) {
  static constexpr const char* kIcons[11] = {"DrehenOben",
                                             "DrehenUnten",
                                             "DrehenLinks",
                                             "DrehenRechts",
                                             "ProjNZoom",
                                             "ProjGitter",
                                             "ProjVektor",
                                             "ProjPunkt",
                                             "ProjFlaech",
                                             "",
                                             ""};
  // Captions in the program's code page (\x84 is a-umlaut).
  static constexpr const char* kCaptions[11] = {"Kippen +5",
                                                "Kippen -5",
                                                "Drehen -5",
                                                "Drehen +5",
                                                "Zoom",
                                                "Gitter",
                                                "Vektoren",
                                                "Punkte",
                                                "Fl\x84"
                                                "che",
                                                "OK",
                                                "Abbruch"};
  InitSelectionList(list);
  list.x = MouseX;
  list.y = static_cast<std::int16_t>(MouseY + 32);
  list.title = "3D";
  for (int i = 0; i < 11; ++i) {
    list.captions[i] = kCaptions[i];
    list.iconNames[i] = kIcons[i];
  }
  if (projectionType >= 1 && projectionType <= 4) list.colours[5 + projectionType - 1] = 17;
}

void ProjectionView(float& turn, float& tilt, std::int16_t& projectionType, std::uint8_t& result,
                    std::uint8_t& positionMode) {
  auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  turn = s.Real91;
  tilt = s.Real87;
  positionMode = s.RotationPanelOption;
  SelectionList list;
  BuildProjectionViewList(projectionType, list);
  ShowSelectionList(list);
  switch (list.chosen) {
    case 1:
      tilt += 5, result = kProjectionAngleChanged;
      break;
    case 2:
      tilt -= 5, result = kProjectionAngleChanged;
      break;
    case 3:
      turn -= 5, result = kProjectionAngleChanged;
      break;
    case 4:
      turn += 5, result = kProjectionAngleChanged;
      break;
    case 5:
      result = kProjectionZoom;
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      projectionType = static_cast<std::int16_t>(list.chosen - 5);
      result = kProjectionRedraw;
      break;
    case 10:
      result = kProjectionDone;
      break;
    default:
      result = kProjectionCancel;
      return;
  }
  turn = std::clamp(std::nearbyint(turn), -89.99f, 89.99f);
  tilt = std::clamp(std::nearbyint(tilt), 0.0f, 89.99f);
  s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  s.Real91 = turn;
  s.Real87 = tilt;
  ParPutRecord(kParReliefProjectionSection, s);
}

}  // namespace pelo
