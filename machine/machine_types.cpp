/*
 * Keeps the knowledge that hangs on the machine type number: display name, record defaults and
 * which types lack tool handling. The functions hold no state; those that change a record write
 * only the fields that matter to the type and leave the others as they were.
 */
#include "machine/machine_types.h"

#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"

namespace pelo {

std::string MachineTypeName(std::uint8_t type) {
  switch (type) {
    case kMachineMimaki:
      return "MIMAKI";
    case kMachineLangMcg:
      return "LANG MCG";
    case kMachineDinIso:
      return "DIN/ISO";
    case kMachineVhf:
      return "vhf cnc750";
    case kMachineKuhlmann:
      return "Kuhlmann";
    case kMachinePcNc:
      return "PC - NC";
    case kMachineIselCpm:
      return "isel CPM";
    case kMachineGravograph:
      return "Gravograph";
    case kMachineRoland3D:
      return "Roland 3D";
    case kMachineRoland2D:
      return "Roland 2D";
    default:
      return "undef";
  }
}

void MachineTypeFixups(ParMachine& machine, std::uint8_t type) {
  if (type != kMachineUndefined && type != kMachineDinIso) return;
  machine.ReferenceHeight = 1.0f;
  // Index 0 is clamping device 1; the other devices keep their origin Z.
  machine.ClampDevices[0].OriginZ = 0.0f;
}

namespace {

// X, Y and Z share one step size; withA false leaves the rotary step as it was, as for the Roland
// 2D.
void SetSteps(ParMachine& m, float step, bool withA) {
  m.StepX = m.StepY = m.StepZ = step;
  if (withA) m.StepA = step;
}

}  // namespace

// The axis letters are reset before the switch, so the negated 'y' of a vhf does not survive a
// change to another type. Values a case does not name carry over from the previous type: Roland
// 2D, for example, keeps the old WorkAreaZ.
void ApplyMachineTypeDefaults(ParMachine& m, std::uint8_t newType) {
  m.AxisX = 'X';
  m.AxisY = 'Y';
  m.AxisZ = 'Z';
  m.AxisA = 'A';
  switch (newType) {
    case kMachineVhf:
      SetSteps(m, 0.001f, true);
      m.AxisY = 'y';  // the vhf controller counts machine Y the other way
      break;
    case kMachineGravograph:
      m.MaximumSpeed = 3.6f;
      m.SpindleMax = 60000;
      m.SpindleMin = 5000;
      SetSteps(m, 0.01f, true);
      m.Serial.Baud = 19200;
      break;
    case kMachineRoland3D:
      m.MaximumSpeed = 6.0f;
      m.SpindleMax = 30000;
      m.SpindleMin = 8000;
      m.WorkAreaX = 407;
      m.WorkAreaY = 305;
      m.WorkAreaZ = 42.5f;
      SetSteps(m, 0.01f, true);
      m.ParkAfterJob = 'J';
      m.Serial.Baud = 19200;
      break;
    case kMachineRoland2D:
      m.MaximumSpeed = 3.0f;
      m.SpindleMax = 15000;
      m.SpindleMin = 4000;
      m.WorkAreaX = 305;
      m.WorkAreaY = 205;
      SetSteps(m, 0.01f, false);
      m.ParkAfterJob = 'J';
      m.Serial.Baud = 9600;
      break;
    // Types without a case, such as LANG MCG, get the axis letters and nothing else.
    default:
      break;
  }
}

bool MachineTypeWithoutToolHandling(std::uint8_t type) {
  return type == kMachineVhf || type == kMachineGravograph || type == kMachineRoland3D ||
         type == kMachineRoland2D;
}

}  // namespace pelo
