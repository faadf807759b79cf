/*
 * Produces the standard contents of the machine record and repairs the texts of one read from a
 * file. The defaults are written into a zeroed record, and the section filler builds such a record
 * on the stack and hands its raw bytes to the settings. The repair works in place: it first bounds
 * the text lengths and only then reads the output file name to judge it.
 */
#include "machine/machine_record.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pelo {

void MachineRecordDefaults(ParMachine& m) {
  // Clearing comes first, so every field not named below, such as the park position or the station
  // pockets, starts at 0 and the raw bytes are the same each time.
  std::memset(&m, 0, sizeof m);
  m.MachineType = 2;  // LANG MCG
  m.StopAtJobEnd = 'J';
  m.PositionRefreshMs = 500;
  m.LengthUnitFactor = 1.0f;
  m.OutputFileName.set("AUSGABE.TXT");
  m.Unused267 = 1;
  m.TraverseSpeed = 10;
  m.MaximumSpeed = 6;
  m.LangStartValue = 6;
  m.MotorStepsPerRev = 6400;
  m.SpindleMax = 60000;
  m.SpindleMin = 5000;
  m.InitAtJobStart = 'N';
  m.ProbeWhileJogging = 'N';
  m.ZOffsetOn = 'J';
  m.ZOffset = 1.0f;
  m.KuhlmannPause = 'N';
  m.MinimumMove = 0.005f;
  m.WorkAreaX = 480;
  m.WorkAreaY = 300;
  m.WorkAreaZ = 60;
  m.TravelA = 360;
  m.StepX = m.StepY = m.StepZ = m.StepA = 0.01f;
  m.WorkAreaCheck = 'J';
  m.ParkAfterJob = 'J';
  m.Unused361 = 1.0f;
  m.AxisX = 'X';
  m.AxisY = 'Y';
  m.AxisZ = 'Z';
  m.AxisA = 'A';
  m.Serial.Port = 1;
  m.Serial.Baud = 9600;
  m.Serial.Parity = 'E';
  m.Serial.StopBits = 1;
  m.Serial.DataBits = 7;
  m.Serial.Handshake = 1;
  m.KuhlmannParams.set("111111111111111");
  m.ToolMeasuringMode = 3;
  m.LangOutputsAtPause = 'J';
  m.MeasuringTravel = 50;
  m.Unused401 = 0.1f;
  m.MeasuringFeed = 1.0f;
  m.Unused409 = 'N';
  m.ReferenceHeight = 2.0f;
  m.AutomaticToolChanger = 'N';
  m.Unused427 = 1;
  m.ReferenceTool = 1;
  m.ToolLifeStep = 1;
  m.CurrentTool = 1;
  // Only the length differs from 0 in a fresh station; the pocket and approach positions stay 0.
  for (MachineToolStation& s : m.Stations) s.ToolLength = 1.0f;
  m.Unused2815 = 'K';
  m.Unused2816 = 'R';
  m.Unused2833 = 1.0f;
  m.Unused2849 = 90;
  m.ActiveClampDevice = 1;
  for (MachineClampDevice& c : m.ClampDevices) {
    c.OriginZ = 1.5f;
    c.CentreX = 'N';
    c.CentreY = 'N';
  }
  m.StepAndRepeat = 'N';
  m.CopiesX = 1;
  m.CopiesY = 1;
  m.Unused3910 = 'N';
  m.PreviewDuringRun = 'J';
  m.PreviewWholeArea = 'N';
  m.PreviewOption = 'J';
  m.PreviewTilt = 20;
  m.PreviewTurn = 40;
  m.PreviewPositionMode = 1;
  m.Output2DuringJob = 'N';
  m.Output1DuringJob = 'N';
  m.SpindleSpeedControl = 'J';
  m.SpindleRunUp = 1.0f;
  m.PauseForOperator = 'N';
  m.MotorOffAtPause = 'J';
  m.Unused3934[0] = 'N';
  m.Unused3934[1] = 'N';
  m.Unused3936 = 0.5f;
  m.KeepSerialConnection = 'N';
  m.Unused3941 = 'N';
  m.ClampReleaseWaitMs = 1000;
  m.CircleProbePoints[0][3] = 30;
  m.CircleProbePoints[1][3] = 150;
  m.CircleProbePoints[2][3] = -90;
  m.ProbeTravelLimit = 100;
  m.AutomaticProbe = 'J';
}

namespace {

// A length byte can claim more than the field holds: 200 in a 37-character name becomes 37.
// Without this, a view of the text would run into the fields behind it.
template <std::size_t N>
void ClampLength(PString<N>& text) {
  if (text.len > N) text.len = static_cast<std::uint8_t>(N);
}

// The test for ".." matches anywhere, so "A..B" fails as well. The cast to unsigned char keeps
// letters above 127 from turning negative, where char is signed, and being taken for control
// characters.
bool IsPlainBaseName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

}  // namespace

void SanitiseLoadedMachineRecord(ParMachine& m) {
  ClampLength(m.OutputFileName);
  ClampLength(m.KuhlmannParams);
  for (MachineClampDevice& c : m.ClampDevices) ClampLength(c.Name);
  if (!IsPlainBaseName(m.OutputFileName.view())) m.OutputFileName.set("AUSGABE.TXT");
}

// A buffer smaller than the record gets only its leading part, and in a larger one the bytes
// behind the record stay as they were.
void FillMachineSectionDefaults(std::uint8_t* bytes, std::size_t size) {
  ParMachine m;
  MachineRecordDefaults(m);
  std::memcpy(bytes, &m, std::min(size, sizeof m));
}

}  // namespace pelo
