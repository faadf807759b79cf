/*
 * Turns touch probe contacts into an edge position or a circle. ProbeEdge converts the angle to
 * machine axes and hands the run to McgProbe, whose contact becomes the result. ProbeCircleCentre
 * is arithmetic on points already probed and moves nothing.
 */
#include "machine/probe_edge.h"

#include <cmath>
#include <string>

#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_measuring.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/plane_geometry.h"

namespace pelo {

// The X letter is applied first and the Y letter to its result. With 'x' and 'Y', 30 becomes -210
// and is brought to 150.
float ProbeAngleToMachine(float angle, char machineAxisX, char machineAxisY, bool& valid) {
  valid = true;
  float a = angle;
  switch (machineAxisX) {
    case 'X':
      break;
    case 'Y':
      a -= 90;
      break;
    case 'x':
      a = -a - 180;
      break;
    case 'y':
      a += 90;
      break;
    default:
      valid = false;
      break;
  }
  switch (machineAxisY) {
    case 'X':
      a += 90;
      break;
    case 'Y':
      break;
    case 'x':
      a -= 90;
      break;
    case 'y':
      // With 'x' and 'y', the -210 left by the X step becomes 210, which ends as -150.
      a = -a;
      break;
    default:
      valid = false;
      break;
  }
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

bool ProbeEdge(std::uint8_t liftMode, const ParMachine& machine, float travel, float angle,
               float startX, float startY, float startZ, float& x, float& y) {
  x = startX;
  y = startY;
  if (MachineTypeOf(machine) != kMachineLangMcg) return false;
  bool valid = true;
  const float machineAngle = ProbeAngleToMachine(angle, machine.AxisX, machine.AxisY, valid);
  // If the user agrees, the run goes ahead with the unknown letter's turn left out.
  if (!valid && !AskYesNo(GetMessageText(3049, -39) + "\r\n" + GetMessageText(15, -39)))
    return false;
  // McgProbe also returns a contact height, which is not passed on.
  float z = startZ;
  return McgProbe(false, liftMode, machine, startX, startY, startZ, machineAngle, travel, x, y,
                  z) == McgProbeOutcome::kContact;
}

bool ProbeCircleCentre(const float px[3], const float py[3], float ballDiameter, bool bore,
                       float& centreX, float& centreY, float& radius) {
  PathRecord p[3], circle{};
  for (int i = 0; i < 3; ++i) p[i] = PathRecord{kPathDraw, px[i], py[i], 0};
  CircleThrough3Points(p[0], p[1], p[2], circle);
  // Points on a line have no circle; its stand-in centre at 0, 0 would be
  // taken for a probed one.
  if (circle.type == 0) return false;
  centreX = circle.x;
  centreY = circle.y;
  const float distance = std::hypot(px[0] - centreX, py[0] - centreY);
  // With a distance of 10 and a ball diameter of 4, a bore has radius 12 and a round part 8.
  radius = bore ? distance + ballDiameter / 2 : std::fmax(0.0f, distance - ballDiameter / 2);
  return true;
}

}  // namespace pelo
