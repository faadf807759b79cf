#include "machine/din_file_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "machine/din_file_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "platform/event_log.h"
#include "platform/number_format.h"
#include "platform/oem_text.h"
#include "platform/os_services.h"

namespace pelo {
namespace {

constexpr int kDialectCount = 15;
// At most this many entries of the job's tool list get comment lines.
constexpr std::size_t kCommentedTools = 199;
// Dialect 4 gives the spindle speed as a percentage of this.
constexpr double kDialect4TopSpeed = 54000.0;

struct Dialect {
  const char* lineEnd;
  const char* open;  // nullptr: the dialect has no comments
  const char* close;
  const char* rotaryLetter;  // second axis in rotary mode; "" writes nothing
  const char* coolantOn;     // spindle-on word with the coolant flag set
  const char* coolantOff;    // and without
};

constexpr Dialect kDialects[kDialectCount] = {
    {"\r\n", "(", ")", " A", "M8", ""},                    // 0
    {" *\r\n", "(", ")", " B", "M13", "M3"},               // 1
    {"\r\n", "(", ")", " A", "M8", ""},                    // 2
    {"\r\n", ";", "", " A", "M8", ""},                     // 3
    {"\r\n", "(", ")", " A", "M8", ""},                    // 4
    {"\r\n", "(", ")", " B", "M8", ""},                    // 5
    {"\r\n", nullptr, nullptr, " A", "M3 M8", "M3"},       // 6
    {"\r\n", "(", ")", "", "G13 M8", "G13 M9"},            // 7
    {"\r\n", "(", ")", " C", "M3 M8", "M3"},               // 8
    {"\r\n", ";", "", " A", "COOLANT ON", "COOLANT OFF"},  // 9
    {"\r\n", "(", ")", " A", "M3 M8", "M3"},               // 10
    {"\r\n", nullptr, nullptr, " A", "M8", "M9"},          // 11
    {"\r\n", ";", "", " A", "M36", ""},                    // 12
    {"\r\n", "(", ")", " A", "M8", ""},                    // 13
    {"\r\n", nullptr, nullptr, " A", "M8", "M9"},          // 14
};

const Dialect& DialectOf(const IsoContext& c) {
  return kDialects[c.Dialect];
}

IsoContext* Context() {
  return MachineDriverContext.find<IsoContext>();
}

std::string Int(std::int64_t v) {
  return std::to_string(v);
}

double Round3(double v) {
  return std::round(v * 1000.0) / 1000.0;
}

void Flush(IsoContext& c) {
  if (c.Buffer.empty()) return;
  std::uint16_t written = 0;
  FileBlockWrite(c.File, c.Buffer.data(), static_cast<std::uint16_t>(c.Buffer.size()), written);
  if (written != c.Buffer.size()) c.WriteFailed = true;
  c.Buffer.clear();
}

// One line through the block numbering into the buffer. A line is never
// cut: words dropped from a move line would make it a different program.
void WriteLine(IsoContext& c, std::string_view text) {
  if (text.empty()) return;
  if (c.Dialect == 9 && c.BlockNumber == c.LastNumbered) ++c.BlockNumber;
  std::string line;
  if (c.BlockNumber != c.LastNumbered) {
    line = "N" + Int(c.BlockNumber) + " ";
    c.LastNumbered = c.BlockNumber;
  }
  line.append(text);
  line += DialectOf(c).lineEnd;
  if (c.Buffer.size() + line.size() >= kIsoBufferSize) Flush(c);
  if (line.size() >= kIsoBufferSize) {
    c.Buffer = std::move(line);
    Flush(c);
    return;
  }
  c.Buffer += line;
}

std::string Num(const IsoContext& c, double v) {
  return IsoFormatNumber(c, v);
}

std::string ToolWord(IsoContext& c) {
  c.ToolWritten = c.Tool;
  if (c.Dialect == 9) return "GETTOOL " + Int(c.Tool);
  if (c.Dialect == 6 && c.Tool >= 1000) return "TT" + Int(c.Tool - 1000);
  return "T" + Int(c.Tool);
}

std::string SpindleWord(IsoContext& c) {
  c.SpindleWritten = c.SpindleSpeed;
  switch (c.Dialect) {
    case 4: {
      const double speed = std::min<double>(c.SpindleSpeed, kDialect4TopSpeed);
      return "S" + Int(std::llround(speed * 100.0 / kDialect4TopSpeed));
    }
    case 7:
      return "G11 S" + Int(c.SpindleSpeed);
    case 9:
      return "SPINDLE CW RPM" + Int(c.SpindleSpeed) + " TIME2000";
    default:
      return "S" + Int(c.SpindleSpeed);
  }
}

std::string FeedWord(IsoContext& c, float feed) {
  if (feed <= 0.01f) feed = 0.01f;
  c.FeedWritten = feed;
  const double f = feed;
  switch (c.Dialect) {
    case 3:
      return "F" + Num(c, f);
    case 7:
      return "G11 F" + Num(c, f * 1000.0);
    case 9:
      return "VEL " + Int(std::llround(f * 1000000.0 / 60.0));
    case 13:
      return "F" + Num(c, f / 0.06);
    default:
      return "F" + Num(c, f * 1000.0);
  }
}

std::string SpindleOnWord(IsoContext& c) {
  if (!c.SpindleOnPending) return {};
  c.SpindleOnPending = false;
  return c.Coolant ? DialectOf(c).coolantOn : DialectOf(c).coolantOff;
}

std::string ToolChangeWord(const IsoContext& c) {
  return c.ToolChangeM06 ? " M06" : " M66";
}

// The second axis word of a y position: the rotary angle in rotary mode.
std::string SecondAxisWord(const IsoContext& c, double y) {
  if (c.RotaryOn) {
    const std::string letter = DialectOf(c).rotaryLetter;
    return letter.empty() ? std::string() : letter + Num(c, y * c.RotaryFactor);
  }
  return (c.Dialect == 11 ? " Z" : " Y") + Num(c, y);
}

// The words of the coordinates that differ from the last position written;
// the position becomes the move's end. Z is written negated.
std::string AxisWords(IsoContext& c, float x, float y, float z) {
  const auto rx = static_cast<float>(Round3(x)), ry = static_cast<float>(Round3(y)),
             rz = static_cast<float>(Round3(z));
  std::string words;
  if (rx != c.LastPosition.x) {
    c.LastPosition.x = rx;
    words += " X" + Num(c, rx);
  }
  if (ry != c.LastPosition.y) {
    c.LastPosition.y = ry;
    words += SecondAxisWord(c, ry);
  }
  if (rz != c.LastPosition.z) {
    c.LastPosition.z = rz;
    words += (c.Dialect == 11 ? " Y" : " Z") + Num(c, -static_cast<double>(rz));
  }
  return words;
}

// The retract of a tool change: the tool is at retractZ afterwards, so the
// move that follows writes its Z again.
// The park height, or the height at which the job crosses the work when
// that is higher (a park Z of 0 would be a rapid across the surface).
float SafeRetractZ(const IsoContext& c) {
  return std::max(c.RetractZ, c.HighestRapidZ);
}

void Retract(IsoContext& c, std::string_view prefix) {
  const float z = SafeRetractZ(c);
  WriteLine(c, std::string(prefix) + Num(c, z));
  c.LastPosition.z = static_cast<float>(Round3(-static_cast<double>(z)));
}

void MoveLine(IsoContext& c, std::string_view prefix, const std::string& words) {
  if (!words.empty()) WriteLine(c, std::string(prefix) + words);
}

void ToolChange(IsoContext& c, float x, float y, float z) {
  std::string words;
  auto wordsNow = [&] { words = AxisWords(c, x, y, z); };
  switch (c.Dialect) {
    case 0:
    case 3:
    case 13:
      Retract(c, "G0 Z");
      WriteLine(c, ToolWord(c) + " " + SpindleWord(c));
      wordsNow();
      MoveLine(c, "G0", words);
      break;
    case 1:
      Retract(c, "G0 Z");
      WriteLine(c, ToolWord(c) + " G17 " + SpindleWord(c) + " M6");
      wordsNow();
      WriteLine(c, "G0 G40 G90" + words);
      c.FeedWritten = 0.0f;
      break;
    case 2:
      Retract(c, "G0 Z");
      WriteLine(c, ToolWord(c));
      WriteLine(c, SpindleWord(c));
      if (c.RotaryOn) {
        WriteLine(c, "G0 X" + Num(c, c.HomeX) + " Y" + Num(c, c.HomeY));
        WriteLine(c, "G0 X" + Num(c, c.HomeX) + SecondAxisWord(c, c.LastPosition.y));
      } else {
        WriteLine(c, "G0 X" + Num(c, c.LastPosition.x) + " Y" + Num(c, c.LastPosition.y));
      }
      wordsNow();
      WriteLine(c, "G1" + words + " " + FeedWord(c, 0.8f));
      break;
    case 4:
      // The rapid prefix and " Z" like every other dialect's retract.
      Retract(c, "R Z");
      WriteLine(c, "M05");
      WriteLine(c, "G49 R");
      WriteLine(c, "M1201");
      WriteLine(c, ToolWord(c) + " M06");
      WriteLine(c, "G48 R");
      wordsNow();
      WriteLine(c, "M03 " + SpindleWord(c) + " R" + words);
      break;
    case 5:
      Retract(c, "G0 Z");
      WriteLine(c, "S0 M0");
      WriteLine(c, ToolWord(c) + ToolChangeWord(c));
      WriteLine(c, SpindleWord(c) + " M3");
      wordsNow();
      MoveLine(c, "G0", words);
      break;
    case 6:
    case 11:
      Retract(c, c.Dialect == 11 ? "G0 Y" : "G0 Z");
      WriteLine(c, ToolWord(c) + " " + SpindleWord(c) + " M6");
      wordsNow();
      MoveLine(c, "G0", words);
      break;
    case 7:
      Retract(c, "G0 Z");
      WriteLine(c, "G13 M5");
      WriteLine(c, ToolWord(c) + " " + SpindleWord(c) + " M6");
      WriteLine(c, "M3");
      wordsNow();
      MoveLine(c, "G0", words);
      break;
    case 8:
      Retract(c, "G0 Z");
      WriteLine(c, ToolWord(c) + " " + SpindleWord(c) + " M3");
      wordsNow();
      MoveLine(c, "G0", words);
      break;
    case 9:
      Retract(c, "FASTABS Z");
      WriteLine(c, ToolWord(c));
      WriteLine(c, SpindleWord(c));
      wordsNow();
      MoveLine(c, "FASTABS", words);
      c.FeedWritten = 0.0f;
      break;
    case 10:
      if (c.FirstToolChange) {
        c.FirstToolChange = false;
      } else {
        Retract(c, "G0 Z");
        WriteLine(c, "M6");
      }
      WriteLine(c, ToolWord(c) + " " + SpindleWord(c) + " M3");
      wordsNow();
      MoveLine(c, "G0", words);
      break;
    case 12:
      Retract(c, "G0 Z");
      if (c.Coolant) WriteLine(c, "M37");
      WriteLine(c, "M5 S0");
      WriteLine(c, "h0");
      WriteLine(c, "G79 Z0");
      WriteLine(c, ToolWord(c) + " M6");
      WriteLine(c, "h" + Int(c.Tool));
      WriteLine(c, "M3 " + SpindleWord(c));
      wordsNow();
      MoveLine(c, "G0", words);
      break;
    case 14:
      Retract(c, "G0 Z");
      WriteLine(c, ToolWord(c) + " L31");
      WriteLine(c, "M3 " + SpindleWord(c));
      wordsNow();
      MoveLine(c, "G0", words);
      break;
  }
  c.SpindleOnPending = true;
}

void RapidMove(IsoContext& c, float x, float y, float z) {
  if (c.Tool != c.ToolWritten) {
    ToolChange(c, x, y, z);
    return;
  }
  const std::string words = AxisWords(c, x, y, z);
  MoveLine(c, c.Dialect == 4 ? "R" : c.Dialect == 9 ? "FASTABS" : "G0", words);
}

void FeedMove(IsoContext& c, float x, float y, float z) {
  std::string words = AxisWords(c, x, y, z);
  if (words.empty()) return;
  const bool own = c.Dialect == 9;  // dialect 9 writes each word on a line
  if (c.SpindleSpeed != c.SpindleWritten) {
    if (own)
      WriteLine(c, SpindleWord(c));
    else
      words += " " + SpindleWord(c);
  }
  if (c.Feed != c.FeedWritten) {
    if (own)
      WriteLine(c, FeedWord(c, c.Feed));
    else
      words += " " + FeedWord(c, c.Feed);
  }
  if (c.SpindleOnPending) {
    if (c.Dialect == 2 || c.Dialect == 9) {
      WriteLine(c, SpindleOnWord(c));
    } else if (c.Dialect == 12) {
      const std::string on = SpindleOnWord(c);
      if (!on.empty()) WriteLine(c, "G0 " + on);
      WriteLine(c, "G1" + words);
      words.clear();
    } else {
      words += " " + SpindleOnWord(c);
    }
  }
  MoveLine(c, own ? "MOVEABS" : "G1", words);
}

const MachineClampDevice& ChosenClamp(const ParMachine& m) {
  // A machine file may carry any index; outside 1..20 the first device.
  const int i = m.ActiveClampDevice >= 1 && m.ActiveClampDevice <= 20 ? m.ActiveClampDevice : 1;
  return m.ClampDevices[i - 1];
}

std::string DateTime() {
  if (IsoFixedMoment) return DateStringOf(*IsoFixedMoment) + TimeStringOf(*IsoFixedMoment);
  std::string date, time;
  DateString(date);
  TimeString(time);
  return date + time;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string Whole(float v) {
  return Trimmed(RealToStr(0, 0, v));
}
std::string Three(float v) {
  return Trimmed(RealToStr(0, 3, v));
}

void WriteToolComments(IsoContext& c, const MachineJob* job) {
  if (!job) return;
  const std::string open = DialectOf(c).open, close = DialectOf(c).close;
  const std::size_t n = std::min(job->Items.size(), kCommentedTools);
  for (std::size_t i = 0; i < n; ++i) {
    const ToolRecord& t = job->Items[i];
    if (t.ChangeStation == 0) break;
    // Tool names are held in the DOS code page; the program is written in
    // the ANSI one, as the NC output writes it.
    std::string name = t.Name.str();
    PStrOemToAnsi(name);
    WriteLine(c, open + " WSt=" + Int(t.ChangeStation) + "  Weg=" + Whole(t.JobPathLength) +
                     "  FrText=" + name + "  ---" + close);
    WriteLine(c, open + " FEt=" + Three(t.PlungeDepth) + "  Off=" + Three(t.FlyHeight) +
                     "  FrS=" + Three(t.TipRadius) + "  FWi=" + Three(t.FlankAngle) + close);
    WriteLine(c, open + " FrK=" + Three(t.BallRadius) + "  VXY=" + Three(t.FeedXY) +
                     "  EVZ=" + Three(t.PlungeFeed) + "  Spd=" + Whole(t.SpindleSpeed) + close);
    WriteLine(c, open + " Zu1=" + Three(t.StepDepth) + "  Zu2=" + Three(t.ValueBrZ) +
                     "  Zu3=" + Three(t.ValueSof) + "  Zu4=" + Three(t.PlungeAngle) +
                     "  Zu5=" + Three(t.Extra128) + close);
  }
}

std::int32_t SpindleRequest(const ParMachine& m, float speed) {
  if (m.SpindleSpeedControl != 'J' || !std::isfinite(speed)) return 0;
  return static_cast<std::int32_t>(std::lround(std::clamp(speed, -2.0e9f, 2.0e9f)));
}

std::string BareName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  if (name.size() > 8) name.resize(8);
  return name;
}

void WriteHeader(IsoContext& c, const ParMachine& m) {
  const MachineClampDevice& clamp = ChosenClamp(m);
  const float sx = clamp.OriginX, sy = clamp.OriginY;
  const std::string start = "X" + Num(c, sx) + " Y" + Num(c, sy);
  const std::string zero = Num(c, 0.0);
  ++c.BlockNumber;
  switch (c.Dialect) {
    case 0:
    case 13:
      WriteLine(c, ToolWord(c) + " G17 " + SpindleWord(c) + " M6");
      c.SpindleOnPending = true;
      WriteLine(c, "G0 G40 G90 " + start);
      break;
    case 1:
      WriteLine(c, "%" + c.ProgramName + " G71");
      WriteLine(c, "G30 G17 X" + zero + " Y" + zero + " Z" + zero);
      WriteLine(c, "G31 G90 X" + Num(c, m.WorkAreaX) + " Y" + Num(c, m.WorkAreaY) + " Z" +
                       Num(c, m.WorkAreaZ));
      WriteLine(c, ToolWord(c) + " G17 " + SpindleWord(c) + " M6");
      c.SpindleOnPending = true;
      WriteLine(c, "G0 G40 G90 " + start);
      break;
    case 2:
      WriteLine(c, "G90");
      WriteLine(c, "G52");
      WriteLine(c, ToolWord(c));
      WriteLine(c, SpindleWord(c));
      c.SpindleOnPending = true;
      WriteLine(c, "G0 " + start);
      WriteLine(c, "G1 Z0 " + FeedWord(c, 0.8f));
      break;
    case 3:
      WriteLine(c, "%");
      WriteLine(c, ToolWord(c) + " " + SpindleWord(c));
      c.SpindleOnPending = true;
      WriteLine(c, "G0 G90 " + start);
      c.FeedWritten = 0.0f;
      break;
    case 4:
      WriteLine(c, "G90");
      WriteLine(c, "R " + start);
      WriteLine(c, "R Z10.");
      WriteLine(c, "M05");
      WriteLine(c, "G49 R");
      WriteLine(c, "M1201");
      WriteLine(c, ToolWord(c) + " M06");
      WriteLine(c, "G48 R");
      WriteLine(c, "M03 " + SpindleWord(c) + " R Z0.0");
      break;
    case 5:
      WriteLine(c, "G98 X" + zero + " Y" + zero + " Z" + zero + " I" + Num(c, m.WorkAreaX) + " J" +
                       Num(c, m.WorkAreaY) + " K" + Num(c, m.WorkAreaZ));
      WriteLine(c, ToolWord(c) + " G17" + ToolChangeWord(c));
      WriteLine(c, SpindleWord(c) + " M3");
      c.SpindleOnPending = true;
      WriteLine(c, "G0 G40 G90 " + start);
      break;
    case 6:
      WriteLine(c, c.ProgramName + "*%");
      WriteLine(c, "G64 G17 G90 " + SpindleWord(c) + " M3 " + ToolWord(c));
      c.SpindleOnPending = true;
      WriteLine(c, "G0 " + start);
      break;
    case 7:
      WriteLine(c, "H<R7>=");
      WriteLine(c, "P1000");
      WriteLine(c, "G13 M5");
      WriteLine(c, ToolWord(c) + " G17 " + SpindleWord(c) + " M6");
      c.SpindleOnPending = true;
      WriteLine(c, "M3");
      WriteLine(c, "G0 G40 G90 " + start);
      break;
    case 8:
    case 10:
      WriteLine(c, "%1");
      WriteLine(c, "G0 G90 " + start);
      break;
    case 9:
      WriteLine(c, "FASTVEL 16700");
      WriteLine(c, "FASTABS " + start);
      break;
    case 11:
      WriteLine(c, "%PM9000");
      WriteLine(c, "N9000");
      WriteLine(c, "G18 " + ToolWord(c) + " M6");
      WriteLine(c, "G40 " + SpindleWord(c) + " M3");
      c.SpindleOnPending = true;
      WriteLine(c, "G0 " + start);
      break;
    case 12:
      WriteLine(c, "G00");
      WriteLine(c, "(UOT,1,X0,Y0,Z-200)");
      WriteLine(c, "G17");
      WriteLine(c, "M05 S0");
      WriteLine(c, "G79 Z0");
      WriteLine(c, ToolWord(c) + " M6");
      WriteLine(c, "h1");
      WriteLine(c, "M3 " + SpindleWord(c));
      WriteLine(c, "G00 G90");
      c.SpindleOnPending = true;
      WriteLine(c, "G0 " + start);
      break;
    case 14:
      WriteLine(c, ToolWord(c) + " L31");
      WriteLine(c, "M3 " + SpindleWord(c));
      WriteLine(c, "M41");
      c.SpindleOnPending = true;
      WriteLine(c, "G0 " + start);
      break;
  }
  c.HomeX = sx;
  c.HomeY = sy;
  c.LastPosition.x = static_cast<float>(Round3(sx));
  c.LastPosition.y = static_cast<float>(Round3(sy));
}

void WriteStopLines(IsoContext& c) {
  switch (c.Dialect) {
    case 0:
    case 3:
    case 13:
    case 14:
      WriteLine(c, "M9");
      WriteLine(c, "S0");
      break;
    case 4:
    case 8:
    case 10:
      WriteLine(c, "M9");
      WriteLine(c, "M5");
      break;
    case 12:
      WriteLine(c, "G0 M05 S0");
      if (c.Coolant) WriteLine(c, "M37");
      WriteLine(c, "h0");
      WriteLine(c, "G79 Z0");
      break;
    default:
      break;
  }
}

void WriteEndLines(IsoContext& c) {
  switch (c.Dialect) {
    case 1:
      WriteLine(c, "M30");
      WriteLine(c, "N9999 %" + c.ProgramName + " G71");
      break;
    case 2:
      WriteLine(c, "M9");
      WriteLine(c, "M30");
      break;
    case 3:
      WriteLine(c, "#");
      break;
    case 4:
      WriteLine(c, "M2");
      break;
    case 6:
      WriteLine(c, "M30");
      WriteLine(c, "?");
      WriteLine(c, "0000");
      break;
    case 7:
      WriteLine(c, "G13 M9");
      WriteLine(c, "M5");
      WriteLine(c, "%");
      break;
    case 9:
      WriteLine(c, "PROGEND");
      break;
    case 11:
      WriteLine(c, "M30");
      WriteLine(c, "\x04");
      break;
    case 14:
      WriteLine(c, "M02");
      WriteLine(c, "!");
      break;
    default:  // 0, 5, 8, 10, 12, 13
      WriteLine(c, "M30");
      break;
  }
}

}  // namespace

std::string IsoFormatNumber(const IsoContext& c, double value) {
  if (c.Dialect == 9) return Int(std::llround(value * 1000.0));
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", Round3(value));
  std::string s = text;
  // Trailing zeros of the decimals go, and the point with the last of them.
  // For texts of up to 9 characters this is the cut of a 9-character field
  // at its zeros; a longer text (from -10000 or 100000 on) keeps its last
  // decimals, which that cut would drop. C's negative zero is written as 0.
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  if (c.Dialect == 4 && s.find('.') == std::string::npos) s += '.';
  return s;
}

void IsoBeginJob(const ParMachine& m, const MachineJob* job) {
  MachineDriverContext.release<IsoContext>();
  IsoContext& c = MachineDriverContext.get<IsoContext>();
  c.Buffer.reserve(kIsoBufferSize);
  const auto dialect = static_cast<std::int16_t>(m.DinIsoDialect);
  if (dialect < 0 || dialect >= kDialectCount) {
    // Only a machine file brings such a number; the tables have no row for it.
    LogLine(0, "DIN/ISO-Dialekt " + Int(m.DinIsoDialect) + " unbekannt, Dialekt 0 verwendet");
    c.Dialect = 0;
  } else {
    c.Dialect = dialect;
  }
  const std::string fileName = m.OutputFileName.str();
  // The program goes to a file beside the target that takes its place only
  // when it is complete: a controller never finds half a program there, and
  // the previous one stays until then.
  FileAssign(c.File, fileName);
  FileRewriteReplacing(c.File, 1);

  if (c.Dialect == 3 || c.Dialect == 9) WriteLine(c, "IMF_PBL");
  if (const Dialect& d = DialectOf(c); d.open) {
    WriteLine(c, std::string(d.open) + " " + DateTime() + " " + d.close);
    WriteToolComments(c, job);
  }
  if (job && !job->Items.empty()) {
    c.SpindleSpeed = SpindleRequest(m, job->Items[0].SpindleSpeed);
    c.Tool = job->Items[0].ChangeStation;
  }
  c.Coolant = m.Output1DuringJob == 'J';
  c.ToolChangeM06 = m.AutomaticToolChanger == 'J';
  c.ProgramName = BareName(fileName);
  c.RetractZ = m.ParkZ;
  WriteHeader(c, m);
  if (m.RotaryRadius > 0.0f) {
    c.RotaryFactor = static_cast<float>(57.29577951308232 / m.RotaryRadius);
    c.RotaryOn = true;
  } else {
    c.RotaryFactor = 1.0f;
    c.RotaryOn = false;
  }
}

void IsoRepeatPause(const ParMachine&) {
  IsoContext* c = Context();
  if (!c) return;
  WriteLine(*c, "M05");
  WriteLine(*c, "M09");
  RapidMove(*c, c->LastPosition.x, c->LastPosition.y, -SafeRetractZ(*c));
  WriteLine(*c, "M01");
  if (c->SpindleOnPending) WriteLine(*c, SpindleOnWord(*c));
  if (c->SpindleSpeed > 0) WriteLine(*c, "M03");
}

void IsoMove(const ParMachine&, bool rapid, float x, float y, float z) {
  IsoContext* c = Context();
  if (!c) return;
  if (rapid) {
    if (std::isfinite(z)) c->HighestRapidZ = std::max(c->HighestRapidZ, -z);
    RapidMove(*c, x, y, z);
  } else {
    FeedMove(*c, x, y, z);
  }
}

void IsoSetSpindleSpeed(const ParMachine& m, float speed) {
  if (IsoContext* c = Context()) c->SpindleSpeed = SpindleRequest(m, speed);
}

void IsoToolChange(std::int16_t tool, const ParMachine&) {
  if (IsoContext* c = Context()) c->Tool = static_cast<std::uint16_t>(tool);
}

void IsoContourStart(const ParMachine&) {
  if (IsoContext* c = Context()) ++c->BlockNumber;
}

void IsoSetSpeed(const ParMachine&, float speed) {
  if (IsoContext* c = Context()) c->Feed = speed * 60.0f / 1000.0f;
}

void IsoFinishJob(const ParMachine& m, bool) {
  IsoContext* c = Context();
  if (!c) return;
  c->RotaryFactor = 1.0f;
  WriteStopLines(*c);
  // The rise and the park move are written whatever ParkAfterJob holds;
  // the tool rises before it moves sideways.
  const float up = -SafeRetractZ(*c);
  RapidMove(*c, c->LastPosition.x, c->LastPosition.y, up);
  RapidMove(*c, m.ParkX, m.ParkY, up);
  WriteEndLines(*c);
  Flush(*c);
  if (c->WriteFailed) {
    // The block write has set the I/O error the command loop reports.
    SysAbandon(c->File);
  } else {
    FileClose(c->File);
  }
  MachineDriverContext.release<IsoContext>();
}

void IsoRegisterDriver() {
  MachineDriver d;
  d.beginJob = IsoBeginJob;
  d.repeatPause = IsoRepeatPause;
  d.move = IsoMove;
  d.setSpindleSpeed = IsoSetSpindleSpeed;
  d.toolChange = IsoToolChange;
  d.contourStart = IsoContourStart;
  d.setSpeedXY = IsoSetSpeed;
  d.setSpeedZ = IsoSetSpeed;
  d.finishJob = IsoFinishJob;
  MachineRegisterDriver(kMachineDinIso, d);
}

}  // namespace pelo
