/*
 * Turns the machine operations into text commands for the controller, sends them over the serial
 * line and reads its reply lines. A move goes straight out as a line or first through the arc
 * buffer, which hands lines and arcs to the sink; commands that must follow buffered points flush
 * them first. The speeds, last sent position and buffer live in a context that the job's begin
 * makes and its end or release drops. MachineJobState is the common error flag: once it is set,
 * nothing more is sent until a new begin clears it, so sequences of commands need no check after
 * each one.
 */
#include "machine/kuhlmann_driver.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "machine/kuhlmann_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/serial_port.h"
#include "platform/cancel.h"
#include "platform/general_options.h"
#include "platform/message_area_slots.h"
#include "platform/number_format.h"
#include "platform/settings_image.h"

namespace pelo {
namespace {

// The highest speed of each spindle code, in 1/min. The controller's table
// as handed down has 16600 for code 122, which would never be chosen between
// 44700 and 48700; the value in its place continues the table's steps.
constexpr std::array<std::int32_t, 127> kSpindleThresholds = {
    7200,  7250,  7300,  7350,  7400,  7450,  7500,  7550,  7600,  7650,  7700,  7760,  7820,
    7880,  7940,  8000,  8100,  8200,  8300,  8400,  8500,  8560,  8620,  8680,  8740,  8800,
    8880,  8960,  9040,  9120,  9200,  9240,  9280,  9320,  9360,  9400,  9480,  9560,  9640,
    9720,  9800,  9900,  10000, 10120, 10260, 10300, 10460, 10620, 10780, 10940, 11100, 11220,
    11340, 11460, 11580, 11700, 11840, 11980, 12120, 12260, 12400, 12560, 12720, 12880, 13040,
    13200, 13380, 13560, 13740, 13920, 14100, 14320, 14540, 14760, 14980, 15200, 15520, 15840,
    16180, 16500, 16800, 17080, 17360, 17640, 17920, 18200, 18540, 18880, 19220, 19560, 19900,
    20320, 20740, 21160, 21580, 22000, 22200, 22400, 22600, 22800, 23000, 23540, 24080, 24620,
    25160, 25700, 26420, 27140, 27860, 28580, 29300, 30900, 32500, 33550, 34600, 35800, 37000,
    38350, 39700, 41200, 43000, 44700, 46600, 48700, 51300, 53800, 58500};

// Step sizes of the measuring run, coarse to fine, in mm.
constexpr std::array<float, 5> kMeasureSteps = {2.0f, 0.5f, 0.1f, 0.02f, 0.005f};
// Also bounds how many bytes the measuring run reads while it waits for a probe answer.
constexpr std::size_t kReplyLineLimit = 255;
constexpr int kPositionTries = 1000;
constexpr std::int32_t kSetupWaitMessageDelay = 20000;
constexpr std::int32_t kWaitMessageDelay = 2000;

// The context exists only between a job's begin and its end or release, so callers test the result
// for null.
KuhlmannContext* Context() {
  return MachineDriverContext.find<KuhlmannContext>();
}

// A serial failure becomes job-state kind 3, and the serial layer starts
// afresh.
void TakeSerialStatus() {
  // The first failure wins: a job state already set is kept, while the serial status is cleared
  // either way.
  if (SerialStatus == 0) return;
  if (MachineJobState == 0) MachineJobState = MachineJobStateForSerial(SerialStatus);
  SerialStatus = 0;
}

// The status is taken before each byte and once after the last, so a failed byte stops the rest of
// the text and a failure of the final byte is still noticed. With a job state already set nothing
// goes out.
void Send(const std::string& text) {
  if (MachineJobState != 0) return;
  for (char ch : text) {
    TakeSerialStatus();
    if (MachineJobState != 0) return;
    SerialWriteByteHandshake(static_cast<std::uint8_t>(ch));
  }
  TakeSerialStatus();
}

enum class ReplyRead { Wait30s, Within500ms };

// One reply line up to its LF, at most kReplyLineLimit characters.
std::string ReadLine(ReplyRead how) {
  // The line keeps its LF, which lets callers tell a complete reply from one cut off by the limit
  // or by a failure.
  std::string line;
  while (MachineJobState == 0) {
    const std::uint8_t b =
        how == ReplyRead::Within500ms ? SerialReadByteTimeout(500) : SerialReadByte();
    // The status is settled before the byte is looked at, so a failed read ends with its own error
    // and not as a garbled byte.
    TakeSerialStatus();
    if (MachineJobState != 0) break;
    // The controller answers in plain text: a byte beyond it is line noise
    // or a wrong line setting, and no answer to act on.
    if (b >= 0x80 || b == 0) {
      MachineJobState = MachineJobStateForSerial(kSerialGarbled);
      break;
    }
    line.push_back(static_cast<char>(b));
    if (b == 10 || line.size() >= kReplyLineLimit) break;
  }
  MessageAreaClear();
  return line;
}

// Asks for the status line: the controller answers it only once it has
// read every byte before the question.
bool ConfirmTaken() {
  if (MachineJobState != 0) return false;
  // Replies left over from earlier commands would otherwise be read as the answer to this
  // question.
  SerialPurgeReceive();
  Send(" OS");
  const std::string status = ReadLine(ReplyRead::Wait30s);
  if (MachineJobState != 0 || status.empty() || status.back() != '\n') return false;
  SerialConfirmTaken();
  return true;
}

// Three decimals with the trailing zeros dropped.
std::string Place3(float v) {
  return RealToStr(1, 3, v);
}

std::string Fixed(int decimals, float v) {
  // Formatting to a width of 20 puts blanks in front, which must go because blanks separate the
  // values of a command.
  std::string s = RealToStr(20, decimals, v);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// Steps per mm: a step of 0.0125 mm gives 80.00000. A step of 0 gives 0.00000 instead of a
// division by zero.
std::string PerMm(float step) {
  return Fixed(5, step != 0.0f ? 1.0f / step : 0.0f);
}

std::string StepsLine(const ParMachine& m) {
  return PerMm(m.StepX) + " " + PerMm(m.StepY) + " " + PerMm(m.StepZ) + " " + PerMm(m.StepA);
}

void OutputOn(int n) {
  Send("FK" + std::to_string(n) + "E ");
}
void OutputOff(int n) {
  Send("FK" + std::to_string(n) + "A ");
}

void Dwell(float seconds) {
  Send("FT " + Fixed(2, seconds) + " ");
}

// A speed goes out only just before a move that needs it, so several changes without a move
// between them cost one command at most.
void SpeedChange(KuhlmannContext& c) {
  if (c.SpeedWanted == c.SpeedSent) return;
  Send("V " + Place3(c.SpeedWanted) + "\r\n");
  c.SpeedSent = c.SpeedWanted;
}

bool MovesAStep(float to, float from, float step) {
  return std::fabs(double(to) - from) >= step;
}

void Line(const ParMachine& m, KuhlmannContext& c, float x, float y, float z, bool rapid) {
  if (MachineJobState != 0) return;
  if (!MovesAStep(x, c.LastX, m.StepX) && !MovesAStep(y, c.LastY, m.StepY) &&
      !MovesAStep(z, c.LastZ, m.StepZ))
    return;
  if (rapid) c.SpeedWanted = m.TraverseSpeed;
  SpeedChange(c);
  // Z changes its sign on the way out: a depth of 3 is sent as -3.
  Send("Z " + Place3(x) + " " + Place3(y) + " " + Place3(-z) + "\r\n");
  c.LastX = x;
  c.LastY = y;
  c.LastZ = z;
}

// Receives what the arc buffer has settled on. It holds references only, so it must not outlive
// the machine record or the context; the callers make one for a single buffer call.
class KuhlmannSink final : public ArcPointSink {
 public:
  KuhlmannSink(const ParMachine& m, KuhlmannContext& c) : m_(m), c_(c) {}
  void line(const PathRecord& p, bool rapid) override { Line(m_, c_, p.x, p.y, p.z, rapid); }
  void arc(const FittedArc& a, const PathRecord& end) override {
    if (MachineJobState != 0) return;
    constexpr float kDegrees = 180.0f / 3.14159265358979f;
    SpeedChange(c_);
    // The angles come in radians and leave in degrees, so a sweep of 1.5708 is sent as about 90.
    // The command carries no height, which is why only X and Y of the last position change below.
    Send("AB " + Place3(a.Start * kDegrees) + " " + Place3(a.Sweep * kDegrees) + " " +
         Place3(a.Radius) + "\r\n");
    c_.LastX = end.x;
    c_.LastY = end.y;
  }

 private:
  const ParMachine& m_;
  KuhlmannContext& c_;
};

// Sends resolution and work area, then asks for the status. Only a controller that does not report
// itself ready gets the parameter line; the resolution for the job, the outputs and the start
// state follow in either case.
void SetupDialogue(const ParMachine& m) {
  SerialWaitMessageDelay = kSetupWaitMessageDelay;
  Send(std::string(30, '\x04') + " GN ZD ");
  Send(StepsLine(m) + "\r\n");
  // The fourth value, in the place that StepsLine gives to the A axis, repeats the X size.
  Send(Place3(m.WorkAreaX) + " " + Place3(m.WorkAreaY) + " " + Place3(m.WorkAreaZ) + " " +
       Place3(m.WorkAreaX) + "\r\n");
  Send("\x03");
  if (MachineJobState == 0) {
    SerialPurgeReceive();
    Send(" OS");
    const std::string status = ReadLine(ReplyRead::Wait30s);
    // The letter is looked for third from the end, the LF included. The size test comes first
    // because a shorter reply would make the index wrap around.
    const bool ready = status.size() >= 3 && status[status.size() - 3] == 'B';
    if (!ready && MachineJobState == 0) {
      Send("OX ");
      std::string answer = ReadLine(ReplyRead::Within500ms);
      if (MachineJobState == 0) {
        // A third of the first number in the answer goes back: 300 is answered with 100.00, and an
        // answer without a number with 0.00.
        Send(Fixed(2, KuhlmannNextNumber(answer) / 3.0f) + "\r\n");
        Send(m.KuhlmannParams.str() + "  1\r\n");
      }
    }
  }
  if (MachineJobState == 0) {
    Send("OE");
    // The reply is read only to take it off the line; left there, it would stand before the answer
    // to a later question.
    ReadLine(ReplyRead::Wait30s);
  }
  Send("KD " + StepsLine(m) + " 3 1000\r\n");
  Send("KS ");
  OutputOff(kKuhlmannOutputExtraction);
  OutputOff(kKuhlmannOutputSpray);
  Send("KB 0 0 R 0\r\n");
  Send("VV\r\n");
  // Also when the dialogue failed: the long delay is for the set-up only.
  SerialWaitMessageDelay = kWaitMessageDelay;
}

// The flag for a normal end makes no difference here; both kinds of finish take the same path.
void FinishJob(const ParMachine& m, bool) {
  KuhlmannEndJob(m);
}
// The coordinates are not used; the call only sends the points still held back.
void OutputRecord(const ParMachine& m, float, float) {
  KuhlmannFlushPending(m);
}

bool IsNumberChar(char ch) {
  return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.';
}

// At least one second, so a run-up of 0.2 still waits 1.0.
float SpindleWait(const ParMachine& m) {
  return m.SpindleRunUp < 1.0f ? 1.0f : m.SpindleRunUp;
}

}  // namespace

// Above 127 the table is searched upwards: 7225 lies over 7200 but not over 7250 and gives code 1,
// 128 gives code 0 and 60000 gives 127. NaN is caught first, since it fails every comparison and
// would come out as 127.
int KuhlmannSpindleCode(float speed) {
  if (std::isnan(speed)) return 0;
  const double s = std::round(static_cast<double>(speed));
  // The lower bound keeps very negative or infinite speeds within what an int can hold, as the
  // cast would be undefined beyond it.
  if (s <= 127.0) return static_cast<int>(std::max(s, -2147483647.0));
  for (std::size_t code = 0; code < kSpindleThresholds.size(); ++code)
    if (s <= kSpindleThresholds[code]) return static_cast<int>(code);
  return 127;
}

// Repeated calls walk through a reply: "12.5,-3" gives 12.5 and leaves ",-3", the next call gives
// -3. A run such as "1-2" is consumed whole and yields 0, so a caller cannot tell a missing number
// from a real zero.
float KuhlmannNextNumber(std::string& line) {
  std::size_t first = 0;
  while (first < line.size() && !IsNumberChar(line[first])) ++first;
  std::size_t end = first;
  while (end < line.size() && IsNumberChar(line[end])) ++end;
  const std::string run = line.substr(first, end - first);
  line.erase(0, end);
  char* stop = nullptr;
  const float v = std::strtof(run.c_str(), &stop);
  if (run.empty() || stop != run.c_str() + run.size() || !std::isfinite(v)) return 0.0f;
  return v;
}

void KuhlmannBeginJob(const ParMachine& m) {
  KuhlmannContext& c = MachineDriverContext.get<KuhlmannContext>();
  // The buffer is made once per context, so the arc tolerance is read then and a later change of
  // the option does not reach a running context.
  if (!c.Buffer) {
    c.Buffer = std::make_unique<ArcPointBuffer>();
    const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    ArcBufferStart(*c.Buffer, general.ExportArcTolerance, ArcFitCheck::Refined);
  }
  // Cleared before the port opens, because an error left from an earlier job would keep the set-up
  // from sending anything.
  SerialStatus = 0;
  MachineJobState = 0;
  // The two speeds start out different so that the first move sends a speed even when none was
  // set.
  c.SpeedSent = 0.0f;
  c.SpeedWanted = 1.0f;
  // The far-off position makes the first move count as longer than a step, so a first move to 0,
  // 0, 0 is sent too.
  c.LastX = c.LastY = c.LastZ = kKuhlmannNoPosition;
  SerialOpen(m.Serial);
  SetupDialogue(m);
  if (MachineJobState != 0) return;
  if (m.Output1DuringJob == 'J') OutputOn(kKuhlmannOutputSpray);
  if (m.Output2DuringJob == 'J') OutputOn(kKuhlmannOutputExtraction);
}

void KuhlmannMove(const ParMachine& m, bool rapid, float x, float y, float z) {
  KuhlmannContext* c = Context();
  if (MachineJobState != 0 || !c) return;
  // A tolerance of 0, or one that is not a number, turns arc fitting off and each move goes out at
  // once. Otherwise the point may stay in the buffer until a later point or a flush.
  if (!c->Buffer || !(c->Buffer->ArcTolerance > 0.0f)) {
    Line(m, *c, x, y, z, rapid);
    return;
  }
  KuhlmannSink sink(m, *c);
  ArcBufferAdd(*c->Buffer, PathRecord{rapid ? kPathMove : kPathDraw3D, x, y, z}, sink);
}

// Converts to m/min, 25 mm/s becoming 1.5. Buffered points take SpeedWanted when they are sent,
// not when they are added, so they must go out before it changes.
void KuhlmannSetSpeed(const ParMachine& m, float speed) {
  KuhlmannContext* c = Context();
  if (!c) return;
  const float perMinute = speed * 0.06f;
  if (perMinute != c->SpeedSent) KuhlmannFlushPending(m);
  c->SpeedWanted = perMinute;
}

void KuhlmannFlushPending(const ParMachine& m) {
  KuhlmannContext* c = Context();
  if (MachineJobState != 0 || !c || !c->Buffer) return;
  KuhlmannSink sink(m, *c);
  ArcBufferFlushPending(*c->Buffer, sink);
}

void KuhlmannSetSpindleSpeed(const ParMachine& m, float speed) {
  if (MachineJobState != 0) return;
  KuhlmannFlushPending(m);
  Send("FD " + std::to_string(KuhlmannSpindleCode(speed)) + "\r\n");
}

// The spindle, the tool change and the outputs go out after the feed points
// sent before them, so each empties the buffer first.
void KuhlmannSpindleOn(const ParMachine& m) {
  KuhlmannFlushPending(m);
  Send("FKT 11 E 3.00 0.00 FKSE\r\n");
}

void KuhlmannSpindleOff(const ParMachine& m) {
  KuhlmannFlushPending(m);
  Send("FKSA\r\n");
}

// The spindle is switched off before the clamp opens. The wait is turned into seconds, 1500 ms
// becoming "FT 1.50 ".
void KuhlmannClampReleaseOn(const ParMachine& m) {
  KuhlmannFlushPending(m);
  KuhlmannSpindleOff(m);
  OutputOn(kKuhlmannOutputClamp);
  Dwell(m.ClampReleaseWaitMs / 1000.0f);
}

void KuhlmannClampReleaseOff(const ParMachine& m) {
  OutputOff(kKuhlmannOutputClamp);
  Dwell(m.ClampReleaseWaitMs / 1000.0f);
}

// Does nothing on a machine whose automatic tool changer is marked 'J'.
void KuhlmannToolChange(std::int16_t tool, const ParMachine& m) {
  if (MachineJobState != 0 || m.AutomaticToolChanger == 'J') return;
  KuhlmannFlushPending(m);
  Send("WZ " + std::to_string(tool) + "\n");
}

// Spindle and outputs go off before the lamp comes on, and the wait then gives the spindle time to
// run down. KuhlmannResume undoes this and switches back on only those outputs the settings want
// during a job.
void KuhlmannPause(const ParMachine& m) {
  KuhlmannFlushPending(m);
  KuhlmannSpindleOff(m);
  OutputOff(kKuhlmannOutputSpray);
  OutputOff(kKuhlmannOutputExtraction);
  OutputOn(kKuhlmannOutputPauseLamp);
  Dwell(SpindleWait(m));
  if (m.KuhlmannPause == 'J') Send("LW 1 0 3 ");
}

void KuhlmannResume(const ParMachine& m) {
  KuhlmannSpindleOn(m);
  OutputOff(kKuhlmannOutputPauseLamp);
  if (m.Output1DuringJob == 'J') OutputOn(kKuhlmannOutputSpray);
  if (m.Output2DuringJob == 'J') OutputOn(kKuhlmannOutputExtraction);
  // The spindle gets its run-up time before any further feed is sent.
  Dwell(SpindleWait(m));
  if (m.KuhlmannPause == 'J') Send("LW 2 0 3 ");
}

// Steps towards the surface until the probe answers '0', takes that step back and goes on with the
// next finer one. From 10 with contact at 13.333 it settles on 12, 13, 13.3, 13.32 and 13.33, and
// returns 13.335.
float KuhlmannMeasuringRun(const ParMachine& m) {
  KuhlmannContext* c = Context();
  if (MachineJobState != 0 || !c) return -1.0f;
  KuhlmannFlushPending(m);
  const float x = m.MeasuringPointX, y = m.MeasuringPointY;
  Line(m, *c, x, y, 0.0f, true);
  const float savedSpeed = c->SpeedSent;
  c->SpeedWanted = m.MeasuringFeed;
  Line(m, *c, x, y, m.MeasuringPointZ, false);
  float z = m.MeasuringPointZ, travelled = 0.0f;
  std::size_t step = 0;
  bool measured = false;
  while (MachineJobState == 0) {
    z += kMeasureSteps[step];
    travelled += kMeasureSteps[step];
    // Steps taken back are subtracted below, so this limits the net distance from the starting
    // height. Leaving here keeps measured false and the result becomes -1.
    if (travelled > m.MeasuringTravel) break;
    Line(m, *c, x, y, z, false);
    Send("LI 5 ");
    std::uint8_t answer = 0;
    // Other bytes, such as line ends, are skipped until a '0' or '1' arrives.
    for (std::size_t read = 0; MachineJobState == 0 && answer != '0' && answer != '1'; ++read) {
      if (read >= kReplyLineLimit) {
        // A probe that keeps answering something else is no probe.
        MachineJobState = MachineJobStateForSerial(9);
        break;
      }
      answer = SerialReadByte();
      TakeSerialStatus();
    }
    if (MachineJobState != 0) break;
    if (answer == '0') {
      // Only the numbers go back; the next line runs straight from the contact depth to the first
      // finer step.
      z -= kMeasureSteps[step];
      travelled -= kMeasureSteps[step];
      if (++step == kMeasureSteps.size()) {
        measured = true;
        break;
      }
    }
  }
  // The lift is asked for whether or not a contact came; with a job state set it has no effect.
  KuhlmannMove(m, true, x, y, 0.0f);
  c->SpeedWanted = savedSpeed;
  if (MachineJobState != 0 || !measured) return -1.0f;
  // Adds the finest step again, since z was taken back to the last depth without contact.
  return z + 0.005f;
}

void KuhlmannEndJob(const ParMachine& m) {
  KuhlmannFlushPending(m);
  // Done only once the controller has read everything; a silent or
  // garbled answer ends the run with an interface error instead.
  if (MachineJobState == 0) ConfirmTaken();
  OutputOff(kKuhlmannOutputSpray);
  OutputOff(kKuhlmannOutputExtraction);
  if (MachineJobState == 0 && m.StopAtJobEnd == 'J') Send("STOP");
  // The port is closed and the context dropped after a failed job too; later calls then find no
  // context and send no moves.
  SerialClose();
  MachineDriverContext.release<KuhlmannContext>();
}

// Buffered points are not flushed but go with the context. Unlike KuhlmannEndJob, this leaves the
// port open.
void KuhlmannRelease(const ParMachine&) {
  if (MachineJobState == 0) Send("\x1B O*H\n");
  OutputOff(kKuhlmannOutputSpray);
  OutputOff(kKuhlmannOutputExtraction);
  MachineDriverContext.release<KuhlmannContext>();
  if (MachineJobState == 0) Send("\x1B O*A\n");
}

// Asks again until a reply starts with "OT", dropping other lines, and gives up on a job error, on
// Esc or when the tries run out.
void KuhlmannReadPosition(PathRecord& out, const ParMachine&) {
  if (MachineJobState != 0) return;
  for (int tries = 0; tries <= kPositionTries && MachineJobState == 0; ++tries) {
    Send("OT");
    std::string line = ReadLine(ReplyRead::Wait30s);
    if (line.compare(0, 2, "OT") == 0) {
      line.erase(0, 2);
      out.type = kPathDraw;
      out.x = KuhlmannNextNumber(line);
      out.y = KuhlmannNextNumber(line);
      // The three calls must stay in this order, as each one eats its number from the line. Z is
      // stored as reported, without the sign change that Line makes.
      out.z = KuhlmannNextNumber(line);
      return;
    }
    if (CheckEscAbort()) return;
  }
}

void KuhlmannRegisterDriver() {
  // Routines not assigned here stay empty, and the dispatcher passes over them.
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
  d.beginJob = [](const ParMachine& m, const MachineJob*) { KuhlmannBeginJob(m); };
  d.setOutput = OutputRecord;
  d.pause = KuhlmannPause;
  d.measuringRun = KuhlmannMeasuringRun;
  d.resume = KuhlmannResume;
  d.move = KuhlmannMove;
  d.setSpindleSpeed = KuhlmannSetSpindleSpeed;
  d.toolChange = KuhlmannToolChange;
  d.auxOn = KuhlmannClampReleaseOn;
  d.auxOff = KuhlmannClampReleaseOff;
  d.spindleOn = KuhlmannSpindleOn;
  d.spindleOff = KuhlmannSpindleOff;
  // The controller has one feed speed for all axes, so both settings share a routine and the later
  // call counts.
  d.setSpeedXY = KuhlmannSetSpeed;
  d.setSpeedZ = KuhlmannSetSpeed;
  d.finishJob = FinishJob;
  // The flush comes first so that the confirmation covers the buffered points as well.
  d.confirmTaken = [](const ParMachine& m) {
    KuhlmannFlushPending(m);
    return ConfirmTaken();
  };
  d.release = KuhlmannRelease;
  // Sends the held-back points before the operator takes over the axes.
  d.handControlOn = KuhlmannFlushPending;
  d.readPositionKuhlmann = KuhlmannReadPosition;
  MachineRegisterDriver(kMachineKuhlmann, d);
}

}  // namespace pelo
