/*
 * Turns the calls of a machine job into short text commands for the controller. VhfBeginJob sets
 * up the shared VhfContext and VhfFinishJob releases it, so moves and speeds take effect only
 * between the two. With an arc tolerance set, moves pass through the arc buffer, which hands them
 * to VhfSink as lines or arcs; Line then leaves out moves and axes that changed too little.
 * Commands end in Send, which picks file or port, while the initialisation file goes to the port
 * byte by byte on its own path.
 */
#include "machine/vhf_driver.h"

#include <cmath>
#include <numbers>

#include "machine/command_output.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/serial_port.h"
#include "machine/vhf_state.h"
#include "platform/file_io.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/settings_image.h"
#include "platform/view_tracking.h"

namespace pelo {
namespace {

constexpr const char* kInitNote = "Steuerungs-Initialisierung";
constexpr int kMissingFileMessage = 1809;
constexpr int kHintFirst = 3159, kHintLast = 3176;
constexpr std::int64_t kInitBlock = 1000;
constexpr std::int16_t kMessageBack = 15, kMessageText = 0;

// Null before a job begins and after it has finished, so callers test the result.
VhfContext* Context() {
  return MachineDriverContext.find<VhfContext>();
}

// Once MachineJobState is not 0 the text is dropped, the closing commands of VhfFinishJob
// included. Without a context it goes to the port.
void Send(const std::string& text) {
  if (MachineJobState != 0 || text.empty()) return;
  VhfContext* c = Context();
  if (c && c->FileMode) {
    MachineCommandFileAppend(c->CommandFile, kVhfCommandFileName, text);
    return;
  }
  SerialPurgeReceive();
  MachineSendHandshake(text);
}

std::string Num(std::int32_t v) {
  return std::to_string(v);
}

// Runs just before a feed or arc command, so several speed settings between two moves cost at most
// one VS.
void SpeedChange(VhfContext& c) {
  if (c.SpeedWanted == c.SpeedSent) return;
  Send("VS" + Num(c.SpeedWanted) + ";");
  c.SpeedSent = c.SpeedWanted;
}

bool Moved(float to, float from, float limit) {
  return std::fabs(double(to) - from) >= limit;
}

// A skipped move leaves LastX to LastZ alone, so tiny moves add up until one axis reaches the
// limit: with a limit of 0.05, points 0.02 apart in x are first sent at 0.06.
void Line(const ParMachine& m, VhfContext& c, bool rapid, float x, float y, float z) {
  const float lx = c.AfterLine ? m.MinimumMove : m.StepX;
  const float ly = c.AfterLine ? m.MinimumMove : m.StepY;
  const float lz = c.AfterLine ? m.MinimumMove : m.StepZ;
  if (c.LastMoveKind != 0 && !Moved(x, c.LastX, lx) && !Moved(y, c.LastY, ly) &&
      !Moved(z, c.LastZ, lz))
    return;
  const std::string sx = Num(MachineSteps(x, m.StepX)), sy = Num(MachineSteps(y, m.StepY)),
                    sz = Num(MachineSteps(z, m.StepZ));
  if (rapid) {
    c.LastMoveKind = 11;
    // A MaximumSpeed of 6 gives 100000 micrometres per second. SpeedWanted is overwritten too, so
    // a later feed keeps this speed until VhfSetSpeed names another.
    c.SpeedWanted = MachineRound32(double(m.MaximumSpeed) / 0.06 * 1000.0);
    if (c.SpeedWanted != c.SpeedSent) {
      Send("VS-" + Num(c.SpeedWanted) + ";");
      c.SpeedSent = c.SpeedWanted;
    }
  } else {
    c.LastMoveKind = 12;
    SpeedChange(c);
  }
  // Here one motor step is enough, whatever limit applied above. After kVhfNoPosition all three
  // axes count as moved, so the first move gives the full position with A3.
  const bool mx = Moved(x, c.LastX, m.StepX), my = Moved(y, c.LastY, m.StepY),
             mz = Moved(z, c.LastZ, m.StepZ);
  if ((mx || my) && mz)
    Send("A3" + sx + "," + sy + "," + sz + ";");
  else if (mx && my)
    Send("PA" + sx + "," + sy + ";");
  else if (mx)
    Send("XA" + sx + ";");
  else if (my)
    Send("YA" + sy + ";");
  else
    Send("ZA" + sz + ";");
  c.AfterLine = true;
  c.LastX = x;
  c.LastY = y;
  c.LastZ = z;
}

class VhfSink final : public ArcPointSink {
 public:
  VhfSink(const ParMachine& m, VhfContext& c) : m_(m), c_(c) {}
  void line(const PathRecord& p, bool rapid) override { Line(m_, c_, rapid, p.x, p.y, p.z); }
  void arc(const FittedArc& a, const PathRecord& end) override {
    SpeedChange(c_);
    // Radians become degrees with the sign turned over: a sweep of pi/2 gives -90.
    const float degrees = static_cast<float>(double(a.Sweep) * -180.0 / std::numbers::pi);
    Send("AA" + Num(MachineSteps(a.CentreX, m_.StepX)) + "," +
         Num(MachineSteps(a.CentreY, m_.StepY)) + "," + VhfAngleText(degrees) + ";");
    // The next line is now measured against the motor step, not MinimumMove, so a short piece
    // following an arc is kept. LastZ stays, as AA carries only x and y.
    c_.AfterLine = false;
    c_.LastX = end.x;
    c_.LastY = end.y;
  }

 private:
  const ParMachine& m_;
  VhfContext& c_;
};

// Sends the command bytes of the initialisation file, block by block.
bool SendInitFile() {
  TextFile f;
  SysAssign(f, kVhfInitFileName);
  // FileMode is shared by the file routines, so the 0 applies to this one reset and is put back
  // before any return.
  const int savedMode = FileMode;
  FileMode = 0;
  SysReset(f, 1);
  FileMode = savedMode;
  if (IOResult() != 0) return false;
  MessageAreaShowLine(0, kInitNote, kMessageBack, kMessageText);
  SerialPurgeReceive();
  // Kept outside the loop, so a comment cut by a block border stays open in the next block.
  bool comment = false;
  char block[kInitBlock];
  std::int64_t got = 0;
  do {
    SysBlockRead(f, block, kInitBlock, got);
    for (char b : VhfInitBytes(std::string_view(block, static_cast<std::size_t>(got)), comment)) {
      MachineNoteSerialStatus();
      if (MachineJobState != 0) break;
      SerialWriteByteHandshake(static_cast<std::uint8_t>(b));
    }
    MachineNoteSerialStatus();
  } while (got == kInitBlock && MachineJobState == 0);
  SysClose(f);
  IOResult();
  MessageAreaClear();
  return true;
}

void BeginFromDispatcher(const ParMachine& m, const MachineJob*) {
  VhfBeginJob(m);
}
void FinishFromDispatcher(const ParMachine& m, bool) {
  VhfFinishJob(m);
}

}  // namespace

// Line ends are dropped outside comments as well: "PA 1;{x}" and "RV2;" on two lines become
// "PA1;RV2;".
std::string VhfInitBytes(std::string_view block, bool& comment) {
  std::string out;
  for (char b : block) {
    if (b == ' ') continue;
    if (b == '{') {
      comment = true;
    } else if (b == '}' || b == '\n' || b == '\r') {
      comment = false;
    } else if (!comment) {
      out.push_back(b);
    }
  }
  return out;
}

// 90 is formatted as "90.0000" behind two blanks; the zeros go one by one, and the last takes the
// point with it. Texts longer than nine characters, such as "-1000.0000", keep their zeros.
std::string VhfAngleText(float degrees) {
  std::string s = RealToStr(9, 4, degrees);
  if (s.size() == 9) {
    if (s[8] == '0') s.resize(8);
    if (s.size() == 8 && s[7] == '0') s.resize(7);
    if (s.size() == 7 && s[6] == '0') s.resize(6);
    if (s.size() == 6 && s[5] == '0') s.resize(4);
  }
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

void VhfSendInit(const ParMachine&) {
  const VhfContext* c = Context();
  if (c && c->FileMode) {
    Send(kInitNote);
    VhfInitPending = false;
    return;
  }
  // VhfInitPending stays set here, so the next job tries again.
  if (!SendInitFile()) {
    ShowMessageBox(std::string("Ini-Datei VHF.DEV ") + GetMessageText(kMissingFileMessage, -29));
    return;
  }
  // An initialisation that did not go out is still owed to the controller.
  if (MachineJobState == 0) VhfInitPending = false;
}

void VhfRequestInit() {
  VhfInitPending = true;
}

std::string VhfSetupHintText() {
  char buffer[kTextBufSize] = {};
  std::uint16_t used = 0;
  auto add = [&](int n, const char* after) {
    TextBufAppend(buffer, used, GetMessageText(n, -39));
    TextBufAppend(buffer, used, after);
  };
  for (int n = kHintFirst; n <= 3167; ++n) add(n, " ");
  add(3168, "\r\n");
  TextBufAppend(buffer, used, "\r\n");
  add(3169, "\r\n");
  for (int n = 3170; n < kHintLast; ++n) add(n, " ");
  add(kHintLast, "");
  return buffer;
}

void VhfShowSetupHint() {
  const std::string text = VhfSetupHintText();
  ShowTextBufferBox(text.c_str());
}

void VhfBeginJob(const ParMachine& m) {
  VhfContext& c = MachineDriverContext.get<VhfContext>();
  if (!c.Buffer) {
    c.Buffer = std::make_unique<ArcPointBuffer>();
    const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    ArcBufferStart(*c.Buffer, general.ExportArcTolerance, ArcFitCheck::StepFactor);
  }
  // The two speeds differ, so a job that opens with a feed and no VhfSetSpeed still sends VS16666.
  c.SpeedSent = 16667;
  c.SpeedWanted = 16666;
  c.LastMoveKind = 0;
  c.LastX = c.LastY = c.LastZ = kVhfNoPosition;
  c.AfterLine = true;
  c.SpindleSent = 0;
  SerialStatus = 0;
  // Must be settled before the first Send, which chooses its target by it.
  c.FileMode = m.Serial.Port == 0;
  if (c.FileMode) {
    MessageAreaShowLine(1, "Export in Datei!", kMessageBack, kMessageText);
    MachineCommandFileCreate(kVhfCommandFileName);
  } else {
    SerialOpen(m.Serial);
  }
  if (m.InitAtJobStart == 'J' || VhfInitPending) VhfSendInit(m);
  if (m.Output1DuringJob == 'J') Send("!O3,1;");
  if (m.Output2DuringJob == 'J') Send("!O1,1;");
}

void VhfMove(const ParMachine& m, bool rapid, float x, float y, float z) {
  VhfContext* c = Context();
  if (!c || MachineJobState != 0) return;
  // Without a tolerance above 0 moves go out at once; otherwise a point may wait in the buffer,
  // and other commands have to flush it first.
  if (!c->Buffer || !(c->Buffer->ArcTolerance > 0.0f)) {
    Line(m, *c, rapid, x, y, z);
    return;
  }
  VhfSink sink(m, *c);
  ArcBufferAdd(*c->Buffer, PathRecord{rapid ? kPathMove : kPathDraw3D, x, y, z}, sink);
}

void VhfFlushPending(const ParMachine& m) {
  VhfContext* c = Context();
  if (!c || !c->Buffer || MachineJobState != 0) return;
  VhfSink sink(m, *c);
  ArcBufferFlushPending(*c->Buffer, sink);
}

void VhfSetSpeed(const ParMachine& m, float speed) {
  VhfContext* c = Context();
  if (!c) return;
  const std::int32_t s = MachineRound32(double(speed) * 1000.0);
  // Waiting points are written with the SpeedWanted of that moment, so they must leave before it
  // changes. A speed of 12.5 becomes 12500.
  if (s != c->SpeedSent) VhfFlushPending(m);
  c->SpeedWanted = s;
}

// The spindle, tool and output commands empty the buffer first, so the
// feed points before them are not lost or sent after them.
void VhfSetSpindleSpeed(const ParMachine& m, float speed) {
  VhfContext* c = Context();
  if (!c) return;
  VhfFlushPending(m);
  const std::int32_t r = MachineRound32(speed);
  if (r == c->SpindleSent) return;
  c->SpindleSent = r;
  Send("RV" + Num(r) + ";");
}

void VhfSpindleOn(const ParMachine& m) {
  VhfFlushPending(m);
  Send("RM1;");
}

void VhfSpindleOff(const ParMachine& m) {
  VhfFlushPending(m);
  Send("RM0;");
}

void VhfToolChange(std::int16_t tool, const ParMachine& m) {
  VhfContext* c = Context();
  if (!c) return;
  VhfFlushPending(m);
  Send("RM0;");
  // The controller's numbers start at 0: tool 3 sends "SP2,1;", and 0 or less sends "SP;".
  Send(tool >= 1 ? "SP" + Num(tool - 1) + ",1;" : std::string("SP;"));
  Send("!H0;");
  Send("!H0;");
  // Forgetting the position makes the next move name all axes again.
  c->LastX = c->LastY = c->LastZ = kVhfNoPosition;
  if (c->SpindleSent > 0) {
    Send("RM1;");
    Send("RV" + Num(c->SpindleSent) + ";");
  }
}

void VhfFinishJob(const ParMachine& m) {
  VhfFlushPending(m);
  if (m.Output1DuringJob == 'J') Send("!O3,0;");
  if (m.Output2DuringJob == 'J') Send("!O1,0;");
  const VhfContext* c = Context();
  // Read before the context is released; in file mode no port was opened, so none is closed.
  const bool fileMode = c && c->FileMode;
  if (!fileMode && m.KeepSerialConnection == 'N') SerialClose();
  if (fileMode) {
    SignalEvent();
    // Leaves the export message on screen for half a second before it is cleared.
    SleepMs(500);
    MessageAreaClear();
  }
  MachineDriverContext.release<VhfContext>();
}

void VhfRegisterDriver() {
  MachineDriver d;
  // Points of a run at one height wait in the arc buffer; the one moved to
  // last is written once it is the buffer's only point.
  d.dropPending = [](const ParMachine&) {
    if (auto* c = Context()) ArcBufferDrop(c->Buffer.get());
  };
  d.lastPointWritten = [] {
    const auto* c = Context();
    return !c || ArcBufferLastPointWritten(c->Buffer.get());
  };
  d.beginJob = BeginFromDispatcher;
  // The empty entries give the dispatcher something to call where this driver sends no command.
  d.setOutput = [](const ParMachine&, float, float) {};
  d.pause = [](const ParMachine&) {};
  d.resume = [](const ParMachine&) {};
  d.move = VhfMove;
  d.setSpindleSpeed = VhfSetSpindleSpeed;
  d.toolChange = VhfToolChange;
  d.auxOn = [](const ParMachine&) {};
  d.auxOff = [](const ParMachine&) {};
  d.spindleOn = VhfSpindleOn;
  d.spindleOff = VhfSpindleOff;
  // Both entries set the same single speed, so the later call wins.
  d.setSpeedXY = VhfSetSpeed;
  d.setSpeedZ = VhfSetSpeed;
  d.finishJob = FinishFromDispatcher;
  d.handControlOn = [](const ParMachine&) {};
  MachineRegisterDriver(kMachineVhf, d);
}

}  // namespace pelo
