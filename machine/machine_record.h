#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/serial_settings.h"
#include "platform/pstring.h"

namespace pelo {

#pragma pack(push, 1)

// Tool changer station n (1..99) of the machine record.
struct MachineToolStation {
  float PocketX;
  float PocketY;
  float PocketZ;  // depth at which the holder takes the tool
  float ApproachX;
  float ApproachY;
  float ToolLength;
};
static_assert(sizeof(MachineToolStation) == 24);

// Clamping device n (1..20) of the machine record.
struct MachineClampDevice {
  float OriginX;
  float OriginY;
  float OriginZ;
  char CentreX;  // 'J': centre the job in X on the origin
  char CentreY;
  PString<37> Name;
};
static_assert(sizeof(MachineClampDevice) == 52);

// The machine record: settings section 22 and, written raw, a .PAM machine
// file. Yes/no fields hold 'J' or 'N'; lengths in mm, speeds in m/min.
struct ParMachine {
  std::uint8_t MachineType;
  char StopAtJobEnd;
  std::uint8_t ZGuard;  // 0 = off
  std::uint16_t PositionRefreshMs;
  float LengthUnitFactor;
  std::uint16_t DinIsoDialect;
  PString<255> OutputFileName;
  std::uint16_t Unused267;
  std::uint16_t SpindleInterface;
  float TraverseSpeed;
  float MaximumSpeed;
  std::uint16_t LangStartValue;
  std::uint16_t MotorStepsPerRev;
  float SpindleMax;
  float SpindleMin;
  char InitAtJobStart;
  char ProbeWhileJogging;
  char ZOffsetOn;
  float ZOffset;
  char KuhlmannPause;
  float MinimumMove;
  float WorkAreaX;
  float WorkAreaY;
  float WorkAreaZ;
  float TravelA;  // degrees
  float StepX;    // mm per step
  float StepY;
  float StepZ;
  float StepA;  // degrees per step
  char WorkAreaCheck;
  float LastPositionX;
  float LastPositionY;
  char ParkAfterJob;
  float ParkX;
  float ParkY;
  float ParkZ;
  float ParkA;
  float Unused361;
  char AxisX;  // program axis of machine X: 'X', 'Y', 'Z', 'A'; lower case negated
  char AxisY;
  char AxisZ;
  char AxisA;
  // The serial line; port 0 writes a command file instead.
  SerialSettings Serial;
  PString<15> KuhlmannParams;      // exactly 15 characters
  std::uint8_t ToolMeasuringMode;  // 1 probe, 2 by hand, 3 from the table
  char LangOutputsAtPause;
  float MeasuringTravel;
  float Unused401;
  float MeasuringFeed;
  char Unused409;
  float MeasuringPointX;
  float MeasuringPointY;
  float MeasuringPointZ;
  float ReferenceHeight;
  char AutomaticToolChanger;
  std::uint16_t Unused427;
  std::uint16_t ReferenceTool;
  std::uint16_t ToolLifeStep;  // 0 = tool life not watched
  std::uint16_t CurrentTool;
  float ChangerSafeHeight;
  MachineToolStation Stations[99];  // station n at index n - 1
  char Unused2815;
  char Unused2816;
  float Unused2817[4];
  float Unused2833;
  float RotaryRadius;  // > 0 switches the rotary axis of the DIN/ISO writer on
  float Unused2841[2];
  float Unused2849;
  std::uint8_t ActiveClampDevice;       // 1..20
  MachineClampDevice ClampDevices[20];  // device n at index n - 1
  char StepAndRepeat;
  float SpacingX;
  float SpacingY;
  std::int16_t CopiesX;
  std::int16_t CopiesY;
  std::uint8_t CutMarkType;
  std::int16_t CutMarkTool;
  char Unused3910;
  std::int16_t Repetitions;
  char PreviewDuringRun;
  char PreviewWholeArea;
  char PreviewOption;
  float PreviewTilt;
  float PreviewTurn;
  std::uint8_t PreviewPositionMode;
  char Output2DuringJob;
  char Output1DuringJob;
  char SpindleSpeedControl;
  float SpindleRunUp;  // seconds
  char PauseForOperator;
  char MotorOffAtPause;
  char Unused3934[2];
  float Unused3936;
  char KeepSerialConnection;
  char Unused3941;
  float ClampReleaseWaitMs;
  float ToolChangeShiftX;
  float RectProbeStart[4][3];     // X, Y, Z for +X, +Y, -X, -Y
  float CircleProbePoints[3][4];  // X, Y, Z, angle
  float BoreProbeStart[3];
  float ProbeTravelLimit;
  float ProbeBallDiameter;
  float SpecialRectOffsetY;
  float ProbeLengthOffset;
  char AutomaticProbe;
};

#pragma pack(pop)

static_assert(sizeof(ParMachine) == 4075);
static_assert(offsetof(ParMachine, PositionRefreshMs) == 3);
static_assert(offsetof(ParMachine, LengthUnitFactor) == 5);
static_assert(offsetof(ParMachine, DinIsoDialect) == 9);
static_assert(offsetof(ParMachine, OutputFileName) == 11);
static_assert(offsetof(ParMachine, Unused267) == 267);
static_assert(offsetof(ParMachine, SpindleInterface) == 269);
static_assert(offsetof(ParMachine, TraverseSpeed) == 271);
static_assert(offsetof(ParMachine, MaximumSpeed) == 275);
static_assert(offsetof(ParMachine, LangStartValue) == 279);
static_assert(offsetof(ParMachine, MotorStepsPerRev) == 281);
static_assert(offsetof(ParMachine, SpindleMax) == 283);
static_assert(offsetof(ParMachine, SpindleMin) == 287);
static_assert(offsetof(ParMachine, InitAtJobStart) == 291);
static_assert(offsetof(ParMachine, ZOffsetOn) == 293);
static_assert(offsetof(ParMachine, ZOffset) == 294);
static_assert(offsetof(ParMachine, KuhlmannPause) == 298);
static_assert(offsetof(ParMachine, MinimumMove) == 299);
static_assert(offsetof(ParMachine, WorkAreaX) == 303);
static_assert(offsetof(ParMachine, TravelA) == 315);
static_assert(offsetof(ParMachine, StepX) == 319);
static_assert(offsetof(ParMachine, StepA) == 331);
static_assert(offsetof(ParMachine, WorkAreaCheck) == 335);
static_assert(offsetof(ParMachine, LastPositionX) == 336);
static_assert(offsetof(ParMachine, ParkAfterJob) == 344);
static_assert(offsetof(ParMachine, ParkX) == 345);
static_assert(offsetof(ParMachine, ParkA) == 357);
static_assert(offsetof(ParMachine, Unused361) == 361);
static_assert(offsetof(ParMachine, AxisX) == 365);
static_assert(offsetof(ParMachine, AxisA) == 368);
static_assert(offsetof(ParMachine, Serial) == 369);
static_assert(offsetof(ParMachine, KuhlmannParams) == 379);
static_assert(offsetof(ParMachine, ToolMeasuringMode) == 395);
static_assert(offsetof(ParMachine, LangOutputsAtPause) == 396);
static_assert(offsetof(ParMachine, MeasuringTravel) == 397);
static_assert(offsetof(ParMachine, MeasuringFeed) == 405);
static_assert(offsetof(ParMachine, Unused409) == 409);
static_assert(offsetof(ParMachine, MeasuringPointX) == 410);
static_assert(offsetof(ParMachine, ReferenceHeight) == 422);
static_assert(offsetof(ParMachine, AutomaticToolChanger) == 426);
static_assert(offsetof(ParMachine, ReferenceTool) == 429);
static_assert(offsetof(ParMachine, ToolLifeStep) == 431);
static_assert(offsetof(ParMachine, CurrentTool) == 433);
static_assert(offsetof(ParMachine, ChangerSafeHeight) == 435);
static_assert(offsetof(ParMachine, Stations) == 439);  // station n at 415 + 24 n
static_assert(offsetof(ParMachine, Unused2815) == 2815);
static_assert(offsetof(ParMachine, Unused2817) == 2817);
static_assert(offsetof(ParMachine, Unused2833) == 2833);
static_assert(offsetof(ParMachine, RotaryRadius) == 2837);
static_assert(offsetof(ParMachine, Unused2849) == 2849);
static_assert(offsetof(ParMachine, ActiveClampDevice) == 2853);
static_assert(offsetof(ParMachine, ClampDevices) == 2854);  // device n at 2802 + 52 n
static_assert(offsetof(ParMachine, StepAndRepeat) == 3894);
static_assert(offsetof(ParMachine, SpacingX) == 3895);
static_assert(offsetof(ParMachine, CopiesX) == 3903);
static_assert(offsetof(ParMachine, CopiesY) == 3905);
static_assert(offsetof(ParMachine, CutMarkType) == 3907);
static_assert(offsetof(ParMachine, CutMarkTool) == 3908);
static_assert(offsetof(ParMachine, Unused3910) == 3910);
static_assert(offsetof(ParMachine, Repetitions) == 3911);
static_assert(offsetof(ParMachine, PreviewDuringRun) == 3913);
static_assert(offsetof(ParMachine, PreviewOption) == 3915);
static_assert(offsetof(ParMachine, PreviewTilt) == 3916);
static_assert(offsetof(ParMachine, PreviewTurn) == 3920);
static_assert(offsetof(ParMachine, PreviewPositionMode) == 3924);
static_assert(offsetof(ParMachine, Output2DuringJob) == 3925);
static_assert(offsetof(ParMachine, SpindleSpeedControl) == 3927);
static_assert(offsetof(ParMachine, SpindleRunUp) == 3928);
static_assert(offsetof(ParMachine, PauseForOperator) == 3932);
static_assert(offsetof(ParMachine, MotorOffAtPause) == 3933);
static_assert(offsetof(ParMachine, Unused3934) == 3934);
static_assert(offsetof(ParMachine, Unused3936) == 3936);
static_assert(offsetof(ParMachine, KeepSerialConnection) == 3940);
static_assert(offsetof(ParMachine, ClampReleaseWaitMs) == 3942);
static_assert(offsetof(ParMachine, ToolChangeShiftX) == 3946);
static_assert(offsetof(ParMachine, RectProbeStart) == 3950);
static_assert(offsetof(ParMachine, CircleProbePoints) == 3998);
static_assert(offsetof(ParMachine, BoreProbeStart) == 4046);
static_assert(offsetof(ParMachine, ProbeTravelLimit) == 4058);
static_assert(offsetof(ParMachine, ProbeBallDiameter) == 4062);
static_assert(offsetof(ParMachine, SpecialRectOffsetY) == 4066);
static_assert(offsetof(ParMachine, ProbeLengthOffset) == 4070);
static_assert(offsetof(ParMachine, AutomaticProbe) == 4074);
// Station n (1..99) at 415 + 24 n with its tool length at 435 + 24 n; the
// length of tool 99 ends right before the unused byte at 2815. Clamping
// device n (1..20) at 2802 + 52 n.
static_assert(offsetof(ParMachine, Stations) == 415 + 24 * 1);
static_assert(offsetof(ParMachine, Stations) + 24 * 98 == 415 + 24 * 99);
static_assert(offsetof(ParMachine, Stations) + offsetof(MachineToolStation, ToolLength) ==
              435 + 24 * 1);
static_assert(offsetof(ParMachine, Stations) + 24 * 98 + offsetof(MachineToolStation, ToolLength) ==
              2811);
static_assert(offsetof(ParMachine, Stations) + sizeof(ParMachine::Stations) == 2815);
static_assert(offsetof(ParMachine, ClampDevices) == 2802 + 52 * 1);
static_assert(offsetof(ParMachine, ClampDevices) + 52 * 19 == 2802 + 52 * 20);
static_assert(offsetof(ParMachine, StepAndRepeat) ==
              offsetof(ParMachine, ClampDevices) + sizeof(ParMachine::ClampDevices));
static_assert(sizeof(ParMachine::Serial) == 10);

constexpr int kMachineSection = 22;

// The defaults of a new machine record.
void MachineRecordDefaults(ParMachine& machine);

// A record read from a machine file is outside input: every text length
// byte is held to its field, and the DIN/ISO output file name is kept only
// when it is a plain base name (no folder part, no ".."); otherwise it
// becomes "AUSGABE.TXT". No page edits that name, so only a file sets it.
void SanitiseLoadedMachineRecord(ParMachine& machine);

// Settings filler of section 22 (registered by InitMachineModule).
void FillMachineSectionDefaults(std::uint8_t* bytes, std::size_t size);

}  // namespace pelo
